/*
 * A Qt Test suite that builds a fresh main window for every test function and checks its commands,
 * menus, ribbon tabs, status bar, captions, class switching, pupil list, dropped files, close
 * prompt and help and wait panels. The window is given a scripted dialog object by reference. That
 * object records each request it receives and answers from queues the test fills beforehand.
 * initTestCase sets up test-mode standard paths, a fixed default locale and a temporary settings
 * folder once for the whole run, and init and cleanup build and tear down the dialogs and window
 * around each test. Checks that depend on deferred startup or on idle updates show the window and
 * poll with the QTRY_ macros.
 */
#include "core/settings/SettingsFolders.h"
#include "core/settings/SettingsStore.h"
#include "ui/window/ClickableLabel.h"
#include "ui/window/GradeIcon.h"
#include "ui/window/MainWindow.h"
#include "ui/dialogs/ScriptedDialogs.h"
#include "ui/window/WaitPanel.h"
#include "core/session/WindowTexts.h"
#include "ui/preview/PreviewPanel.h"
#include "support/WindowChildren.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// "name" for an action, "-" for a separator, ">title" for a submenu.
QStringList menuItems(const QMenu *menu)
{
    QStringList items;
    // Only top-level actions are walked, so a submenu adds a single ">title" entry and its own
    // items must be compared separately, as mainMenuOrder does for the print submenu.
    for (const QAction *action : menu->actions()) {
        if (action->isSeparator())
            items << QStringLiteral("-");
        else if (action->menu())
            items << u'>' + action->text();
        else
            items << action->objectName();
    }
    return items;
}

// QIcon has no pixel comparison of its own, so icons are rendered at one fixed 32 by 32 size and
// compared as images; two icons count as equal when they draw the same pixels.
QImage iconImage(const QIcon &icon)
{
    return icon.pixmap(32, 32).toImage();
}

} // namespace

// QTest runs each private slot as a test function, calling init before it and cleanup after it. A
// slot ending in _data supplies the rows for the slot with the same name minus the suffix, and
// that slot runs once per row.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void actionsTable_data();
    void actionsTable();
    void mainMenuOrder();
    void printAndContextMenus();
    void ribbonTabs();
    void statusBarAtStart();
    void sideSwitchToggle();
    void deferredStartup();
    void updateTimerOnActivation();

    void updateCaption_data();
    void updateCaption();
    void captionWithLayoutFile_data();
    void captionWithLayoutFile();

    void toggleClass_data();
    void toggleClass();
    void oldBlankWhileClassShown();
    void showAvg200Rule_data();
    void showAvg200Rule();

    void pupilListFollowsSession();
    void printCommandsFollowList();

    void droppedFiles_data();
    void droppedFiles();

    void closePrompt_data();
    void closePrompt();

    void helpAndWaitPanels();

private:
    // Created in init before the window, which keeps a reference to it, and released in cleanup
    // only after the window is gone.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // Rebuilt for every test function, so options, list contents or a modified flag set by one
    // test never reach the next one.
    std::unique_ptr<TMainF> m_window;
    // Lives for the whole run and holds the settings folder and the files that droppedFiles
    // creates; QTemporaryDir removes it when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestMainWindow::initTestCase()
{
    // Whatever the window saves at exit goes to a throw-away place.
    QStandardPaths::setTestModeEnabled(true);
    // Fixes the default locale so that any locale-dependent text the window builds does not vary
    // with the machine running the tests.
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    // A failed check in initTestCase stops the whole run, which is wanted here because every later
    // test writes under this directory.
    QVERIFY(m_dir.isValid());
    // The layout file a test saves to is remembered; each test starts without one.
    setDataFolder(m_dir.filePath(QStringLiteral("settings")));
    QVERIFY(ensureDataFolder());
}

void TestMainWindow::init()
{
    // Must run before the window is constructed, so that each new window finds no settings file
    // left by an earlier test.
    QFile::remove(SettingsStore().settingsFile());
    m_dialogs = std::make_unique<ScriptedDialogs>();
    // The dialogs object must already exist at this point and must outlive the window, because the
    // window keeps a reference to it.
    m_window = std::make_unique<TMainF>(*m_dialogs);
}

void TestMainWindow::cleanup()
{
    // Reverse of the creation order, so the window never holds a reference to dialogs that are
    // already destroyed.
    m_window.reset();
    m_dialogs.reset();
}

void TestMainWindow::actionsTable_data()
{
    // Each row is tagged with an action's object name, and actionsTable finds the action by that
    // tag.
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("hint");

    // hint defaults to empty, and an empty hint means the row does not check the tooltip at all.
    const auto row = [](const char *name, const char *caption, QKeySequence shortcut, bool checkable, bool checked,
                        bool enabled, const char *hint = "") {
        QTest::newRow(name) << QString::fromUtf8(caption) << shortcut << checkable << checked << enabled
                            << QString::fromUtf8(hint);
    };
    // A default-constructed QKeySequence is empty, which is what an action without a shortcut
    // reports.
    const QKeySequence none;
    row("acImportFromExcel", "Імпортувати оціночну відомість...", QKeySequence(Qt::CTRL | Qt::Key_O), false, false, true,
        "<b>Імпорт даних з оціночної відомості MS Excel... (Ctrl+O)</b><p><p>Імпортувати дані з оціночної відомості,<br>що створена з наданого шаблону");
    row("acOpenTemplate", "Створити оціночну відомість...", QKeySequence(Qt::CTRL | Qt::Key_N), false, false, true,
        "<b>Створення оціночної відомості... (Ctrl+N)</b><p><p>Відкрити шаблон Excel для введення даних.<br>Саме цю оціночну відомость слід импортувати до програми.");
    row("acSharedData", "Спільні дані...", none, true, false, true,
        "<b>Редагування спільних для всіх учнів даних...</b><p><p><p>З 2013 року");
    row("acSetClass", "Поточний клас", none, false, false, true,
        "<b>Перемикання шаблону в залежності від класу</b><p><p>Це необов'язково робити вручну");
    // Starts checked; sideSwitchToggle shows that one trigger clears the session's BlankShown
    // option.
    row("acBlankAppearance", "Показати бланк", none, true, true, true);
    row("acSideSwitch", "Перегорнути додаток", none, true, false, true);
    row("acBlankSettings", "Налаштувати макет бланку...", none, false, false, true);
    // Starts disabled; statusBarAtStart shows it becomes enabled once the layout is marked as
    // modified.
    row("acSaveBlankSettings", "Зберегти зміни макету", QKeySequence(Qt::CTRL | Qt::Key_S), false, false, false);
    row("acSaveBlankAs", "Зберегти макет як...", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S), false, false, true);
    row("acOpenBlank", "Відкрити макет...", none, false, false, true);
    // Disabled at start, as is acUndo on the next line.
    row("acRestoreDefaultBlank", "Відновити налаштування макету за замовчуванням", none, false, false, false);
    row("acUndo", "Скасувати", QKeySequence(Qt::CTRL | Qt::Key_Z), false, false, false);
    row("acFonts", "Шрифти...", none, false, false, true);
    // The print and export commands start disabled because the pupil list is empty;
    // printCommandsFollowList shows them enabling once the list has an entry.
    row("acPrint", "Друк на поточний принтер", QKeySequence(Qt::CTRL | Qt::Key_P), false, false, false);
    row("acSelectPrinter", "Друк із вибором принтера...", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P), false, false, false);
    row("acExportPdf", "Експорт у PDF...", none, false, false, false);
    row("acAdaptToPrinter", "Підлаштування до принтера...", none, true, false, true);
    row("acShowPartialPrintPanel", "Частковий друк...", none, true, false, true);
    row("acPrintSeriaNumb", "Серію та № свідоцтва", none, true, true, true);
    row("acPrintFIO", "П.І.Б.", none, true, true, true);
    row("acPrintSchoolName", "Назву навч. закладу та рік закнчення", none, true, true, true);
    row("acPrintMarks", "Підсумкові оцінки", none, true, true, true);
    row("acPrintDPAMarks", "Оцінки за ДПА", none, true, true, true);
    row("acPrintFacults", "Факультативи", none, true, true, true);
    row("acPrintAwards", "Нагороди", none, true, true, true);
    row("acPrintChief", "Прізвище керівника", none, true, true, true);
    row("acPrintDateRegNum", "Реєстр. № та дату видачі", none, true, true, true);
    // These two start checked; printAndContextMenus triggers the first one and expects the option
    // to turn off.
    row("acShowDpaFreeGenderEnding", "Друкувати закінчення за статтю, коли звільнено від ДПА", none, true, true, true);
    row("acShowMedalGenderEnding", "Друкувати закінчення за статтю, коли є дані про нагородження", none, true, true, true);
    row("ac2RowsAvg", "Середній бал у два рядка", none, true, false, true);
    row("acHelp", "Допомога...", QKeySequence(Qt::Key_F1), false, false, true);
    row("acShowAbout", "Про програму...", none, false, false, true);
    row("acCheckUpdate", "Перевірити доступні оновлення зараз...", none, false, false, true);
}

void TestMainWindow::actionsTable()
{
    QFETCH(QString, caption);
    QFETCH(QKeySequence, shortcut);
    QFETCH(bool, checkable);
    QFETCH(bool, checked);
    QFETCH(bool, enabled);
    QFETCH(QString, hint);

    // QTest::currentDataTag returns the name passed to newRow, which is the object name of the
    // action to test.
    const auto *action = m_window->findChild<QAction *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut(), shortcut);
    QCOMPARE(action->isCheckable(), checkable);
    QCOMPARE(action->isChecked(), checked);
    QCOMPARE(action->isEnabled(), enabled);
    // The check uses contains rather than equality, so the tooltip may hold more than the expected
    // hint; on failure the full tooltip is printed.
    if (!hint.isEmpty())
        QVERIFY2(action->toolTip().contains(hint), qPrintable(action->toolTip()));
}

void TestMainWindow::mainMenuOrder()
{
    // The ">Друк" entry sits at index 10 (entries 0 to 9 come before it, separators included). The
    // submenu lookup below uses that index, so both must change together.
    const QStringList expected = {
        QStringLiteral("acSharedData"), QStringLiteral("-"),
        QStringLiteral("acOpenTemplate"), QStringLiteral("acImportFromExcel"), QStringLiteral("-"),
        QStringLiteral("acBlankSettings"), QStringLiteral("acSaveBlankSettings"), QStringLiteral("acSaveBlankAs"),
        QStringLiteral("acOpenBlank"), QStringLiteral("acRestoreDefaultBlank"), QStringLiteral(">Друк"),
        QStringLiteral("acAdaptToPrinter"), QStringLiteral("-"),
        QStringLiteral("acHelp"), QStringLiteral("acCheckUpdate"), QStringLiteral("acShowAbout"), QStringLiteral("-"),
        QStringLiteral("acExit")};
    QCOMPARE(menuItems(child<QMenu>(m_window.get(), "MainMenu")), expected);
    QCOMPARE(child<QToolButton>(m_window.get(), "btnMenu")->text(), QStringLiteral("Меню"));
    // The menu button opens the very same QMenu object, not a copy of it.
    QCOMPARE(child<QToolButton>(m_window.get(), "btnMenu")->menu(), child<QMenu>(m_window.get(), "MainMenu"));

    // actions().at(10) is the submenu's action, and its menu() is the print submenu listed in
    // expected.
    QMenu *print = child<QMenu>(m_window.get(), "MainMenu")->actions().at(10)->menu();
    // acCheckFit appears only in this submenu; actionsTable has no row for it.
    QCOMPARE(menuItems(print), QStringList({QStringLiteral("acPrint"), QStringLiteral("acSelectPrinter"),
                                            QStringLiteral("-"), QStringLiteral("acExportPdf"),
                                            QStringLiteral("acCheckFit")}));
    QCOMPARE(child<QAction>(m_window.get(), "acExit")->text(), QStringLiteral("Вихід"));

    // "Вихід" closes the window like its close box.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Triggered while the window is shown and nothing is modified, so the window must close
    // without asking anything, as the empty request list confirms.
    child<QAction>(m_window.get(), "acExit")->trigger();
    QVERIFY(!m_window->isVisible());
    QVERIFY(m_dialogs->requests.isEmpty());
}

void TestMainWindow::printAndContextMenus()
{
    // This menu holds only the two print commands, unlike the main menu's print submenu, which
    // also has export and check-fit entries.
    QCOMPARE(menuItems(child<QMenu>(m_window.get(), "PrintMenu")), QStringList({QStringLiteral("acPrint"), QStringLiteral("acSelectPrinter")}));
    // acPrint is the default action, so a plain click on a button that carries this menu runs it.
    QCOMPARE(child<QMenu>(m_window.get(), "PrintMenu")->defaultAction(), child<QAction>(m_window.get(), "acPrint"));
    QCOMPARE(child<QToolButton>(m_window.get(), "btnPrint")->menu(), child<QMenu>(m_window.get(), "PrintMenu"));
    // Both print buttons share one menu object.
    QCOMPARE(child<QToolButton>(m_window.get(), "btnSelectPrinter")->menu(), child<QMenu>(m_window.get(), "PrintMenu"));

    QCOMPARE(menuItems(child<QMenu>(m_window.get(), "FrontContextMenu")),
             QStringList({QStringLiteral("acUndo"), QStringLiteral("-"), QStringLiteral("acSideSwitch"),
                          QStringLiteral("-"), QStringLiteral("mAllowDopBottomRow"), QStringLiteral("mAllowDopTopRow"),
                          QStringLiteral("-"), QStringLiteral("acShowDpaFreeGenderEnding"), QStringLiteral("-"),
                          QStringLiteral("ac2RowsAvg")}));
    // The back-side menu reuses acSideSwitch, so the same checked action appears in both context
    // menus.
    QCOMPARE(menuItems(child<QMenu>(m_window.get(), "BackContextMenu")),
             QStringList({QStringLiteral("acShowMedalGenderEnding"), QStringLiteral("-"), QStringLiteral("acSideSwitch")}));
    QCOMPARE(child<QAction>(m_window.get(), "mAllowDopBottomRow")->text(), QStringLiteral("Використовувати місце знизу лівої сторінки"));
    QCOMPARE(child<QAction>(m_window.get(), "mAllowDopTopRow")->text(), QStringLiteral("Використовувати місце зверху правої сторінки"));
    // Both extra-row options are checkable and start unchecked, which matches the false defaults
    // the drawing options begin with.
    for (QAction *item : {child<QAction>(m_window.get(), "mAllowDopBottomRow"), child<QAction>(m_window.get(), "mAllowDopTopRow")}) {
        QVERIFY(item->isCheckable());
        QVERIFY(!item->isChecked());
    }

    // Check items write the options the drawing reads.
    child<QAction>(m_window.get(), "mAllowDopTopRow")->trigger();
    QVERIFY(m_window->session().options.AllowDopTopRow);
    // acShowDpaFreeGenderEnding and acPrintMarks start checked (see actionsTable), so one trigger
    // clears each of them, and the session options must follow to false.
    child<QAction>(m_window.get(), "acShowDpaFreeGenderEnding")->trigger();
    QVERIFY(!m_window->session().options.ShowDpaFreeGenderEnding);
    child<QAction>(m_window.get(), "acPrintMarks")->trigger();
    QVERIFY(!m_window->session().options.PrintMarks);
}

void TestMainWindow::ribbonTabs()
{
    // The ribbon is a QTabWidget, and the caption order is part of what is checked.
    QTabWidget *tabs = child<QTabWidget>(m_window.get(), "PageControl");
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    QCOMPARE(captions, QStringList({QStringLiteral("Дані"), QStringLiteral("Вигляд"), QStringLiteral("Макет"),
                                    QStringLiteral("Друк"), QStringLiteral("Допомога")}));
    // The embedded line breaks split the caption over three lines on the ribbon button.
    QCOMPARE(child<QCheckBox>(m_window.get(), "cbOldBlank")->text(), QStringLiteral("Бланки\nвзірця\nдо 2013 р."));
    QVERIFY(!child<QCheckBox>(m_window.get(), "cbOldBlank")->isChecked());
    QCOMPARE(child<QCheckBox>(m_window.get(), "cbAutoNext")->text(), QStringLiteral("Автоперехід\nпісля\nдруку"));
    // cbAutoNext starts ticked, unlike cbOldBlank above.
    QVERIFY(child<QCheckBox>(m_window.get(), "cbAutoNext")->isChecked());
    QCOMPARE(child<QCheckBox>(m_window.get(), "cbAutoCheckUpdate")->text(), QStringLiteral("Перевіряти автоматично"));
    // Hidden until SetLayoutModified(true), as statusBarAtStart shows.
    QVERIFY(child<ClickableLabel>(m_window.get(), "lblModified")->isHidden());
    QCOMPARE(child<ClickableLabel>(m_window.get(), "lblModified")->text(), QStringLiteral("Зміни не збережені !"));
    // The shared-data button names the old blanks with their year; the command does not.
    QVERIFY(child<QToolButton>(m_window.get(), "btnSharedData")->toolTip().contains(QStringLiteral("бланки старого зразка (до 2013 р.)")));
    QVERIFY(!child<QAction>(m_window.get(), "acSharedData")->toolTip().contains(QStringLiteral("(до 2013 р.)")));
    // Only part of the tooltip is compared, so the surrounding text may change without breaking
    // the test.
    QVERIFY(child<QListWidget>(m_window.get(), "lbPupils")->toolTip().contains(
        QStringLiteral("<b>Список випускників</b>,<br>що імпортовано з оціночної відомості MS Excel")));
}

void TestMainWindow::statusBarAtStart()
{
    // Status section 0 shows the pages of the current side, 1 the class and 2 the unsaved-layout
    // note, which is empty while nothing is modified.
    QCOMPARE(m_window->StatusText(0), QStringLiteral("с. 2-3"));
    QCOMPARE(m_window->StatusText(1), QStringLiteral("9-й клас"));
    QCOMPARE(m_window->StatusText(2), QString());
    // The class command carries its class number in data(), 9 at start and 11 after one toggle.
    QCOMPARE(child<QAction>(m_window.get(), "acSetClass")->data().toInt(), 9);
    QCOMPARE(m_window->session().options.CurrentClass, cn9);
    // Checked before show(), so this is the geometry set when the window is constructed, 3000 by
    // 2000 at offset (1, 1).
    QCOMPARE(child<PreviewPanel>(m_window.get(), "PanelPreview")->geometry(), QRect(1, 1, 3000, 2000));
    // Startup stays pending until the window is shown; deferredStartup waits for it to finish.
    QVERIFY(m_window->isStartingUp());

    // A single call drives three things: the save command's enabled state, the label's visibility
    // and status section 2. Passing false below reverts all three.
    m_window->SetLayoutModified(true);
    QVERIFY(child<QAction>(m_window.get(), "acSaveBlankSettings")->isEnabled());
    QVERIFY(!child<ClickableLabel>(m_window.get(), "lblModified")->isHidden());
    QCOMPARE(m_window->StatusText(2), QStringLiteral("Зміни макету бланку не збережені !"));
    m_window->SetLayoutModified(false);
    QVERIFY(!child<QAction>(m_window.get(), "acSaveBlankSettings")->isEnabled());
    QVERIFY(child<ClickableLabel>(m_window.get(), "lblModified")->isHidden());
    QCOMPARE(m_window->StatusText(2), QString());
}

void TestMainWindow::sideSwitchToggle()
{
    // One trigger turns to the back side, and the page numbers change from "с. 2-3" to "с. 1-4".
    child<QAction>(m_window.get(), "acSideSwitch")->trigger();
    QVERIFY(m_window->session().options.BackSide);
    QCOMPARE(m_window->StatusText(0), QStringLiteral("с. 1-4"));
    // The status-bar button mirrors the action's checked state.
    QVERIFY(child<QToolButton>(m_window.get(), "btnSideSwitch")->isChecked());

    // The status-bar toggle runs the same command.
    child<QToolButton>(m_window.get(), "btnSideSwitch")->click();
    // The click both unchecks the action and returns the pages to "с. 2-3".
    QVERIFY(!child<QAction>(m_window.get(), "acSideSwitch")->isChecked());
    QVERIFY(!m_window->session().options.BackSide);
    QCOMPARE(m_window->StatusText(0), QStringLiteral("с. 2-3"));

    // acBlankAppearance starts checked, so this trigger clears BlankShown.
    child<QAction>(m_window.get(), "acBlankAppearance")->trigger();
    QVERIFY(!m_window->session().options.BlankShown);
}

void TestMainWindow::deferredStartup()
{
    // Before show() the startup work has not run, so even the grade-9 average box is hidden.
    QVERIFY(child<QCheckBox>(m_window.get(), "cbShowAvg9")->isHidden());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // QTRY_VERIFY keeps processing events and re-checks until the condition holds or its timeout
    // (5 s by default) runs out.
    QTRY_VERIFY(!m_window->isStartingUp());
    // The expected text is the first startup paragraph plus two \r, with every \r then replaced by
    // \n; "A\rB" would become "A\nB\n\n". helpAndWaitPanels checks the same conversion through
    // ShowHelpText.
    QCOMPARE(child<QLabel>(m_window.get(), "lblHelp1")->text(),
             QString(WindowTexts::startupHelp().constFirst() + QStringLiteral("\r\r")).replace(u'\r', u'\n'));
    // For grade 9 only the grade-9 average box is shown; the grade-12 and 200-point boxes stay
    // hidden.
    QVERIFY(!child<QCheckBox>(m_window.get(), "cbShowAvg9")->isHidden());
    QVERIFY(child<QCheckBox>(m_window.get(), "cbShowAvg12")->isHidden());
    QVERIFY(child<QCheckBox>(m_window.get(), "cbShowAvg200")->isHidden());
    QVERIFY(child<QLabel>(m_window.get(), "lblHelp2")->text().startsWith(QStringLiteral("Зображені сірим кольором")));
}

void TestMainWindow::updateTimerOnActivation()
{
    // Before activation the update timer is idle, single-shot and set to 5000 ms.
    QVERIFY(!child<QTimer>(m_window.get(), "UpdateTimer")->isActive());
    QVERIFY(child<QTimer>(m_window.get(), "UpdateTimer")->isSingleShot());
    QCOMPARE(child<QTimer>(m_window.get(), "UpdateTimer")->interval(), 5000);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Activation is requested explicitly rather than left to the platform, and the timer is then
    // polled for.
    QApplication::setActiveWindow(m_window.get());
    QTRY_VERIFY(child<QTimer>(m_window.get(), "UpdateTimer")->isActive());

    // Back from another window of the program: the timer starts again.
    child<QTimer>(m_window.get(), "UpdateTimer")->stop();
    // A second top-level window of the same application, used to move activation away and back.
    QDialog other;
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QApplication::setActiveWindow(&other);
    QApplication::setActiveWindow(m_window.get());
    QTRY_VERIFY(child<QTimer>(m_window.get(), "UpdateTimer")->isActive());

    // Back from another program: it does not.
    child<QTimer>(m_window.get(), "UpdateTimer")->stop();
    QApplication::setActiveWindow(&other);
    // The offscreen platform has no other programs; say what the desktop would.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    // The application leaves and regains the active state before the window is activated again,
    // and this time the timer must stay idle.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(m_window->isActiveWindow());
    // Gives queued events 50 ms to run, so a late start of the timer would show in the next check.
    QTest::qWait(50);
    QVERIFY(!child<QTimer>(m_window.get(), "UpdateTimer")->isActive());
}

void TestMainWindow::updateCaption_data()
{
    QTest::addColumn<QString>("imported");
    QTest::addColumn<QString>("caption");

    // With nothing imported, the caption has no quoted sheet name, only the layout part.
    QTest::newRow("nothing imported") << QString()
                                      << QStringLiteral("Тарвіль 2023 11.1 - Налаштування макету: \"За замовчуванням\"");
    // The folder and the suffix are dropped, leaving "Відомість 11-А".
    QTest::newRow("sheet imported") << QStringLiteral("/home/вчитель/Документи/Відомість 11-А.xlsx")
                                    << QStringLiteral("Тарвіль 2023 11.1 - \"Відомість 11-А\" - Налаштування макету: \"За замовчуванням\"");
    // Only the last suffix is removed: "9.А.2023.xls" becomes "9.А.2023", and the inner dots stay.
    QTest::newRow("dots in the name") << QStringLiteral("/tmp/9.А.2023.xls")
                                      << QStringLiteral("Тарвіль 2023 11.1 - \"9.А.2023\" - Налаштування макету: \"За замовчуванням\"");
}

void TestMainWindow::updateCaption()
{
    QFETCH(QString, imported);
    QFETCH(QString, caption);

    // Every row first confirms the default caption of a fresh window, before the session is
    // changed.
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Тарвіль 2023 11.1 - Налаштування макету: \"За замовчуванням\""));
    // The caption names the sheet while one of its graduates is selected.
    GraduateData &graduates = m_window->session().graduates;
    graduates.ImportedFileName = imported;
    // One pupil and one list item, so that Selected = 0 is in range.
    graduates.Pupils = {TPupil()};
    graduates.ListItems = {QStringLiteral("Бондар Ігор")};
    graduates.Selected = 0;
    // Changing the session fields does not update the title by itself here; UpdateCaption is
    // called explicitly.
    m_window->UpdateCaption();
    QCOMPARE(m_window->windowTitle(), caption);
}

void TestMainWindow::captionWithLayoutFile_data()
{
    QTest::addColumn<QString>("imported");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("dialogCaption");

    // The layout name is the file's base name without ".blf", so "/home/вчитель/Мій принтер.blf"
    // gives "Мій принтер", and the same name appears in the dialog caption.
    QTest::newRow("layout only") << QString() << QStringLiteral("/home/вчитель/Мій принтер.blf")
                                 << QStringLiteral("Тарвіль 2023 11.1 - Налаштування макету: \"Мій принтер\"")
                                 << QStringLiteral("Налаштування макету бланка Додатку: \"Мій принтер\"");
    // A drive-letter path is reduced to its base name in the same way, giving "11-Б".
    QTest::newRow("sheet and layout") << QStringLiteral("C:/Відомості/11-Б.xlsx") << QStringLiteral("/x/Канон.blf")
                                      << QStringLiteral("Тарвіль 2023 11.1 - \"11-Б\" - Налаштування макету: \"Канон\"")
                                      << QStringLiteral("Налаштування макету бланка Додатку: \"Канон\"");
    // An empty layout path gives the default-layout label in both captions.
    QTest::newRow("default layout") << QString() << QString()
                                    << QStringLiteral("Тарвіль 2023 11.1 - Налаштування макету: \"За замовчуванням\"")
                                    << QStringLiteral("Налаштування макету бланка Додатку: \"За замовчуванням\"");
}

void TestMainWindow::captionWithLayoutFile()
{
    QFETCH(QString, imported);
    QFETCH(QString, layout);
    QFETCH(QString, caption);
    QFETCH(QString, dialogCaption);

    // These are free functions of WindowTexts, so the row needs no window state.
    QCOMPARE(WindowTexts::mainCaption(imported, layout), caption);
    QCOMPARE(WindowTexts::layoutDialogCaption(layout), dialogCaption);
}

void TestMainWindow::toggleClass_data()
{
    QTest::addColumn<bool>("oldBlank");
    QTest::addColumn<TClassNum>("grade11Class");

    // With the current blank, grade 11 is cn11; with the pre-2013 box ticked it is cn11_Old.
    QTest::newRow("current blank") << false << cn11;
    QTest::newRow("pre-2013 blank") << true << cn11_Old;
}

void TestMainWindow::toggleClass()
{
    QFETCH(bool, oldBlank);
    QFETCH(TClassNum, grade11Class);

    // Shown and left to finish startup, so that the grade-9 icon captured next is the one startup
    // settles on.
    m_window->show();
    QTRY_VERIFY(!m_window->isStartingUp());
    const QImage icon9 = iconImage(child<QAction>(m_window.get(), "acSetClass")->icon());
    // The box is set before the toggle so the toggle can pick the grade-11 variant from it.
    child<QCheckBox>(m_window.get(), "cbOldBlank")->setChecked(oldBlank);
    // Grade 9 stays grade 9 whatever the box says.
    QCOMPARE(m_window->session().options.CurrentClass, cn9);

    // First trigger: 9 becomes 11, in the variant the table row expects.
    child<QAction>(m_window.get(), "acSetClass")->trigger();
    QCOMPARE(m_window->session().options.CurrentClass, grade11Class);
    // data() holds 11 for both grade-11 variants, and the status text below likewise has no
    // variant.
    QCOMPARE(child<QAction>(m_window.get(), "acSetClass")->data().toInt(), 11);
    QCOMPARE(m_window->StatusText(1), QStringLiteral("11-й клас"));
    QVERIFY(child<QCheckBox>(m_window.get(), "cbShowAvg9")->isHidden());
    QVERIFY(!child<QCheckBox>(m_window.get(), "cbShowAvg12")->isHidden());
    // After the toggle the action's icon draws the same pixels as gradeIcon(11) and differs from
    // the grade-9 icon.
    QCOMPARE(iconImage(child<QAction>(m_window.get(), "acSetClass")->icon()), iconImage(gradeIcon(11)));
    QVERIFY(iconImage(child<QAction>(m_window.get(), "acSetClass")->icon()) != icon9);

    // A second trigger returns to grade 9 and restores the average boxes and the icon captured at
    // the start.
    child<QAction>(m_window.get(), "acSetClass")->trigger();
    QCOMPARE(m_window->session().options.CurrentClass, cn9);
    QCOMPARE(child<QAction>(m_window.get(), "acSetClass")->data().toInt(), 9);
    QCOMPARE(m_window->StatusText(1), QStringLiteral("9-й клас"));
    QVERIFY(!child<QCheckBox>(m_window.get(), "cbShowAvg9")->isHidden());
    QVERIFY(child<QCheckBox>(m_window.get(), "cbShowAvg12")->isHidden());
    QCOMPARE(iconImage(child<QAction>(m_window.get(), "acSetClass")->icon()), icon9);
}

void TestMainWindow::oldBlankWhileClassShown()
{
    // Called directly on a window that was never shown; one call moves from grade 9 to cn11.
    m_window->ToggleClass();
    QCOMPARE(m_window->session().options.CurrentClass, cn11);
    // Ticking the box while grade 11 is shown swaps to cn11_Old in place, and clearing it swaps
    // back to cn11. The status text reads "11-й клас" in both cases.
    child<QCheckBox>(m_window.get(), "cbOldBlank")->setChecked(true);
    QCOMPARE(m_window->session().options.CurrentClass, cn11_Old);
    child<QCheckBox>(m_window.get(), "cbOldBlank")->setChecked(false);
    QCOMPARE(m_window->session().options.CurrentClass, cn11);
    QCOMPARE(m_window->StatusText(1), QStringLiteral("11-й клас"));
}

void TestMainWindow::showAvg200Rule_data()
{
    QTest::addColumn<bool>("grade11");
    QTest::addColumn<bool>("oldBlank");
    QTest::addColumn<bool>("avg12Checked");
    QTest::addColumn<bool>("avg200Visible");

    // The 200-point box is visible only for grade 11, either blank, with the grade-12 box ticked.
    // Grade 9 with the box ticked gives false, grade 11 with it clear gives false, and both
    // grade-11 rows with it ticked give true.
    QTest::newRow("grade 9, box ticked") << false << false << true << false;
    QTest::newRow("grade 11, box clear") << true << false << false << false;
    QTest::newRow("grade 11, box ticked") << true << false << true << true;
    QTest::newRow("old grade 11, box ticked") << true << true << true << true;
}

void TestMainWindow::showAvg200Rule()
{
    QFETCH(bool, grade11);
    QFETCH(bool, oldBlank);
    QFETCH(bool, avg12Checked);
    QFETCH(bool, avg200Visible);

    // Set before ToggleClass, so a grade-11 row with oldBlank true lands on cn11_Old.
    child<QCheckBox>(m_window.get(), "cbOldBlank")->setChecked(oldBlank);
    if (grade11)
        m_window->ToggleClass();
    child<QCheckBox>(m_window.get(), "cbShowAvg12")->setChecked(avg12Checked);
    // Ticking the box writes the ShowAvg12 option straight away; only the visibility check that
    // follows needs polling.
    QCOMPARE(m_window->session().options.ShowAvg12, avg12Checked);
    // Without any further call: the idle update sees to it.
    QTRY_COMPARE(!child<QCheckBox>(m_window.get(), "cbShowAvg200")->isHidden(), avg200Visible);
}

void TestMainWindow::pupilListFollowsSession()
{
    // A reference into the live session, so every later change here is what RefreshPupilList and
    // the list widget see.
    GraduateData &data = m_window->session().graduates;
    data.ListItems = {QStringLiteral("Бондаренко Олена Петрівна"), QStringLiteral("Ковальчук Іван Іванович"),
                      QStringLiteral("Шевченко Тарас Григорович")};
    // Pupils must have as many entries as ListItems, since a list row's index is used to pick the
    // pupil; selectedPupil then points at Pupils[2].
    data.Pupils.resize(3);
    data.Selected = 0;
    // Rebuilds the widget from ListItems and selects the row given by Selected.
    m_window->RefreshPupilList();
    QCOMPARE(child<QListWidget>(m_window.get(), "lbPupils")->count(), 3);
    QCOMPARE(child<QListWidget>(m_window.get(), "lbPupils")->item(1)->text(), QStringLiteral("Ковальчук Іван Іванович"));
    QCOMPARE(child<QListWidget>(m_window.get(), "lbPupils")->currentRow(), 0);

    // A click, or the keyboard, selects the graduate the preview and the printer use.
    child<QListWidget>(m_window.get(), "lbPupils")->setCurrentRow(2);
    // A row change in the widget is written back to the session's Selected index.
    QCOMPARE(data.Selected, 2);
    QCOMPARE(data.selectedPupil(), &data.Pupils[2]);
    // Changing the selection opens no dialog.
    QVERIFY(m_dialogs->requests.isEmpty());

    // With an empty list, the refresh leaves no items and does not move Selected away from -1.
    data.ListItems.clear();
    data.Pupils.clear();
    data.Selected = -1;
    m_window->RefreshPupilList();
    QCOMPARE(child<QListWidget>(m_window.get(), "lbPupils")->count(), 0);
    QCOMPARE(data.Selected, -1);
}

void TestMainWindow::printCommandsFollowList()
{
    // Both print commands are disabled while the list is empty, as listed in actionsTable.
    QVERIFY(!child<QAction>(m_window.get(), "acPrint")->isEnabled());
    QVERIFY(!child<QAction>(m_window.get(), "acSelectPrinter")->isEnabled());

    GraduateData &data = m_window->session().graduates;
    data.ListItems = {QStringLiteral("Бондаренко Олена Петрівна")};
    data.Pupils.resize(1);
    data.Selected = 0;
    m_window->RefreshPupilList();
    // Polled because the commands are enabled by a later update, not by RefreshPupilList itself.
    QTRY_VERIFY(child<QAction>(m_window.get(), "acPrint")->isEnabled());
    QVERIFY(child<QAction>(m_window.get(), "acSelectPrinter")->isEnabled());

    // Resets all graduate data to its defaults, leaving an empty list.
    data = GraduateData();
    m_window->RefreshPupilList();
    QTRY_VERIFY(!child<QAction>(m_window.get(), "acPrint")->isEnabled());
    QVERIFY(!child<QAction>(m_window.get(), "acSelectPrinter")->isEnabled());

    // However the list is filled, the commands follow it without any other call.
    child<QListWidget>(m_window.get(), "lbPupils")->addItem(QStringLiteral("Ковальчук Іван Іванович"));
    QTRY_VERIFY(child<QAction>(m_window.get(), "acPrint")->isEnabled());
    QVERIFY(child<QAction>(m_window.get(), "acSelectPrinter")->isEnabled());
}

void TestMainWindow::droppedFiles_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("messages");

    // The single error text expected whenever a dropped path is rejected.
    const QString notOurs = QStringLiteral("Це не файл Excel та не файл налаштуваннь макету бланка");
    QTest::newRow("nothing") << QStringList() << QStringList();
    // A folder produces no message at all.
    QTest::newRow("folder") << QStringList({QStringLiteral("Папка")}) << QStringList();
    QTest::newRow("unknown file") << QStringList({QStringLiteral("нотатки.txt")}) << QStringList({notOurs});
    // An upper-case ".BLF" suffix is expected to be rejected like any other unknown file.
    QTest::newRow("layout in capitals") << QStringList({QStringLiteral("Макет.BLF")}) << QStringList({notOurs});
    // The two multi-file rows show that only the first path decides the outcome: one message when
    // it is unknown, and none when it is a folder, even though an unknown file follows it.
    QTest::newRow("several, first unknown")
        << QStringList({QStringLiteral("нотатки.txt"), QStringLiteral("Макет.BLF"), QStringLiteral("Папка")})
        << QStringList({notOurs});
    QTest::newRow("several, first a folder")
        << QStringList({QStringLiteral("Папка"), QStringLiteral("нотатки.txt")}) << QStringList();
}

void TestMainWindow::droppedFiles()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, messages);

    QDir dir(m_dir.path());
    // The folder and both files are recreated for every row; WriteOnly truncates the files left by
    // the previous row.
    dir.mkpath(QStringLiteral("Папка"));
    for (const char *file : {"нотатки.txt", "Макет.BLF"}) {
        QFile f(dir.filePath(QString::fromUtf8(file)));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[X]\n");
    }
    QStringList paths;
    // Paths are absolute, inside the temporary directory.
    for (const QString &name : names)
        paths << dir.filePath(name);
    m_window->HandleDroppedFiles(paths);
    QCOMPARE(m_dialogs->messages(), messages);
    // Every recorded request must carry the error icon.
    for (const ScriptedDialogs::Request &request : m_dialogs->requests)
        QCOMPARE(request.icon, UserDialogs::Icon::Error);
}

void TestMainWindow::closePrompt_data()
{
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QList<UserDialogs::Answer>>("answers");
    QTest::addColumn<QStringList>("saveDialog");   // empty = not scripted; "" = cancelled
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("requestCount");

    using A = UserDialogs::Answer;
    // The file name the scripted save dialog returns for the "saved as" row.
    const QString savedAs = m_dir.filePath(QStringLiteral("Новий макет.blf"));
    // With nothing modified the window closes without asking anything.
    QTest::newRow("no changes") << false << QList<A>() << QStringList() << true << 0;
    // "No" closes without saving after the single question, while "Cancel" keeps the window open.
    QTest::newRow("changes, No") << true << QList<A>({A::No}) << QStringList() << true << 1;
    QTest::newRow("changes, Cancel") << true << QList<A>({A::Cancel}) << QStringList() << false << 1;
    // "Yes" opens a save dialog, so there are two requests; a chosen name lets the window close,
    // while an empty name (a cancelled save) keeps it open.
    QTest::newRow("changes, Yes, saved as") << true << QList<A>({A::Yes}) << QStringList({savedAs}) << true << 2;
    QTest::newRow("changes, Yes, save cancelled") << true << QList<A>({A::Yes}) << QStringList({QString()}) << false << 2;
}

void TestMainWindow::closePrompt()
{
    QFETCH(bool, modified);
    QFETCH(QList<UserDialogs::Answer>, answers);
    QFETCH(QStringList, saveDialog);
    QFETCH(bool, closes);
    QFETCH(int, requestCount);

    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Waits for startup, so that closing is tested on a fully started window.
    QTRY_VERIFY(!m_window->isStartingUp());
    m_window->SetLayoutModified(modified);
    // The answers and file names must be queued before close(), because the prompts are answered
    // from these queues while close() runs.
    for (UserDialogs::Answer answer : answers)
        m_dialogs->answers.enqueue(answer);
    for (const QString &name : saveDialog)
        m_dialogs->fileNames.enqueue(name);

    // QWidget::close returns false when the close event is ignored, and the window then stays
    // visible.
    QCOMPARE(m_window->close(), closes);
    QCOMPARE(m_window->isVisible(), !closes);
    QCOMPARE(m_dialogs->requests.size(), requestCount);
    // The first request is always the Yes/No/Cancel question with the question icon.
    if (requestCount > 0) {
        const ScriptedDialogs::Request &question = m_dialogs->requests.at(0);
        QCOMPARE(question.kind, ScriptedDialogs::Request::YesNoCancel);
        QCOMPARE(question.icon, UserDialogs::Icon::Question);
        QCOMPARE(question.text, QStringLiteral("Зміни макету бланку не збережені! Зберегти?"));
    }
    // The second request is a save dialog with the "blf" default suffix and a "*.blf" filter.
    if (requestCount > 1) {
        const ScriptedDialogs::Request &save = m_dialogs->requests.at(1);
        QCOMPARE(save.kind, ScriptedDialogs::Request::SaveFile);
        QCOMPARE(save.defaultSuffix, QStringLiteral("blf"));
        QVERIFY(save.filter.contains(QStringLiteral("*.blf")));
    }
    // A close that was refused leaves the layout still marked as modified.
    if (!closes)
        QVERIFY(m_window->IsLayoutModified());
}

void TestMainWindow::helpAndWaitPanels()
{
    // A known size, so the centred position of the wait panel can be computed from width() and
    // height().
    m_window->resize(1000, 700);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    // Each paragraph gets two line breaks appended and each \r becomes \n: "Перший абзац." +
    // "\n\n" + "Другий\nрядок." + "\n\n".
    m_window->ShowHelpText({QStringLiteral("Перший абзац."), QStringLiteral("Другий\rрядок.")});
    QCOMPARE(child<QLabel>(m_window.get(), "lblHelp1")->text(), QStringLiteral("Перший абзац.\n\nДругий\nрядок.\n\n"));

    WaitPanel *panel = child<WaitPanel>(m_window.get(), "WaitPanel");
    QVERIFY(panel->isHidden());
    m_window->ShowWaitPanel(true, QStringLiteral("Імпорт даних..."));
    QVERIFY(!panel->isHidden());
    // The panel has a fixed size of 425 by 169 and is centred with integer division; for a
    // 1000-wide window its x would be 500 - 212 = 288.
    QCOMPARE(panel->size(), QSize(425, 169));
    QCOMPARE(panel->pos(), QPoint(m_window->width() / 2 - 425 / 2, m_window->height() / 2 - 169 / 2));
    QCOMPARE(panel->lblWaitStatus->text(), QStringLiteral("Імпорт даних..."));
    QCOMPARE(panel->progressBar->maximum(), 0); // marquee
    QCOMPARE(panel->btnStop->text(), QStringLiteral("Зупинити"));

    QVERIFY(!m_window->isStopRequested());
    // Clicking Stop sets the flag that isStopRequested reports.
    panel->btnStop->click();
    QVERIFY(m_window->isStopRequested());

    // Hiding the panel also clears its status text.
    m_window->ShowWaitPanel(false);
    QVERIFY(panel->isHidden());
    QCOMPARE(panel->lblWaitStatus->text(), QString());
}

// QTEST_MAIN creates the application object and runs the test slots. The moc include is needed
// because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
