/*
 * Tests how the front spread is composed. Each test fills a CompositionFixture with subjects, a
 * pupil, options or shared school data, calls redraw, and then checks the drawn texts, their
 * millimetre positions and their fonts. Data-driven tests pair a _data slot, which declares
 * columns and rows, with a test slot that fetches those columns by name and type. State must be
 * set on the fixture before redraw, because the returned list reflects that pass only. A few tests
 * also inspect layout line visibility or the operations recorded on the canvas.
 */
#include "CompositionFixture.h"

#include "core/layout/ElementFonts.h"

#include "core/compose/FrontSpread.h"

// The front spread with the default layout: left rows from 78 to 138 mm
// (subjects at x 6, marks at x 74), right rows from 17 to 77 mm (subjects
// at x 108, marks at x 176), pitch 60/11 mm on both pages.
namespace {
// At 60/11 ≈ 5.4545 mm, twelve rows span exactly 60 mm: row 0 at 78 and row 11 at 78 + 60 = 138.
// Indexes outside 0..11 describe rows above or below a page's printed lines.
constexpr double kPitch = 60.0 / 11.0;
// leftRow(12) ≈ 143.45, one pitch below the last printed line at 138.
double leftRow(int k) { return 78 + k * kPitch; }
// rightRow(-1) ≈ 11.55, the position of the optional extra top row.
double rightRow(int k) { return 17 + k * kPitch; }
} // namespace

using Expected = QList<QPointF>;

// QTest runs each private slot as a test, and runs a slot's _data companion first to supply its
// rows.
class TestFrontSpread : public QObject
{
    Q_OBJECT

private slots:
    // The positions column runs parallel to texts: positions[i] is where texts[i] must be drawn.
    void rowFlow_data()
    {
        QTest::addColumn<QStringList>("subjects");
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<bool>("bottomRow");
        QTest::addColumn<bool>("topRow");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<Expected>("positions");

        // Shared by the first row and the extra-top-row case, which both use 13 numbered subjects.
        const QStringList n13 = CompositionFixture::numberedSubjects(13);
        // Subjects 1 to 12 take left rows 0 to 11; the 13th cannot fit and goes to right row 0.
        QTest::newRow("12 fill the left page, the 13th opens the right")
            << n13 << CompositionFixture::marks(13) << false << false
            << QStringList{"Предмет 1", "Предмет 12", "Предмет 13"}
            << Expected{{6, leftRow(0)}, {6, leftRow(11)}, {108, rightRow(0)}};

        QStringList withGap = CompositionFixture::marks(14);
        // Index 3 is Предмет 4. Its subject takes no row, so Предмет 5 moves up to row 3, Предмет
        // 13 ends the left page at row 11, and Предмет 14 opens the right page.
        withGap[3].clear();
        QTest::newRow("an empty mark uses no row")
            << CompositionFixture::numberedSubjects(14) << withGap << false << false
            << QStringList{"Предмет 3", "Предмет 5", "Предмет 13", "Предмет 14"}
            << Expected{{6, leftRow(2)}, {6, leftRow(3)}, {6, leftRow(11)}, {108, rightRow(0)}};

        QStringList starred = CompositionFixture::numberedSubjects(13);
        // The asterisk splits the name into two drawn lines on rows 0 and 1. Every later subject
        // shifts down one row, so Предмет 11 lands on row 11 and Предмет 12 overflows to the right
        // page.
        starred[0] = QStringLiteral("Українська*мова");
        QTest::newRow("one asterisk takes two rows, 11 subjects on the left")
            << starred << CompositionFixture::marks(13) << false << false
            << QStringList{"Українська", "мова", "Предмет 2", "Предмет 11", "Предмет 12"}
            << Expected{{6, leftRow(0)}, {6, leftRow(1)}, {6, leftRow(2)}, {6, leftRow(11)},
                        {108, rightRow(0)}};

        QStringList lastStarred = CompositionFixture::numberedSubjects(13);
        // Index 11 is the 12th subject, on the last left row. Its second line goes to row 12,
        // below 138, rather than moving to the right page, and Предмет 13 still opens the right
        // page.
        lastStarred[11] = QStringLiteral("Зарубіжна*література");
        QTest::newRow("a two-row subject on the last row runs below the page")
            << lastStarred << CompositionFixture::marks(13) << false << false
            << QStringList{"Зарубіжна", "література", "Предмет 13"}
            << Expected{{6, leftRow(11)}, {6, leftRow(12)}, {108, rightRow(0)}};

        // With the extra bottom row the left page holds 13 rows, so Предмет 13 sits at leftRow(12)
        // and only Предмет 14 goes right.
        QTest::newRow("extra bottom row: 13 on the left")
            << CompositionFixture::numberedSubjects(14) << CompositionFixture::marks(14) << true << false
            << QStringList{"Предмет 13", "Предмет 14"}
            << Expected{{6, leftRow(12)}, {108, rightRow(0)}};

        // The left page is unchanged; only the right page's first row moves up to rightRow(-1).
        QTest::newRow("extra top row: the right page starts a pitch higher")
            << n13 << CompositionFixture::marks(13) << false << true
            << QStringList{"Предмет 12", "Предмет 13"}
            << Expected{{6, leftRow(11)}, {108, rightRow(-1)}};

        // Twelve subjects fill the left page, so Предмет 13 is right row 0 and Предмет 24 is right
        // row 11. From there the right page keeps stacking past its last line: Предмет 30 lands at
        // rightRow(17).
        QTest::newRow("30 subjects run below the right page's last line")
            << CompositionFixture::numberedSubjects(30) << CompositionFixture::marks(30) << false << false
            << QStringList{"Предмет 24", "Предмет 25", "Предмет 30"}
            << Expected{{108, rightRow(11)}, {108, rightRow(12)}, {108, rightRow(17)}};
    }
    void rowFlow()
    {
        QFETCH(QStringList, subjects);
        QFETCH(QStringList, marks);
        QFETCH(bool, bottomRow);
        QFETCH(bool, topRow);
        QFETCH(QStringList, texts);
        QFETCH(Expected, positions);

        CompositionFixture f;
        f.setSubjects(subjects);
        // addPupil returns a reference to the new pupil (see TPupil & in seriesAndNumber), which
        // setMarks fills. The options below only need to be set before redraw.
        CompositionFixture::setMarks(f.addPupil(), marks);
        f.options().AllowDopBottomRow = bottomRow;
        f.options().AllowDopTopRow = topRow;
        const QList<Drawn> drawn = f.redraw();
        for (int i = 0; i < texts.size(); ++i) {
            // FIND_DRAWN binds d to the drawn entry carrying this text, so each text must be drawn
            // for the comparison to run.
            FIND_DRAWN(d, drawn, texts[i]);
            QCOMPARE_MM(d->x, positions[i].x());
            QCOMPARE_MM(d->y, positions[i].y());
        }
        // Every mark is spelt out once, on its subject's last row, in the mark column.
        int markCount = 0;
        for (const Drawn &d : drawn)
            if (d.text == QStringLiteral("десять")) {
                ++markCount;
                // Tolerance 0.051 mm around the left mark column (x 74) and the right one (x 176).
                QVERIFY(std::abs(d.x - 74) < 0.051 || std::abs(d.x - 176) < 0.051);
            }
        // Expected count is the non-empty marks. For example, the gap row gives 14 - 1 = 13.
        QCOMPARE(markCount, int(marks.size() - marks.count(QString())));
    }

    // The two-row subject occupies rows 0 and 1, and its mark is drawn on row 1, not row 0. "зв"
    // is spelt out as "звільнений", and the next subject's mark sits on row 2.
    void markStandsOnTheLastRowOfItsSubject()
    {
        CompositionFixture f;
        f.setSubjects({QStringLiteral("Українська*мова"), QStringLiteral("Історія")});
        CompositionFixture::setMarks(f.addPupil(), {QStringLiteral("12"), QStringLiteral("зв")});
        const QList<Drawn> drawn = f.redraw();
        FIND_DRAWN(mark, drawn, QStringLiteral("дванадцять"));
        QCOMPARE_MM(mark->x, 74.0);
        QCOMPARE_MM(mark->y, leftRow(1));
        FIND_DRAWN(exempt, drawn, QStringLiteral("звільнений"));
        QCOMPARE_MM(exempt->y, leftRow(2));
    }

    // The unnamed second subject draws neither its mark "8" ("вісім") nor a row, so Хімія takes
    // row 1 directly after Алгебра.
    void subjectWithoutNameIsSkipped()
    {
        CompositionFixture f;
        f.setSubjects({QStringLiteral("Алгебра"), QString(), QStringLiteral("Хімія")});
        CompositionFixture::setMarks(f.addPupil(), {"7", "8", "9"});
        const QList<Drawn> drawn = f.redraw();
        QVERIFY(!CompositionFixture::find(drawn, QStringLiteral("вісім")));
        FIND_DRAWN(chem, drawn, QStringLiteral("Хімія"));
        QCOMPARE_MM(chem->y, leftRow(1));
    }

    void fullNameSplitsAtTheFirstSpace_data()
    {
        QTest::addColumn<QString>("fio");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::newRow("three words") << "Петренко Іван Іванович" << "Петренко" << "Іван Іванович";
        QTest::newRow("no space") << "Петренко" << "Петренко" << "";
        // The underscore keeps the double surname in the first word, so the split happens at the
        // space after it; the underscore is then drawn as a space.
        QTest::newRow("underscore joins a double surname")
            << "Квітка_Основ'яненко Григорій Федорович" << "Квітка Основ'яненко" << "Григорій Федорович";
    }
    void fullNameSplitsAtTheFirstSpace()
    {
        QFETCH(QString, fio);
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        CompositionFixture f;
        f.addPupil(fio);
        const QList<Drawn> drawn = f.redraw();
        FIND_DRAWN(first, drawn, line1);
        // The first name line sits at y 31, is centred on x 54 within 0.2 mm, and uses an italic
        // font.
        QCOMPARE_MM(first->y, 31.0);
        QVERIFY(std::abs(first->centre - 54) < 0.2);
        QVERIFY(first->font.italic());
        // Every text at y 37 is gathered. In the "no space" row the expected list is one empty
        // string, so an empty second line is still drawn there.
        QStringList atSecondLine;
        for (const Drawn &d : drawn)
            if (std::abs(d.y - 37.0) < 0.051)
                atSecondLine << d.text;
        QCOMPARE(atSecondLine, QStringList{line2});
    }

    void seriesAndNumber()
    {
        CompositionFixture f;
        TPupil &p = f.addPupil();
        p.Seria = QStringLiteral("ВК");
        p.Number = QStringLiteral("123456");
        const QList<Drawn> drawn = f.redraw();
        FIND_DRAWN(seria, drawn, QStringLiteral("ВК"));
        QCOMPARE_MM(seria->x, 31.0);
        QCOMPARE_MM(seria->y, 22.0);
        // The series is drawn in an 11 pt font; its top-left is (31, 22), and the number follows
        // at x 48 on the same line.
        QCOMPARE(seria->font.pointSize(), 11);
        FIND_DRAWN(number, drawn, QStringLiteral("123456"));
        QCOMPARE_MM(number->x, 48.0);
        QCOMPARE_MM(number->y, 22.0);
    }

    void leftGenderEndingPerClass_data()
    {
        QTest::addColumn<int>("cls");
        QTest::addColumn<bool>("female");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QPointF>("at");
        // "в" and "ла" are the male and female endings. Grade 9 draws the ending at (19, 42) and
        // grade 11 at (16, 44).
        QTest::newRow("9 male") << int(cn9) << false << "в" << QPointF(19, 42);
        QTest::newRow("9 female") << int(cn9) << true << "ла" << QPointF(19, 42);
        QTest::newRow("11 female") << int(cn11) << true << "ла" << QPointF(16, 44);
        QTest::newRow("11 male") << int(cn11) << false << "в" << QPointF(16, 44);
        // cn11_Old follows grade 9 placement, not cn11.
        QTest::newRow("11 old uses the grade-9 line") << int(cn11_Old) << true << "ла" << QPointF(19, 42);
    }
    void leftGenderEndingPerClass()
    {
        QFETCH(int, cls);
        QFETCH(bool, female);
        QFETCH(QString, ending);
        QFETCH(QPointF, at);
        CompositionFixture f;
        f.options().CurrentClass = TClassNum(cls);
        f.options().PrintDPAMarks = false; // keeps "Пройш"'s ending out of the way
        f.addPupil(QStringLiteral("Коваль Олена"), female);
        const QList<Drawn> drawn = f.redraw();
        FIND_DRAWN(d, drawn, ending);
        QCOMPARE_MM(d->x, at.x());
        QCOMPARE_MM(d->y, at.y());
        // The ending uses a 12 pt upright font, unlike the italic name lines.
        QCOMPARE(d->font.pointSize(), 12);
        QVERIFY(!d->font.italic()); // the school font, not the name's
    }

    void schoolNamePerClass_data()
    {
        QTest::addColumn<int>("cls");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QPointF>("yearAt");
        QTest::newRow("9") << int(cn9) << "Київську гімназію" << QPointF(32, 42);
        QTest::newRow("11") << int(cn11) << "Київській гімназії" << QPointF(84, 44);
        // cn11_Old reads the Grade9 record, so it expects the grade-9 text and year position.
        QTest::newRow("11 old takes the grade-9 name") << int(cn11_Old) << "Київську гімназію"
                                                       << QPointF(32, 42);
    }
    void schoolNamePerClass()
    {
        QFETCH(int, cls);
        QFETCH(QString, line1);
        QFETCH(QPointF, yearAt);
        CompositionFixture f;
        f.options().CurrentClass = TClassNum(cls);
        // SchoolNames keeps a separate record per grade; all four lines are set so that the class
        // alone decides which are drawn.
        SchoolNameRecord &names = f.s().shared.SchoolNames;
        names.Grade9.setLine1(QStringLiteral("Київську гімназію"));
        names.Grade9.setLine2(QStringLiteral("№ 1 (9)"));
        names.Grade11.setLine1(QStringLiteral("Київській гімназії"));
        names.Grade11.setLine2(QStringLiteral("№ 1 (11)"));
        f.s().shared.GradYear = QStringLiteral("23");
        // The school name draws even before any import.
        const QList<Drawn> drawn = f.redraw();
        FIND_DRAWN(first, drawn, line1);
        QCOMPARE_MM(first->y, 49.0);
        QVERIFY(std::abs(first->centre - 54) < 0.2);
        FIND_DRAWN(year, drawn, QStringLiteral("23"));
        QCOMPARE_MM(year->x, yearAt.x());
        QCOMPARE_MM(year->y, yearAt.y());
        // Only cn11 selects the Grade11 record; cn9 and cn11_Old both expect the grade-9 second
        // line.
        const QString line2 = cls == int(cn11) ? QStringLiteral("№ 1 (11)") : QStringLiteral("№ 1 (9)");
        FIND_DRAWN(second, drawn, line2);
        QCOMPARE_MM(second->y, 56.0);
        // With no pupil added, exactly three texts are visible: the two school lines and the year.
        QCOMPARE(f.visible(drawn).size(), 3);
    }

    void schoolExtraRowsAndTheirBars()
    {
        CompositionFixture f;
        f.s().shared.SchoolNames.Grade9.setLineTop(QStringLiteral("Комунальний заклад"));
        Layout &layout = f.s().layout;
        const QList<Drawn> drawn = f.redraw();
        FIND_DRAWN(top, drawn, QStringLiteral("Комунальний заклад"));
        // The top extra line is placed at x 48, y 42.
        QCOMPARE_MM(top->x, 48.0); // no 1 mm indent
        QCOMPARE_MM(top->y, 42.0);
        // Setting only LineTop makes the top bar visible while the low bar stays hidden.
        QVERIFY(layout.line(LineId::SchoolTopDopLine).isVisible());
        QVERIFY(!layout.line(LineId::SchoolLowDopLine).isVisible());

        // With BlankShown off the top bar is hidden even though LineTop is still set. The redraw
        // result is ignored because only the layout is checked, through the reference taken above.
        f.options().BlankShown = false;
        f.redraw();
        QVERIFY(!layout.line(LineId::SchoolTopDopLine).isVisible());
    }

    void partialPrintingLeavesGroupsOut_data()
    {
        QTest::addColumn<QString>("switchName");
        QTest::addColumn<QStringList>("gone");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("series and number") << "PrintSeriaNumb" << QStringList{"ВК", "123456"}
                                           << QStringList{"Петренко", "десять"};
        // Turning off PrintFIO removes the name and the "в" ending, while "ов", drawn with the
        // attestation group, stays.
        QTest::newRow("full name takes the ending") << "PrintFIO"
                                                    << QStringList{"Петренко", "Іван Іванович", "в"}
                                                    << QStringList{"ВК", "Гімназію", "ов"};
        QTest::newRow("school name and year") << "PrintSchoolName" << QStringList{"Гімназію", "23"}
                                              << QStringList{"Петренко", "в"};
        QTest::newRow("marks") << "PrintMarks" << QStringList{"Алгебра", "десять"}
                               << QStringList{"Фізика", "дев'ять", "ов"};
        // Turning off PrintDPAMarks removes the attestation subject, its mark and "ов", but keeps
        // the ordinary subject and mark.
        QTest::newRow("attestation takes its ending") << "PrintDPAMarks"
                                                      << QStringList{"Фізика", "дев'ять", "ов"}
                                                      << QStringList{"Алгебра", "десять"};
    }
    void partialPrintingLeavesGroupsOut()
    {
        QFETCH(QString, switchName);
        QFETCH(QStringList, gone);
        QFETCH(QStringList, kept);
        CompositionFixture f;
        f.s().shared.SchoolNames.Grade9.setLine1(QStringLiteral("Гімназію"));
        f.s().shared.GradYear = QStringLiteral("23");
        f.setSubjects({QStringLiteral("Алгебра")});
        f.setDpaSubjects({QStringLiteral("Фізика")});
        TPupil &p = f.addPupil();
        p.Seria = QStringLiteral("ВК");
        p.Number = QStringLiteral("123456");
        CompositionFixture::setMarks(p, {QStringLiteral("10")});
        p.DPA = QStringList{QStringLiteral("9")};

        CompositionOptions &o = f.options();
        // switches and names run in the same order, so indexOf on the row's switchName picks the
        // option to turn off.
        bool *switches[] = {&o.PrintSeriaNumb, &o.PrintFIO, &o.PrintSchoolName, &o.PrintMarks,
                            &o.PrintDPAMarks};
        const QStringList names = {"PrintSeriaNumb", "PrintFIO", "PrintSchoolName", "PrintMarks",
                                   "PrintDPAMarks"};
        *switches[names.indexOf(switchName)] = false;
        const QList<Drawn> drawn = f.redraw();
        for (const QString &t : gone)
            QVERIFY2(!CompositionFixture::find(drawn, t), qPrintable(t));
        for (const QString &t : kept)
            QVERIFY2(CompositionFixture::find(drawn, t), qPrintable(t));
    }

    // With no pupil added, the school's first line is the only visible text.
    void nothingButTheSchoolBeforeAnyImport()
    {
        CompositionFixture f;
        f.s().shared.SchoolNames.Grade9.setLine1(QStringLiteral("Гімназію"));
        const QList<Drawn> drawn = CompositionFixture::visible(f.redraw());
        QCOMPARE(CompositionFixture::textsOf(drawn), QStringList{QStringLiteral("Гімназію")});
    }

    void previewClearsTheLayerFirstPrinterDoesNot()
    {
        CompositionFixture f;
        f.redraw();
        // In the fixture's default draw mode the first recorded operation is not an erase. first()
        // needs at least one recorded operation.
        QCOMPARE(f.canvas.ops().first().kind == RecordingCanvas::Op::Erase, false);

        // Switching to Screen mode and clearing the canvas means the operations checked below come
        // only from this redraw.
        f.s().drawState.DrawMode = DrawState::Screen;
        f.canvas.clear();
        Composer(f.s()).RedrawData(f.canvas);
        const RecordingCanvas::Op &first = f.canvas.ops().first();
        QCOMPARE(first.kind, RecordingCanvas::Op::Erase);
        // The erased area spans the 210 × 148 mm page in pixels. For example, at 4 px/mm p2 is
        // (840, 592).
        QCOMPARE(first.p2, QPoint(roundHalfEven(210 * double(f.s().drawState.PixelsPerMmX)),
                                  roundHalfEven(148 * double(f.s().drawState.PixelsPerMmY))));
    }

    // The preview draws the element font the printer gets, at the paper's
    // scale: a text is as wide on the screen as on paper, times the preview's
    // pixels per millimetre, on a screen of any dpi and at any zoom.
    void elementFontOnScreen_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("screenDpi");
        QTest::addColumn<float>("zoom");
        QTest::addColumn<bool>("back");
        QTest::newRow("12 pt, 96 dpi, 1.5") << 12 << 96 << 1.5f << false;
        QTest::newRow("11 pt, 96 dpi, 1.05") << 11 << 96 << 1.05f << true;
        QTest::newRow("13 pt, 96 dpi, 1.5") << 13 << 96 << 1.5f << false;
        QTest::newRow("11 pt at 108 dpi") << 11 << 108 << 1.0f << true;
        QTest::newRow("9 pt at 120 dpi, 2.5") << 9 << 120 << 2.5f << true;
        QTest::newRow("10 pt at 120 dpi, 1.25") << 10 << 120 << 1.25f << false;
    }
    void elementFontOnScreen()
    {
        QFETCH(int, points);
        QFETCH(int, screenDpi);
        QFETCH(float, zoom);
        QFETCH(bool, back);
        CompositionFixture f;
        DrawState &s = f.s().drawState;
        s.DrawMode = DrawState::Screen;
        s.ScreenPixelsPerInch = screenDpi;
        s.ZoomFactor = zoom;
        // Pixels per millimetre is zoom × dpi / 25.4. For example, 96 dpi at zoom 1.5 gives about
        // 5.669.
        s.PixelsPerMmX = s.PixelsPerMmY = zoom * float(screenDpi) / 25.4f;
        f.options().BackSide = back;
        // The back side is checked through its RegNum text and the BackSide font; the front side
        // uses Seria and the SeriaNumb font.
        const ElementFont element = back ? ElementFont::BackSide : ElementFont::SeriaNumb;
        const QFont chosen(QStringLiteral("Times New Roman"), points);
        f.s().fonts.setFont(element, chosen);
        TPupil &p = f.addPupil();
        p.Seria = QStringLiteral("ВС");
        p.RegNum = QStringLiteral("0147");
        RecordingCanvas screen(s, screenDpi);
        Composer(f.s()).RedrawData(screen);
        const RecordingCanvas::Op *drawn = screen.findText(back ? p.RegNum : p.Seria);
        QVERIFY(drawn);
        // The composer hands the canvas the chosen point font unchanged, so any scaling happens in
        // the canvas.
        QCOMPARE(drawn->font, chosen);

        const QString probe = QStringLiteral("Реєстраційний номер 0147 ВС");
        QFont onPaper = chosen;
        // The paper reference is measured at 600 px per inch. For example, 12 pt gives 12 × 600 /
        // 72 = 100 px, and the advance divided by 600 / 25.4 ≈ 23.62 px/mm gives millimetres.
        onPaper.setPixelSize(qRound(points * 600 / 72.0));
        const double paperMm = QFontMetricsF(onPaper).horizontalAdvance(probe) / (600 / 25.4);
        screen.setFont(drawn->font);
        // The screen width in pixels divided by the preview's pixels per millimetre must match the
        // paper width within 0.01 mm.
        const double screenMm = screen.textWidthF(probe) / double(s.PixelsPerMmX);
        QVERIFY2(std::abs(screenMm - paperMm) < 0.01, qPrintable(QStringLiteral("%1 mm on screen, %2 mm on paper")
                                                                 .arg(screenMm).arg(paperMm)));
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestFrontSpread)
#include "tst_frontspread.moc"
