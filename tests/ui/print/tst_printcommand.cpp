// The print command: page set-up and positions on paper with and without
// printer margins, the two questions, auto-next, the drawing mode after a
// failing drawing, the job title and the print dialog.
#include "support/ElementChecks.h"
#include "support/PrintFixture.h"
#include "ui/dialogs/ScriptedDialogs.h"
#include "core/compose/Canvas.h"
#include "core/page/PrintedSide.h"
#include "ui/print/PrintCommand.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

using Answer = UserDialogs::Answer;

// Qt Test runs each private slot as a test and calls init() before every one. A slot with a _data
// twin runs once for each row that twin adds. Every test prints into one PDF file in a temporary
// folder and reads the words back to check where they landed.
class TestPrintCommand : public QObject
{
    Q_OBJECT

private slots:
    // Gives each test a freshly imported session and removes the previous job file, so a later
    // QFile::exists check sees only what this test printed. The dialog script, the auto-next
    // switch and the recorded selection calls are reset as well.
    void init();

    void positionsOnPaper_data();
    void positionsOnPaper();
    void pageSetUpForTheLayout();
    void elementFontsAtTheirPointSizes();
    void questionsBeforeTheFrontSpread_data();
    void questionsBeforeTheFrontSpread();
    void autoNext_data();
    void autoNext();
    void failingDrawingPrintsNothingAndRestoresScreenMode();
    void noPrinterInstalled();
    void refusedJobNeitherAdvancesNorHides();
    void jobTitle();
    void printDialog_data();
    void printDialog();

private:
    // A command printing into a PDF file of the temporary folder.
    std::unique_ptr<PrintCommand> makeCommand(const QMarginsF &marginsMm = {});
    // The same path on every call. The folder lives as long as the test object, and init() deletes
    // the file between tests.
    QString jobFile() const { return m_dir.filePath(QStringLiteral("job.pdf")); }

    std::unique_ptr<Session> m_session;
    ScriptedDialogs m_dialogs;
    QTemporaryDir m_dir;
    // Read through the autoNext hook each time the command asks, so a test may change it after
    // makeCommand and the change still counts.
    bool m_autoNext = true;
    // Rows passed to the selectGraduate hook, in call order. An empty list means the command never
    // moved the selection.
    QList<int> m_selectCalls;
};

void TestPrintCommand::init()
{
    m_session = importedClass();
    QVERIFY2(m_session, "the printing fixture sheet did not import");
    QVERIFY(m_dir.isValid());
    QFile::remove(jobFile());
    m_dialogs = ScriptedDialogs();
    m_autoNext = true;
    m_selectCalls.clear();
}

// The hooks capture this, so the command must not outlive the test object. selectGraduate both
// records the row and moves the session's selection, which is what later checks of
// graduates.Selected observe. The default margins are all zero, in millimetres.
std::unique_ptr<PrintCommand> TestPrintCommand::makeCommand(const QMarginsF &marginsMm)
{
    PrintHooks hooks;
    hooks.autoNext = [this] { return m_autoNext; };
    hooks.selectGraduate = [this](int row) {
        m_selectCalls << row;
        m_session->graduates.Selected = row;
    };
    auto command = std::make_unique<PrintCommand>(*m_session, m_dialogs, hooks);
    // The command's own printer is sent to a PDF file, so the print lands in the job file and can
    // be read back.
    QPrinter &printer = command->printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(jobFile());
    printer.setPageMargins(marginsMm, QPageLayout::Millimeter);
    return command;
}

void TestPrintCommand::positionsOnPaper_data()
{
    // Margins are in millimetres, and the corrections are added in millimetres to the expected
    // positions below.
    QTest::addColumn<QMarginsF>("margins");
    QTest::addColumn<float>("correctionX");
    QTest::addColumn<float>("correctionY");

    QTest::newRow("no margins") << QMarginsF() << 0.0f << 0.0f;
    QTest::newRow("5 mm margins") << QMarginsF(5, 5, 5, 5) << 0.0f << 0.0f;
    QTest::newRow("uneven margins") << QMarginsF(12, 7, 3, 9) << 0.0f << 0.0f;
    // Only this row moves elements. With zero corrections every margin set must give the same
    // positions.
    QTest::newRow("5 mm margins, printer correction") << QMarginsF(5, 5, 5, 5) << 1.5f << -0.5f;
}

// Whatever margins the printer reports, an element lands at its distance
// from the paper's edge, moved only by the user's printer correction.
void TestPrintCommand::positionsOnPaper()
{
    QFETCH(QMarginsF, margins);
    QFETCH(float, correctionX);
    QFETCH(float, correctionY);
    // Stored in the session's draw state before printing. The expected positions below add them
    // unchanged.
    m_session->drawState.PrintCorrectionX = correctionX;
    m_session->drawState.PrintCorrectionY = correctionY;

    auto command = makeCommand(margins);
    // The state the page was drawn with: the run's, in printer mode, with this printer's metrics.
    DrawState printing;
    // Wraps the real side drawer only to copy the draw state the canvas carried while drawing. The
    // lambda captures printing by reference, and printing outlives both print calls.
    command->setSideDrawer([&printing](Session &session, Canvas &canvas) {
        printing = canvas.drawState();
        drawPrintedSide(session, canvas);
    });
    // With auto-next off the selection stays on row 0, so the front and the back belong to the
    // same graduate.
    m_autoNext = false;
    QCOMPARE(command->printShownSide(), PrintCommand::Outcome::Printed);
    // Read now, because the back-side print below writes to the same file.
    const PdfWords front = PdfWords::read(jobFile());
    // Makes the next print draw the back side instead of the front.
    m_session->options.BackSide = true;
    QCOMPARE(command->printShownSide(), PrintCommand::Outcome::Printed);
    const PdfWords back = PdfWords::read(jobFile());
    QVERIFY2(front.error().isEmpty() && back.error().isEmpty(), qPrintable(front.error() + back.error()));
    QCOMPARE(front.pages().size(), 1);
    QCOMPARE(back.pages().size(), 1);
    // Printer offsets are in inches, so multiplying by 25.4 gives millimetres: a 5 mm margin is an
    // offset of about 0.197 in. The session's own state must be back in screen mode once printing
    // ends.
    QCOMPARE(printing.DrawMode, std::uint8_t(DrawState::Printer));
    QCOMPARE(printing.PrinterDpiX, 1200);
    QCOMPARE_MM(printing.PrinterOffsetLeft * 25.4, margins.left());
    QCOMPARE_MM(printing.PrinterOffsetTop * 25.4, margins.top());
    QCOMPARE(m_session->drawState.DrawMode, std::uint8_t(DrawState::Screen));

    // The full element checks expect uncorrected positions, so they run only on rows with no
    // correction.
    if (correctionX == 0.0f && correctionY == 0.0f) {
        // The full set of elements, as the PDF export checks them.
        verifyFrontOfFirstGraduate(front, 0, m_session->layout, printing.TextCentreX);
        // Stops before the back-side checks, so one fault is not reported twice.
        if (QTest::currentTestFailed())
            return;
        verifyBackOfFirstGraduate(back, 0, m_session->layout);
        return;
    }
    FIND_WORD(seria, front, 0, QStringLiteral("ВК"));
    // For the correction row, the left edge is expected at the layout X plus 1.0 plus 1.5, and the
    // bottom at the layout Y minus 0.5.
    QCOMPARE_MM(seria->left, m_session->layout.pos(LineId::SeriaLine).X + 1.0 + correctionX);
    QCOMPARE_MM(seria->bottom, m_session->layout.pos(LineId::SeriaLine).Y + correctionY);
    FIND_WORD(month, back, 0, QStringLiteral("червня"));
    // The month is checked by its centre against the centre of its line's span, not by its left
    // edge.
    QCOMPARE_MM(month->centre(), spanCentre(m_session->layout.pos(LineId::MonthLine)) + correctionX);
    QCOMPARE_MM(month->bottom, m_session->layout.pos(LineId::MonthLine).Y + correctionY);
}

// The driver is asked for the blank as a custom paper, printed landscape.
void TestPrintCommand::pageSetUpForTheLayout()
{
    // Printer margins of 5 mm must not change the paper size.
    auto command = makeCommand(QMarginsF(5, 5, 5, 5));
    QCOMPARE(command->printShownSide(), PrintCommand::Outcome::Printed);
    // The page size is the blank in portrait, 148 × 210 mm. The landscape orientation turns the
    // full rect to 210 × 148, and the PDF page written must have the turned size.
    const QPageLayout page = command->printer().pageLayout();
    QCOMPARE(page.orientation(), QPageLayout::Landscape);
    QCOMPARE_MM(page.fullRect(QPageLayout::Millimeter).width(), 210.0);
    QCOMPARE_MM(page.fullRect(QPageLayout::Millimeter).height(), 148.0);
    QCOMPARE_MM(page.pageSize().size(QPageSize::Millimeter).width(), 148.0);
    QCOMPARE_MM(page.pageSize().size(QPageSize::Millimeter).height(), 210.0);
    const PdfWords pdf = PdfWords::read(jobFile());
    QCOMPARE_MM(pdf.pages().first().width, 210.0);
    QCOMPARE_MM(pdf.pages().first().height, 148.0);
}

// On paper an element font keeps its point size: a 24 pt name stands twice
// as high as a 12 pt series.
void TestPrintCommand::elementFontsAtTheirPointSizes()
{
    // Both fonts are changed in the session's font set before the command is made, so the print
    // must take them from there.
    QFont big = m_session->fonts.font(ElementFont::FIO);
    big.setPointSize(24);
    m_session->fonts.setFont(ElementFont::FIO, big);
    QFont small = m_session->fonts.font(ElementFont::SeriaNumb);
    small.setPointSize(12);
    m_session->fonts.setFont(ElementFont::SeriaNumb, small);

    auto command = makeCommand();
    QCOMPARE(command->printShownSide(), PrintCommand::Outcome::Printed);
    const PdfWords pdf = PdfWords::read(jobFile());
    FIND_WORD(surname, pdf, 0, QStringLiteral("Коваленко"));
    FIND_WORD(seria, pdf, 0, QStringLiteral("ВК"));
    const double nameHeight = surname->bottom - surname->top;
    const double seriaHeight = seria->bottom - seria->top;
    // The ratio of the word heights must be 2 within 0.05, for example 10.0 mm against 5.0 mm.
    QVERIFY2(std::abs(nameHeight / seriaHeight - 2.0) < 0.05, qPrintable(QString::number(nameHeight / seriaHeight)));
    // A text cell is a little higher than the point size (ascent plus descent).
    const double pointMm = 24 * 25.4 / 72;
    QVERIFY2(nameHeight > pointMm && nameHeight < 1.25 * pointMm, qPrintable(QString::number(nameHeight)));
}

void TestPrintCommand::questionsBeforeTheFrontSpread_data()
{
    // name9 and name11 tell whether that grade's school name is filled in. questions holds the
    // expected texts of the yes/no dialogs, in the order they are asked.
    QTest::addColumn<bool>("backSide");
    QTest::addColumn<bool>("name9");
    QTest::addColumn<bool>("name11");
    QTest::addColumn<int>("dpaStatus");
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<bool>("printed");

    const QString school = PrintCommand::missingSchoolNameQuestion();
    const QString dpa = PrintCommand::missingDpaQuestion();
    using A = QList<Answer>;
    // The school question comes before the DPA question. A No to either stops the print, a Cancel
    // at the first means the second is never asked, and the back side asks neither.
    QTest::newRow("all filled in") << false << true << true << int(dsMarks) << A{} << QStringList{} << true;
    QTest::newRow("grade 11 name missing, yes") << false << true << false << int(dsMarks) << A{Answer::Yes}
                                                << QStringList{school} << true;
    QTest::newRow("grade 9 name missing, no") << false << false << true << int(dsMarks) << A{Answer::No}
                                              << QStringList{school} << false;
    QTest::newRow("no attestation, no") << false << true << true << int(dsNone) << A{Answer::No}
                                        << QStringList{dpa} << false;
    QTest::newRow("both missing, yes, yes") << false << false << false << int(dsNone) << A{Answer::Yes, Answer::Yes}
                                            << QStringList{school, dpa} << true;
    QTest::newRow("both missing, yes, no") << false << false << false << int(dsNone) << A{Answer::Yes, Answer::No}
                                           << QStringList{school, dpa} << false;
    QTest::newRow("both missing, cancelled") << false << false << false << int(dsNone) << A{Answer::Cancel}
                                             << QStringList{school} << false;
    QTest::newRow("back side asks nothing") << true << false << false << int(dsNone) << A{} << QStringList{} << true;
}

void TestPrintCommand::questionsBeforeTheFrontSpread()
{
    QFETCH(bool, backSide);
    QFETCH(bool, name9);
    QFETCH(bool, name11);
    QFETCH(int, dpaStatus);
    QFETCH(QList<Answer>, answers);
    QFETCH(QStringList, questions);
    QFETCH(bool, printed);

    m_session->options.BackSide = backSide;
    // The data column holds an int, so it is cast back to the status type.
    m_session->findings.DpaStatus = TDpaStatus(dpaStatus);
    // Blanks only: a name of spaces is as missing as an empty one.
    if (!name9)
        m_session->shared.SchoolNames.Grade9 = TSchoolName();
    // Grade 11 gets lines of spaces rather than an empty name, so the check must look past
    // whitespace before calling a name filled in.
    if (!name11) {
        TSchoolName blank;
        blank.setLine1(QStringLiteral("   "));
        blank.setLineDown(QStringLiteral(" "));
        m_session->shared.SchoolNames.Grade11 = blank;
    }
    // The scripted dialogs answer in queue order, one answer per question asked.
    for (Answer a : answers)
        m_dialogs.answers.enqueue(a);

    auto command = makeCommand();
    const PrintCommand::Outcome outcome = command->printShownSide();

    QCOMPARE(m_dialogs.messages(), questions);
    for (const ScriptedDialogs::Request &r : m_dialogs.requests) {
        QCOMPARE(r.kind, ScriptedDialogs::Request::YesNo);
        QCOMPARE(r.icon, UserDialogs::Icon::Warning);
    }
    // A question asked beyond the script is reported by anyUnexpected and fails the row.
    QVERIFY(!m_dialogs.anyUnexpected());
    QCOMPARE(outcome, printed ? PrintCommand::Outcome::Printed : PrintCommand::Outcome::Declined);
    // A declined print must not start a job at all, so no file may appear.
    QCOMPARE(QFile::exists(jobFile()), printed);
    // The fixture starts at row 0. Auto-next is on, so a completed print moves the selection to
    // row 1.
    QCOMPARE(m_session->graduates.Selected, printed ? 1 : 0);
}

void TestPrintCommand::autoNext_data()
{
    QTest::addColumn<bool>("autoNext");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QList<int>>("selectCalls");

    // Starting at row 2, auto-next makes no selection call, and the selection stays where it is.
    QTest::newRow("on, first") << true << 0 << QList<int>{1};
    QTest::newRow("on, last keeps the last") << true << 2 << QList<int>{};
    QTest::newRow("off") << false << 0 << QList<int>{};
}

void TestPrintCommand::autoNext()
{
    QFETCH(bool, autoNext);
    QFETCH(int, selected);
    QFETCH(QList<int>, selectCalls);
    m_autoNext = autoNext;
    m_session->graduates.Selected = selected;

    auto command = makeCommand();
    QCOMPARE(command->printShownSide(), PrintCommand::Outcome::Printed);
    QCOMPARE(m_selectCalls, selectCalls);
    // The page printed is the one selected when the command ran.
    const QString surname = m_session->graduates.Pupils[selected].FIO.section(u' ', 0, 0).section(u'_', 0, 0);
    QVERIFY(PdfWords::read(jobFile()).find(0, surname));
}

void TestPrintCommand::failingDrawingPrintsNothingAndRestoresScreenMode()
{
    auto command = makeCommand();
    // Starts at Screen, so the check below fails unless the drawer really ran in printer mode.
    std::uint8_t modeWhileDrawing = DrawState::Screen;
    command->setSideDrawer([&modeWhileDrawing](Session &, Canvas &canvas) {
        modeWhileDrawing = canvas.drawState().DrawMode;
        canvas.drawText(10, 10, QStringLiteral("половина сторінки"));
        throw std::runtime_error("drawing failed");
    });
    // The drawer's exception must come out of printShownSide itself, not be turned into an
    // outcome.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, command->printShownSide());
    QCOMPARE(modeWhileDrawing, std::uint8_t(DrawState::Printer));
    QCOMPARE(m_session->drawState.DrawMode, std::uint8_t(DrawState::Screen));
    // Half a page was drawn, yet no PDF may appear and the printer must be idle again. The
    // selection must not move either.
    QVERIFY2(!QFile::exists(jobFile()), "a failed drawing must not start a job");
    QCOMPARE(command->printer().printerState(), QPrinter::Idle);
    QVERIFY(m_selectCalls.isEmpty());

    // The next command prints normally.
    command->setSideDrawer([](Session &, Canvas &canvas) { canvas.drawText(100, 100, QStringLiteral("ціла")); });
    // The same command is reused, so a normal print here shows that the failure left neither the
    // printer nor the draw state stuck.
    QCOMPARE(command->printShownSide(), PrintCommand::Outcome::Printed);
    QVERIFY(PdfWords::read(jobFile()).find(0, QStringLiteral("ціла")));
}

// Without any printer Qt would write a PDF to nowhere; the user is told instead.
void TestPrintCommand::noPrinterInstalled()
{
    // Skips on any machine that has printers, so the command's default printer is never a real
    // one.
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("this machine has printers; a test must not print on them");
    // Built directly rather than through makeCommand, so its printer keeps its default set-up and
    // its hooks are empty.
    PrintCommand command(*m_session, m_dialogs, PrintHooks{});
    QCOMPARE(command.printShownSide(), PrintCommand::Outcome::Failed);
    QCOMPARE(m_dialogs.messages(), QStringList{PrintCommand::noPrinterText()});
    // Exactly one message, the no-printer text, shown with the error icon. The draw mode must be
    // back to screen.
    QCOMPARE(m_dialogs.requests.first().icon, UserDialogs::Icon::Error);
    QCOMPARE(m_session->drawState.DrawMode, std::uint8_t(DrawState::Screen));
}

// The printer cannot take the job (here: a print-to-file into a missing folder).
void TestPrintCommand::refusedJobNeitherAdvancesNorHides()
{
    auto command = makeCommand();
    // Set after makeCommand, this replaces the file in the temporary folder with one whose folder
    // does not exist.
    command->printer().setOutputFileName(m_dir.filePath(QStringLiteral("no such folder/job.pdf")));
    QCOMPARE(command->printShownSide(), PrintCommand::Outcome::Failed);
    // Exactly one message, an error, and no auto-next move after the failed job.
    QCOMPARE(m_dialogs.requests.size(), 1);
    QCOMPARE(m_dialogs.requests.first().icon, UserDialogs::Icon::Error);
    QVERIFY(m_selectCalls.isEmpty());
    QCOMPARE(m_session->drawState.DrawMode, std::uint8_t(DrawState::Screen));
}

void TestPrintCommand::jobTitle()
{
    auto command = makeCommand();
    QCOMPARE(command->printShownSide(), PrintCommand::Outcome::Printed);
    // The job name is checked twice: on the printer object, and in the PDF metadata printed by the
    // external pdfinfo tool.
    QCOMPARE(command->printer().docName(), QStringLiteral("Тарвіль 2023"));
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {jobFile()});
    // Waits at most 30 s. If pdfinfo cannot be started, waitForFinished returns false and the test
    // fails here.
    QVERIFY(pdfinfo.waitForFinished(30000));
    QVERIFY(QString::fromUtf8(pdfinfo.readAllStandardOutput()).contains(QStringLiteral("Тарвіль 2023")));
}

void TestPrintCommand::printDialog_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled") << false;
}

void TestPrintCommand::printDialog()
{
    QFETCH(bool, confirmed);
    // dsNone makes the print ask the DPA question, which the queue answers Yes.
    m_session->findings.DpaStatus = dsNone;
    // The scripted print dialog takes its confirm-or-cancel answer from this queue.
    m_dialogs.printerConfirm.enqueue(confirmed);
    m_dialogs.answers.enqueue(Answer::Yes);

    auto command = makeCommand();
    const PrintCommand::Outcome outcome = command->printAfterDialog();
    QCOMPARE(outcome, confirmed ? PrintCommand::Outcome::Printed : PrintCommand::Outcome::Cancelled);
    // The print dialog is the first request in both rows. When cancelled it is the only request,
    // the outcome is Cancelled, no file appears and the selection stays on row 0.
    QCOMPARE(m_dialogs.requests.first().kind, ScriptedDialogs::Request::Printer);
    // The questions come after the dialog, and only when it was confirmed.
    QCOMPARE(m_dialogs.requests.size(), confirmed ? 2 : 1);
    QCOMPARE(QFile::exists(jobFile()), confirmed);
    QCOMPARE(m_session->graduates.Selected, confirmed ? 1 : 0);
}

// QTEST_MAIN supplies main(), which creates the application object and runs every test slot with
// its data rows.
QTEST_MAIN(TestPrintCommand)
#include "tst_printcommand.moc"
