/*
 * Tests the 41-line catalogue and the fields that feed the lines. For each line it checks the
 * kind, side, class, built-in position and field names. It checks the front/back split, that X-
 * and Y-linked lines follow their owners, the centre of the text over the Fio1 line, and how field
 * texts are parsed under different locales. It also covers page-size fallback, how DisplaySettings
 * writes owners' values, the changed signal and the hint text. A Layout creates its lines at
 * 10/10.0, BuildLayout sets catalogue positions and binds fields, ApplySettings takes field texts
 * into lines, and DisplaySettings writes line values back into fields.
 */
#include "core/compose/DrawState.h"
#include "core/compose/Rounding.h"
#include "core/layout/ImgLine.h"
#include "core/layout/Layout.h"
#include "core/layout/LayoutFields.h"

#include <QLocale>
#include <QSignalSpy>
#include <QTest>

// The layout lines, their catalogue, and the way they take and report
// positions through the layout's fields.
class TestLayoutLines : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Comma-decimal default; rows that need a period locale set their own.
        QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    }

    void catalogue_data();
    void catalogue();
    void linesAreSplitBySideInCatalogueOrder();
    void linkedLinesFollowAfterApply();
    void linkedLineKeepsOwnValueUntilApplied();
    void textCentre_data();
    void textCentre();
    void fieldReading_data();
    void fieldReading();
    void pageSizeFallsBack();
    void displaySettingsWritesOwnerValues();
    void writeSemantics();
    void hintText_data();
    void hintText();
};

// One catalogue row; linked lines name their owner's field as xField or yField, and y is widened
// to double when the rows are added.
struct Expected
{
    LineId id;
    TImgLine::Kind kind;
    bool back;
    TClassNum cls;
    int x, y, l;
    const char *xField, *yField;
};

void TestLayoutLines::catalogue_data()
{
    using K = TImgLine::Kind;
    using L = LineId;
    // Rows must follow LineId order; the loop checks each index against its id and the total
    // against LineCount.
    const Expected rows[] = {
        {L::SeriaLine, K::Plain, false, cnAll, 30, 22, 10, "edSeriaX", "edSeriaY"},
        {L::NumberLine, K::YLinked, false, cnAll, 45, 22, 32, "edNumberX", "edSeriaY"},
        {L::Fio1Line, K::Plain, false, cnAll, 5, 31, 98, "edFio1X", "edFio1Y"},
        {L::Fio2Line, K::XLinked, false, cnAll, 5, 37, 98, "edFio1X", "edFio2Y"},
        {L::LeftGenderLine9, K::Plain, false, cn9, 18, 42, 4, "edLeftGenderX_9", "edLeftGenderY_9"},
        {L::GodLine9, K::Plain, false, cn9, 31, 42, 7, "edGodX_9", "edGodY_9"},
        {L::LeftGenderLine11, K::Plain, false, cn11, 15, 44, 4, "edLeftGenderX_11", "edLeftGenderY_11"},
        {L::GodLine11, K::Plain, false, cn11, 83, 44, 7, "edGodX_11", "edGodY_11"},
        {L::RightGenderLine, K::Plain, false, cnAll, 120, 86, 6, "edRightGenderX", "edRightGenderY"},
        {L::School1Line, K::XLinked, false, cnAll, 5, 49, 98, "edFio1X", "edSchool1Y"},
        {L::School2Line, K::XLinked, false, cnAll, 5, 56, 98, "edFio1X", "edSchool2Y"},
        {L::SchoolTopDopLine, K::Plain, false, cnAll, 48, 42, 20, "edSchoolTopDopX", "edSchoolTopDopY"},
        {L::SchoolLowDopLine, K::Plain, false, cnAll, 38, 63, 65, "edSchoolLowDopX", "edSchoolLowDopY"},
        {L::LeftFirstSubjLine, K::Plain, false, cnAll, 5, 78, 63, "edLeftFirstSubjX", "edLeftFirstSubjY"},
        {L::LeftFirstMarkLine, K::YLinked, false, cnAll, 73, 78, 30, "edLeftFirstMarkX", "edLeftFirstSubjY"},
        {L::RightFirstSubjLine, K::Plain, false, cnAll, 107, 17, 63, "edRightFirstSubjX", "edRightFirstSubjY"},
        {L::RightFirstMarkLine, K::YLinked, false, cnAll, 175, 17, 30, "edRightFirstMarkX", "edRightFirstSubjY"},
        {L::LeftLastLine, K::XLinked, false, cnAll, 5, 138, 63, "edLeftFirstSubjX", "edLeftLastY"},
        {L::RightLastLine, K::XLinked, false, cnAll, 107, 77, 63, "edRightFirstSubjX", "edRightLastY"},
        {L::DpaFirstLine, K::XLinked, false, cnAll, 107, 110, 63, "edRightFirstSubjX", "edDpaFirstY"},
        {L::BackTopGenderLine, K::Plain, true, cnAll, 38, 18, 9, "edBackTopGenderX", "edBackTopGenderY"},
        {L::FacultFirstLine, K::Plain, true, cnAll, 14, 29, 75, "edFacultX", "edFacultFirstY"},
        {L::FacultLastYLine, K::XLinked, true, cnAll, 14, 50, 75, "edFacultX", "edFacultLastY"},
        {L::Get1Line, K::Plain, true, cn9, 78, 59, 6, "edGet1X", "edGet1Y"},
        {L::Get2Line, K::XLinked, true, cn9, 14, 64, 75, "edFacultX", "edGet2Y"},
        {L::AwardLine, K::XLinked, true, cn9, 14, 77, 49, "edFacultX", "edAwardY"},
        {L::DopAwardLine, K::Plain, true, cn9, 14, 82, 49, "edDopAwardX", "edDopAwardY"},
        {L::Back9LowerGenderLine, K::YLinked, true, cn9, 84, 77, 6, "edBack9LowerGenderX", "edAwardY"},
        {L::Director9Line, K::Plain, true, cn9, 55, 107, 30, "edDirector9X", "edDirector9Y"},
        {L::RegNum9Line, K::Plain, true, cn9, 56, 122, 28, "edRegNum9X", "edRegNum9Y"},
        {L::ZaLine, K::Plain, true, cn11, 19, 58, 49, "edZaX", "edZaY"},
        {L::MedalluLine, K::XLinked, true, cn11, 14, 70, 44, "edFacultX", "edMedalluY"},
        {L::MedalluGenderLine, K::Plain, true, cn11, 47, 64, 6, "edMedalluGenderX", "edMedalluGenderY"},
        {L::Award11Line, K::Plain, true, cn11, 28, 83, 60, "edAward11X", "edAward11Y"},
        {L::DopAward11Line, K::Plain, true, cn11, 54, 88, 30, "edDopAward11X", "edDopAward11Y"},
        {L::Back11LowerGenderLine, K::Plain, true, cn11, 32, 89, 5, "edBack11LowerGenderX", "edBack11LowerGenderY"},
        {L::Director11Line, K::Plain, true, cn11, 55, 107, 30, "edDirector11X", "edDirector11Y"},
        {L::RegNum11Line, K::Plain, true, cn11, 56, 122, 28, "edRegNum11X", "edRegNum11Y"},
        {L::DayLine, K::Plain, true, cnAll, 17, 132, 10, "edDayX", "edDateY"},
        {L::MonthLine, K::YLinked, true, cnAll, 30, 132, 28, "edMonthX", "edDateY"},
        {L::YearLine, K::YLinked, true, cnAll, 63, 132, 7, "edYearX", "edDateY"},
    };
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("back");
    QTest::addColumn<int>("cls");
    QTest::addColumn<int>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("l");
    QTest::addColumn<QString>("xField");
    QTest::addColumn<QString>("yField");
    int index = 0;
    for (const Expected &r : rows) {
        QCOMPARE(int(r.id), index);
        QTest::newRow(qPrintable(lineName(r.id)))
            << index << int(r.kind) << r.back << int(r.cls) << r.x << double(r.y) << r.l
            << QString::fromLatin1(r.xField) << QString::fromLatin1(r.yField);
        ++index;
    }
    QCOMPARE(index, LineCount);
}

void TestLayoutLines::catalogue()
{
    QFETCH(int, index);
    QFETCH(int, kind);
    QFETCH(bool, back);
    QFETCH(int, cls);
    QFETCH(int, x);
    QFETCH(double, y);
    QFETCH(int, l);
    QFETCH(QString, xField);
    QFETCH(QString, yField);

    Layout layout;
    const LineId id = LineId(index);
    // Read before BuildLayout, so this is the state right after construction.
    const TImgLine &created = layout.line(id);
    // Freshly created lines stand at 10/10.0, hidden, with the catalogue length.
    QCOMPARE(created.X(), 10);
    QCOMPARE(created.Y(), 10.0);
    QCOMPARE(created.Length(), l);
    QVERIFY(!created.isVisible());

    layout.BuildLayout();
    const TImgLine &line = layout.line(id);
    QCOMPARE(line.name(), lineName(id));
    QCOMPARE(int(line.kind()), kind);
    QCOMPARE(line.IsBackSide(), back);
    QCOMPARE(int(line.ClassNum()), cls);
    // Every line has both fields bound, and a linked line shares its owner's field for the
    // followed coordinate.
    QVERIFY(line.edX() && line.edY());
    QCOMPARE(line.edX()->name(), xField);
    QCOMPARE(line.edY()->name(), yField);
    // pos() gives the coordinates a line is drawn at, including followed ones; storedPosition()
    // gives the line's own values.
    const LinePosition p = layout.pos(id);
    QCOMPARE(p.X, x);
    QCOMPARE(p.Y, y);
    QCOMPARE(p.L, l);
    // After an application even a linked line's own stored values agree.
    QCOMPARE(line.storedPosition().X, x);
    QCOMPARE(line.storedPosition().Y, y);
}

void TestLayoutLines::linesAreSplitBySideInCatalogueOrder()
{
    Layout layout;
    // 20 front lines plus 21 back lines make up the 41 in the catalogue.
    QCOMPARE(layout.FrontLines().size(), 20);
    QCOMPARE(layout.BackLines().size(), 21);
    const QList<TImgLine *> all = layout.allLines();
    // The front lines are exactly the first 20 in catalogue order, so all front lines come before
    // any back line.
    QCOMPARE(layout.FrontLines(), all.mid(0, 20));
    QCOMPARE(layout.BackLines(), all.mid(20));
}

void TestLayoutLines::linkedLinesFollowAfterApply()
{
    DrawState state;
    Layout layout;
    layout.setDrawState(&state);
    layout.BuildLayout();
    layout.fields().field("edFio1X")->setText("7");
    layout.fields().field("edDateY")->setText("140,5");
    layout.fields().field("edFacultX")->setText("20");
    layout.ApplySettings();
    // Both the linked view (xl->X()) and the stored value through the base pointer must equal the
    // owner's after ApplySettings.
    for (TImgLine *line : layout.allLines()) {
        if (auto *xl = qobject_cast<TXLnkImgLine *>(line)) {
            QVERIFY(xl->AssocIL());
            QCOMPARE(xl->X(), xl->AssocIL()->X());
            QCOMPARE(line->X(), xl->AssocIL()->X());
        } else if (auto *yl = qobject_cast<TYLnkImgLine *>(line)) {
            QVERIFY(yl->AssocIL());
            QCOMPARE(yl->Y(), yl->AssocIL()->Y());
            QCOMPARE(line->Y(), yl->AssocIL()->Y());
        }
    }
    // School2 follows Fio1's 7, YearLine follows edDateY's 140.5 and MedalluLine follows
    // edFacultX's 20.
    QCOMPARE(layout.pos(LineId::School2Line).X, 7);
    QCOMPARE(layout.pos(LineId::YearLine).Y, 140.5);
    QCOMPARE(layout.pos(LineId::MedalluLine).X, 20);
    // Fio1 X plus half the length: 7 + 98/2 = 56.
    QCOMPARE(state.TextCentreX, 7 + 49);
}

// Between two applications (a drag) a linked line keeps its stored value,
// while anything naming it as a linked line sees the followed coordinate.
void TestLayoutLines::linkedLineKeepsOwnValueUntilApplied()
{
    Layout layout;
    layout.BuildLayout();
    // Changed directly, with no ApplySettings, like a drag.
    layout.line(LineId::Fio1Line).setX(12);
    layout.line(LineId::SeriaLine).setY(25.5);

    const TImgLine &fio2 = layout.line(LineId::Fio2Line);
    // The base view still returns the stored 5, while the linked view and pos() already see 12.
    QCOMPARE(fio2.X(), 5);
    QCOMPARE(static_cast<const TXLnkImgLine &>(fio2).X(), 12);
    QCOMPARE(layout.pos(LineId::Fio2Line).X, 12);

    const TImgLine &number = layout.line(LineId::NumberLine);
    // NumberLine keeps its stored 22 while pos() follows SeriaLine's new 25.5.
    QCOMPARE(number.Y(), 22.0);
    QCOMPARE(layout.pos(LineId::NumberLine).Y, 25.5);

    TXLnkImgLine orphan("Orphan", false, nullptr, nullptr, 5, cnAll);
    // With no line to follow, a linked coordinate reads 0.
    QCOMPARE(orphan.X(), 0);
    TYLnkImgLine orphanY("OrphanY", false, nullptr, nullptr, 5, cnAll);
    QCOMPARE(orphanY.Y(), 0.0);
}

void TestLayoutLines::textCentre_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("centre");
    // The centre is Fio1 X (5) plus half the length, and halves go to the even neighbour: 97 gives
    // 48.5, which becomes 48 (53); 99 gives 49.5, which becomes 50 (55).
    QTest::newRow("default 98") << 98 << 54;
    QTest::newRow("97: 48.5 rounds to 48") << 97 << 53;
    QTest::newRow("99: 49.5 rounds to 50") << 99 << 55;
}

void TestLayoutLines::textCentre()
{
    QFETCH(int, length);
    QFETCH(int, centre);
    DrawState state;
    Layout layout;
    layout.setDrawState(&state);
    // The length is set before BuildLayout and is kept by it, so the centre uses this length.
    layout.line(LineId::Fio1Line).setLength(length);
    layout.BuildLayout();
    QCOMPARE(state.TextCentreX, centre);
}

void TestLayoutLines::fieldReading_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<LineId>("line");
    QTest::addColumn<int>("x");
    QTest::addColumn<double>("y");
    const QString uk = "uk_UA", en = "en_US";
    // Y accepts either separator under either locale, trims blanks and keeps negatives.
    QTest::newRow("Y period under comma") << uk << "edSeriaY" << "22.5" << LineId::SeriaLine << 30 << 22.5;
    QTest::newRow("Y comma under comma") << uk << "edSeriaY" << "22,5" << LineId::SeriaLine << 30 << 22.5;
    QTest::newRow("Y comma under period") << en << "edSeriaY" << "22,5" << LineId::SeriaLine << 30 << 22.5;
    QTest::newRow("Y period under period") << en << "edSeriaY" << "22.5" << LineId::SeriaLine << 30 << 22.5;
    QTest::newRow("Y blanks around") << uk << "edSeriaY" << " 23 " << LineId::SeriaLine << 30 << 23.0;
    QTest::newRow("Y negative") << uk << "edSeriaY" << "-3,5" << LineId::SeriaLine << 30 << -3.5;
    // Empty or unreadable texts give a per-field fallback that need not match the built-in value:
    // edDateY gives 118, not 132.
    QTest::newRow("edDateY empty") << uk << "edDateY" << "" << LineId::MonthLine << 30 << 118.0;
    QTest::newRow("edDateY letters") << uk << "edDateY" << "abc" << LineId::DayLine << 17 << 118.0;
    // A grouped number is not read as 1000.
    QTest::newRow("Y with grouping") << uk << "edSeriaY" << "1 000" << LineId::SeriaLine << 30 << 22.0;
    // edDirector9X falls back to 38, not its built-in 55.
    QTest::newRow("edDirector9X empty") << uk << "edDirector9X" << "" << LineId::Director9Line << 38 << 107.0;
    // X takes integers only: a fraction in either locale is rejected, and SeriaLine shows 30.
    QTest::newRow("X fraction") << uk << "edSeriaX" << "5,5" << LineId::SeriaLine << 30 << 22.0;
    QTest::newRow("X fraction period") << en << "edSeriaX" << "5.5" << LineId::SeriaLine << 30 << 22.0;
    QTest::newRow("X negative") << uk << "edSeriaX" << "-4" << LineId::SeriaLine << -4 << 22.0;
    QTest::newRow("edSchoolTopDopX empty") << uk << "edSchoolTopDopX" << "" << LineId::SchoolTopDopLine << 38 << 42.0;
    QTest::newRow("edDopAward11Y x") << uk << "edDopAward11Y" << "x" << LineId::DopAward11Line << 54 << 77.0;
}

void TestLayoutLines::fieldReading()
{
    QFETCH(QString, locale);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(LineId, line);
    QFETCH(int, x);
    QFETCH(double, y);
    QLocale::setDefault(QLocale(locale));
    Layout layout;
    layout.BuildLayout();
    layout.fields().field(field)->setText(text);
    layout.ApplySettings();
    QCOMPARE(layout.pos(line).X, x);
    QCOMPARE(layout.pos(line).Y, y);
}

// No BuildLayout here: page size comes from its own fields, read by ApplySettings.
void TestLayoutLines::pageSizeFallsBack()
{
    Layout layout;
    layout.fields().pageWidth()->setText("297");
    layout.fields().pageHeight()->setText("");
    layout.ApplySettings();
    QCOMPARE(layout.PageWidth, 297);
    // An empty height gives 148.
    QCOMPARE(layout.PageHeight, 148);
    layout.fields().pageWidth()->setText("2x");
    layout.ApplySettings();
    // A bad width gives 210, not the 297 in force before, so the fallback is a fixed value, not
    // the previous one.
    QCOMPARE(layout.PageWidth, 210);
}

void TestLayoutLines::displaySettingsWritesOwnerValues()
{
    Layout layout;
    layout.BuildLayout();
    layout.line(LineId::Fio1Line).setX(8);
    // The 99 is not written into edFio1X.
    layout.line(LineId::Fio2Line).setX(99);        // a linked line never writes the shared field
    layout.line(LineId::DayLine).setY(128.0);
    // YearLine's 1.0 is ignored; edDateY shows the owner DayLine's 128.
    layout.line(LineId::YearLine).setY(1.0);
    layout.line(LineId::SeriaLine).setY(22.8);
    layout.PageHeight = 150;
    layout.DisplaySettings();
    QCOMPARE(layout.fields().field("edFio1X")->text(), QString("8"));
    QCOMPARE(layout.fields().field("edDateY")->text(), QString("128"));
    // A whole Y is shown with no decimals, and a fractional one with the locale's comma.
    QCOMPARE(layout.fields().field("edSeriaY")->text(), QString("22,8"));
    QCOMPARE(layout.fields().pageHeight()->text(), QString("150"));
    // Applying the displayed texts makes the linked lines take the owners' values: Fio2 gets 8 and
    // YearLine gets 128.
    layout.ApplySettings();
    QCOMPARE(layout.line(LineId::Fio2Line).X(), 8);
    QCOMPARE(layout.line(LineId::YearLine).Y(), 128.0);
}

void TestLayoutLines::writeSemantics()
{
    // A bare line starts at X 10, Y 10.0 and length 10, so the first setY and setLength below
    // change nothing.
    TImgLine line("Probe", false, cnAll);
    QSignalSpy spy(&line, &TImgLine::changed);
    const QString hintBefore = line.hint();

    line.setY(10.0);    // unchanged: nothing at all
    QCOMPARE(spy.count(), 0);
    line.setLength(10); // unchanged: nothing
    QCOMPARE(spy.count(), 0);

    // X always repositions, even to the same value (its bar follows).
    line.setX(10);
    QCOMPARE(spy.count(), 1);
    // The hint shows X, and X is unchanged, so the text stays the same even though changed was
    // emitted.
    QCOMPARE(line.hint(), hintBefore);

    line.setY(10.0);
    QCOMPARE(spy.count(), 1);
    line.setY(11.0);
    QCOMPARE(spy.count(), 2);
    // A new Y emits changed and alters the hint.
    QVERIFY(line.hint() != hintBefore);

    const QString hintAfterY = line.hint();
    line.setLength(12);
    QCOMPARE(spy.count(), 3);
    // The length emits changed but is not part of the hint.
    QCOMPARE(line.hint(), hintAfterY);
}

void TestLayoutLines::hintText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<QString>("expectedX");
    QTest::addColumn<QString>("expectedY");
    // X is a plain integer; Y has one decimal with the locale separator and is padded to four
    // characters, so 7.0 becomes " 7,0".
    QTest::newRow("comma, padded") << "uk_UA" << 5 << 7.0 << "5" << " 7,0";
    QTest::newRow("period, padded") << "en_US" << 5 << 7.0 << "5" << " 7.0";
    // 132.25 needs five characters and gets one decimal, "132,3"; no padding is added.
    QTest::newRow("wide") << "uk_UA" << 120 << 132.25 << "120" << "132,3";
    QTest::newRow("negative") << "uk_UA" << -3 << -2.5 << "-3" << "-2,5";
}

void TestLayoutLines::hintText()
{
    QFETCH(QString, locale);
    QFETCH(int, x);
    QFETCH(double, y);
    QFETCH(QString, expectedX);
    QFETCH(QString, expectedY);
    QLocale::setDefault(QLocale(locale));
    TImgLine line("Probe", false, cnAll);
    line.setX(x);
    line.setY(y);
    // The hint is fixed Ukrainian HTML with X and Y in bold.
    QCOMPARE(line.hint(),
             QString("Зліва <b>%1</b> мм;<br>Зверху <b>%2</b> мм <p><p>Для переміщення "
                     "використовуйте <b>мишу</b> або <b>стрілки</b> клавіатури.<p>Для більш "
                     "точного переміщення утримуйте <b>Ctrl</b> разом зі стрілками.")
                 .arg(expectedX, expectedY));
}

QTEST_GUILESS_MAIN(TestLayoutLines)
#include "tst_layoutlines.moc"
