/*
 * Drives the window's import and template commands through a scripted dialog object and checks
 * what the user sees afterwards: the pupil list, status text, caption, print tab, preview and wait
 * panel. Each case gets a fresh ScriptedDialogs and TMainF from init. cleanup removes any template
 * a case wrote, then destroys the window before the dialogs. initTestCase runs once, before any
 * window exists, and points the desktop data folders at a temporary directory. Cases queue dialog
 * answers in m_dialogs before triggering a command, then read back the requests it recorded.
 */
#include "ui/window/MainWindow.h"
#include "ui/dialogs/ScriptedDialogs.h"
#include "ui/window/WaitPanel.h"
#include "ui/preview/PreviewPanel.h"
#include "support/WindowChildren.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The import and template commands as the window runs them: the dialogs they
// ask through, what the user sees afterwards, and the stop button.

namespace {

QString fixture(const char *name)
{
    // The name is converted with fromUtf8, so Cyrillic fixture names such as the missing-workbook
    // row keep their characters after being joined to the TARVIL_FIXTURES_DIR folder.
    return QStringLiteral(TARVIL_FIXTURES_DIR "/import/") + QString::fromUtf8(name);
}

QStringList listItems(const QListWidget *list)
{
    // Keeps the rows in list order, so a whole list can be checked with one QCOMPARE against a
    // QStringList; an empty list gives an empty QStringList.
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

// Whether the image holds anything darker than the paper.
bool hasInk(const QImage &image)
{
    // Scans row by row and returns at the first pixel that is not fully transparent and has a gray
    // level below 240, so a white or transparent image is false only after a full scan. Example:
    // opaque (200,200,200) has qGray 200 and counts as ink; opaque (250,250,250) does not.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0 && qGray(image.pixel(x, y)) < 240)
                return true;
    return false;
}

// Shared by templateCommand, which writes a file of this name, and cleanup, which deletes the copy
// beside the program so a later case still finds it missing.
const QString kTemplateName = QStringLiteral("Шаблон вiдомостi.xlt");

} // namespace

class TestImportWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void importThroughTheOpenDialog();
    void cancelledDialogImportsNothing();
    void droppedWorkbookIsImported();
    void fileGivenOnCommandLine_data();
    void fileGivenOnCommandLine();
    void unreadableFileKeepsTheList();
    void emptiedListClearsPreviewAndCaption();
    void errorThenWarningThenExtraPlaces();
    void stopButtonEndsTheImport();
    void windowIgnoresOtherInputWhileImporting();
    void templateCommand_data();
    void templateCommand();

private:
    // The window is constructed from *m_dialogs, so cleanup resets m_window before m_dialogs.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TMainF> m_window;
    // Made the only desktop data location by initTestCase; the "installed" template goes under its
    // tarvil subfolder, which cleanup removes after each case.
    QTemporaryDir m_dataFolder;
};

void TestImportWindow::initTestCase()
{
    // Test mode keeps QStandardPaths writable locations apart from the user's own, and the
    // Ukrainian locale fixes the text and number formats the expected strings rely on.
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    // The desktop's data folders are this test's own: a template installed on
    // the machine must not stand in for the one a case means. The MIME
    // database, which tells workbooks by their content, stays reachable.
    QVERIFY(m_dataFolder.isValid());
    // Looked up before XDG_DATA_DIRS is replaced, because afterwards the search would only see the
    // temporary folder; when no mime folder exists, no link is made.
    const QString mime = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("mime"),
                                                QStandardPaths::LocateDirectory);
    if (!mime.isEmpty())
        QVERIFY(QFile::link(mime, m_dataFolder.filePath(QStringLiteral("mime"))));
    // Set after the link, so later lookups, including the template search, see only the temporary
    // folder and what a case writes there.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(m_dataFolder.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataFolder.filePath(QStringLiteral("home"))));
}

void TestImportWindow::init()
{
    // A new dialog object per case, so queued answers and recorded requests never carry over from
    // the previous case.
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_window = std::make_unique<TMainF>(*m_dialogs);
    m_window->show();
    m_window->activateWindow();
    // Focus must be in place before key clicks such as Ctrl+N reach the window; requests are
    // cleared afterwards so anything asked during startup is not counted by a case.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_dialogs->requests.clear();
}

void TestImportWindow::cleanup()
{
    // A template left beside the executable would make the "template missing" row of a later run
    // pass through the opened path instead.
    QFile::remove(QCoreApplication::applicationDirPath() + u'/' + kTemplateName);
    QDir(m_dataFolder.filePath(QStringLiteral("tarvil"))).removeRecursively();
    m_window.reset();
    m_dialogs.reset();
}

void TestImportWindow::importThroughTheOpenDialog()
{
    // The queued name answers the one open dialog the command shows; the import then runs without
    // further questions, so exactly one request is recorded.
    m_dialogs->fileNames.enqueue(fixture("class11.xlsx"));
    child<QAction>(m_window.get(), "acImportFromExcel")->trigger();

    QCOMPARE(m_dialogs->requests.size(), 1);
    const ScriptedDialogs::Request &open = m_dialogs->requests.at(0);
    QCOMPARE(open.kind, ScriptedDialogs::Request::OpenFile);
    QCOMPARE(open.filter, QStringLiteral("Файли MS Excel (*.xls; *.xlsx) (*.xls *.xlsx);;"
                                         "Таблиці OpenDocument (*.ods) (*.ods)"));
    QCOMPARE(child<QAction>(m_window.get(), "acImportFromExcel")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));

    QCOMPARE(listItems(child<QListWidget>(m_window.get(), "lbPupils")),
             QStringList({"Іваненко Олена Петрівна", "Петренко Іван Миколайович", "Коваль Марія-Оксана"}));
    // After a successful import the first pupil is both the list's current row and the session's
    // selection, and the print tab is brought forward.
    QCOMPARE(child<QListWidget>(m_window.get(), "lbPupils")->currentRow(), 0);
    QCOMPARE(m_window->session().graduates.Selected, 0);
    QCOMPARE(child<QTabWidget>(m_window.get(), "PageControl")->currentWidget(), child<QWidget>(m_window.get(), "tshPrint"));
    QCOMPARE(m_window->StatusText(1), QStringLiteral("11-й клас"));
    QVERIFY2(m_window->windowTitle().contains(QStringLiteral("- \"class11\" -")), qPrintable(m_window->windowTitle()));
    QVERIFY(!child<WaitPanel>(m_window.get(), "WaitPanel")->isVisible());
    QVERIFY(!m_window->isStopRequested());
    // QTRY spins the event loop, as the print action may become enabled only after the import call
    // has returned.
    QTRY_VERIFY(child<QAction>(m_window.get(), "acPrint")->isEnabled());
    // No busy cursor may be left on the override stack once the import is done.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestImportWindow::cancelledDialogImportsNothing()
{
    // Nothing is queued for the open dialog; the case expects that to act as a cancel that leaves
    // the list, file name and tab as they were.
    child<QAction>(m_window.get(), "acImportFromExcel")->trigger();
    QCOMPARE(m_dialogs->requests.size(), 1);
    QCOMPARE(m_dialogs->requests.at(0).kind, ScriptedDialogs::Request::OpenFile);
    QCOMPARE(child<QListWidget>(m_window.get(), "lbPupils")->count(), 0);
    QVERIFY(m_window->session().graduates.ImportedFileName.isEmpty());
    QVERIFY(child<QTabWidget>(m_window.get(), "PageControl")->currentWidget() != child<QWidget>(m_window.get(), "tshPrint"));
}

void TestImportWindow::fileGivenOnCommandLine_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("listed");
    QTest::addColumn<QStringList>("messages");
    // Three outcomes of a file named on the command line: a workbook is imported, a missing path
    // is reported with the path after the message, and a file that is neither a workbook nor a
    // layout file is refused. Both failures keep the list empty.
    QTest::newRow("workbook") << fixture("class11.xlsx") << 3 << QStringList();
    QTest::newRow("missing workbook") << fixture("немає такої.xlsx") << 0
                                      << QStringList{"Файл не знайдений:\r\r" + fixture("немає такої.xlsx")};
    QTest::newRow("not a workbook") << QStringLiteral(TARVIL_FIXTURES_DIR "/import/make_import_fixtures.py") << 0
                                    << QStringList{"Це не файл Excel та не файл налаштуваннь макету бланка"};
}

void TestImportWindow::fileGivenOnCommandLine()
{
    QFETCH(QString, path);
    QFETCH(int, listed);
    QFETCH(QStringList, messages);

    m_window->OpenGivenFile(path);
    QCOMPARE(m_dialogs->messages(), messages);
    // Every message shown, if any, must carry the error icon; with an empty messages list the loop
    // checks nothing.
    for (const ScriptedDialogs::Request &request : std::as_const(m_dialogs->requests))
        QCOMPARE(request.icon, UserDialogs::Icon::Error);
    QCOMPARE(child<QListWidget>(m_window.get(), "lbPupils")->count(), listed);
    // The imported file name is set only when pupils were listed; a failed open leaves it empty.
    QCOMPARE(m_window->session().graduates.ImportedFileName, listed ? path : QString());
}

void TestImportWindow::droppedWorkbookIsImported()
{
    // Of two dropped files only the first is taken; the .xls after it is neither imported nor
    // reported.
    m_window->HandleDroppedFiles({fixture("class11.ods"), fixture("class11.xls")});
    QCOMPARE(m_dialogs->messages(), QStringList());
    QCOMPARE(child<QListWidget>(m_window.get(), "lbPupils")->count(), 3);
    QCOMPARE(m_window->session().graduates.ImportedFileName, fixture("class11.ods"));
}

void TestImportWindow::unreadableFileKeepsTheList()
{
    // A good import first, so the failing one has a list and selection to leave untouched.
    m_window->ImportAssessmentSheet(fixture("class11.xlsx"));
    m_window->ImportAssessmentSheet(fixture("not_a_workbook.xlsx"));
    // Only the failed second import asks anything: one error whose text names the bad file.
    QCOMPARE(m_dialogs->requests.size(), 1);
    QCOMPARE(m_dialogs->requests.at(0).icon, UserDialogs::Icon::Error);
    QVERIFY(m_dialogs->requests.at(0).text.contains(QStringLiteral("not_a_workbook.xlsx")));
    QCOMPARE(child<QListWidget>(m_window.get(), "lbPupils")->count(), 3);
    QCOMPARE(child<QListWidget>(m_window.get(), "lbPupils")->currentRow(), 0);
    QCOMPARE(m_window->session().graduates.ImportedFileName, fixture("class11.xlsx"));
    QVERIFY(!child<WaitPanel>(m_window.get(), "WaitPanel")->isVisible());
}

void TestImportWindow::emptiedListClearsPreviewAndCaption()
{
    m_window->ImportAssessmentSheet(fixture("class11.xlsx"));
    PreviewPanel *preview = child<PreviewPanel>(m_window.get(), "PanelPreview");
    // Waits until the preview has drawn the imported data, so the later check for no ink starts
    // from a drawn image.
    QTRY_VERIFY(hasInk(preview->dataImage()));
    QVERIFY(m_window->windowTitle().contains(QStringLiteral("\"class11\"")));

    // Refused after the list was emptied: no graduate, no data, no sheet name.
    m_window->ImportAssessmentSheet(fixture("header_only.xlsx"));
    QCOMPARE(m_dialogs->requests.size(), 1);
    QCOMPARE(m_dialogs->requests.at(0).icon, UserDialogs::Icon::Error);
    QCOMPARE(child<QListWidget>(m_window.get(), "lbPupils")->count(), 0);
    QCOMPARE(m_window->session().graduates.selectedPupil(), nullptr);
    // QTRY because the preview redraws through the event loop; the earlier import's ink must be
    // gone.
    QTRY_VERIFY(!hasInk(preview->dataImage()));
    QVERIFY2(!m_window->windowTitle().contains(QStringLiteral("class11")), qPrintable(m_window->windowTitle()));
    QVERIFY2(!m_window->windowTitle().contains(QStringLiteral("header_only")), qPrintable(m_window->windowTitle()));
}

void TestImportWindow::errorThenWarningThenExtraPlaces()
{
    // This fixture yields an error for a pupil without a stated sex and then a warning about too
    // many subjects, in that order, and still imports both pupils.
    m_window->ImportAssessmentSheet(fixture("too_many_marks.xlsx"));
    QCOMPARE(m_dialogs->requests.size(), 2);
    QCOMPARE(m_dialogs->requests.at(0).icon, UserDialogs::Icon::Error);
    QCOMPARE(m_dialogs->requests.at(0).text, QStringLiteral("Не вказано стать:\r\rМельник Тарас\r"));
    QCOMPARE(m_dialogs->requests.at(1).icon, UserDialogs::Icon::Warning);
    QCOMPARE(m_dialogs->requests.at(1).text,
             QStringLiteral("Стандартний бланк не розрахований на таку кількість предметів.\r"
                            "Можна задіяти нестандартні вільні місця на бланку через контекстне меню"));
    // The data stay imported; the printing tab is not brought forward.
    QCOMPARE(listItems(child<QListWidget>(m_window.get(), "lbPupils")), QStringList({"Мельник Тарас", "Савчук Ольга"}));
    QCOMPARE(m_window->StatusText(1), QStringLiteral("9-й клас"));
    QVERIFY(child<QTabWidget>(m_window.get(), "PageControl")->currentWidget() != child<QWidget>(m_window.get(), "tshPrint"));
    // The spread's menu with the extra places opens at the window's centre.
    QTRY_VERIFY(child<QMenu>(m_window.get(), "FrontContextMenu")->isVisible());
    QVERIFY(child<QMenu>(m_window.get(), "FrontContextMenu")->actions().contains(child<QAction>(m_window.get(), "mAllowDopBottomRow")));
    const QPoint centre = m_window->mapToGlobal(QPoint(m_window->width() / 2, m_window->height() / 2));
    // A menu that would stick out of the screen is moved left just enough.
    const QRect screen = m_window->screen()->availableGeometry();
    // The menu's right edge is x + width - 1, so x is capped at screen.right() - width + 1.
    // Example: screen.right() 1365, menu width 300 and centre x 1200 give min(1200, 1066) = 1066.
    const QPoint expected(std::min(centre.x(), screen.right() - child<QMenu>(m_window.get(), "FrontContextMenu")->width() + 1), centre.y());
    QCOMPARE(child<QMenu>(m_window.get(), "FrontContextMenu")->pos(), expected);
    // Hidden so the open menu does not outlive the case.
    child<QMenu>(m_window.get(), "FrontContextMenu")->hide();
}

void TestImportWindow::stopButtonEndsTheImport()
{
    // The first import completes and sets the state that the stopped import must not change.
    m_window->ImportAssessmentSheet(fixture("class11.xlsx"));
    // The user presses "Зупинити" as soon as the wait panel shows.
    bool panelShown = false;
    // Queued, so the lambda runs only once the second import lets the event loop process events;
    // it records whether the wait panel was up and clicks Stop.
    QMetaObject::invokeMethod(this, [&] {
        panelShown = child<WaitPanel>(m_window.get(), "WaitPanel")->isVisible();
        QTest::mouseClick(child<WaitPanel>(m_window.get(), "WaitPanel")->btnStop, Qt::LeftButton);
    }, Qt::QueuedConnection);
    m_window->ImportAssessmentSheet(fixture("too_many_marks.xlsx"));

    // The stopped import leaves no trace: no messages, the first file's three pupils and class,
    // the stop flag reset and the panel hidden.
    QVERIFY(panelShown);
    QCOMPARE(m_dialogs->messages(), QStringList());
    QCOMPARE(child<QListWidget>(m_window.get(), "lbPupils")->count(), 3);
    QCOMPARE(m_window->session().graduates.ImportedFileName, fixture("class11.xlsx"));
    QCOMPARE(m_window->StatusText(1), QStringLiteral("11-й клас"));
    QVERIFY(!m_window->isStopRequested());
    QVERIFY(!child<WaitPanel>(m_window.get(), "WaitPanel")->isVisible());
}

void TestImportWindow::windowIgnoresOtherInputWhileImporting()
{
    bool stillOpen = false;
    // Queued like the stop click, so the key press and close request arrive while the import is
    // running; close() returning false means the window refused to close.
    QMetaObject::invokeMethod(this, [&] {
        // Ctrl+N and the close box both come to nothing.
        QTest::keyClick(m_window.get(), Qt::Key_N, Qt::ControlModifier);
        stillOpen = !m_window->close();
    }, Qt::QueuedConnection);
    m_window->ImportAssessmentSheet(fixture("class11.xlsx"));

    QVERIFY(stillOpen);
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_dialogs->requests.size(), 0); // no template error from Ctrl+N
    QCOMPARE(child<QListWidget>(m_window.get(), "lbPupils")->count(), 3);
    // Afterwards the window takes input again.
    QTest::keyClick(m_window.get(), Qt::Key_N, Qt::ControlModifier);
    // Once the import has ended, the same shortcut reaches the template command, which finds no
    // template because this case wrote none.
    QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral("Файл шаблону не знайдений!")});
}

void TestImportWindow::templateCommand_data()
{
    // Where the template is: beside the program (the build folder) or in the
    // desktop's data folders (installed); nowhere gives the error.
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("shellOpens");
    QTest::addColumn<QStringList>("messages");
    // An empty place writes no file; "beside" writes it next to the test executable, "installed"
    // under the tarvil subfolder of the temporary data folder. shellOpens is what the scripted
    // shell call reports.
    QTest::newRow("template missing") << QString() << true << QStringList{"Файл шаблону не знайдений!"};
    QTest::newRow("shell fails") << QStringLiteral("beside") << false << QStringList{"Не вдалося відкрити шаблон!"};
    QTest::newRow("opened") << QStringLiteral("beside") << true << QStringList{};
    QTest::newRow("installed") << QStringLiteral("installed") << true << QStringList{};
}

void TestImportWindow::templateCommand()
{
    QFETCH(QString, place);
    QFETCH(bool, shellOpens);
    QFETCH(QStringList, messages);

    QString path;
    if (place == QLatin1String("beside"))
        path = QCoreApplication::applicationDirPath() + u'/' + kTemplateName;
    else if (place == QLatin1String("installed"))
        path = m_dataFolder.filePath(QStringLiteral("tarvil/") + kTemplateName);
    // The content is arbitrary; the case only needs a file at that path.
    if (!path.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("template");
    }
    // The answer to the window's request to open the file with the desktop; false yields the
    // could-not-open error.
    m_dialogs->shellResult = shellOpens;
    child<QAction>(m_window.get(), "acOpenTemplate")->trigger();

    QCOMPARE(child<QAction>(m_window.get(), "acOpenTemplate")->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
    QCOMPARE(m_dialogs->messages(), messages);
    // Messages must be errors, and a shell request must name the exact path that was written.
    for (const ScriptedDialogs::Request &request : std::as_const(m_dialogs->requests)) {
        if (request.kind == ScriptedDialogs::Request::Message)
            QCOMPARE(request.icon, UserDialogs::Icon::Error);
        if (request.kind == ScriptedDialogs::Request::Shell)
            QCOMPARE(request.text, path);
    }
    // The shell is asked if and only if a template was written; the missing case reports its error
    // without trying to open anything.
    const bool askedShell = std::any_of(m_dialogs->requests.begin(), m_dialogs->requests.end(),
                                        [](const auto &r) { return r.kind == ScriptedDialogs::Request::Shell; });
    QCOMPARE(askedShell, !path.isEmpty());
}

QTEST_MAIN(TestImportWindow)
#include "tst_importwindow.moc"
