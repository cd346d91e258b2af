// Printing and PDF export from the main window: the commands follow the
// list, a print goes through the run's printer and moves the list on.
#include "support/PrintFixture.h"
#include "core/commandline/ExportPdfCommandLine.h"
#include "ui/window/MainWindow.h"
#include "ui/dialogs/ScriptedDialogs.h"
#include "ui/print/PrintCommand.h"
#include "support/WindowChildren.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestWindowPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void exportFollowsTheList();
    void printFromTheWindow();
    void commandLineLayoutPrintsLikeTheWindow();

private:
    void importClass();

    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TMainF> m_window;
    QTemporaryDir m_dir;
};

void TestWindowPrint::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    QVERIFY(m_dir.isValid());
}

void TestWindowPrint::init()
{
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_window = std::make_unique<TMainF>(*m_dialogs);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTRY_VERIFY(!m_window->isStartingUp());
}

void TestWindowPrint::cleanup()
{
    m_window.reset();
    m_dialogs.reset();
}

void TestWindowPrint::importClass()
{
    fillSharedData(m_window->session().shared);
    m_window->ImportAssessmentSheet(printSheetPath());
    QCOMPARE(child<QListWidget>(m_window.get(), "lbPupils")->count(), 3);
    QCOMPARE(child<QListWidget>(m_window.get(), "lbPupils")->currentRow(), 0);
    QTRY_VERIFY(child<QAction>(m_window.get(), "acPrint")->isEnabled());
}

void TestWindowPrint::exportFollowsTheList()
{
    QVERIFY(!child<QAction>(m_window.get(), "acExportPdf")->isEnabled());
    QCOMPARE(child<QAction>(m_window.get(), "acExportPdf")->text(), QStringLiteral("Експорт у PDF..."));
    importClass();
    QTRY_VERIFY(child<QAction>(m_window.get(), "acExportPdf")->isEnabled());
    QVERIFY(child<QAction>(m_window.get(), "acPrint")->isEnabled());
}

void TestWindowPrint::printFromTheWindow()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("this machine has printers; a test must not print on them");
    importClass();
    const int before = int(m_dialogs->requests.size());

    // No printer installed: the user is told, nothing moves.
    child<QAction>(m_window.get(), "acPrint")->trigger();
    QCOMPARE(m_dialogs->messages().mid(before), QStringList{PrintCommand::noPrinterText()});
    QCOMPARE(child<QListWidget>(m_window.get(), "lbPupils")->currentRow(), 0);

    // The run keeps one printer: make it a PDF file, as a print-to-file choice would.
    auto *command = m_window->findChild<PrintCommand *>();
    QVERIFY(command);
    const QString job = m_dir.filePath(QStringLiteral("job.pdf"));
    command->printer().setOutputFormat(QPrinter::PdfFormat);
    command->printer().setOutputFileName(job);

    child<QAction>(m_window.get(), "acPrint")->trigger();
    QVERIFY(PdfWords::read(job).find(0, QStringLiteral("Коваленко")));
    QCOMPARE(child<QListWidget>(m_window.get(), "lbPupils")->currentRow(), 1);
    QCOMPARE(m_window->session().graduates.Selected, 1);
    QCOMPARE(m_window->session().drawState.DrawMode, std::uint8_t(DrawState::Screen));

    child<QCheckBox>(m_window.get(), "cbAutoNext")->setChecked(false);
    child<QAction>(m_window.get(), "acPrint")->trigger();
    QVERIFY(PdfWords::read(job).find(0, QStringLiteral("Шевченко")));
    QCOMPARE(child<QListWidget>(m_window.get(), "lbPupils")->currentRow(), 1);

    child<QAction>(m_window.get(), "acSideSwitch")->trigger();
    QVERIFY(m_window->session().options.BackSide);
    child<QAction>(m_window.get(), "acPrint")->trigger();
    QVERIFY(PdfWords::read(job).find(0, QStringLiteral("18")));
    QCOMPARE(m_dialogs->messages().size(), before + 1);
}

namespace {

// Every word of one page, matched to a word of the other page with the same
// text at the same place; the differences, for the failure message.
QStringList differences(const QList<PdfWord> &window, const QList<PdfWord> &exported)
{
    constexpr double tolerance = 0.05;   // mm: far below what a blank would show
    QStringList out;
    QList<PdfWord> unmatched = exported;
    for (const PdfWord &w : window) {
        const auto same = [&w](const PdfWord &e) {
            return e.text == w.text && std::abs(e.left - w.left) <= tolerance && std::abs(e.right - w.right) <= tolerance
                   && std::abs(e.top - w.top) <= tolerance && std::abs(e.bottom - w.bottom) <= tolerance;
        };
        const auto found = std::find_if(unmatched.begin(), unmatched.end(), same);
        if (found == unmatched.end())
            out << QStringLiteral("window only: \"%1\" at %2, %3").arg(w.text).arg(w.left).arg(w.bottom);
        else
            unmatched.erase(found);
    }
    for (const PdfWord &e : std::as_const(unmatched))
        out << QStringLiteral("export only: \"%1\" at %2, %3").arg(e.text).arg(e.left).arg(e.bottom);
    return out;
}

} // namespace

// A layout file given to --export-pdf puts every element where the window
// prints it after the user opened the same file.
void TestWindowPrint::commandLineLayoutPrintsLikeTheWindow()
{
    // Lines of both sides moved, linked lines among them, fractions, and a page of another size.
    const QString blf = m_dir.filePath(QStringLiteral("school 7.blf"));
    {
        QFile file(blf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[SeriaLine]\r\nX=34\r\nY=24,6\r\n"
                   "[NumberLine]\r\nX=52\r\n"
                   "[Fio1Line]\r\nX=9\r\nY=33,5\r\n"
                   "[School2Line]\r\nY=58\r\n"
                   "[LeftFirstMarkLine]\r\nX=70\r\n"
                   "[RightFirstSubjLine]\r\nX=112\r\nY=17\r\n"
                   "[DayLine]\r\nX=21\r\nY=129,4\r\n"
                   "[RegNum9Line]\r\nX=60\r\n"
                   "[FacultFirstLine]\r\nY=30\r\n"
                   "[NonLinesData]\r\nLeftLastY=134\r\nDpaFirstY=112,5\r\nPageWidth=204\r\nPageHeight=144\r\n");
    }
    const QString shared = m_dir.filePath(QStringLiteral("shared.ini"));
    {
        QFile file(shared);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("[CommonData]\r\nIssueDate=05.06.2023\r\nGod=2023\r\nDirector=Іваненко І. І.\r\n"
                                  "Line1_9=Київську загальноосвітню школу\r\nLine2_9=I-III ступенів № 5\r\n"
                                  "Line1_11=Київській загальноосвітній школі\r\nLine2_11=I-III ступенів № 5\r\n")
                       .toUtf8());
    }

    // The user's way: open the layout, import the sheet, pick the second graduate, print both sides.
    m_dialogs->fileNames.enqueue(blf);
    child<QAction>(m_window.get(), "acOpenBlank")->trigger();
    QCOMPARE(m_window->session().layout.PageWidth, 204);
    importClass();
    child<QCheckBox>(m_window.get(), "cbAutoNext")->setChecked(false);
    child<QListWidget>(m_window.get(), "lbPupils")->setCurrentRow(1);
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("this machine has printers; a test must not print on them");
    // The run's printer comes with the first print; without a printer that one only says so.
    child<QAction>(m_window.get(), "acPrint")->trigger();
    QCOMPARE(m_dialogs->messages().constLast(), PrintCommand::noPrinterText());
    auto *command = m_window->findChild<PrintCommand *>();
    QVERIFY(command);
    command->printer().setOutputFormat(QPrinter::PdfFormat);
    const QStringList printed{m_dir.filePath(QStringLiteral("front.pdf")), m_dir.filePath(QStringLiteral("back.pdf"))};
    for (const QString &job : printed) {
        command->printer().setOutputFileName(job);
        child<QAction>(m_window.get(), "acPrint")->trigger();
        child<QAction>(m_window.get(), "acSideSwitch")->trigger();
    }
    QVERIFY(!m_dialogs->anyUnexpected());

    const QString exported = m_dir.filePath(QStringLiteral("exported.pdf"));
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int status = runExportPdf({QStringLiteral("tarvil"), QStringLiteral("--export-pdf"), exported,
                                     QStringLiteral("--sheet"), printSheetPath(), QStringLiteral("--layout"), blf,
                                     QStringLiteral("--shared-data"), shared, QStringLiteral("--graduate"),
                                     QStringLiteral("2")},
                                    outStream, errStream);
    QVERIFY2(status == 0, qPrintable(err));
    const PdfWords cli = PdfWords::read(exported);
    QCOMPARE(cli.pages().size(), 2);
    for (int side = 0; side < 2; ++side) {
        const PdfWords window = PdfWords::read(printed[side]);
        QVERIFY2(window.error().isEmpty(), qPrintable(window.error()));
        QCOMPARE(window.pages().size(), 1);
        QCOMPARE_MM(window.pages().constFirst().width, 204.0);
        QCOMPARE_MM(window.pages().constFirst().height, 144.0);
        QCOMPARE_MM(cli.pages().at(side).width, 204.0);
        QCOMPARE_MM(cli.pages().at(side).height, 144.0);
        const QList<PdfWord> windowWords = window.onPage(0);
        // The back of this class holds the director, the number and the date.
        QVERIFY2(windowWords.size() >= (side == 0 ? 40 : 6), qPrintable(window.textsOn(0).join(u' ')));
        const QStringList diff = differences(windowWords, cli.onPage(side));
        QVERIFY2(diff.isEmpty(), qPrintable(diff.join(u'\n')));
    }
    // The moved lines did move the print: the series sits where the file put it.
    const PdfWord *seria = cli.find(0, QStringLiteral("ВК"));
    QVERIFY(seria);
    QCOMPARE_MM(seria->bottom, 24.6);
    QCOMPARE_MM(seria->left, 35.0);
}

QTEST_MAIN(TestWindowPrint)
#include "tst_windowprint.moc"
