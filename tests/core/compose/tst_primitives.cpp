/*
 * Checks the primitives that turn millimetre positions into device positions on a RecordingCanvas.
 * It covers half-to-even rounding, the printer mapping with its correction and offset, whole-pixel
 * placement on the preview, centred and span texts, lines, the string helpers, and font scaling
 * with zoom. Each slot changes the fields of m_state it needs, draws, and reads back the recorded
 * ops. On the screen, `at` is the exact position and p1 the whole-pixel one.
 */
#include "core/compose/DrawState.h"
#include "core/compose/Primitives.h"
#include "core/compose/RecordingCanvas.h"
#include "core/compose/Rounding.h"

#include <QFontMetricsF>
#include <QtTest>

class TestPrimitives : public QObject
{
    Q_OBJECT

private slots:
    // init runs before every slot, so each test starts again from a 96 ppi screen state.
    void init() { m_state = DrawState::forScreen(96); }

    // Ties go to the even integer (2.5→2, 3.5→4, 10.5→10, -2.5→-2); other values round to the
    // nearest, so 357.87→358.
    void roundingIsHalfToEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("2.5") << 2.5 << 2;
        QTest::newRow("3.5") << 3.5 << 4;
        QTest::newRow("17.5") << 17.5 << 18;
        QTest::newRow("10.5") << 10.5 << 10;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("357.87") << 357.87 << 358;
    }
    void roundingIsHalfToEven()
    {
        QFETCH(double, value);
        QFETCH(int, expected);
        QCOMPARE(roundHalfEven(value), expected);
    }

    // The expected x of 358 comes from (20 + 1.5 correction) / 25.4 × 600 = 507.87, minus the 0.25
    // offset times 600 dpi (150 dots), giving 357.87, which rounds to 358.
    void printerMappingWorkedExample()
    {
        DrawState &s = m_state;
        s.DrawMode = DrawState::Printer;
        s.PrintCorrectionX = 1.5f;
        s.PrintCorrectionY = -0.5f;
        s.PrinterDpiX = s.PrinterDpiY = 600;
        s.PrinterOffsetLeft = s.PrinterOffsetTop = 0.25;
        RecordingCanvas c(m_state, 600);
        c.setFont(QFont("Times New Roman", 12));
        TextOutMm(c, 20, "Текст", 31.0);
        QCOMPARE(c.texts().size(), 1);
        QCOMPARE(c.texts()[0].p1.x(), 358);
        // The expected y is (31 − 0.5) / 25.4 × 600 − 150 = 570.47, which rounds to 570. The given
        // y is the text's bottom, so its top is drawn one text height above that.
        QCOMPARE(c.texts()[0].p1.y(), 570 - c.textHeight("Текст"));
    }

    // On the preview a text is placed between whole pixels, where the paper
    // has it scaled; the whole-pixel point is the nearest one.
    void screenTextBottomSitsOnY_data()
    {
        QTest::addColumn<float>("ppm");
        QTest::addColumn<int>("xMm");
        QTest::addColumn<double>("yMm");
        QTest::addColumn<int>("left");
        QTest::newRow("origin") << 3.78f << 0 << 0.0 << 0;
        QTest::newRow("10mm at 3.78") << 3.78f << 10 << 20.0 << 38;
        // Worked rows: 10 mm × 3.78 = 37.8 rounds to 38. 1 mm × 2.5 = 2.5 is a tie and halves to
        // the even 2.
        QTest::newRow("1mm at 2.5 halves to even") << 2.5f << 1 << 1.0 << 2;
    }
    void screenTextBottomSitsOnY()
    {
        QFETCH(float, ppm);
        QFETCH(int, xMm);
        QFETCH(double, yMm);
        QFETCH(int, left);
        m_state.PixelsPerMmX = m_state.PixelsPerMmY = ppm;
        RecordingCanvas c(m_state);
        c.setFont(QFont("Times New Roman", 12));
        TextOutMm(c, xMm, "Ab", yMm);
        const RecordingCanvas::Op &op = c.texts()[0];
        QCOMPARE(op.at.x(), xMm * double(ppm));
        // The exact top plus the exact text height lands on the requested y, so y names the bottom
        // of the text.
        QCOMPARE(op.at.y() + c.textHeightF("Ab"), yMm * double(ppm));
        QCOMPARE(op.p1.x(), left);
    }

    void correctionAppliesOnlyToPrinter()
    {
        DrawState &s = m_state;
        s.PixelsPerMmX = s.PixelsPerMmY = 4.0f;
        s.PrintCorrectionX = 1.0f;
        RecordingCanvas c(m_state);
        TextOutMm(c, 10, "x", 10.0);
        // On the screen PrintCorrectionX is ignored: 10 mm × 4 px/mm = 40.
        QCOMPARE(c.texts()[0].p1.x(), 40);

        // The canvas reads m_state as it is changed, so the same canvas now draws in printer mode.
        s.DrawMode = DrawState::Printer;
        s.PrinterDpiX = s.PrinterDpiY = 254;
        c.clear();
        TextOutMm(c, 10, "x", 10.0);
        QCOMPARE(c.texts()[0].p1.x(), 110); // (11 mm / 25.4) * 254
    }

    void otherModesDrawNothing()
    {
        // Every primitive draws nothing in a mode other than screen or printer.
        m_state.DrawMode = 2;
        RecordingCanvas c(m_state);
        TextOutMm(c, 1, "a", 1.0);
        TextOutCentred(c, "a", 1.0);
        TextOutInSpan(c, {1, 2, 3.0}, "a");
        HorzLineMm(c, {1, 2, 3.0});
        LineMm(c, 1, 1.0, 2, 2.0);
        QVERIFY(c.ops().isEmpty());
    }

    void centredAndSpanTexts()
    {
        DrawState &s = m_state;
        s.PixelsPerMmX = s.PixelsPerMmY = 4.0f;
        s.TextCentreX = 54;
        RecordingCanvas c(m_state);
        c.setFont(QFont("Times New Roman", 12));
        const qreal tw = c.textWidthF("Прізвище");
        TextOutCentred(c, "Прізвище", 31.0);
        // The text is centred on TextCentreX: 54 mm × 4 = 216 px, minus half the text's width.
        QCOMPARE(c.texts()[0].at.x(), 54 * 4.0 - tw / 2.0);
        c.clear();
        TextOutInSpan(c, {17, 10, 132.0}, "Прізвище");
        // The span {17, 10, …} starts at 17 mm and is 10 mm wide, so the text is centred on 22 mm.
        QCOMPARE(c.texts()[0].at.x(), 22 * 4.0 - tw / 2.0);

        s.DrawMode = DrawState::Printer;
        s.PrinterDpiX = s.PrinterDpiY = 600;
        RecordingCanvas p(m_state, 600);
        p.setFont(QFont("Times New Roman", 12));
        const int ptw = p.textWidth("05");
        TextOutInSpan(p, {17, 10, 132.0}, "05");
        // In printer mode the span start is mapped first. Half the span in dots (118.11 at 600
        // dpi) minus half the text width is then rounded half-to-even and added.
        QCOMPARE(p.texts()[0].p1.x(), MmToPrinterX(m_state, 17) + roundHalfEven(10 / 2.0 / 25.4 * 600 - ptw / 2.0));
        const double middleMm = (p.texts()[0].p1.x() + ptw / 2.0) / 600 * 25.4;
        QVERIFY(qAbs(middleMm - 22.0) < 0.1);
    }

    void lineBreaksPrintAsSpaces()
    {
        m_state.TextCentreX = 54;
        RecordingCanvas c(m_state);
        c.setFont(QFont("Times New Roman", 12));
        // "\n", "\r\n" and the Unicode line separator each become a single space, and a trailing
        // "\r" becomes a trailing space.
        TextOutMm(c, 15, "Історія\nрідного краю", 44.75);
        TextOutCentred(c, "Марія\r\nОксана", 37.0);
        TextOutInSpan(c, {14, 44, 70.0}, QStringLiteral("золота") + QChar::LineSeparator + "медаль\r");
        QCOMPARE(c.texts().size(), 3);
        QCOMPARE(c.texts()[0].text, QStringLiteral("Історія рідного краю"));
        QCOMPARE(c.texts()[1].text, QStringLiteral("Марія Оксана"));
        QCOMPARE(c.texts()[2].text, QStringLiteral("золота медаль "));
        // Centred on the words as printed, the space included.
        QCOMPARE(c.texts()[1].at.x(), 54 * double(m_state.PixelsPerMmX) - c.textWidthF("Марія Оксана") / 2.0);
    }

    // The scale is a float, but positions are computed from its exact value:
    // at 302/148 px/mm, 37 mm is 75.4999969 px (75), while a float product
    // is exactly 75.5 and would round to 76.
    void screenPositionsUseTheExactScale_data()
    {
        QTest::addColumn<bool>("centred");
        QTest::newRow("TextOutCentred") << true;
        QTest::newRow("TextOutInSpan") << false;
    }
    void screenPositionsUseTheExactScale()
    {
        QFETCH(bool, centred);
        DrawState &s = m_state;
        s.PixelsPerMmX = s.PixelsPerMmY = 302.0f / 148.0f;
        s.TextCentreX = 37;
        RecordingCanvas c(m_state);
        if (centred)
            TextOutCentred(c, QString(), 10.0);
        else
            TextOutInSpan(c, {37, 0, 10.0}, QString());
        QCOMPARE(c.texts().size(), 1);
        QCOMPARE(c.texts()[0].at.x(), 37 * double(s.PixelsPerMmX));
        QCOMPARE(c.texts()[0].p1.x(), 75);
    }

    void linesInBothModes()
    {
        DrawState &s = m_state;
        s.PixelsPerMmX = s.PixelsPerMmY = 3.5f;
        RecordingCanvas c(m_state);
        // The line starts at 5 mm, which is 17.5 px and halves to 18. It ends at 5 + 3 = 8 mm,
        // which is 28 px. 22 mm × 3.5 gives a y of 77.
        HorzLineMm(c, {5, 3, 22.0});
        QCOMPARE(c.lines()[0].p1, QPoint(18, 77));
        QCOMPARE(c.lines()[0].p2, QPoint(28, 77));
        s.DrawMode = DrawState::Printer;
        s.PrinterDpiX = s.PrinterDpiY = 254;
        // At 254 dpi there are exactly 10 dots per mm. The same canvas keeps the first line, so
        // this one is lines()[1].
        LineMm(c, 0, 0.0, 10, 20.0);
        QCOMPARE(c.lines()[1].p1, QPoint(0, 0));
        QCOMPARE(c.lines()[1].p2, QPoint(100, 200));
    }

    void textUtilities()
    {
        QString s = "Іванов Іван Іванович";
        // SplitAtFirst returns the text before the first separator, or all of it when there is
        // none. With false it leaves the string alone. With true it removes the head and the
        // separator, and empties the string when no separator is found.
        QCOMPARE(SplitAtFirst(" ", s, false), QString("Іванов"));
        QCOMPARE(s, QString("Іванов Іван Іванович"));
        QCOMPARE(TextAfterFirst(" ", s), QString("Іван Іванович"));
        QString one = "Іванов";
        QCOMPARE(SplitAtFirst(" ", one, false), QString("Іванов"));
        // TextAfterFirst returns an empty string when the separator is absent or empty.
        QCOMPARE(TextAfterFirst(" ", one), QString());
        QCOMPARE(TextAfterFirst("", one), QString());
        QString consumed = "а*б*в";
        QCOMPARE(SplitAtFirst("*", consumed, true), QString("а"));
        QCOMPARE(consumed, QString("б*в"));
        QString all = "abc";
        QCOMPARE(SplitAtFirst("*", all, true), QString("abc"));
        QCOMPARE(all, QString());
        QCOMPARE(ReplaceAll("Кос_Лаврів", "_", " "), QString("Кос Лаврів"));
        // Inserted text is not searched again, so "aaa" becomes six letters rather than growing
        // without end. An empty pattern changes nothing.
        QCOMPARE(ReplaceAll("aaa", "a", "aa"), QString("aaaaaa"));
        QCOMPARE(ReplaceAll("abc", "", "x"), QString("abc"));
    }

    // One font for both: the preview's canvas measures it at the paper's scale,
    // so at 1.25 times true size a text is 1.25 times as wide as at 96 dpi.
    void screenFontScalesWithZoom()
    {
        m_state.ZoomFactor = 1.25f;
        m_state.PixelsPerMmX = m_state.PixelsPerMmY = 1.25f * 96 / 25.4f;
        RecordingCanvas c(m_state);
        const QFont font("Times New Roman", 12);
        ApplyFontToCanvas(c, font);
        QCOMPARE(c.font(), font);
        QFont trueSize = font;
        // 12 pt at 96 dpi is 12 × 96 / 72 = 16 px, the true size the zoomed measures are compared
        // against.
        trueSize.setPixelSize(16);
        const QString probe = QStringLiteral("з такими результатами:");
        QCOMPARE(qRound(c.textWidthF(probe) * 100 / QFontMetricsF(trueSize).horizontalAdvance(probe)), 125);
        QCOMPARE(qRound(c.textHeightF(probe) * 100 / QFontMetricsF(trueSize).height()), 125);
        m_state.DrawMode = DrawState::Printer;
        // In printer mode the font is applied with its point size kept as given.
        ApplyFontToCanvas(c, QFont("Times New Roman", 11));
        QCOMPARE(c.font().pointSize(), 11);
    }

private:
    // This state is reset by init before each slot. Every canvas in a slot is built over it.
    DrawState m_state;
};

QTEST_MAIN(TestPrimitives)
#include "tst_primitives.moc"
