/*
 * Checks how the composer draws a grade-9 graduate's attestation table and the averages below it,
 * and how raw average texts are read and formatted. Most tests fill a CompositionFixture with
 * subjects, a pupil and options, call redraw, then filter the drawn texts by position and compare
 * words, coordinates and fonts with the expected ones. The session also receives findings: the
 * attestation status, a hint text and which bars to show. One test shows that drawing only returns
 * these findings and that ApplyFindings is what puts them into the session. The formatting test
 * changes the process-wide default locale and sets it back afterwards.
 */
#include "CompositionFixture.h"

#include "core/compose/Averages.h"

// The attestation table with the default layout: rows from 110 to 138 mm at
// a pitch of 5.6 mm, subjects at x 108, marks at x 176; the ending of
// "Пройш" at (121, 86).
namespace {
// Attestation row pitch in millimetres. Five pitches make 28 mm, so row 5 lands at 138, the bottom
// of the table.
constexpr double kDpaPitch = 5.6;
// Baseline of the k-th attestation row: dpaRow(0) = 110, dpaRow(2) = 121.2, dpaRow(5) = 138.
double dpaRow(int k) { return 110 + k * kDpaPitch; }
// Hint expected in the findings only when the attestation entries count as typed rather than taken
// from the sheet.
const QString kHint =
    QStringLiteral("<b>Клацніть по додатку</b>,<br>аби показати/сховати <b>поля введення</b>");
// Separator placed before a value in the averages rows, and between the 12-point and 200-point
// averages.
const QString kDash = QString(QChar(0x2013));

// Where the attestation entries come from: sheet columns with subject names, text typed for a
// pupil whose sheet cells were empty, or a sheet without attestation subject columns.
enum class DpaSource { Sheet, Typed, NoColumns };
} // namespace

// Registered so DpaSource can be a QTest data column.
Q_DECLARE_METATYPE(DpaSource)

class TestAttestation : public QObject
{
    Q_OBJECT

    // A grade-9 graduate with two final marks and the given attestation data.
    static TPupil &prepare(CompositionFixture &f, DpaSource source, const QStringList &dpa,
                           bool female = false)
    {
        // Two final-mark subjects fill the left table, so the attestation table is drawn alongside
        // ordinary marks.
        f.setSubjects({QStringLiteral("Алгебра"), QStringLiteral("Хімія")});
        TPupil &p = f.addPupil(QStringLiteral("Коваль Олена Петрівна"), female);
        CompositionFixture::setMarks(p, {QStringLiteral("10"), QStringLiteral("11")});
        // Without subject columns nothing names the rows, and the "no subject columns" case then
        // expects the entries drawn as free lines.
        if (source != DpaSource::NoColumns)
            f.setDpaSubjects({QStringLiteral("Українська мова"), QStringLiteral("Математика"),
                              QStringLiteral("Історія України")});
        // A typed source is modelled by flagging the sheet's attestation as empty, so the entries
        // count as typed text.
        p.bDpaWasEmpty = source == DpaSource::Typed;
        p.DPA = dpa;
        return p;
    }

private slots:
    // Each row gives the attestation input and expects the resulting status plus the exact texts
    // of the subject and mark columns, in drawing order.
    void modes_data()
    {
        QTest::addColumn<DpaSource>("source");
        QTest::addColumn<QStringList>("dpa");
        QTest::addColumn<bool>("female");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("rows");       // texts in the subject column, row by row
        QTest::addColumn<QStringList>("markWords");  // texts in the mark column

        QTest::newRow("all exempt, male") << DpaSource::Sheet << QStringList{"зв", "зв", "зв"} << false
            << int(dsExempt) << QStringList{"Українська мова", "Математика", "Історія України"}
            << QStringList{"звільнений", "звільнений", "звільнений"};
        // Differently spelled exemption marks are all recognised, and the word takes the female
        // ending.
        QTest::newRow("all exempt, female") << DpaSource::Sheet << QStringList{"ЗВ", "Зв.", "звільн"} << true
            << int(dsExempt) << QStringList{"Українська мова", "Математика", "Історія України"}
            << QStringList{"звільнена", "звільнена", "звільнена"};
        // The empty middle entry drops its subject, so "Історія України" moves up to the second
        // row, and "НА" becomes "не атестована".
        QTest::newRow("marks with a gap") << DpaSource::Sheet << QStringList{"10", "", "НА"} << true
            << int(dsMarks) << QStringList{"Українська мова", "Історія України"}
            << QStringList{"десять", "не атестована"};
        // An asterisk splits one entry into two rows of the subject column, and no marks are
        // drawn.
        QTest::newRow("free text over two rows") << DpaSource::Sheet
            << QStringList{"Звільнена від ДПА*за станом здоров'я", "", ""} << true
            << int(dsFreeText) << QStringList{"Звільнена від ДПА", "за станом здоров'я"} << QStringList{};
        // Typed entries are drawn as lines in the subject column, with the empty one skipped.
        QTest::newRow("typed lines") << DpaSource::Typed
            << QStringList{"Українська мова - 10", "", "Математика - 9"} << false
            << int(dsLines) << QStringList{"Українська мова - 10", "Математика - 9"} << QStringList{};
        // Nothing at all gives dsNone, while the Typed source still expects the hint.
        QTest::newRow("empty in the sheet and nothing typed") << DpaSource::Typed << QStringList{}
            << false << int(dsNone) << QStringList{} << QStringList{};
        // Without subject columns even sheet entries are drawn as lines.
        QTest::newRow("no subject columns: entries as lines") << DpaSource::NoColumns
            << QStringList{"Українська мова 10"} << false
            << int(dsLines) << QStringList{"Українська мова 10"} << QStringList{};
    }
    void modes()
    {
        QFETCH(DpaSource, source);
        QFETCH(QStringList, dpa);
        QFETCH(bool, female);
        QFETCH(int, status);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, markWords);
        CompositionFixture f;
        prepare(f, source, dpa, female);
        // Preset to a stale value, so the comparison below proves the redraw sets the status
        // itself rather than keeping it.
        f.s().findings.DpaStatus = dsFreeText; // whatever the previous graduate left
        const QList<Drawn> drawn = f.redraw();
        QCOMPARE(int(f.s().findings.DpaStatus), status);

        QStringList subjectColumn, markColumn;
        QList<double> subjectYs;
        for (const Drawn &d : CompositionFixture::visible(drawn)) {
            if (d.y < 105)
                continue; // the final marks and the ending above the table
            // Columns are told apart by x within 0.051 mm: subjects start at 108 and marks at 176.
            // Other texts in the table area are ignored.
            if (std::abs(d.x - 108) < 0.051) {
                subjectColumn << d.text;
                subjectYs << d.y;
            } else if (std::abs(d.x - 176) < 0.051) {
                markColumn << d.text;
            }
        }
        QCOMPARE(subjectColumn, rows);
        QCOMPARE(markColumn, markWords);
        // Row k of the subject column must sit at dpaRow(k), so skipped entries leave no blank
        // rows. In "marks with a gap" the second subject sits at 115.6.
        for (int k = 0; k < subjectYs.size(); ++k)
            QCOMPARE_MM(subjectYs[k], dpaRow(k));
        // The hint appears only for a typed source, even when nothing was typed.
        QCOMPARE(f.s().findings.DataHint, source == DpaSource::Typed ? kHint : QString());
    }

    // With marks the ending is printed whatever the option says. Exemptions and typed lines need
    // ShowDpaFreeGenderEnding on, and free text with the option off gets none.
    void passedEnding_data()
    {
        QTest::addColumn<DpaSource>("source");
        QTest::addColumn<QStringList>("dpa");
        QTest::addColumn<bool>("option");
        QTest::addColumn<bool>("printed");
        QTest::newRow("marks, option off") << DpaSource::Sheet << QStringList{"9", "8", "7"} << false << true;
        QTest::newRow("exempt, option off") << DpaSource::Sheet << QStringList{"зв", "зв", "зв"} << false << false;
        QTest::newRow("exempt, option on") << DpaSource::Sheet << QStringList{"зв", "зв", "зв"} << true << true;
        QTest::newRow("free text, option off") << DpaSource::Sheet << QStringList{"Звільнений", "", ""} << false << false;
        QTest::newRow("typed lines, option off") << DpaSource::Typed << QStringList{"Фізика - 9"} << false << false;
        QTest::newRow("typed lines, option on") << DpaSource::Typed << QStringList{"Фізика - 9"} << true << true;
    }
    void passedEnding()
    {
        QFETCH(DpaSource, source);
        QFETCH(QStringList, dpa);
        QFETCH(bool, option);
        QFETCH(bool, printed);
        // Every row is checked for both genders, and the expected ending switches between "ов" and
        // "ла".
        for (const bool female : {false, true}) {
            CompositionFixture f;
            prepare(f, source, dpa, female);
            f.options().ShowDpaFreeGenderEnding = option;
            const QList<Drawn> drawn = f.redraw();
            const QString ending = female ? QStringLiteral("ла") : QStringLiteral("ов");
            const Drawn *d = nullptr;
            // Searches all drawn texts, not only the visible ones, matching by text and by the 86
            // mm row. The last match wins.
            for (const Drawn &t : drawn)
                if (t.text == ending && std::abs(t.y - 86) < 0.051)
                    d = &t;
            QCOMPARE(d != nullptr, printed);
            if (d) {
                QCOMPARE_MM(d->x, 121.0);
                QVERIFY(d->font.italic()); // the subjects-and-marks font
            }
        }
    }

    void graduateWithoutFinalMarksStillGetsTheTable()
    {
        CompositionFixture f;
        TPupil &p = prepare(f, DpaSource::Sheet, {"12", "зв", ""});
        // Clears both final marks after prepare set them. The first subject must still sit at
        // dpaRow(0) = 110, and 12 is drawn only as the word.
        CompositionFixture::setMarks(p, {QString(), QString()});
        const QList<Drawn> drawn = f.redraw();
        FIND_DRAWN(subject, drawn, QStringLiteral("Українська мова"));
        QCOMPARE_MM(subject->y, dpaRow(0));
        QVERIFY(CompositionFixture::find(drawn, QStringLiteral("дванадцять")));
        QVERIFY(!CompositionFixture::find(drawn, QStringLiteral("12")));
        // With a mark, an exemption and an empty entry, the expected status is dsExempt.
        QCOMPARE(int(f.s().findings.DpaStatus), int(dsExempt));
    }

    // The drawing reports what it found and leaves the session as it was:
    // only whoever shows the drawing puts the findings in force.
    void drawingReturnsWhatItFound()
    {
        CompositionFixture f;
        // Typed input that reads like an exemption. Because the source is typed, it comes back as
        // dsLines.
        prepare(f, DpaSource::Typed, {QStringLiteral("звільнений")});
        // Filling the school name's extra top row is what makes PreparePreview ask for that bar to
        // be shown.
        f.s().shared.SchoolNames.Grade9.setLineTop(QStringLiteral("Комунальний заклад"));
        f.s().findings.DpaStatus = dsFreeText;

        // RedrawData returns findings. The asserts below show the session's status and hint
        // unchanged, while the returned copy holds dsLines and a hint.
        const CompositionFindings data = Composer(f.s()).RedrawData(f.canvas);
        QCOMPARE(int(f.s().findings.DpaStatus), int(dsFreeText));
        QVERIFY(f.s().findings.DataHint.isEmpty());
        QCOMPARE(int(data.DpaStatus), int(dsLines));
        QVERIFY(!data.DataHint.isEmpty());

        // The school name's extra row has text: its bar is to be shown.
        const CompositionFindings school = Composer(f.s()).PreparePreview(f.canvas, f.canvas);
        // Bars holds (line, shown) pairs, and the empty lower extra row is listed as hidden.
        QVERIFY(school.Bars.contains(std::make_pair(LineId::SchoolTopDopLine, true)));
        QVERIFY(school.Bars.contains(std::make_pair(LineId::SchoolLowDopLine, false)));
        // Hidden by hand so that ApplyFindings visibly turns it back on.
        f.s().layout.line(LineId::SchoolTopDopLine).setVisible(false);
        ApplyFindings(f.s(), school);
        QVERIFY(f.s().layout.line(LineId::SchoolTopDopLine).isVisible());

        // Applying the findings is what copies status and hint into the session.
        ApplyFindings(f.s(), data);
        QCOMPARE(int(f.s().findings.DpaStatus), int(dsLines));
        QCOMPARE(f.s().findings.DataHint, data.DataHint);
    }

    void averages_data()
    {
        // Columns: the class, the raw averages, the three show switches, the two-row switch, the
        // number of attestation rows, and the expected texts with their positions in drawing
        // order.
        QTest::addColumn<int>("cls");
        QTest::addColumn<QString>("avg12");
        QTest::addColumn<QString>("avg200");
        QTest::addColumn<bool>("show9");
        QTest::addColumn<bool>("show12");
        QTest::addColumn<bool>("show200");
        QTest::addColumn<bool>("twoRows");
        QTest::addColumn<int>("dpaRows");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<QPointF>>("positions");

        const QString label = QStringLiteral("Середній бал свідоцтва");
        // With one attestation row the averages take the table's last row, dpaRow(5) = 138: the
        // label at x 107 and the value at x 176.
        QTest::newRow("grade 9") << int(cn9) << "10,5" << "" << true << false << false << false << 1
            << QStringList{label, "10,5"} << QList<QPointF>{{107, 138}, {176, 138}};
        // Grade 9 consults only ShowAvg9. With it off nothing is drawn, even though the other
        // switches are on.
        QTest::newRow("grade 9, box off") << int(cn9) << "10,5" << "" << false << true << true << false << 1
            << QStringList{} << QList<QPointF>{};
        // 9,75 is a tie and rounds to the even tenth, 9,8. The 200-point average stays out because
        // ShowAvg200 is off.
        QTest::newRow("grade 11, 12-point only") << int(cn11) << "9,75" << "180" << false << true << false
            << false << 1 << QStringList{label, "9,8"} << QList<QPointF>{{107, 138}, {176, 138}};
        // Both averages share one row since TwoRowsAvg is off. 185,25 rounds to even, 185,2, and
        // is followed by " б.".
        QTest::newRow("grade 11, 200-point one row") << int(cn11) << "10,5" << "185,25" << false << true
            << true << false << 1 << QStringList{label, "10,5 " + kDash + " 185,2 б."}
            << QList<QPointF>{{107, 138}, {176, 138}};
        // Two rows take table rows 4 and 5: dpaRow(4) = 132.4 and 138. The label keeps a trailing
        // space, and the value starts with the separator.
        QTest::newRow("old grade 11, two rows") << int(cn11_Old) << "10,5" << "185,5" << false << true
            << true << true << 3
            << QStringList{label + " ", kDash + " 10,5", "Середній бал за 200-бальною шкалою " + kDash + " 185,5"}
            << QList<QPointF>{{107, 132.4}, {176, 132.4}, {107, 138}};
        // Six attestation rows already reach dpaRow(5) = 138, so the upper average row moves to
        // 138 and the lower to dpaRow(6) = 143.6.
        QTest::newRow("two rows after six attestation rows move a pitch lower") << int(cn11) << "10,5"
            << "185,5" << false << true << true << true << 6
            << QStringList{label + " ", kDash + " 10,5", "Середній бал за 200-бальною шкалою " + kDash + " 185,5"}
            << QList<QPointF>{{107, 138}, {176, 138}, {107, 143.6}};
        // A 200-point average of 0 counts as absent. Despite TwoRowsAvg, one row shows only the
        // 12-point value.
        QTest::newRow("200-point of 0 keeps one row") << int(cn11) << "10,5" << "0" << false << true
            << true << true << 1 << QStringList{label, "10,5"} << QList<QPointF>{{107, 138}, {176, 138}};
        // A 12-point average of 0 hides the whole block, label included.
        QTest::newRow("average of 0 is not shown") << int(cn9) << "0" << "" << true << true << true << false
            << 1 << QStringList{} << QList<QPointF>{};
        QTest::newRow("unreadable average is not shown") << int(cn11) << "н/д" << "190" << true << true
            << true << false << 1 << QStringList{} << QList<QPointF>{};
    }
    void averages()
    {
        QFETCH(int, cls);
        QFETCH(QString, avg12);
        QFETCH(QString, avg200);
        QFETCH(bool, show9);
        QFETCH(bool, show12);
        QFETCH(bool, show200);
        QFETCH(bool, twoRows);
        QFETCH(int, dpaRows);
        QFETCH(QStringList, texts);
        QFETCH(QList<QPointF>, positions);

        CompositionFixture f;
        f.options().CurrentClass = TClassNum(cls);
        f.options().ShowAvg9 = show9;
        f.options().ShowAvg12 = show12;
        f.options().ShowAvg200 = show200;
        f.options().TwoRowsAvg = twoRows;
        f.setSubjects({QStringLiteral("Алгебра")});
        // Numbered attestation subjects, each with the mark 9, so dpaRows controls how far down
        // the table reaches.
        f.setDpaSubjects(CompositionFixture::numberedSubjects(dpaRows));
        TPupil &p = f.addPupil();
        CompositionFixture::setMarks(p, {QStringLiteral("10")});
        p.DPA = CompositionFixture::marks(dpaRows, QStringLiteral("9"));
        p.Average12 = avg12;
        p.Average200 = avg200;
        const QList<Drawn> drawn = f.redraw();

        // Everything low on the right page that is not an attestation row.
        QStringList averages;
        // Drops texts starting with "Предмет" and the word "дев'ять", the spelled-out mark 9. What
        // remains below 125 mm are the averages.
        for (const Drawn &d : CompositionFixture::visible(drawn))
            if (d.y > 125 && !d.text.startsWith(QStringLiteral("Предмет"))
                && d.text != QStringLiteral("дев'ять"))
                averages << d.text;
        QCOMPARE(averages, texts);
        // Each expected text is looked up again by text and must match its position and be italic.
        for (int i = 0; i < texts.size(); ++i) {
            FIND_DRAWN(d, drawn, texts[i]);
            QCOMPARE_MM(d->x, positions[i].x());
            QCOMPARE_MM(d->y, positions[i].y());
            QVERIFY(d->font.italic()); // the subjects-and-marks font
        }
    }

    void averagesWithNeitherMarksNorAttestation()
    {
        CompositionFixture f;
        f.options().CurrentClass = cn11;
        // The chained assignment sets all three switches to true.
        f.options().ShowAvg12 = f.options().ShowAvg200 = f.options().TwoRowsAvg = true;
        // Without final marks and attestation printed, the rows still anchor at 138. The upper row
        // goes one left-table pitch higher, 138 − 60/11 ≈ 132.55.
        f.options().PrintMarks = f.options().PrintDPAMarks = false;
        TPupil &p = f.addPupil();
        p.Average12 = QStringLiteral("11,2");
        p.Average200 = QStringLiteral("190");
        const QList<Drawn> drawn = f.redraw();
        FIND_DRAWN(upper, drawn, kDash + QStringLiteral(" 11,2"));
        QCOMPARE_MM(upper->x, 176.0);
        QCOMPARE_MM(upper->y, 138 - 60.0 / 11);
        // "190" gains one decimal, becoming "190,0", on a 12-point italic lower row at x 107.
        FIND_DRAWN(lower, drawn, QStringLiteral("Середній бал за 200-бальною шкалою ") + kDash + " 190,0");
        QCOMPARE_MM(lower->x, 107.0);
        QCOMPARE_MM(lower->y, 138.0);
        QVERIFY(lower->font.italic());
        QCOMPARE(lower->font.pointSize(), 12);
    }

    // readAverage parses with the default locale. formatAverage rounds to one decimal but keeps at
    // most digits significant figures, zero-filling the whole places beyond them. Unreadable or
    // non-finite input comes out as zero.
    void averageFormatting_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("digits");
        QTest::addColumn<QString>("formatted");
        const QString uk = QStringLiteral("uk_UA"), c = QStringLiteral("C");
        QTest::newRow("comma") << uk << "10,5" << 3 << "10,5";
        QTest::newRow("whole") << uk << "9" << 3 << "9,0";
        // 10,25 is exact in binary, so it is a true tie and rounds to the even 10,2. Likewise
        // 10,75 goes up to 10,8.
        QTest::newRow("tie goes to even") << uk << "10,25" << 3 << "10,2";
        QTest::newRow("tie up to even") << uk << "10,75" << 3 << "10,8";
        // As a float 10,35 is slightly above 10,35, so it is no tie and rounds up.
        QTest::newRow("not a tie in single precision") << uk << "10,35" << 3 << "10,4";
        // As a float 187,45 is just below the tie, giving 187,4 even with five digits allowed.
        QTest::newRow("200-point") << uk << "187,45" << 5 << "187,4";
        QTest::newRow("spaces around") << uk << " 8,6 " << 3 << "8,6";
        QTest::newRow("rounds up to a fourth digit") << uk << "9,96" << 3 << "10,0";
        // 123,45 already uses its three digits on the whole part, so the tenths become 0.
        QTest::newRow("three whole digits leave no tenths") << uk << "123,45" << 3 << "123,0";
        QTest::newRow("beyond three digits, zeros") << uk << "1234" << 3 << "1230,0";
        // 12345,67 rounds to the whole 12346 and still prints ",0".
        QTest::newRow("five whole digits on the 200 scale") << uk << "12345,67" << 5 << "12346,0";
        // In the Ukrainian locale a point does not separate decimals, so "10.5" reads as zero.
        QTest::newRow("point is no separator here") << uk << "10.5" << 3 << "0,0";
        QTest::newRow("point locale") << c << "10.25" << 3 << "10.2";
        // In the C locale the comma is grouping, and "1,500" is not accepted as an average.
        QTest::newRow("grouping is no decimal number") << c << "1,500" << 3 << "0.0";
        QTest::newRow("infinity spelled out") << c << "inf" << 3 << "0.0";
        QTest::newRow("NaN spelled out") << c << "NAN" << 5 << "0.0";
        // 1e39 exceeds the float range and is read as zero.
        QTest::newRow("beyond single precision") << c << "1e39" << 5 << "0.0";
    }
    void averageFormatting()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(int, digits);
        QFETCH(QString, formatted);
        // setDefault changes the locale for the whole process. The last line restores the
        // Ukrainian one, so following rows start from the same default.
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(formatAverage(readAverage(text), digits), formatted);
        QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    }

    void averageOfThreeWholeDigitsKeepsThreeSignificantOnes()
    {
        CompositionFixture f;
        f.options().CurrentClass = cn11;
        f.options().ShowAvg12 = f.options().ShowAvg200 = true;
        f.setSubjects({QStringLiteral("Алгебра")});
        TPupil &p = f.addPupil();
        CompositionFixture::setMarks(p, {QStringLiteral("10")});
        // Three whole digits on the 12-point scale leave no tenths: 105,25 becomes 105,0.
        p.Average12 = QStringLiteral("105,25");
        p.Average200 = QStringLiteral("1234,56");
        const QList<Drawn> drawn = f.redraw();
        // With five digits the 200-point value keeps a tenth, 1234,56 → 1234,6, and both averages
        // share one string at the value column.
        FIND_DRAWN(value, drawn, QStringLiteral("105,0 ") + kDash + QStringLiteral(" 1234,6 б."));
        QCOMPARE_MM(value->x, 176.0);
    }
};

QTEST_MAIN(TestAttestation)
#include "tst_attestation.moc"
