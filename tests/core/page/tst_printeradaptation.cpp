// Printer adaptation: the correction from the measured marks, the labels in
// the user's locale, cancelling, and what the test sheet draws where.
#include "core/compose/DrawState.h"
#include "core/compose/RecordingCanvas.h"
#include "core/layout/ElementFonts.h"
#include "core/page/PrinterAdaptation.h"

#include <QtTest>

#include <cmath>

// Each _data slot fills rows that the test slot of the same name fetches one by one.
class TestPrinterAdaptation : public QObject
{
    Q_OBJECT

private slots:
    void correction_data();
    void correction();
    void labels_data();
    void labels();
    void cancelGivesZero_data();
    void cancelGivesZero();
    void testSheet_data();
    void testSheet();
    void testSheetInstructionPitch_data();
    void testSheetInstructionPitch();
};

namespace {

// The Ukrainian locale uses a comma as decimal separator and the C locale a period; the label rows
// expect both.
const QLocale comma(QLocale::Ukrainian, QLocale::Ukraine);
const QLocale point(QLocale::C);

// Builds measurements from the measured centres of marks 1 and 2 in millimetres, plus the
// Cross2Only flag.
PrinterMeasurements measured(double x1, double y1, double x2, double y2, bool cross2Only)
{
    PrinterMeasurements m;
    m.XFact1 = x1;
    m.YFact1 = y1;
    m.XFact2 = x2;
    m.YFact2 = y2;
    m.Cross2Only = cross2Only;
    return m;
}

// Printer mode at 254 dpi with no offsets: ten device units make a millimetre.
const DrawState &printer254()
{
    // Built once, on the first call, from a 96 dpi screen state switched to printer mode at 254
    // dpi on both axes: 254 dpi over 25.4 mm per inch gives 10 units per millimetre.
    static const DrawState state = [] {
        DrawState s = DrawState::forScreen(96);
        s.DrawMode = DrawState::Printer;
        s.PrinterDpiX = s.PrinterDpiY = 254;
        return s;
    }();
    return state;
}

RecordingCanvas drawSheet(const QFont &font, bool cross2Only)
{
    // Each call records onto a fresh canvas, so every test reads only its own drawing operations.
    RecordingCanvas canvas(printer254(), 254);
    PrinterAdaptation::drawTestSheet(canvas, font, cross2Only);
    return canvas;
}

double bottomMm(const RecordingCanvas::Op &op)
{
    RecordingCanvas measure(printer254(), 254);
    measure.setFont(op.font);
    // p1.y is the top of the text; adding its height in the same font gives the bottom. A top of
    // 1100 units with a height of 50 ends at 115.0 mm.
    return (op.p1.y() + measure.textHeight(op.text)) / 10.0;
}

} // namespace

void TestPrinterAdaptation::correction_data()
{
    QTest::addColumn<PrinterMeasurements>("m");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");

    // The nominal centres are (50, 50) and (120, 120) mm, and each correction is the negated mean
    // deviation. Here x deviates by +2 and +2, giving -2; y deviates by +1 and +0.5, mean 0.75,
    // giving -0.75.
    QTest::newRow("both marks, worked example") << measured(52.0, 51.0, 122.0, 120.5, false) << -2.0f << -0.75f;
    // With Cross2Only only mark 2 counts: y is -(120.5 - 120) = -0.5. The next row's -999 shows
    // that mark 1 is not read.
    QTest::newRow("mark 2 only ignores mark 1") << measured(52.0, 51.0, 122.0, 120.5, true) << -2.0f << -0.5f;
    QTest::newRow("mark 2 only, mark 1 nonsense") << measured(-999.0, 0.0, 118.5, 121.0, true) << 1.5f << -1.0f;
    // The x deviations of -1 and 0 average -0.5, giving +0.5; the y deviations of 0 and +2 give
    // -1.
    QTest::newRow("both marks disagree") << measured(49.0, 50.0, 120.0, 122.0, false) << 0.5f << -1.0f;
    QTest::newRow("exact print") << measured(50.0, 50.0, 120.0, 120.0, false) << 0.0f << 0.0f;
}

void TestPrinterAdaptation::correction()
{
    QFETCH(PrinterMeasurements, m);
    QFETCH(float, x);
    QFETCH(float, y);
    const PrinterCorrection c = PrinterAdaptation::calculate(m);
    QCOMPARE(c.x, x);
    QCOMPARE(c.y, y);
}

void TestPrinterAdaptation::labels_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<QString>("vertical");

    // Values are rounded to one decimal, -0.75 becoming -0,8, and padded to four characters; the
    // two labels differ only in their prefix.
    QTest::newRow("worked example, x") << comma << -2.0f << "Корекція по горизонталі: -2,0 мм" << "Корекція по вертикалі: -2,0 мм";
    QTest::newRow("worked example, y") << comma << -0.75f << "Корекція по горизонталі: -0,8 мм" << "Корекція по вертикалі: -0,8 мм";
    // Widened to four characters: a second space after the colon.
    QTest::newRow("zero") << comma << 0.0f << "Корекція по горизонталі:  0,0 мм" << "Корекція по вертикалі:  0,0 мм";
    QTest::newRow("positive") << comma << 1.5f << "Корекція по горизонталі:  1,5 мм" << "Корекція по вертикалі:  1,5 мм";
    // -12,3 already takes five characters, so no padding is added and a single space follows the
    // colon.
    QTest::newRow("wider than four") << comma << -12.25f << "Корекція по горизонталі: -12,3 мм" << "Корекція по вертикалі: -12,3 мм";
    // -0.04 rounds to zero and prints without a minus sign, padded like a plain zero.
    QTest::newRow("rounds to nothing") << comma << -0.04f << "Корекція по горизонталі:  0,0 мм" << "Корекція по вертикалі:  0,0 мм";
    QTest::newRow("point locale") << point << -0.75f << "Корекція по горизонталі: -0.8 мм" << "Корекція по вертикалі: -0.8 мм";
}

void TestPrinterAdaptation::labels()
{
    QFETCH(QLocale, locale);
    QFETCH(float, value);
    QFETCH(QString, horizontal);
    QFETCH(QString, vertical);
    QCOMPARE(PrinterAdaptation::horizontalLabel(value, locale), horizontal);
    QCOMPARE(PrinterAdaptation::verticalLabel(value, locale), vertical);
}

void TestPrinterAdaptation::cancelGivesZero_data()
{
    QTest::addColumn<bool>("cross2Only");
    QTest::newRow("both marks") << false;
    QTest::newRow("mark 2 only") << true;
}

void TestPrinterAdaptation::cancelGivesZero()
{
    QFETCH(bool, cross2Only);
    // nominal() returns exactly the expected centres, so calculating from it gives zero in both
    // directions; cancelling yields this same zero correction.
    const PrinterMeasurements m = PrinterAdaptation::nominal(cross2Only);
    QCOMPARE(m, measured(50.0, 50.0, 120.0, 120.0, cross2Only));
    const PrinterCorrection c = PrinterAdaptation::calculate(m);
    QCOMPARE(c.x, 0.0f);
    QCOMPARE(c.y, 0.0f);
    QCOMPARE(PrinterAdaptation::horizontalLabel(c.x, comma), QStringLiteral("Корекція по горизонталі:  0,0 мм"));
}

void TestPrinterAdaptation::testSheet_data()
{
    QTest::addColumn<bool>("cross2Only");
    QTest::newRow("both marks") << false;
    QTest::newRow("mark 2 only") << true;
}

// Crosses of two 20 mm lines through their centres, the number up and left
// of each, and the instruction lines from (60, 60), all in device units of a
// 254 dpi printer.
void TestPrinterAdaptation::testSheet()
{
    QFETCH(bool, cross2Only);
    const RecordingCanvas canvas = drawSheet(TFontSubjMark(), cross2Only);

    using Line = QPair<QPoint, QPoint>;
    QList<Line> expectedLines;
    // Coordinates are in tenths of a millimetre. Mark 1 at (50, 50) mm is a 20 mm horizontal line
    // at y 500 and a vertical one at x 500, and mark 2 at 120 mm repeats the pattern. The lists
    // are compared in order, so drawing order matters.
    if (!cross2Only)
        expectedLines << Line({400, 500}, {600, 500}) << Line({500, 400}, {500, 600});
    expectedLines << Line({1100, 1200}, {1300, 1200}) << Line({1200, 1100}, {1200, 1300});
    QList<Line> lines;
    for (const RecordingCanvas::Op &op : canvas.lines())
        lines << Line(op.p1, op.p2);
    QCOMPARE(lines, expectedLines);

    QStringList texts;
    for (const RecordingCanvas::Op &op : canvas.texts())
        texts << op.text;
    QStringList expectedTexts;
    if (!cross2Only)
        expectedTexts << "1";
    // The texts are compared in drawing order too: the mark numbers first, then the three
    // instruction lines.
    expectedTexts << "2" << "Виміряйте в міліметрах" << "відстані до центрів міток"
                  << "від лівого та від верхнього країв паперу";
    QCOMPARE(texts, expectedTexts);

    const RecordingCanvas::Op *two = canvas.findText(QStringLiteral("2"));
    // The "2" begins 5 mm left of mark 2's centre (1150 against 1200) and ends 5 mm above it (115
    // against 120 mm).
    QCOMPARE(two->p1.x(), 1150);
    QCOMPARE(bottomMm(*two), 115.0);
    QCOMPARE(two->font.pointSize(), TFontSubjMark().pointSize());
    if (!cross2Only) {
        const RecordingCanvas::Op *one = canvas.findText(QStringLiteral("1"));
        // The same 5 mm offset applies up and to the left of mark 1's centre at 50 mm.
        QCOMPARE(one->p1.x(), 450);
        QCOMPARE(bottomMm(*one), 45.0);
    }
}

void TestPrinterAdaptation::testSheetInstructionPitch_data()
{
    QTest::addColumn<int>("points");
    QTest::newRow("12 pt") << 12;
    QTest::newRow("20 pt") << 20;
}

// 0.409 mm per point of the subjects-and-marks font between instruction lines.
void TestPrinterAdaptation::testSheetInstructionPitch()
{
    QFETCH(int, points);
    QFont font = TFontSubjMark();
    font.setPointSize(points);
    // With mark 2 only, the texts are "2" followed by the three instruction lines, so the
    // instructions sit at indices 1 to 3.
    const RecordingCanvas canvas = drawSheet(font, true);
    const QList<RecordingCanvas::Op> texts = canvas.texts();
    QCOMPARE(texts.size(), 4);
    for (int line = 0; line < 3; ++line) {
        const RecordingCanvas::Op &op = texts[1 + line];
        QCOMPARE(op.p1.x(), 600);
        // The first line's bottom is at 60 mm, and each next line adds 0.409 mm per point. At 12
        // pt the third line ends at 60 + 2 × 4.908 = 69.816 mm; the 0.05 mm tolerance is half a
        // device unit.
        const double expected = 60 + line * 0.409 * points;
        // Device units are tenths of a millimetre.
        QVERIFY2(std::abs(bottomMm(op) - expected) <= 0.05,
                 qPrintable(QStringLiteral("line %1 at %2 mm, expected %3").arg(line).arg(bottomMm(op)).arg(expected)));
    }
}

QTEST_MAIN(TestPrinterAdaptation)
#include "tst_printeradaptation.moc"
