/*
 * Checks LineBar, the widget that draws one TImgLine of the layout as a 9-pixel-tall strip on the
 * preview sheet. Its two 300×9 bitmaps are compared pixel by pixel. A bar is then shown on a red
 * sheet to check that the bitmap is stretched to the line's length and that white lets the sheet
 * through. The remaining cases move, hide and rescale the line and check that the bar's geometry,
 * visibility, tooltip and cursor follow it, and that pixel positions convert back to millimetres.
 * Each test starts from a fresh 96-dpi screen DrawState and sets its own pixels per mm where exact
 * numbers matter.
 */
#include "core/compose/DrawState.h"
#include "core/compose/Rounding.h"
#include "core/layout/ImgLine.h"
#include "core/layout/Layout.h"
#include "core/layout/PreviewGeometry.h"
#include "ui/preview/LineBar.h"

#include <QTextDocument>
#include <QTest>

// The bar of a layout line: its two looks pixel for pixel, how it is
// stretched over the sheet, and how it follows its line.
class TestLineBar : public QObject
{
    Q_OBJECT

private slots:
    // init runs before every test function and every data row, so a scale set by one test never
    // leaks into the next.
    void init() { m_state = DrawState::forScreen(96); }

    void boldBitmapPixels();
    void markedBitmapPixels_data();
    void markedBitmapPixels();
    void stretchedOverTheSheet_data();
    void stretchedOverTheSheet();
    void followsItsLine();
    void cursorByKind();
    void pixelMapping();
    void rescaleMovesEveryBar();

private:
    // The bar reads this scale again when followLine runs, so assigning to it after the bar is
    // built changes what followLine computes (see pixelMapping).
    DrawState m_state;
};

void TestLineBar::boldBitmapPixels()
{
    const QImage bold = LineBar::boldBitmap();
    QCOMPARE(bold.size(), QSize(300, 9));
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 300; ++x) {
            // The bold look is a plain grey band two rows thick, rows 4 and 5 of 9, on white
            // across all 300 columns.
            const QRgb expected = (y == 4 || y == 5) ? qRgb(190, 190, 190) : qRgb(255, 255, 255);
            if (bold.pixel(x, y) != expected)
                QFAIL(qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
        }
    }
}

void TestLineBar::markedBitmapPixels_data()
{
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<QColor>("colour");
    const QColor white(255, 255, 255), black(0, 0, 0), dark(51, 51, 51);
    // In the marked look the dark bar runs along row 4 only; row 5 below it is white, unlike the
    // bold look.
    QTest::newRow("bar start") << QPoint(5, 4) << dark;
    QTest::newRow("bar middle") << QPoint(150, 4) << dark;
    QTest::newRow("bar end") << QPoint(293, 4) << dark;
    QTest::newRow("under bar") << QPoint(150, 5) << white;
    // Black end marks stand at both ends and reach rows above and below the bar, as (3,2) and
    // (296,6) show; (294,3) is white within the right mark's span.
    QTest::newRow("left mark") << QPoint(3, 2) << black;
    QTest::newRow("left mark bottom") << QPoint(4, 6) << black;
    QTest::newRow("right mark") << QPoint(296, 6) << black;
    QTest::newRow("right mark, middle row") << QPoint(294, 4) << black;
    QTest::newRow("not a mark") << QPoint(294, 3) << white;
    QTest::newRow("above marks") << QPoint(2, 1) << white;
    // The dotted frame inverts every other pixel of the outer rows and columns.
    QTest::newRow("frame top, even") << QPoint(10, 0) << black;
    QTest::newRow("frame top, odd") << QPoint(11, 0) << white;
    QTest::newRow("frame bottom, even") << QPoint(11, 8) << white;
    QTest::newRow("frame bottom, odd") << QPoint(10, 8) << black;
    // On the left and right columns the same rule flips mark pixels. (0,4) and (299,5) have even
    // sums and turn a black mark white, (0,3) and (299,4) are odd and keep it black, and (299,1)
    // is even on a blank row and turns black.
    QTest::newRow("frame over left mark") << QPoint(0, 4) << white;
    QTest::newRow("frame beside left mark") << QPoint(0, 3) << black;
    QTest::newRow("frame over right mark") << QPoint(299, 5) << white;
    QTest::newRow("frame right, untouched mark") << QPoint(299, 4) << black;
    QTest::newRow("frame left, odd") << QPoint(0, 1) << white;
    QTest::newRow("frame left, even, over mark") << QPoint(0, 2) << white;
    QTest::newRow("frame right, even, blank row") << QPoint(299, 1) << black;
    QTest::newRow("corner") << QPoint(0, 0) << black;
}

void TestLineBar::markedBitmapPixels()
{
    QFETCH(QPoint, pixel);
    QFETCH(QColor, colour);
    const QImage marked = LineBar::markedBitmap();
    QCOMPARE(marked.size(), QSize(300, 9));
    // QColor built from a QRgb ignores alpha and is opaque, so only the red, green and blue values
    // are compared.
    QCOMPARE(QColor(marked.pixel(pixel)), colour);
}

void TestLineBar::stretchedOverTheSheet_data()
{
    QTest::addColumn<bool>("black");
    QTest::addColumn<int>("lengthMm");
    // At 3 px per mm, 100 mm gives 300 px, the bitmap's own width; 10 mm squeezes it to 30 px and
    // 160 mm stretches it to 480 px.
    QTest::newRow("grey, natural width") << false << 100;
    QTest::newRow("grey, narrow") << false << 10;
    QTest::newRow("black, natural width") << true << 100;
    QTest::newRow("black, wide") << true << 160;
}

// On a red sheet the bar shows exactly its bitmap, stretched to its width,
// with white let through as the sheet's colour.
void TestLineBar::stretchedOverTheSheet()
{
    QFETCH(bool, black);
    QFETCH(int, lengthMm);
    // At 3 px per mm, X 10 gives left 30 and Y 20 gives row 60. The bar's top sits 4 rows higher
    // at 56, so the line's row falls on the bar's middle row, row 4 of 9.
    m_state.PixelsPerMmX = m_state.PixelsPerMmY = 3.0f;
    QWidget sheet;
    sheet.resize(600, 100);
    sheet.setAutoFillBackground(true);
    QPalette pal = sheet.palette();
    pal.setColor(QPalette::Window, Qt::red);
    sheet.setPalette(pal);

    TImgLine line("Probe", false, nullptr, nullptr, lengthMm, cnAll);
    line.setX(10);
    line.setY(20.0);
    line.setVisible(true);
    // SetBlack switches the bar to the marked look; otherwise it shows the bold one.
    if (black)
        line.SetBlack();
    LineBar bar(line, m_state, &sheet);
    QCOMPARE(bar.geometry(), QRect(30, 56, lengthMm * 3, 9));

    // grab renders the sheet together with its children, so the bar appears over the red
    // background at its geometry.
    const QImage shot = sheet.grab().toImage();
    const QImage expected = (black ? LineBar::markedBitmap() : LineBar::boldBitmap())
                                .scaled(lengthMm * 3, 9, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < lengthMm * 3; ++x) {
            QRgb want = expected.pixel(x, y);
            // White in the bitmap lets the sheet through, so red is expected there.
            if (want == qRgb(255, 255, 255))
                want = qRgb(255, 0, 0);
            if (shot.pixel(30 + x, 56 + y) != want)
                QFAIL(qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
        }
    }
    // Nothing outside the bar.
    QCOMPARE(shot.pixel(29, 60), qRgb(255, 0, 0));
    // The column just past the right edge, 30 + width, must still be sheet red.
    QCOMPARE(shot.pixel(30 + lengthMm * 3, 60), qRgb(255, 0, 0));
}

void TestLineBar::followsItsLine()
{
    m_state.PixelsPerMmX = m_state.PixelsPerMmY = 3.5f;
    QWidget sheet;
    TImgLine line("SeriaLine", false, nullptr, nullptr, 10, cnAll);
    LineBar bar(line, m_state, &sheet);
    // A new line is not visible, so its bar starts hidden; the bar takes its object name from the
    // line's name.
    QVERIFY(bar.isHidden());
    QCOMPARE(bar.objectName(), QString("SeriaLine"));

    line.setVisible(true);
    line.setX(5);
    line.setY(22.0);
    line.setLength(3);
    QVERIFY(!bar.isHidden());
    // At 3.5 px per mm with half-to-even rounding, X 5 → 17.5 → 18, Y 22 → 77 → 73 after the 4-row
    // lift, and length 3 → 10.5 → 10.
    QCOMPARE(bar.geometry(), QRect(18, 73, 10, 9));
    // The tooltip is rich text that gives the left offset in millimetres in bold.
    QVERIFY(bar.toolTip().contains("Зліва <b>5</b> мм"));
    QVERIFY(Qt::mightBeRichText(bar.toolTip()));

    line.setVisible(false);
    QVERIFY(bar.isHidden());
}

void TestLineBar::cursorByKind()
{
    QWidget sheet;
    TImgLine plain("A", false, nullptr, nullptr, 10, cnAll);
    TXLnkImgLine xLinked("B", false, &plain, nullptr, 10, cnAll);
    TYLnkImgLine yLinked("C", false, &plain, nullptr, 10, cnAll);
    // A plain line moves both ways; a bar X-linked to another line gets a vertical-only cursor and
    // a Y-linked one a horizontal-only cursor.
    QCOMPARE(LineBar(plain, m_state, &sheet).cursor().shape(), Qt::SizeAllCursor);
    QCOMPARE(LineBar(xLinked, m_state, &sheet).cursor().shape(), Qt::SizeVerCursor);
    QCOMPARE(LineBar(yLinked, m_state, &sheet).cursor().shape(), Qt::SizeHorCursor);
}

void TestLineBar::pixelMapping()
{
    m_state.PixelsPerMmX = m_state.PixelsPerMmY = 3.5f;
    TImgLine line("Probe", false, nullptr, nullptr, 3, cnAll);
    line.setX(5);
    line.setY(22.0);
    line.setLength(3);
    // barGeometry is static, so the mapping is checked without a widget; it gives the same
    // rectangle as in followsItsLine.
    QCOMPARE(LineBar::barGeometry(line, m_state), QRect(18, 73, 10, 9));

    // A new scale moves the bar once it follows its line again.
    QWidget sheet;
    line.setVisible(true);
    LineBar bar(line, m_state, &sheet);
    m_state.PixelsPerMmX = m_state.PixelsPerMmY = 2.5f;
    // Changing the scale alone does not move the bar: it keeps its 3.5 px-per-mm rectangle until
    // followLine runs.
    QCOMPARE(bar.geometry(), QRect(18, 73, 10, 9));
    bar.followLine();
    // At 2.5 px per mm, Y 22 gives row 55, lifted to 51; the line itself keeps X 5.
    QCOMPARE(bar.geometry(), QRect(12, 55 - 4, 8, 9));   // 12.5 -> 12, 7.5 -> 8
    QCOMPARE(line.X(), 5);

    // The way back while dragging.
    QCOMPARE(LineBar::pixelsToXmm(12, m_state), 5);
    // 51 is the bar's top, so 22 mm comes out only when the 4-row lift is added back: (51 + 4) /
    // 2.5 = 22, whereas 51 / 2.5 = 20.4. Likewise 12 / 2.5 = 4.8 gives 5.
    QCOMPARE(LineBar::pixelsToYmm(51, m_state), 22);
}

void TestLineBar::rescaleMovesEveryBar()
{
    Layout layout;
    layout.BuildLayout();
    // Fits 148 mm into 588 px, about 3.97 px per mm. Every line of the built layout is then
    // checked against the same half-to-even formula.
    PreviewGeometry::SetPreviewScale(m_state, 148, 588);
    const double ppm = m_state.PixelsPerMmX;
    for (const TImgLine *line : layout.allLines()) {
        const QRect bar = LineBar::barGeometry(*line, m_state);
        QCOMPARE(bar.left(), roundHalfEven(line->X() * ppm));
        QCOMPARE(bar.top(), roundHalfEven(line->Y() * ppm) - 4);
        QCOMPARE(bar.width(), roundHalfEven(line->Length() * ppm));
    }
    // SeriaLine at X 30, Y 22, length 10: 119.2 → 119, 87.4 → 87 and then 83, 39.7 → 40.
    QCOMPARE(LineBar::barGeometry(layout.line(LineId::SeriaLine), m_state), QRect(119, 87 - 4, 40, 9));
}

QTEST_MAIN(TestLineBar)
#include "tst_linebar.moc"
