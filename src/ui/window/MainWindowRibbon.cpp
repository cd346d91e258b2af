// The ribbon tabs, the "Меню" menu, the print menu and the preview's context menus.
#include "ui/window/MainWindow.h"

#include "ui/window/BandMenu.h"
#include "ui/window/ClickableLabel.h"
#include "ui/window/HintText.h"
#include "ui/dialogs/UserDialogs.h"
#include "core/session/WindowTexts.h"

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

namespace {

// Each of the five pages is fixed at this height at the end of CreateRibbon, and PageControl gets
// a fixed vertical size policy there, so the ribbon never grows with the window.
constexpr int RibbonPageHeight = 55;
// The same size serves the ribbon buttons' icons and the pixmap of the update info label, so they
// line up.
constexpr QSize RibbonIconSize(24, 24);

// Adds the button to the page's own layout, so the page must come from ribbonPage, which creates
// that layout first. A width of 0 keeps the button's natural width, and a positive width fixes it.
// With a null action the caller must set the text, icon and click handling itself.
QToolButton *ribbonButton(QAction *action, QWidget *page, int width = 0)
{
    auto *button = new QToolButton(page);
    // Binding the default action gives the button the action's text, icon, hint and checked state,
    // and a click triggers the action.
    if (action)
        button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(RibbonIconSize);
    button->setAutoRaise(true);
    if (width > 0)
        button->setFixedWidth(width);
    page->layout()->addWidget(button);
    return button;
}

// A sunken vertical line that separates groups of controls on a page.
void divider(QWidget *page)
{
    auto *line = new QFrame(page);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    page->layout()->addWidget(line);
}

// The object name lets other code find the box with findChild. The captions passed in use \r\n to
// break over several lines.
QCheckBox *ribbonCheckBox(const QString &caption, const QString &name, QWidget *page)
{
    auto *box = new QCheckBox(displayText(caption), page);
    box->setObjectName(name);
    page->layout()->addWidget(box);
    return box;
}

// Tabs appear in the order the pages are created. The narrow margins and 2-pixel spacing keep the
// page within the fixed ribbon height.
QWidget *ribbonPage(QTabWidget *tabs, const QString &name, const QString &caption)
{
    auto *page = new QWidget(tabs);
    page->setObjectName(name);
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(2);
    tabs->addTab(page, caption);
    return page;
}

// The stretch pushes everything to the left, so it must be the last item added to a page. The cast
// relies on ribbonPage having given every page a QHBoxLayout.
void endPage(QWidget *page)
{
    static_cast<QHBoxLayout *>(page->layout())->addStretch(1);
}

} // namespace

// Must run before CreateRibbon, which attaches MainMenu, PrintMenu and FontsMenu to its buttons.
void TMainF::CreateMenus()
{
    PrintMenu = new QMenu(this);
    PrintMenu->setObjectName(QStringLiteral("PrintMenu"));
    PrintMenu->addAction(acPrint);
    PrintMenu->addAction(acSelectPrinter);
    // Marks acPrint as the menu's default item, drawn in bold.
    PrintMenu->setDefaultAction(acPrint);

    // Created empty. No item is added to it in this file.
    FontsMenu = new QMenu(this);
    FontsMenu->setObjectName(QStringLiteral("FontsMenu"));

    MainMenu = new BandMenu(programCaption(), this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    MainMenu->addAction(acSharedData);
    MainMenu->addSeparator();
    MainMenu->addAction(acOpenTemplate);
    MainMenu->addAction(acImportFromExcel);
    MainMenu->addSeparator();
    MainMenu->addAction(acBlankSettings);
    MainMenu->addAction(acSaveBlankSettings);
    MainMenu->addAction(acSaveBlankAs);
    MainMenu->addAction(acOpenBlank);
    MainMenu->addAction(acRestoreDefaultBlank);
    // The submenu reuses the same QAction objects as PrintMenu, so their enabled state stays in
    // step everywhere. It also adds the PDF export.
    QMenu *printSub = MainMenu->addMenu(QStringLiteral("Друк"));
    printSub->setObjectName(QStringLiteral("MainMenuPrint"));
    printSub->addAction(acPrint);
    printSub->addAction(acSelectPrinter);
    printSub->addSeparator();
    printSub->addAction(acExportPdf);
    MainMenu->addAction(acAdaptToPrinter);
    MainMenu->addSeparator();
    MainMenu->addAction(acHelp);
    MainMenu->addAction(acCheckUpdate);
    MainMenu->addAction(acShowAbout);
    MainMenu->addSeparator();
    MainMenu->addAction(acExit);
    // The cast gives the initializer list a single element type, because MainMenu is declared as a
    // BandMenu. With tool tips on, the actions' hints show inside the menus too.
    for (QMenu *menu : {static_cast<QMenu *>(MainMenu), printSub, PrintMenu})
        menu->setToolTipsVisible(true);

    // There are two context menus, one per side, and acSideSwitch is in both. The back menu offers
    // only the medal gender ending.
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

void TMainF::CreateRibbon()
{
    // acShowPartialPrintPanelExecute looks up this object name to place the partial-print panel
    // just below the ribbon.
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->setDocumentMode(true);
    PageControl->setStyleSheet(QStringLiteral(
        "QTabBar::tab { height: 24px; width: 100px; }"
        "QTabBar::tab:selected { font-weight: bold; }"));

    // The button sits in the tab bar's top-left corner. InstantPopup opens MainMenu on any click,
    // and the style sheet hides the drop-down indicator.
    btnMenu = new QToolButton(PageControl);
    btnMenu->setObjectName(QStringLiteral("btnMenu"));
    btnMenu->setText(QStringLiteral("Меню"));
    btnMenu->setFixedSize(64, 22);
    btnMenu->setMenu(MainMenu);
    btnMenu->setPopupMode(QToolButton::InstantPopup);
    btnMenu->setStyleSheet(QStringLiteral("QToolButton { font-weight: bold; }"
                                          "QToolButton::menu-indicator { image: none; }"));
    PageControl->setCornerWidget(btnMenu, Qt::TopLeftCorner);

    // "Дані"
    tshData = ribbonPage(PageControl, QStringLiteral("tshData"), QStringLiteral("Дані"));
    // Not bound to the action as its default: the button's own hint names the
    // old blanks with their year, and a bound button takes the action's hint.
    btnSharedData = ribbonButton(nullptr, tshData, 225);
    btnSharedData->setObjectName(QStringLiteral("btnSharedData"));
    // Text and icon are copied from the action once, here, so later changes to the action's text
    // or icon do not reach this button.
    btnSharedData->setText(acSharedData->text());
    btnSharedData->setIcon(acSharedData->icon());
    setHint(btnSharedData, WindowTexts::sharedDataHint(true));
    connect(btnSharedData, &QToolButton::clicked, acSharedData, &QAction::trigger);
    divider(tshData);
    ribbonButton(acOpenTemplate, tshData, 400);
    ribbonButton(acImportFromExcel, tshData, 400);
    divider(tshData);
    endPage(tshData);

    // "Вигляд"
    tshView = ribbonPage(PageControl, QStringLiteral("tshView"), QStringLiteral("Вигляд"));
    // The three view buttons share one width, so they look even.
    ribbonButton(acBlankAppearance, tshView, 178);
    ribbonButton(acSideSwitch, tshView, 178);
    ribbonButton(acSetClass, tshView, 178);
    endPage(tshView);

    // "Макет"
    tshLayout = ribbonPage(PageControl, QStringLiteral("tshLayout"), QStringLiteral("Макет"));
    ribbonButton(acBlankSettings, tshLayout);
    // ConnectPupilList connects this box's toggled signal, so that call has to come after
    // CreateRibbon.
    cbOldBlank = ribbonCheckBox(QStringLiteral("Бланки\r\nвзірця\r\nдо 2013 р."), QStringLiteral("cbOldBlank"), tshLayout);
    QFont bold = cbOldBlank->font();
    bold.setBold(true);
    cbOldBlank->setFont(bold);
    setHint(cbOldBlank, QStringLiteral("Встановіть цей прапорець,<br>якщо <b>для 11-х класів</b> використовуються \r\n"
                                       "<b>бланки старого зразка (до 2013 р.)</b><br>\r\n(тобто <b><i>")
                            + QStringLiteral("\"закінчи__ у 20__ році ...\"") + QStringLiteral("</i></b>)<br>"));
    divider(tshLayout);
    // Icon only, which keeps the layout page narrow.
    QToolButton *undo = ribbonButton(acUndo, tshLayout);
    undo->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ribbonButton(acOpenBlank, tshLayout);
    ribbonButton(acSaveBlankSettings, tshLayout);
    ribbonButton(acRestoreDefaultBlank, tshLayout);
    divider(tshLayout);
    btnFonts = ribbonButton(acFonts, tshLayout);
    btnFonts->setObjectName(QStringLiteral("btnFonts"));
    btnFonts->setMenu(FontsMenu);
    // The main part of the button triggers acFonts, and its arrow opens FontsMenu.
    btnFonts->setPopupMode(QToolButton::MenuButtonPopup);
    // Hidden at start. A click on it triggers the same command as the save button.
    lblModified = new ClickableLabel(QStringLiteral("Зміни не збережені !"), tshLayout);
    lblModified->setObjectName(QStringLiteral("lblModified"));
    lblModified->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    setHint(lblModified, QStringLiteral("Зберегти зміни макету"));
    lblModified->hide();
    connect(lblModified, &ClickableLabel::clicked, acSaveBlankSettings, &QAction::trigger);
    tshLayout->layout()->addWidget(lblModified);
    endPage(tshLayout);

    // "Друк"
    tshPrint = ribbonPage(PageControl, QStringLiteral("tshPrint"), QStringLiteral("Друк"));
    // Checked as a default until LoadProgramSettings applies the stored value. printCommand's
    // autoNext hook reads this box at print time.
    cbAutoNext = ribbonCheckBox(QStringLiteral("Автоперехід\r\nпісля\r\nдруку"), QStringLiteral("cbAutoNext"), tshPrint);
    cbAutoNext->setChecked(true);
    setHint(cbAutoNext, QStringLiteral("<b>Автоперехід після друку</b><p><p>Автоматичний перехід після відправлення на друк<br>"
                                       "до наступного в списку випускника"));
    btnPrint = ribbonButton(acPrint, tshPrint);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    // The print and printer-choice buttons share one menu. Clicking the main part of either runs
    // its own action.
    btnPrint->setMenu(PrintMenu);
    btnPrint->setPopupMode(QToolButton::MenuButtonPopup);
    btnSelectPrinter = ribbonButton(acSelectPrinter, tshPrint);
    btnSelectPrinter->setObjectName(QStringLiteral("btnSelectPrinter"));
    btnSelectPrinter->setMenu(PrintMenu);
    btnSelectPrinter->setPopupMode(QToolButton::MenuButtonPopup);
    ribbonButton(acExportPdf, tshPrint)->setObjectName(QStringLiteral("btnExportPdf"));
    // CreatePrintPanels and ShowPartialPrintWarning find this button by its object name. If the
    // button does not exist yet, they skip it, so no corner arrow and no warning look appear.
    btnShowPartialPrintPanel = ribbonButton(acShowPartialPrintPanel, tshPrint);
    btnShowPartialPrintPanel->setObjectName(QStringLiteral("btnShowPartialPrintPanel"));
    endPage(tshPrint);

    // "Допомога"
    tshHelp = ribbonPage(PageControl, QStringLiteral("tshHelp"), QStringLiteral("Допомога"));
    ribbonButton(acHelp, tshHelp);
    auto *updates = new QGroupBox(QStringLiteral("Доступні оновлення"), tshHelp);
    updates->setObjectName(QStringLiteral("gbUpdates"));
    auto *updatesLayout = new QHBoxLayout(updates);
    updatesLayout->setContentsMargins(4, 0, 4, 2);
    auto *info = new QLabel(updates);
    info->setObjectName(QStringLiteral("ImgUpdateInfo"));
    // The SVG icon is rendered at the ribbon icon size.
    info->setPixmap(QIcon(QStringLiteral(":/icons/info.svg")).pixmap(RibbonIconSize));
    setHint(info, QStringLiteral("Для коректного заповнення додатків<br><u>напередодні</u> роздрукування "
                                 "<b>обов'язково перевірте наявність нової версії</b> програми<br>"
                                 "та за необхідності <b>оновіть</b> її."));
    updatesLayout->addWidget(info);
    // Checked as a default, later overwritten from the stored settings.
    cbAutoCheckUpdate = new QCheckBox(QStringLiteral("Перевіряти автоматично"), updates);
    cbAutoCheckUpdate->setObjectName(QStringLiteral("cbAutoCheckUpdate"));
    cbAutoCheckUpdate->setChecked(true);
    setHint(cbAutoCheckUpdate, QStringLiteral("Перевіряти наявність нової версії <b>при кожному старті програми "
                                              "(рекомендується)</b><p>(Необхідно активне підключення до Інтернету)"));
    updatesLayout->addWidget(cbAutoCheckUpdate);
    auto *checkNow = new QPushButton(QStringLiteral("Перевірити зараз..."), updates);
    checkNow->setObjectName(QStringLiteral("btnCheckUpdate"));
    // The hint is copied once, and a click triggers acCheckUpdate.
    checkNow->setToolTip(acCheckUpdate->toolTip());
    connect(checkNow, &QPushButton::clicked, acCheckUpdate, &QAction::trigger);
    updatesLayout->addWidget(checkNow);
    tshHelp->layout()->addWidget(updates);
    ribbonButton(acShowAbout, tshHelp);
    endPage(tshHelp);

    // Fixing every page's height, together with the fixed vertical policy below, keeps the
    // ribbon's height the same whichever tab is shown.
    for (QWidget *page : {tshData, tshView, tshLayout, tshPrint, tshHelp})
        page->setFixedHeight(RibbonPageHeight);
    PageControl->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}
