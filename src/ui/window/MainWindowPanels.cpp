// The left, right and central panels, the preview's context menus and the status texts.
#include "ui/window/MainWindow.h"

#include "ui/dialogs/UserDialogs.h"
#include "ui/preview/PreviewPanel.h"
#include "ui/window/ClickableLabel.h"
#include "ui/window/FitWarnings.h"
#include "ui/window/HintText.h"
#include "ui/window/Ribbon.h"
#include "ui/window/WindowStatusBar.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Builds one help text for the right panel: word-wrapped, aligned top-left, in blue.
QLabel *helpLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setStyleSheet(QStringLiteral("color: blue;"));
    return label;
}

} // namespace

// Builds the two preview menus from existing actions, so CreateActions must run first. Both menus
// hold acSideSwitch. The preview opens BackContextMenu when BackSide is set and FrontContextMenu
// otherwise; ImportAssessmentSheet also pops up the front menu to offer the extra places.
void TMainF::CreateContextMenus()
{
    FrontContextMenu = new QMenu(this);
    FrontContextMenu->setObjectName(QStringLiteral("FrontContextMenu"));
    FrontContextMenu->addAction(acUndo);
    FrontContextMenu->addSeparator();
    FrontContextMenu->addAction(acSideSwitch);
    FrontContextMenu->addSeparator();
    FrontContextMenu->addAction(mAllowDopBottomRow);
    FrontContextMenu->addAction(mAllowDopTopRow);
    FrontContextMenu->addSeparator();
    FrontContextMenu->addAction(acShowDpaFreeGenderEnding);
    FrontContextMenu->addSeparator();
    FrontContextMenu->addAction(ac2RowsAvg);

    BackContextMenu = new QMenu(this);
    BackContextMenu->setObjectName(QStringLiteral("BackContextMenu"));
    BackContextMenu->addAction(acShowMedalGenderEnding);
    BackContextMenu->addSeparator();
    BackContextMenu->addAction(acSideSwitch);
}

// Lays out the client area: PageControl on top, and under it a row with the list-and-sheet
// splitter and the fixed-width help panel on the right. PageControl and acHelp must already exist.
// fitWarnings is created here, after lbPupils and PanelPreview.
void TMainF::CreatePanels()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("ClientArea"));
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(PageControl);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Stretch 1 gives the row all the height that PageControl does not take.
    column->addLayout(row, 1);
    setCentralWidget(central);

    // Left: the graduate list, and the sheet beside it; the user may drag the
    // list wider for long names.
    PupilSplitter = new QSplitter(Qt::Horizontal, central);
    PupilSplitter->setObjectName(QStringLiteral("splPupils"));
    PupilSplitter->setChildrenCollapsible(false);
    LeftPanel = new QWidget(PupilSplitter);
    LeftPanel->setObjectName(QStringLiteral("LeftPanel"));
    LeftPanel->setMinimumWidth(MinimumPupilListWidth);
    auto *left = new QVBoxLayout(LeftPanel);
    left->setContentsMargins(8, 8, 8, 0);
    lbPupils = new QListWidget(LeftPanel);
    lbPupils->setObjectName(QStringLiteral("lbPupils"));
    lbPupils->setSelectionMode(QAbstractItemView::SingleSelection);
    setHint(lbPupils, QStringLiteral("<b>Список випускників</b>,<br>що імпортовано з оціночної відомості MS Excel"));
    left->addWidget(lbPupils, 1);
    PupilSplitter->addWidget(LeftPanel);

    // Centre: the white sheet in a scroll box.
    ScrollBox = new QScrollArea(PupilSplitter);
    ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
    // The scroll area does not size PreviewHost; eventFilter resizes it whenever the panel moves
    // or changes size.
    ScrollBox->setWidgetResizable(false);
    ScrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PreviewHost = new QWidget;
    PreviewHost->setObjectName(QStringLiteral("PreviewHost"));
    PanelPreview = new PreviewPanel(PreviewHost);
    PanelPreview->setContextMenuPolicy(Qt::CustomContextMenu);
    // The window filters the panel's events for its resize and move, and for the releases that
    // request a command update.
    PanelPreview->installEventFilter(this);
    connect(PanelPreview, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu *menu = m_session.options.BackSide ? BackContextMenu : FrontContextMenu;
        menu->popup(PanelPreview->mapToGlobal(pos));
    });
    ScrollBox->setWidget(PreviewHost);
    fitWarnings = new FitWarnings(m_session, *lbPupils, *PanelPreview, this);
    PupilSplitter->addWidget(ScrollBox);
    // A wider or narrower window changes the sheet's room, not the list's.
    PupilSplitter->setStretchFactor(0, 0);
    PupilSplitter->setStretchFactor(1, 1);
    SetPupilListWidth(0);
    row->addWidget(PupilSplitter, 1);

    // Right: the help texts.
    RightPanel = new QWidget(central);
    RightPanel->setObjectName(QStringLiteral("RightPanel"));
    // 231 is the help label's 177 plus the 27-pixel margins on each side.
    RightPanel->setFixedWidth(231);
    auto *right = new QVBoxLayout(RightPanel);
    right->setContentsMargins(27, 12, 27, 8);
    lblHelp1 = helpLabel(QStringLiteral("lblHelp1"), RightPanel);
    lblHelp1->setFixedWidth(177);
    lblHelp1->setMinimumHeight(401);
    lblHelp1->setText(QStringLiteral("Тут будуть підказки та допомога                            ..."));
    right->addWidget(lblHelp1);
    lblHelp2 = helpLabel(QStringLiteral("lblHelp2"), RightPanel);
    lblHelp2->setText(QStringLiteral(
        "Зображені сірим кольором надписи та лінії імітують бланк додатку та показуються тільки для зручності. "
        "На принтер вони, звісно, виводитися не будуть. Ви можете сховати або відобразити їх відповідною кнопкою."));
    right->addWidget(lblHelp2);
    right->addStretch(1);
    btnHelp = new QToolButton(RightPanel);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setAutoRaise(true);
    btnHelp->setIcon(QIcon(QStringLiteral(":/icons/help.svg")));
    btnHelp->setIconSize(QSize(16, 16));
    // Copied once, so a hint set on acHelp later does not reach the button.
    btnHelp->setToolTip(acHelp->toolTip());   // the command's own hint
    // The button fires acHelp itself, so it runs acHelpExecute just as F1 does.
    connect(btnHelp, &QToolButton::clicked, acHelp, &QAction::trigger);
    right->addWidget(btnHelp, 0, Qt::AlignRight);
    row->addWidget(RightPanel);
}

void TMainF::SetPupilListWidth(int width)
{
    // Zero or a negative width means the designed width, and any result is then raised to
    // MinimumPupilListWidth.
    if (width <= 0)
        width = DesignedPupilListWidth;
    width = std::max(width, MinimumPupilListWidth);
    // The sheet takes the rest; before the window has a size any rest will do.
    const int rest = std::max(PupilSplitter->width() - width - PupilSplitter->handleWidth(), 1);
    PupilSplitter->setSizes({width, rest});
}

int TMainF::PupilListWidth() const
{
    // The list's actual width, including any width the user dragged it to.
    return LeftPanel->width();
}

bool TMainF::eventFilter(QObject *watched, QEvent *event)
{
    // Mouse and key releases on any watched object request the idle update of the commands and the
    // status text.
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
    case QEvent::KeyRelease:
        RequestIdleUpdate();
        break;
    default:
        break;
    }
    // The scroll box scrolls over the panel and its one-pixel margin.
    if (watched == PanelPreview && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        PreviewHost->resize(PanelPreview->geometry().right() + 2, PanelPreview->geometry().bottom() + 2);
    // The filter itself never stops an event; the result is the base class's.
    return QMainWindow::eventFilter(watched, event);
}

void TMainF::CreateStatusBar()
{
    // The status bar builds the three average boxes, and their pointers are copied out for
    // BindOptionActions and UpdateActions.
    m_statusBar = new WindowStatusBar(acSideSwitch, this);
    setStatusBar(m_statusBar);
    cbShowAvg9 = m_statusBar->showAvg9();
    cbShowAvg12 = m_statusBar->showAvg12();
    cbShowAvg200 = m_statusBar->showAvg200();
    // Toggling cbShowAvg12 changes whether cbShowAvg200 is shown, which UpdateActions recomputes.
    connect(cbShowAvg12, &QCheckBox::toggled, this, &TMainF::RequestIdleUpdate);
}

void TMainF::SetStatusText(int panel, const QString &text)
{
    m_statusBar->setPanelText(panel, text);
}

QString TMainF::StatusText(int panel) const
{
    return m_statusBar->panelText(panel);
}

void TMainF::SetLayoutModified(bool modified)
{
    // The modified flag lives in acSaveBlankSettings' enabled state, so saving is offered only
    // when there are unsaved changes. Status panel 2 shows the warning or is cleared.
    acSaveBlankSettings->setEnabled(modified);
    lblModified->setVisible(modified);
    SetStatusText(2, modified ? QStringLiteral("Зміни макету бланку не збережені !") : QString());
}

bool TMainF::IsLayoutModified() const
{
    // There is no separate field: the save command's enabled state is the flag that
    // SetLayoutModified sets.
    return acSaveBlankSettings->isEnabled();
}
