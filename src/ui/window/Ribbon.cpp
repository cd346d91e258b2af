/*
 * Builds the ribbon: a tab widget whose pages hold tool buttons bound to the window's actions,
 * with vertical dividers and a few check boxes, plus the main, print and fonts popup menus. The
 * constructor creates the menus first, because the menu button and the print and fonts buttons are
 * handed those menus as their pages are built, then builds the five pages in tab order and fixes
 * each page's height. Buttons are made through ribbonButton, which appends them to the page's
 * horizontal layout, and endPage adds the closing stretch that keeps a page's content to the left.
 */
#include "ui/window/Ribbon.h"

#include "core/session/WindowTexts.h"
#include "ui/dialogs/UserDialogs.h"
#include "ui/window/BandMenu.h"
#include "ui/window/ClickableLabel.h"
#include "ui/window/HintText.h"
#include "ui/window/WindowActions.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace {

// Every page is fixed to this height once all pages exist, and the ribbon itself is fixed
// vertically, so its height is the same on each tab.
constexpr int RibbonPageHeight = 55;
// Icon size of every ribbon button and of the info picture on the help page.
constexpr QSize RibbonIconSize(24, 24);

// A button of its designed width that gives way, down to what its caption
// needs, when the window is narrower than the ribbon was designed for.
class RibbonButton : public QToolButton
{
public:
    RibbonButton(int designedWidth, QWidget *parent)
        : QToolButton(parent)
        , m_designedWidth(designedWidth)
    {
        // Preferred in both directions lets the layout shrink the button below its sizeHint,
        // though never below minimumSizeHint.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    }

    QSize sizeHint() const override
    {
        // Example: a caption needing 90 pixels with a designed width of 178 asks for 178, while a
        // designed width of 0, the default, leaves the caption's own 90.
        const QSize caption = QToolButton::sizeHint();
        return {std::max(caption.width(), m_designedWidth), caption.height()};
    }
    // The plain tool-button size is the floor, so a narrow window can take a 178-wide button down
    // to its 90-pixel caption but no further.
    QSize minimumSizeHint() const override { return QToolButton::sizeHint(); }

private:
    int m_designedWidth;
};

// With a null action the button is left blank for the caller to fill; every button goes straight
// into the page's layout, so page must come from ribbonPage.
QToolButton *ribbonButton(QAction *action, QWidget *page, int width = 0)
{
    auto *button = new RibbonButton(width, page);
    if (action)
        button->setDefaultAction(action);
    // Caption under the icon is the default look; callers change it afterwards for the undo and
    // restore buttons.
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(RibbonIconSize);
    button->setAutoRaise(true);
    page->layout()->addWidget(button);
    return button;
}

void divider(QWidget *page)
{
    auto *line = new QFrame(page);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    page->layout()->addWidget(line);
}

QCheckBox *ribbonCheckBox(const QString &caption, const QString &name, QWidget *page)
{
    auto *box = new QCheckBox(displayText(caption), page);
    box->setObjectName(name);
    page->layout()->addWidget(box);
    return box;
}

QWidget *ribbonPage(QTabWidget *tabs, const QString &name, const QString &caption)
{
    // Each page gets a horizontal layout with no top or bottom margin and 2-pixel spacing, which
    // ribbonButton, divider, ribbonCheckBox and endPage all add to.
    auto *page = new QWidget(tabs);
    page->setObjectName(name);
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(2);
    tabs->addTab(page, caption);
    return page;
}

void endPage(QWidget *page)
{
    // The cast holds because ribbonPage gives every page a QHBoxLayout; the stretch after the last
    // widget keeps the page's content packed to the left.
    static_cast<QHBoxLayout *>(page->layout())->addStretch(1);
}

} // namespace

Ribbon::Ribbon(const WindowActions &actions, QWidget *parent)
    : QTabWidget(parent)
{
    setObjectName(QStringLiteral("PageControl"));
    setDocumentMode(true);
    // Every tab is 24 pixels high and 100 wide, with the selected one in bold.
    setStyleSheet(QStringLiteral(
        "QTabBar::tab { height: 24px; width: 100px; }"
        "QTabBar::tab:selected { font-weight: bold; }"));
    // Menus come first: the menu button below and the print and layout pages hand these menus to
    // their buttons.
    createMenus(actions);

    auto *btnMenu = new QToolButton(this);
    btnMenu->setObjectName(QStringLiteral("btnMenu"));
    btnMenu->setText(QStringLiteral("Меню"));
    btnMenu->setFixedSize(64, 22);
    btnMenu->setMenu(m_mainMenu);
    // InstantPopup opens the main menu on any press, and the style sheet hides the arrow
    // indicator.
    btnMenu->setPopupMode(QToolButton::InstantPopup);
    btnMenu->setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; }"
                                          "QToolButton::menu-indicator { image: none; }"));
    // The menu button sits in the tab bar's top-left corner, before the first tab.
    setCornerWidget(btnMenu, Qt::TopLeftCorner);

    createDataPage(actions);
    createViewPage(actions);
    createLayoutPage(actions);
    createPrintPage(actions);
    createHelpPage(actions);
    // Fixed only after all five pages are added, so each page counted here gets it.
    for (int i = 0; i < count(); ++i)
        widget(i)->setFixedHeight(RibbonPageHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void Ribbon::showPrintPage()
{
    setCurrentWidget(m_printPage);
}

void Ribbon::showHelpPage()
{
    setCurrentWidget(m_helpPage);
}

// The menus are the window's popups (parented to it, not to the styled ribbon).
void Ribbon::createMenus(const WindowActions &a)
{
    // parentWidget() is the window only when the ribbon is constructed with it as parent; the
    // menus take whatever parent that is.
    QWidget *window = parentWidget();
    m_printMenu = new QMenu(window);
    m_printMenu->setObjectName(QStringLiteral("PrintMenu"));
    m_printMenu->addAction(a.acPrint);
    m_printMenu->addAction(a.acSelectPrinter);
    // The default action is drawn bold in the menu.
    m_printMenu->setDefaultAction(a.acPrint);

    m_fontsMenu = new QMenu(window);
    // Created empty; fontsMenu() hands it out for filling.
    m_fontsMenu->setObjectName(QStringLiteral("FontsMenu"));

    m_mainMenu = new BandMenu(programCaption(), window);
    m_mainMenu->setObjectName(QStringLiteral("MainMenu"));
    m_mainMenu->addAction(a.acSharedData);
    m_mainMenu->addSeparator();
    m_mainMenu->addAction(a.acOpenTemplate);
    m_mainMenu->addAction(a.acImportFromExcel);
    m_mainMenu->addSeparator();
    m_mainMenu->addAction(a.acBlankSettings);
    m_mainMenu->addAction(a.acSaveBlankSettings);
    m_mainMenu->addAction(a.acSaveBlankAs);
    m_mainMenu->addAction(a.acOpenBlank);
    m_mainMenu->addAction(a.acRestoreDefaultBlank);
    // acPrint and acSelectPrinter also sit in m_printMenu; one QAction may appear in several
    // menus, and each entry triggers the same command.
    QMenu *printSub = m_mainMenu->addMenu(QStringLiteral("Друк"));
    printSub->setObjectName(QStringLiteral("MainMenuPrint"));
    printSub->addAction(a.acPrint);
    printSub->addAction(a.acSelectPrinter);
    printSub->addSeparator();
    printSub->addAction(a.acExportPdf);
    printSub->addAction(a.acCheckFit);
    m_mainMenu->addAction(a.acAdaptToPrinter);
    m_mainMenu->addSeparator();
    m_mainMenu->addAction(a.acHelp);
    m_mainMenu->addAction(a.acCheckUpdate);
    m_mainMenu->addAction(a.acShowAbout);
    m_mainMenu->addSeparator();
    m_mainMenu->addAction(a.acExit);
    // Qt hides menu tooltips by default, so they are turned on for the three menus built from
    // actions; the fonts menu is left as it is.
    for (QMenu *menu : {m_mainMenu, printSub, m_printMenu})
        menu->setToolTipsVisible(true);
}

void Ribbon::createDataPage(const WindowActions &a)
{
    QWidget *tshData = ribbonPage(this, QStringLiteral("tshData"), QStringLiteral("Дані"));
    // Not bound to the action as its default: the button's own hint names the
    // old blanks with their year, and a bound button takes the action's hint.
    QToolButton *btnSharedData = ribbonButton(nullptr, tshData, 225);
    btnSharedData->setObjectName(QStringLiteral("btnSharedData"));
    btnSharedData->setText(a.acSharedData->text());
    btnSharedData->setIcon(a.acSharedData->icon());
    setHint(btnSharedData, WindowTexts::sharedDataHint(true));
    connect(btnSharedData, &QToolButton::clicked, a.acSharedData, &QAction::trigger);
    divider(tshData);
    // The two other data buttons are designed 400 wide and the shared-data one 225; all of them
    // may shrink to their captions as RibbonButton allows.
    ribbonButton(a.acOpenTemplate, tshData, 400);
    ribbonButton(a.acImportFromExcel, tshData, 400);
    divider(tshData);
    endPage(tshData);
}

void Ribbon::createViewPage(const WindowActions &a)
{
    QWidget *tshView = ribbonPage(this, QStringLiteral("tshView"), QStringLiteral("Вигляд"));
    // The three view buttons share a designed width of 178, so they look equal when there is room.
    ribbonButton(a.acBlankAppearance, tshView, 178);
    ribbonButton(a.acSideSwitch, tshView, 178);
    ribbonButton(a.acSetClass, tshView, 178);
    endPage(tshView);
}

void Ribbon::createLayoutPage(const WindowActions &a)
{
    QWidget *tshLayout = ribbonPage(this, QStringLiteral("tshLayout"), QStringLiteral("Макет"));
    // No designed width, so this button sizes to its caption.
    ribbonButton(a.acBlankSettings, tshLayout);
    m_oldBlank = ribbonCheckBox(QStringLiteral("Бланки\r\nвзірця\r\nдо 2013 р."), QStringLiteral("cbOldBlank"), tshLayout);
    QFont bold = m_oldBlank->font();
    bold.setBold(true);
    m_oldBlank->setFont(bold);
    setHint(m_oldBlank, QStringLiteral("Встановіть цей прапорець,<br>якщо <b>для 11-х класів</b> використовуються \r\n"
                                       "<b>бланки старого зразка (до 2013 р.)</b><br>\r\n(тобто <b><i>")
                            + QStringLiteral("\"закінчи__ у 20__ році ...\"") + QStringLiteral("</i></b>)<br>"));
    divider(tshLayout);
    QToolButton *undo = ribbonButton(a.acUndo, tshLayout);
    // Undo shows only its icon, dropping the caption under it.
    undo->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ribbonButton(a.acOpenBlank, tshLayout);
    ribbonButton(a.acSaveBlankSettings, tshLayout);
    // The longest caption of the ribbon, on two lines beside its icon, so
    // that the page fits a 1280-pixel screen; menus keep the one-line caption.
    a.acRestoreDefaultBlank->setIconText(QStringLiteral("Відновити налаштування\nмакету за замовчуванням"));
    ribbonButton(a.acRestoreDefaultBlank, tshLayout)->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    divider(tshLayout);
    // MenuButtonPopup splits the fonts button: its main part triggers acFonts and its arrow opens
    // the fonts menu.
    m_fontsButton = ribbonButton(a.acFonts, tshLayout);
    m_fontsButton->setObjectName(QStringLiteral("btnFonts"));
    m_fontsButton->setMenu(m_fontsMenu);
    m_fontsButton->setPopupMode(QToolButton::MenuButtonPopup);
    // Created hidden, to be shown from outside; clicking it saves the layout settings through
    // acSaveBlankSettings, just as the menu entry does.
    m_modified = new ClickableLabel(QStringLiteral("Зміни не збережені !"), tshLayout);
    m_modified->setObjectName(QStringLiteral("lblModified"));
    m_modified->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    setHint(m_modified, QStringLiteral("Зберегти зміни макету"));
    m_modified->hide();
    connect(m_modified, &ClickableLabel::clicked, a.acSaveBlankSettings, &QAction::trigger);
    tshLayout->layout()->addWidget(m_modified);
    endPage(tshLayout);
}

void Ribbon::createPrintPage(const WindowActions &a)
{
    m_printPage = ribbonPage(this, QStringLiteral("tshPrint"), QStringLiteral("Друк"));
    QWidget *tshPrint = m_printPage;
    m_autoNext = ribbonCheckBox(QStringLiteral("Автоперехід\r\nпісля\r\nдруку"), QStringLiteral("cbAutoNext"), tshPrint);
    // Automatic advance after printing starts ticked.
    m_autoNext->setChecked(true);
    setHint(m_autoNext, QStringLiteral("<b>Автоперехід після друку</b><p><p>Автоматичний перехід після відправлення на друк<br>"
                                       "до наступного в списку випускника"));
    QToolButton *btnPrint = ribbonButton(a.acPrint, tshPrint);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    // The print and select-printer buttons share one menu; each keeps its own action on the main
    // part and offers both from the arrow.
    btnPrint->setMenu(m_printMenu);
    btnPrint->setPopupMode(QToolButton::MenuButtonPopup);
    QToolButton *btnSelectPrinter = ribbonButton(a.acSelectPrinter, tshPrint);
    btnSelectPrinter->setObjectName(QStringLiteral("btnSelectPrinter"));
    btnSelectPrinter->setMenu(m_printMenu);
    btnSelectPrinter->setPopupMode(QToolButton::MenuButtonPopup);
    ribbonButton(a.acExportPdf, tshPrint)->setObjectName(QStringLiteral("btnExportPdf"));
    ribbonButton(a.acCheckFit, tshPrint)->setObjectName(QStringLiteral("btnCheckFit"));
    ribbonButton(a.acShowPartialPrintPanel, tshPrint)->setObjectName(QStringLiteral("btnShowPartialPrintPanel"));
    endPage(tshPrint);
}

void Ribbon::createHelpPage(const WindowActions &a)
{
    m_helpPage = ribbonPage(this, QStringLiteral("tshHelp"), QStringLiteral("Допомога"));
    QWidget *tshHelp = m_helpPage;
    ribbonButton(a.acHelp, tshHelp);
    // The group box gathers the update controls into one framed block on the help page.
    auto *updates = new QGroupBox(QStringLiteral("Доступні оновлення"), tshHelp);
    updates->setObjectName(QStringLiteral("gbUpdates"));
    auto *updatesLayout = new QHBoxLayout(updates);
    updatesLayout->setContentsMargins(4, 0, 4, 2);
    auto *info = new QLabel(updates);
    info->setObjectName(QStringLiteral("ImgUpdateInfo"));
    // The info icon is drawn as a plain picture at the ribbon icon size; its hint carries the
    // advice.
    info->setPixmap(QIcon(QStringLiteral(":/icons/info.svg")).pixmap(RibbonIconSize));
    setHint(info, QStringLiteral("Для коректного заповнення додатків<br><u>напередодні</u> роздрукування "
                                 "<b>обов'язково перевірте наявність нової версії</b> програми<br>"
                                 "та за необхідності <b>оновіть</b> її."));
    updatesLayout->addWidget(info);
    m_autoCheckUpdate = new QCheckBox(QStringLiteral("Перевіряти автоматично"), updates);
    m_autoCheckUpdate->setObjectName(QStringLiteral("cbAutoCheckUpdate"));
    // Automatic checking starts ticked.
    m_autoCheckUpdate->setChecked(true);
    setHint(m_autoCheckUpdate, QStringLiteral("Перевіряти наявність нової версії <b>при кожному старті програми "
                                              "(рекомендується)</b><p>(Необхідно активне підключення до Інтернету)"));
    updatesLayout->addWidget(m_autoCheckUpdate);
    auto *checkNow = new QPushButton(QStringLiteral("Перевірити зараз..."), updates);
    checkNow->setObjectName(QStringLiteral("btnCheckUpdate"));
    // A plain push button, not a bound tool button, so it copies the action's tooltip by hand and
    // triggers the action when clicked.
    checkNow->setToolTip(a.acCheckUpdate->toolTip());
    connect(checkNow, &QPushButton::clicked, a.acCheckUpdate, &QAction::trigger);
    updatesLayout->addWidget(checkNow);
    tshHelp->layout()->addWidget(updates);
    ribbonButton(a.acShowAbout, tshHelp);
    endPage(tshHelp);
}
