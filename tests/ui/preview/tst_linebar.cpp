#include "core/compose/DrawState.h"
#include "core/layout/ImgLine.h"
#include "ui/preview/LineBar.h"

#include <QTextDocument>
#include <QTest>

// The bar of a layout line: its two looks pixel for pixel, how it is
// stretched over the sheet, and how it follows its line.
class TestLineBar : public QObject
{
    Q_OBJECT

private slots:
    void init() { resetDrawState(96); }

    void boldBitmapPixels();
    void markedBitmapPixels_data();
    void markedBitmapPixels();
    void stretchedOverTheSheet_data();
    void stretchedOverTheSheet();
    void followsItsLine();
    void cursorByKind();
};

void TestLineBar::boldBitmapPixels()
{
    const QImage bold = LineBar::boldBitmap();
    QCOMPARE(bold.size(), QSize(300, 9));
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 300; ++x) {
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
    QTest::newRow("bar start") << QPoint(5, 4) << dark;
    QTest::newRow("bar middle") << QPoint(150, 4) << dark;
    QTest::newRow("bar end") << QPoint(293, 4) << dark;
    QTest::newRow("under bar") << QPoint(150, 5) << white;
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
    QCOMPARE(QColor(marked.pixel(pixel)), colour);
}

void TestLineBar::stretchedOverTheSheet_data()
{
    QTest::addColumn<bool>("black");
    QTest::addColumn<int>("lengthMm");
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
    drawState().PixelsPerMmX = drawState().PixelsPerMmY = 3.0f;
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
    if (black)
        line.SetBlack();
    LineBar bar(line, &sheet);
    QCOMPARE(bar.geometry(), QRect(30, 56, lengthMm * 3, 9));

    const QImage shot = sheet.grab().toImage();
    const QImage expected = (black ? LineBar::markedBitmap() : LineBar::boldBitmap())
                                .scaled(lengthMm * 3, 9, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < lengthMm * 3; ++x) {
            QRgb want = expected.pixel(x, y);
            if (want == qRgb(255, 255, 255))
                want = qRgb(255, 0, 0);
            if (shot.pixel(30 + x, 56 + y) != want)
                QFAIL(qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
        }
    }
    // Nothing outside the bar.
    QCOMPARE(shot.pixel(29, 60), qRgb(255, 0, 0));
    QCOMPARE(shot.pixel(30 + lengthMm * 3, 60), qRgb(255, 0, 0));
}

void TestLineBar::followsItsLine()
{
    drawState().PixelsPerMmX = drawState().PixelsPerMmY = 3.5f;
    QWidget sheet;
    TImgLine line("SeriaLine", false, nullptr, nullptr, 10, cnAll);
    LineBar bar(line, &sheet);
    QVERIFY(bar.isHidden());
    QCOMPARE(bar.objectName(), QString("SeriaLine"));

    line.setVisible(true);
    line.setX(5);
    line.setY(22.0);
    line.setLength(3);
    QVERIFY(!bar.isHidden());
    QCOMPARE(bar.geometry(), QRect(18, 73, 10, 9));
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
    QCOMPARE(LineBar(plain, &sheet).cursor().shape(), Qt::SizeAllCursor);
    QCOMPARE(LineBar(xLinked, &sheet).cursor().shape(), Qt::SizeVerCursor);
    QCOMPARE(LineBar(yLinked, &sheet).cursor().shape(), Qt::SizeHorCursor);
}

QTEST_MAIN(TestLineBar)
#include "tst_linebar.moc"
