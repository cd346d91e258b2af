// The fit check: what it calls a problem on a page, measured on the
// composition's own record of the page at the paper's scale.
#include "core/compose/DrawState.h"
#include "core/compose/RecordingCanvas.h"
#include "core/fit/FitCheck.h"
#include "core/page/PrintedSide.h"
#include "core/fit/FitTexts.h"
#include "core/fit/PageFit.h"
#include "core/session/Session.h"

#include <QLocale>
#include <QtTest>

#include <limits>

namespace {

PlacedText placed(const QString &text, TextRole role, QRectF box)
{
    // The fourth field is set to the box's bottom edge. Boxes are in millimetres on the 210 by 148
    // mm page that pageGeometry passes.
    return {text, role, box, box.bottom()};
}

TextRole left(double from, double to)
{
    // A left-aligned line of the Marks element running from `from` to `to` mm. The rows below use
    // 5 to 68, the subject column.
    return TextRole::onSpan(PrintedElement::Marks, from, to);
}

QStringList kinds(const QList<FitProblem> &problems)
{
    // Each problem becomes "key:text", in the order found. Expected lists are then compared in
    // order, and a failure prints which texts were flagged.
    QStringList out;
    for (const FitProblem &p : problems)
        out << problemKey(p.kind) + u':' + p.text;
    return out;
}

const FitProblem *findProblem(const QList<FitProblem> &problems, FitProblemKind kind, const QString &text)
{
    // Returns the first match, as a pointer into the list. It is only good while that list lives.
    for (const FitProblem &p : problems)
        if (p.kind == kind && p.text == text)
            return &p;
    return nullptr;
}

} // namespace

class TestFitCheck : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void pageGeometry_data();
    void pageGeometry();
    void collisionNamesBothTexts();

    void longSubjectOverrunsItsColumn();
    void notCertifiedOverrunsTheMarkColumn();
    void lastLeftRowRunsBelowTheTable();
    void textOffTheSheet();
    void textsMovedOntoEachOther();
    void schoolTopRowOverTheBlank();
    void switchedOffGroupsAreNotChecked();
    void richClassHasNone();
    void checkKeepsTheWindowsView();
    void proofCopyFramesTheProblems();

private:
    TPupil &addPupil(const QString &fio, bool female = false);
    void setMarks(TPupil &pupil, const QStringList &subjects, const QStringList &marks);

    std::unique_ptr<Session> m_session;
};

void TestFitCheck::init()
{
    // Fixes the default locale so that texts built with the default QLocale come out the same on
    // every machine.
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    // A fresh session for every test and data row, so option changes and moved lines from one test
    // cannot reach the next.
    m_session = std::make_unique<Session>();
    m_session->layout.BuildLayout();
}

TPupil &TestFitCheck::addPupil(const QString &fio, bool female)
{
    TPupil p;
    p.FIO = fio;
    p.IsFemale = female;
    // Every pupil gets five empty optional-course entries.
    p.Facults = QStringList(5, QString());
    m_session->graduates.Pupils.append(p);
    m_session->graduates.ListItems.append(fio);
    m_session->graduates.Selected = 0;
    // A reference into the pupils list. A later append may move the element, so each caller uses
    // it before adding the next pupil.
    return m_session->graduates.Pupils.last();
}

void TestFitCheck::setMarks(TPupil &pupil, const QStringList &subjects, const QStringList &marks)
{
    // Subject names belong to the whole graduates list, so the last call sets them for every
    // pupil.
    m_session->graduates.SubjectNames = subjects;
    pupil.Marks = marks;
    pupil.SubjCount = 0;
    // Counts only non-empty marks. For example, {"10", "", "11"} gives a count of 2.
    for (const QString &m : marks)
        pupil.SubjCount += m.isEmpty() ? 0 : 1;
}

void TestFitCheck::pageGeometry_data()
{
    QTest::addColumn<QList<PlacedText>>("texts");
    QTest::addColumn<QStringList>("expected");

    const TextRole centred = TextRole::onSpan(PrintedElement::FIO, 5, 103, TextRole::Centred);
    const TextRole free = TextRole::free(PrintedElement::FIO);
    const TextRole caption = TextRole::blankCaption();
    // lastRowY marks the last row of the table at 138 mm. A text whose box starts at 140 mm is
    // below it; one spanning 135 to 138 mm is not.
    TextRole row = left(5, 68);
    row.lastRowY = 138;

    QTest::newRow("within its line") << QList<PlacedText>{placed("a", left(5, 68), {6, 10, 62, 3})} << QStringList();
    // The box ends at 6 + 62.4 = 68.4 mm, 0.4 past the line's end at 68, and passes. The next row
    // ends 0.7 past and is flagged.
    QTest::newRow("past the end within tolerance")
        << QList<PlacedText>{placed("a", left(5, 68), {6, 10, 62.4, 3})} << QStringList();
    QTest::newRow("past the end") << QList<PlacedText>{placed("a", left(5, 68), {6, 10, 62.7, 3})}
                                  << QStringList{"overrun:a"};
    // A left-aligned text is only held to the line's end: starting at 3 mm, before the line's
    // start at 5, is not reported. The centred row below, starting at 4 mm, is.
    QTest::newRow("left-aligned before the start is no overrun")
        << QList<PlacedText>{placed("a", left(5, 68), {3, 10, 20, 3})} << QStringList();
    QTest::newRow("centred past the start") << QList<PlacedText>{placed("a", centred, {4, 10, 50, 3})}
                                            << QStringList{"overrun:a"};
    QTest::newRow("free text has no line") << QList<PlacedText>{placed("a", free, {150, 10, 40, 3})} << QStringList();
    QTest::newRow("row below the table") << QList<PlacedText>{placed("a", row, {6, 140, 20, 3})}
                                         << QStringList{"overrun:a"};
    QTest::newRow("last row of the table") << QList<PlacedText>{placed("a", row, {6, 135, 20, 3})} << QStringList();
    // 200 + 10.2 = 210.2 mm, past the 210 mm sheet width. The next row starts at -0.5 mm, above
    // the top edge.
    QTest::newRow("past the right edge") << QList<PlacedText>{placed("a", free, {200, 10, 10.2, 3})}
                                         << QStringList{"off-sheet:a"};
    QTest::newRow("above the top edge") << QList<PlacedText>{placed("a", free, {20, -0.5, 10, 3})}
                                        << QStringList{"off-sheet:a"};
    // a spans 10 to 20 by 10 to 13 and b spans 15 to 25 by 12.9 to 15.9. They overlap 5 mm across
    // but only 0.1 down, and this is not reported. The next pair overlaps 0.5 both ways and both
    // texts are reported.
    QTest::newRow("overlap one way only")
        << QList<PlacedText>{placed("a", free, {10, 10, 10, 3}), placed("b", free, {15, 12.9, 10, 3})} << QStringList();
    QTest::newRow("overlap both ways")
        << QList<PlacedText>{placed("a", free, {10, 10, 10, 3}), placed("b", free, {19.5, 12.5, 10, 3})}
        << QStringList{"collision:a", "collision:b"};
    // The text and the caption overlap 5 mm across and 2 mm down. Only the printed text is
    // reported, as lying over the blank; the caption itself is not.
    QTest::newRow("over a caption")
        << QList<PlacedText>{placed("a", free, {10, 10, 10, 3}), placed("cap", caption, {15, 11, 10, 3})}
        << QStringList{"over-blank:a"};
    // Captions are not checked against each other, and not against the sheet edge either: c3 runs
    // out to 400 mm with no report.
    QTest::newRow("captions over each other are the blank's")
        << QList<PlacedText>{placed("c1", caption, {10, 10, 10, 3}), placed("c2", caption, {12, 10, 10, 3}),
                             placed("c3", caption, {100, 10, 300, 3})}
        << QStringList();
    // A text of white space alone is not counted, even in the very same box as b.
    QTest::newRow("blank texts print nothing")
        << QList<PlacedText>{placed(" ", free, {10, 10, 10, 3}), placed("b", free, {10, 10, 10, 3})} << QStringList();
}

void TestFitCheck::pageGeometry()
{
    QFETCH(QList<PlacedText>, texts);
    QFETCH(QStringList, expected);
    // The page size is given in millimetres, the same units as the boxes.
    QCOMPARE(kinds(findPageProblems(texts, QSizeF(210, 148))), expected);
}

void TestFitCheck::collisionNamesBothTexts()
{
    const TextRole free = TextRole::free(PrintedElement::SeriaNumb);
    // The boxes overlap 36 - 31... across 3 mm (33 to 36) and down 2.5 mm (18.5 to 21). Each text
    // gets its own problem, in input order, naming the other text.
    const QList<FitProblem> problems =
        findPageProblems({placed("ВК", free, {31, 18, 5, 3}), placed("123", free, {33, 18.5, 8, 3})}, QSizeF(210, 148));
    QCOMPARE(problems.size(), 2);
    QCOMPARE(problems[0].other, QStringLiteral("123"));
    QCOMPARE(problems[1].other, QStringLiteral("ВК"));
    QVERIFY(qAbs(problems[0].mm - 2.5) < 1e-9);   // the shorter of 3 across and 2.5 down
}

void TestFitCheck::longSubjectOverrunsItsColumn()
{
    TPupil &p = addPupil(QStringLiteral("Петренко Іван Іванович"));
    const QString longName = QStringLiteral("Українська мова та література (поглиблений рівень вивчення)");
    setMarks(p, {QStringLiteral("Алгебра"), longName}, {QStringLiteral("10"), QStringLiteral("11")});

    // Checks the first pupil's printed sides as the full composition lays them out, not hand-made
    // boxes.
    const QList<FitProblem> problems = FitCheck(*m_session).checkGraduate(0);
    const FitProblem *over = findProblem(problems, FitProblemKind::Overrun, longName);
    QVERIFY2(over, qPrintable(kinds(problems).join(u'\n')));
    QCOMPARE(over->element, PrintedElement::Marks);
    QCOMPARE(over->backSide, false);
    QCOMPARE(over->name, QStringLiteral("Петренко Іван Іванович"));
    // The subject column ends at 5 + 63 mm; the text starts 1 mm in.
    QVERIFY(over->box.left() > 5.5 && over->box.left() < 6.6);
    // The reported distance is exactly how far the text's right edge passes the column's end at 68
    // mm.
    QVERIFY(qAbs(over->box.right() - 68 - over->mm) < 1e-9);
    QVERIFY(!findProblem(problems, FitProblemKind::Overrun, QStringLiteral("Алгебра")));
}

void TestFitCheck::notCertifiedOverrunsTheMarkColumn()
{
    TPupil &p = addPupil(QStringLiteral("Петренко Іван Іванович"));
    // The test expects the mark "на" to be printed as "не атестований", which is wider than the
    // mark column. Fizyka's 12, printed as "дванадцять", must fit.
    setMarks(p, {QStringLiteral("Алгебра"), QStringLiteral("Фізика")}, {QStringLiteral("на"), QStringLiteral("12")});

    const QList<FitProblem> problems = FitCheck(*m_session).checkGraduate(0);
    const FitProblem *over = findProblem(problems, FitProblemKind::Overrun, QStringLiteral("не атестований"));
    QVERIFY2(over, qPrintable(kinds(problems).join(u'\n')));
    // The mark column starts at 73 mm and is 30 mm wide. The text must end more than 0.5 mm past
    // its end at 103.
    QVERIFY(over->box.right() > 73 + 30 + 0.5);
    QVERIFY(!findProblem(problems, FitProblemKind::Overrun, QStringLiteral("дванадцять")));
}

void TestFitCheck::lastLeftRowRunsBelowTheTable()
{
    TPupil &p = addPupil(QStringLiteral("Петренко Іван Іванович"));
    QStringList subjects;
    for (int i = 1; i <= 11; ++i)
        subjects << QStringLiteral("Предмет %1").arg(i);
    // The test expects the part after "*" to go on a row of its own. With 11 rows before it, that
    // extra row falls below the table.
    subjects << QStringLiteral("Основи правознавства*(інтегрований курс)") << QStringLiteral("Фізика");
    setMarks(p, subjects, QStringList(13, QStringLiteral("10")));

    QList<FitProblem> problems = FitCheck(*m_session).checkGraduate(0);
    const FitProblem *below = findProblem(problems, FitProblemKind::Overrun, QStringLiteral("(інтегрований курс)"));
    QVERIFY2(below, qPrintable(kinds(problems).join(u'\n')));
    // 60 / 11 is about 5.45 mm.
    QVERIFY(qAbs(below->mm - 60.0 / 11) < 0.1);   // one row's pitch below the last row
    QVERIFY(!findProblem(problems, FitProblemKind::Overrun, QStringLiteral("Основи правознавства")));

    // With the extra bottom row the table has room for it.
    m_session->options.AllowDopBottomRow = true;
    problems = FitCheck(*m_session).checkGraduate(0);
    QVERIFY2(problems.isEmpty(), qPrintable(kinds(problems).join(u'\n')));
}

void TestFitCheck::textOffTheSheet()
{
    TPupil &p = addPupil(QStringLiteral("Петренко Іван Іванович"));
    p.Seria = QStringLiteral("ВК");
    p.Number = QStringLiteral("12345678");
    // Moves the number line so that "12345678" runs past the 210 mm sheet edge. The distance
    // reported is how far past it goes.
    m_session->layout.line(LineId::NumberLine).setX(200);

    const QList<FitProblem> problems = FitCheck(*m_session).checkGraduate(0);
    const FitProblem *off = findProblem(problems, FitProblemKind::OffSheet, QStringLiteral("12345678"));
    QVERIFY2(off, qPrintable(kinds(problems).join(u'\n')));
    QCOMPARE(off->element, PrintedElement::SeriaNumb);
    QVERIFY(qAbs(off->box.right() - 210 - off->mm) < 1e-9);
}

void TestFitCheck::textsMovedOntoEachOther()
{
    TPupil &p = addPupil(QStringLiteral("Петренко Іван Іванович"));
    p.Seria = QStringLiteral("ВК");
    p.Number = QStringLiteral("12345678");
    // Moves the number line back to 29 mm, onto the series text. Both texts must be reported, each
    // naming the other, with the same overlap.
    m_session->layout.line(LineId::NumberLine).setX(29);

    const QList<FitProblem> problems = FitCheck(*m_session).checkGraduate(0);
    const FitProblem *seria = findProblem(problems, FitProblemKind::Collision, QStringLiteral("ВК"));
    const FitProblem *number = findProblem(problems, FitProblemKind::Collision, QStringLiteral("12345678"));
    QVERIFY2(seria && number, qPrintable(kinds(problems).join(u'\n')));
    QCOMPARE(seria->other, QStringLiteral("12345678"));
    QCOMPARE(seria->mm, number->mm);
}

void TestFitCheck::schoolTopRowOverTheBlank()
{
    addPupil(QStringLiteral("Петренко Іван Іванович"));
    m_session->options.CurrentClass = cn11;
    // On the grade-11 blank, this school-name row runs into the blank's caption "повну загальну
    // середню освіту". The problem is filed under the SchoolName element.
    m_session->shared.SchoolNames.Grade11.setLineTop(QStringLiteral("гімназії"));

    const QList<FitProblem> problems = FitCheck(*m_session).checkGraduate(0);
    const FitProblem *over = findProblem(problems, FitProblemKind::OverBlank, QStringLiteral("гімназії"));
    QVERIFY2(over, qPrintable(kinds(problems).join(u'\n')));
    QCOMPARE(over->other, QStringLiteral("повну загальну середню освіту"));
    QCOMPARE(over->element, PrintedElement::SchoolName);

    // The same row on the grade-9 blank has room: "закінчив ... у 20.. році" ends before it.
    m_session->options.CurrentClass = cn9;
    m_session->shared.SchoolNames.Grade9.setLineTop(QStringLiteral("гімназії"));
    // Same row, same text on grade 9: the check must find nothing at all.
    QVERIFY(FitCheck(*m_session).checkGraduate(0).isEmpty());
}

void TestFitCheck::switchedOffGroupsAreNotChecked()
{
    TPupil &p = addPupil(QStringLiteral("Петренко Іван Іванович"));
    // Marks and the award are on different sides, so switching each group off in turn tells which
    // side a problem comes from.
    setMarks(p, {QStringLiteral("Алгебра")}, {QStringLiteral("на")});
    p.Award = QStringLiteral("української мови та літератури, англійської мови");
    const QList<FitProblem> all = FitCheck(*m_session).checkGraduate(0);
    QVERIFY(findProblem(all, FitProblemKind::Overrun, QStringLiteral("не атестований")));
    QVERIFY(findProblem(all, FitProblemKind::Overrun, p.Award));

    m_session->options.PrintMarks = false;
    const QList<FitProblem> back = FitCheck(*m_session).checkGraduate(0);
    // With marks off, every remaining problem must be the award, on the back side.
    QVERIFY(findProblem(back, FitProblemKind::Overrun, p.Award));
    for (const FitProblem &problem : back) {
        QCOMPARE(problem.element, PrintedElement::Awards);
        QCOMPARE(problem.backSide, true);
    }

    m_session->options.PrintAwards = false;
    const QList<FitProblem> none = FitCheck(*m_session).checkGraduate(0);
    QVERIFY2(none.isEmpty(), qPrintable(kinds(none).join(u'\n')));
}

// A grade-11 class with every optional field and option filled in must pass. This guards against
// false alarms on a layout that fits.
void TestFitCheck::richClassHasNone()
{
    Session &s = *m_session;
    s.options.CurrentClass = cn11;
    s.options.ShowAvg12 = s.options.ShowAvg200 = s.options.TwoRowsAvg = true;
    s.shared.Director = QStringLiteral("Ковальчук О.М.");
    s.shared.IssueDate = QDate(2024, 6, 14);
    s.shared.GradYear = QStringLiteral("24");
    s.shared.SchoolNames.Grade11.setLine1(QStringLiteral("Броварському ліцеї № 5"));
    s.shared.SchoolNames.Grade11.setLine2(QStringLiteral("Броварської міської ради Київської області"));
    const QStringList subjects = {
        "Українська мова", "Українська література", "Зарубіжна література", "Англійська мова",
        "Історія України", "Всесвітня історія", "Громадянська освіта", "Математика", "Біологія і екологія",
        "Географія", "Фізика", "Астрономія", "Хімія", "Інформатика", "Технології", "Фізична культура",
        "Захист України", "Мистецтво"};
    s.graduates.DpaSubjectNames = {"Українська мова", "Математика", "Історія України"};
    s.graduates.DpaColumnsPresent = true;
    const QStringList marks = {"12", "11", "10", "9", "8", "7", "6", "5", "4", "зар.", "звільн.", "12",
                               "11", "10", "9", "8", "7", "12"};
    // Three pupils with the same marks and fields. Only the first is female, so both forms of
    // gendered text are laid out.
    for (int i = 0; i < 3; ++i) {
        TPupil &p = addPupil(i == 0 ? QStringLiteral("Коваленко Олена Петрівна")
                                    : QStringLiteral("Шевченко Тарас Григорович"),
                             i == 0);
        setMarks(p, subjects, marks);
        p.Seria = QStringLiteral("ВК");
        p.Number = QStringLiteral("12345678");
        p.RegNum = QStringLiteral("101");
        p.DPA = {"12", "11", "зв"};
        p.Average12 = QStringLiteral("10,5");
        p.Average200 = QStringLiteral("190,5");
        p.Facults = {"Основи програмування", "Хореографія", "", "", "Шахи"};
        p.Get = QStringLiteral("особливі");
        p.Medal = QStringLiteral("золотою");
        p.Award = QStringLiteral("української мови");
    }
    // checkClass is called on the whole class, not one graduate.
    const QList<FitProblem> problems = FitCheck(s).checkClass();
    QVERIFY2(problems.isEmpty(), qPrintable(kinds(problems).join(u'\n')));
}

void TestFitCheck::checkKeepsTheWindowsView()
{
    addPupil(QStringLiteral("Петренко Іван Іванович"));
    addPupil(QStringLiteral("Шевченко Тарас Григорович"));
    m_session->graduates.Selected = 1;
    m_session->options.BackSide = true;
    // The check steps through pupils and sides. Afterwards the selected pupil and the side shown
    // must be what they were before.
    FitCheck(*m_session).checkClass();
    QCOMPARE(m_session->graduates.Selected, 1);
    QCOMPARE(m_session->options.BackSide, true);
}

// The proofreading copy (with the grey blank) frames each problem in red with
// four rules round its text; the copy that goes onto a blank has no frame.
void TestFitCheck::proofCopyFramesTheProblems()
{
    TPupil &p = addPupil(QStringLiteral("Петренко Іван Іванович"));
    setMarks(p, {QStringLiteral("Алгебра"), QStringLiteral("Фізика")}, {QStringLiteral("на"), QStringLiteral("12")});
    // A copy of the draw state, set to print at 600 dpi, so the session's own state is left
    // unchanged.
    DrawState paper = m_session->drawState;
    paper.DrawMode = DrawState::Printer;
    paper.PrinterDpiX = paper.PrinterDpiY = 600;

    const auto redLines = [&](bool withBlank) {
        // The canvas records drawing calls instead of painting. Only its lines in the frame colour
        // are kept.
        RecordingCanvas canvas(paper, 600);
        drawPrintedSide(*m_session, canvas, withBlank);
        QList<RecordingCanvas::Op> red;
        for (const RecordingCanvas::Op &op : canvas.lines())
            if (op.color == FitFrameColour)
                red << op;
        return red;
    };
    // The copy for the blank must draw no frame at all. The proof copy must draw four lines, one
    // per side of a single frame.
    QVERIFY(redLines(false).isEmpty());
    const QList<RecordingCanvas::Op> frame = redLines(true);
    QCOMPARE(frame.size(), 4);
    // Round "не атестований": from the mark column (73 mm + 1) past its end at 103 mm.
    const double dotsPerMm = 600 / 25.4;
    // Starts both ends at the first point, then widens them over every endpoint of all four lines.
    int left = frame[0].p1.x(), right = left;
    for (const RecordingCanvas::Op &op : frame)
        for (const QPoint pt : {op.p1, op.p2}) {
            left = std::min(left, pt.x());
            right = std::max(right, pt.x());
        }
    QVERIFY(left / dotsPerMm > 73 && left / dotsPerMm < 74.5);
    QVERIFY(right / dotsPerMm > 103.5);
}

QTEST_MAIN(TestFitCheck)
#include "tst_fitcheck.moc"
