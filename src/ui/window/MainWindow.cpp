#include "ui/window/MainWindow.h"

#include "core/session/WindowTexts.h"
#include "ui/dialogs/UserDialogs.h"
#include "ui/preview/PreviewPanel.h"
#include "ui/update/UpdateChecker.h"
#include "ui/update/UpdateHost.h"
#include "ui/window/CommandGuard.h"
#include "ui/window/Ribbon.h"
#include "ui/window/WaitPanel.h"
#include "ui/window/WindowStatusBar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>

TMainF::TMainF(UserDialogs &dialogs, QWidget *parent)
    : QMainWindow(parent)
    , m_dialogs(dialogs)
{
    setObjectName(QStringLiteral("MainF"));
    resize(1148, 702);
    // Files dropped from the desktop are imported or opened.
    setAcceptDrops(true);

    CreateActions();
    PageControl = new Ribbon(*this, this);
    FontsMenu = PageControl->fontsMenu();
    btnFonts = PageControl->fontsButton();
    cbOldBlank = PageControl->oldBlankBox();
    cbAutoNext = PageControl->autoNextBox();
    cbAutoCheckUpdate = PageControl->autoCheckUpdateBox();
    lblModified = PageControl->modifiedLabel();
    CreateContextMenus();
    CreatePanels();
    CreateStatusBar();
    CreateWaitPanel();
    CreateSharedDataPanels();
    CreateUpdateCheck();
    ConnectActions();
    BindOptionActions();
    CreatePrintPanels();
    ConnectPupilList();

    UpdateCaption();

    m_session.options.CurrentClass = cn9;
    ShowCurrentClass();

    // The real size of the sheet comes with the deferred start-up.
    PanelPreview->setGeometry(1, 1, 3000, 2000);
    QCoreApplication::processEvents();

    UpdateTimer = new QTimer(this);
    UpdateTimer->setObjectName(QStringLiteral("UpdateTimer"));
    UpdateTimer->setSingleShot(true);
    UpdateTimer->setInterval(5000);
    connect(UpdateTimer, &QTimer::timeout, this, [this] { runGuarded(m_dialogs, [this] { UpdateTimerFired(); }); });

    // Coming back from another program is not a return from one of ours.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            m_backFromOtherProgram = true;
    });
    // The idle update runs after every click and key, wherever it lands.
    qApp->installEventFilter(this);
    CreateLayoutDialog();
    UpdateActions();
}

TMainF::~TMainF()
{
    qApp->removeEventFilter(this);
    setAcceptDrops(false);
    runGuarded(m_dialogs, [this] { SaveProgramSettings(); });
    // The Session goes before the widgets that show it; the line bars hold
    // their lines weakly and nothing else reads the Session on the way out.
}

void TMainF::onTriggered(QAction *action, void (TMainF::*handler)())
{
    connect(action, &QAction::triggered, this, [this, handler] { runGuarded(m_dialogs, [this, handler] { (this->*handler)(); }); });
}

void TMainF::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Runs once the window is on screen with its final size.
    QMetaObject::invokeMethod(this, [this] { runGuarded(m_dialogs, [this] { DeferredStartup(); }); },
                              Qt::QueuedConnection);
}

void TMainF::DeferredStartup()
{
    RestorePupilListWidth();
    FitPreview();
    LoadProgramSettings();
    BuildLayout();
    ShowHelpText(WindowTexts::startupHelp());
    PlaceSharedDataPanel();
    cbShowAvg9->setVisible(m_session.options.CurrentClass == cn9);
    StartingUp = false;
    PreparePreview();
    ShowFilledExtraSchoolRows();
    AttachSchoolChangeHandlers();
    UpdateActions();
    emit startedUp();
}

void TMainF::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // The first activation, and each return to the window from another window
    // of the program, restarts the one-shot timer of the update check.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (!m_activatedOnce || !m_backFromOtherProgram)
            UpdateTimer->start();
        m_activatedOnce = true;
        m_backFromOtherProgram = false;
    }
}

void TMainF::UpdateTimerFired()
{
    UpdateTimer->stop();
    if (cbAutoCheckUpdate->isChecked())
        RunAutomaticUpdateCheck();
}

void TMainF::closeEvent(QCloseEvent *event)
{
    bool mayClose = true;
    const bool handled = runGuarded(m_dialogs, [this, &mayClose] { mayClose = FormCloseQuery(); });
    // A save that failed keeps the window, and the unsaved layout, open.
    if (handled && mayClose) {
        // A check still waiting for the server ends without a word.
        updateChecker->abandon();
        event->accept();
    } else {
        event->ignore();
    }
}

bool TMainF::FormCloseQuery()
{
    if (!IsLayoutModified())
        return true;
    switch (m_dialogs.askYesNoCancel(QStringLiteral("Зміни макету бланку не збережені! Зберегти?"))) {
    case UserDialogs::Answer::Yes:
        // A save dialog the user cancelled keeps the window, and the changes, open.
        return SaveBlankSettingsForClose();
    case UserDialogs::Answer::No:
        return true;
    default:
        return false;
    }
}

void TMainF::UpdateCaption()
{
    const QString layoutFile = CurrentLayoutFileName();
    // The sheet's name stays with the data for the next export, but the caption
    // names it only while one of its graduates is on the preview.
    const GraduateData &graduates = m_session.graduates;
    const QString sheet = graduates.selectedPupil() ? graduates.ImportedFileName : QString();
    setWindowTitle(WindowTexts::mainCaption(sheet, layoutFile));
    SetLayoutDialogCaption(WindowTexts::layoutDialogCaption(layoutFile));
}

void TMainF::showPrintPage()
{
    PageControl->showPrintPage();
}

void TMainF::ShowHelpText(const QStringList &paragraphs)
{
    QString text;
    for (const QString &paragraph : paragraphs)
        text += paragraph + QStringLiteral("\r\r");
    lblHelp1->setText(displayText(text));
}

void TMainF::ShowWaitPanel(bool visible, const QString &status)
{
    if (!visible) {
        waitPanel->hide();
        waitPanel->lblWaitStatus->clear();
        return;
    }
    PlaceWaitPanel();
    // Range 0..0 is Qt's marquee style.
    waitPanel->progressBar->setRange(0, 0);
    waitPanel->lblWaitStatus->setText(displayText(status));
    waitPanel->show();
    waitPanel->raise();
}

void TMainF::PlaceWaitPanel()
{
    waitPanel->move(width() / 2 - waitPanel->width() / 2, height() / 2 - waitPanel->height() / 2);
}

void TMainF::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (waitPanel && waitPanel->isVisible())
        PlaceWaitPanel();
}

void TMainF::CreateWaitPanel()
{
    waitPanel = new WaitPanel(this);
    connect(waitPanel, &WaitPanel::stopClicked, this, [this] { StopRequested = true; });
}
