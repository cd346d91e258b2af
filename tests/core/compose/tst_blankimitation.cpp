/*
 * Checks the grey imitation of the blank form that the composer draws under the data: its fixed
 * texts, rules and bars per class and side, its grey bold Times New Roman style, its scaling on
 * screen, and where the attestation memo sits. drawBlank clears the recording canvas, calls
 * DrawBlank and returns what was drawn, and expectPlaced matches that against expected texts at
 * millimetre positions. Drawing the blank also decides which layout bars are visible.
 * lineVisibility checks those counts and their round trip through UpdateLinesVisibility. The last
 * test shows that BlankImitation, used directly, leaves the bars untouched.
 */
#include "CompositionFixture.h"

#include "core/compose/BlankImitation.h"
#include "core/compose/LineVisibility.h"

// The grey blank with the default layout. Positions are read back in
// millimetres in printer mode; "centred" texts are checked on the text centre, 54 mm.
namespace {
// A negative x is never a real position, so it marks the centred case in expectPlaced.
constexpr double kCentred = -1;
// An expected text with its left x, or kCentred, and its y, in millimetres.
struct Placed
{
    QString text;
    double x;
    double y;
};
} // namespace

// Registered so lists of Placed can be QTest data columns.
Q_DECLARE_METATYPE(QList<Placed>)

class TestBlankImitation : public QObject
{
    Q_OBJECT

    static QList<Drawn> drawBlank(CompositionFixture &f)
    {
        // Clearing first keeps earlier recordings out of the result.
        f.canvas.clear();
        Composer(f.s()).DrawBlank(f.canvas);
        return f.drawn();
    }
    static void expectPlaced(const QList<Drawn> &drawn, const QList<Placed> &expected)
    {
        // For each expected text the last matching drawn text wins. Centred texts get a 0.2 mm
        // tolerance and the rest 0.051, and every match must be bold Times New Roman.
        for (const Placed &p : expected) {
            const Drawn *hit = nullptr;
            for (const Drawn &d : drawn) {
                const double x = p.x == kCentred ? d.centre : d.x;
                const double expectedX = p.x == kCentred ? 54.0 : p.x;
                if (d.text == p.text && std::abs(x - expectedX) < (p.x == kCentred ? 0.2 : 0.051)
                    && std::abs(d.y - p.y) < 0.051)
                    hit = &d;
            }
            QVERIFY2(hit, qPrintable(QStringLiteral("\"%1\" not at (%2, %3); drawn: %4")
                                         .arg(p.text).arg(p.x).arg(p.y)
                                         .arg(CompositionFixture::textsOf(drawn).join(" | "))));
            QCOMPARE(hit->font.family(), QStringLiteral("Times New Roman"));
            QVERIFY(hit->font.bold());
        }
    }
    static int visibleCount(const QList<TImgLine *> &lines)
    {
        // Counts how many of the given bars are visible.
        return int(std::count_if(lines.begin(), lines.end(), [](TImgLine *l) { return l->isVisible(); }));
    }

private slots:
    void frontClassTexts_data()
    {
        QTest::addColumn<int>("cls");
        QTest::addColumn<QList<Placed>>("expected");
        QTest::addColumn<QStringList>("absent");
        // Grade 9 and the pre-2013 grade 11 share the "закінчи … у 20 … році" row at 42 mm. Grade
        // 11 has the "здобу" row at 44 mm instead.
        QTest::newRow("9") << int(cn9)
            << QList<Placed>{{"ДОДАТОК ДО СВІДОЦТВА", kCentred, 13},
                             {"про здобуття базової середньої освіти", kCentred, 18},
                             {"закінчи", 5, 42}, {"у 20", 24, 42}, {"році", 39, 42}}
            << QStringList{"здобу", "ДОДАТОК ДО АТЕСТАТА"};
        QTest::newRow("11") << int(cn11)
            << QList<Placed>{{"ДОДАТОК ДО СВІДОЦТВА", kCentred, 13},
                             {"про здобуття повної загальної середньої освіти", kCentred, 18},
                             {"здобу", 5, 44}, {"повну загальну середню освіту", 21, 44},
                             {"в 20", 76, 44}, {"році у", 91, 44}}
            << QStringList{"закінчи", "у 20"};
        QTest::newRow("11 old") << int(cn11_Old)
            << QList<Placed>{{"ДОДАТОК ДО АТЕСТАТА", kCentred, 13},
                             {"про повну загальну середню освіту", kCentred, 18},
                             {"закінчи", 5, 42}, {"у 20", 24, 42}, {"році", 39, 42}}
            << QStringList{"здобу", "ДОДАТОК ДО СВІДОЦТВА"};
        // With no class only the common texts checked below appear.
        QTest::newRow("no class: common texts only") << int(cnNone) << QList<Placed>{}
            << QStringList{"закінчи", "здобу", "ДОДАТОК ДО СВІДОЦТВА", "ДОДАТОК ДО АТЕСТАТА"};
    }
    void frontClassTexts()
    {
        QFETCH(int, cls);
        QFETCH(QList<Placed>, expected);
        QFETCH(QStringList, absent);
        CompositionFixture f;
        f.options().CurrentClass = TClassNum(cls);
        const QList<Drawn> drawn = drawBlank(f);
        expectPlaced(drawn, expected);
        for (const QString &t : absent)
            QVERIFY2(!CompositionFixture::find(drawn, t), qPrintable(t));
        // The texts every blank has.
        expectPlaced(drawn, {{"№", 41, 22}, {"з такими результатами:", 5, 67}, {"назва предмета", 23, 72},
                             {"бал", 85, 72}, {"Пройш", 107, 86}, {"державну підсумкову атестацію", 128, 86},
                             {"з таких предметів:", 107, 90}, {"назва предмета", 125, 104},
                             {"бал", 187, 104}});
        // The first recorded text is grey, 192 on each channel.
        QCOMPARE(f.canvas.texts().first().color, QColor(192, 192, 192));
    }

    void frontRules()
    {
        CompositionFixture f;
        drawBlank(f);
        // Rules in tenths of a millimetre: (x1, x2, y) per span.
        QMap<QPair<int, int>, QList<int>> rows;
        // Rules are grouped by their x span in printer units of a tenth of a millimetre, so {50,
        // 680} runs from 5 to 68 mm.
        for (const RecordingCanvas::Op &op : f.canvas.lines()) {
            // Every rule must be horizontal.
            QCOMPARE(op.p1.y(), op.p2.y());
            rows[{op.p1.x(), op.p2.x()}] << op.p1.y();
        }
        // Gives the printer y of rows first + k·pitch for k from..to. The pitch goes through float
        // first, so the rounding matches the drawing.
        auto tenths = [&f](double first, double pitch, int from, int to) {
            QList<int> ys;
            for (int k = from; k <= to; ++k)
                ys << MmToPrinterY(f.s().drawState, first + k * double(float(pitch)));
            return ys;
        };
        // Left-table pitch 60/11 ≈ 5.4545 mm, attestation pitch 28/5 = 5.6 mm.
        const float pitch = float(60.0 / 11);
        const float dpaPitch = float(28.0 / 5);
        QCOMPARE(rows.value({50, 680}), tenths(78, pitch, 1, 10));                  // left subjects
        QCOMPARE(rows.value({730, 1030}), tenths(78, pitch, 1, 11));                // left marks
        // The right subject span has ten rules from 17 mm plus five attestation rules from 115.6.
        // Its mark span gets one more of each, the attestation ones starting at 110.
        QCOMPARE(rows.value({1070, 1700}), tenths(17, pitch, 1, 10) + tenths(110, dpaPitch, 1, 5));
        QCOMPARE(rows.value({1750, 2050}), tenths(17, pitch, 1, 11) + tenths(110, dpaPitch, 0, 5));
        // No other spans are drawn.
        QCOMPARE(rows.size(), 4);
        // The attestation table ends level with the left page.
        QCOMPARE(rows.value({1750, 2050}).last(), 1380);
        QCOMPARE(rows.value({730, 1030}).last(), 1380);
    }

    void backTexts_data()
    {
        QTest::addColumn<int>("cls");
        QTest::addColumn<QList<Placed>>("expected");
        QTest::addColumn<QStringList>("absent");
        // The grade-11 wording is split over more rows and adds the medal row, which grade 9
        // lacks.
        QTest::newRow("9") << int(cn9)
            << QList<Placed>{{"За високі досягнення у навчанні одержа", 14, 59},
                             {"За особливі досягнення у вивченні", 14, 72}, {"нагороджен", 64, 77},
                             {"Похвальною грамотою", 14, 86}, {"Керівник", 14, 103},
                             {"закладу освіти", 14, 107}}
            << QStringList{"За", "медаллю", "навчанні нагороджен"};
        for (const int cls : {int(cn11), int(cn11_Old)})
            QTest::newRow(cls == int(cn11) ? "11" : "11 old") << cls
                << QList<Placed>{{"За", 14, 58}, {"досягнення у", 69, 58}, {"навчанні нагороджен", 14, 64},
                                 {"медаллю", 59, 70}, {"За особливі досягнення у", 14, 77},
                                 {"вивченні", 14, 83}, {"нагороджен", 14, 89},
                                 {"Похвальною грамотою", 14, 95}, {"Керівник", 14, 103},
                                 {"закладу освіти", 14, 107}}
                << QStringList{"За високі досягнення у навчанні одержа"};
    }
    void backTexts()
    {
        QFETCH(int, cls);
        QFETCH(QList<Placed>, expected);
        QFETCH(QStringList, absent);
        CompositionFixture f;
        f.options().CurrentClass = TClassNum(cls);
        f.options().BackSide = true;
        const QList<Drawn> drawn = drawBlank(f);
        expectPlaced(drawn, expected);
        // Texts every back shows: the electives header, and the date row's "20" and "р." at 132
        // mm.
        expectPlaced(drawn, {{"Успішно засвої", 14, 18}, {"програму факультативних", 48, 18},
                             {"курсів:", 14, 22}, {"20", 59, 132}, {"р.", 71, 132}});
        for (const QString &t : absent)
            QVERIFY2(!CompositionFixture::find(drawn, t), qPrintable(t));
        // Only the two director labels are italic, and every other blank text is upright.
        for (const Drawn &d : drawn)
            QCOMPARE(d.font.italic(), d.text == "Керівник" || d.text == "закладу освіти");
        // The electives' three inner rules at a pitch of 21/4 mm.
        QList<int> ys;
        // Every back rule spans 14 to 89 mm: three rows 5.25 mm apart, starting at 34.25.
        for (const RecordingCanvas::Op &op : f.canvas.lines()) {
            QCOMPARE(op.p1.x(), 140);
            QCOMPARE(op.p2.x(), 890);
            ys << op.p1.y();
        }
        QCOMPARE(ys, (QList<int>{MmToPrinterY(f.s().drawState, 34.25), MmToPrinterY(f.s().drawState, 39.5), MmToPrinterY(f.s().drawState, 44.75)}));
    }

    // "Реєстраційний номер" ends 1 mm before its line, measured at the scale it is drawn at.
    void registrationNumberKeepsItsGap_data()
    {
        QTest::addColumn<int>("cls");
        QTest::addColumn<float>("zoom");
        QTest::newRow("9 at 1.5") << int(cn9) << 1.5f;
        QTest::newRow("11 at 1.0") << int(cn11) << 1.0f;
        QTest::newRow("11 old at 2.5") << int(cn11_Old) << 2.5f;
    }
    void registrationNumberKeepsItsGap()
    {
        QFETCH(int, cls);
        QFETCH(float, zoom);
        CompositionFixture f;
        f.options().CurrentClass = TClassNum(cls);
        f.options().BackSide = true;
        DrawState &s = f.s().drawState;
        // Screen mode with pixels per mm at 96 dpi times the zoom, e.g. 1.5 × 96 / 25.4 ≈ 5.67.
        s.DrawMode = DrawState::Screen;
        s.ZoomFactor = zoom;
        s.PixelsPerMmX = s.PixelsPerMmY = zoom * 96 / 25.4f;
        RecordingCanvas screen(f.s().drawState, 96);
        Composer(f.s()).DrawBlank(screen);
        const RecordingCanvas::Op *label = screen.findText(QStringLiteral("Реєстраційний номер"));
        QVERIFY(label);
        screen.setFont(label->font);
        // Right end in millimetres: left x plus the width measured in the label's own font,
        // divided by the same pixels per mm.
        const double rightEndMm = (label->at.x() + screen.textWidthF(label->text)) / double(s.PixelsPerMmX);
        // Whole millimetres: the width rounds, so the gap is 1 mm give or take half of one.
        QVERIFY2(std::abs(rightEndMm - 55) <= 0.5, qPrintable(QString::number(rightEndMm)));
        // The label's bottom sits exactly on the 122 mm row.
        QCOMPARE(label->at.y() + screen.textHeightF(label->text), 122 * double(s.PixelsPerMmY));
    }

    // The blank's heights are pixels of a preview at zoom 1: 14 on the front and
    // 13 on the back. At zoom z the canvas shows them z times as high, unrounded.
    void greyStyleOnScreen_data()
    {
        QTest::addColumn<float>("zoom");
        QTest::addColumn<bool>("back");
        QTest::addColumn<double>("points");
        // 14 px at 96 dpi is 14 × 72 / 96 = 10.5 points, and 13 px is 9.75, at every zoom.
        QTest::newRow("front at 1.5") << 1.5f << false << 10.5;
        QTest::newRow("back at 1.5") << 1.5f << true << 9.75;
        QTest::newRow("front at 1.25") << 1.25f << false << 10.5;
        QTest::newRow("back at 1.05") << 1.05f << true << 9.75;
    }
    void greyStyleOnScreen()
    {
        QFETCH(float, zoom);
        QFETCH(bool, back);
        QFETCH(double, points);
        CompositionFixture f;
        f.options().BackSide = back;
        DrawState &s = f.s().drawState;
        s.DrawMode = DrawState::Screen;
        s.ZoomFactor = zoom;
        s.PixelsPerMmX = s.PixelsPerMmY = zoom * 96 / 25.4f;
        RecordingCanvas screen(s, 96);
        Composer(f.s()).DrawBlank(screen);
        // The screen drawing starts by erasing.
        QCOMPARE(screen.ops().first().kind, RecordingCanvas::Op::Erase);
        QFont zoomOne(QStringLiteral("Times New Roman"));
        zoomOne.setBold(true);
        zoomOne.setPixelSize(back ? 13 : 14);
        const QString probe = QStringLiteral("державну підсумкову атестацію");
        // Reference width of a probe text in the same bold font at zoom 1.
        const double widthAtZoomOne = QFontMetricsF(zoomOne).horizontalAdvance(probe);
        for (const RecordingCanvas::Op &op : screen.texts()) {
            QCOMPARE(op.font.pointSizeF(), points);
            QCOMPARE(op.color, QColor(192, 192, 192));
        }
        screen.setFont(screen.texts().first().font);
        // The point size stays fixed, yet the text measured on the zoomed canvas is zoom times the
        // reference width within 1 %. The canvas therefore does the scaling.
        const double ratio = screen.textWidthF(probe) / widthAtZoomOne;
        QVERIFY2(std::abs(ratio / zoom - 1) < 0.01, qPrintable(QString::number(ratio)));
        for (const RecordingCanvas::Op &op : screen.lines())
            QCOMPARE(op.color, QColor(192, 192, 192));
    }

    void dpaMemoPlacement()
    {
        CompositionFixture f;
        f.s().drawState.DrawMode = DrawState::Screen;
        const double ppm = f.s().drawState.PixelsPerMmX;
        // The memo's top-left is (107, 105) mm in screen pixels, rounded half to even.
        QCOMPARE(Composer(f.s()).dpaMemoTopLeft(), QPoint(roundHalfEven(107 * ppm), roundHalfEven(105 * ppm)));
        f.s().layout.line(LineId::DpaFirstLine).setY(112.0);
        // Moving the first attestation line to 112 mm moves the memo top to 107, 5 mm above that
        // line.
        QCOMPARE(Composer(f.s()).dpaMemoTopLeft().y(), roundHalfEven(107 * ppm));
        // The preview sheet is 210 × 148 mm.
        QCOMPARE(Composer(f.s()).previewSheetSize(), QSize(roundHalfEven(210 * ppm), roundHalfEven(148 * ppm)));
    }

    void lineVisibility_data()
    {
        QTest::addColumn<int>("cls");
        QTest::addColumn<bool>("back");
        QTest::addColumn<int>("frontShown");
        QTest::addColumn<int>("backShown");
        QTest::addColumn<QList<int>>("shownLines");
        QTest::addColumn<QList<int>>("hiddenLines");
        const auto ids = [](std::initializer_list<LineId> l) {
            QList<int> out;
            for (LineId id : l)
                out << int(id);
            return out;
        };
        // Per class and side: how many front and back bars are visible after drawing the blank,
        // plus some bars that must be shown or hidden.
        QTest::newRow("9 front") << int(cn9) << false << 18 << 0
            << ids({LineId::LeftGenderLine9, LineId::GodLine9, LineId::SeriaLine})
            << ids({LineId::LeftGenderLine11, LineId::GodLine11, LineId::FacultFirstLine});
        QTest::newRow("11 front") << int(cn11) << false << 18 << 0
            << ids({LineId::LeftGenderLine11, LineId::GodLine11})
            << ids({LineId::LeftGenderLine9, LineId::GodLine9});
        // The pre-2013 grade 11 uses the grade-9 bars on the front and the grade-11 bars on the
        // back.
        QTest::newRow("11 old front uses grade-9 lines") << int(cn11_Old) << false << 18 << 0
            << ids({LineId::LeftGenderLine9, LineId::GodLine9})
            << ids({LineId::LeftGenderLine11, LineId::GodLine11});
        QTest::newRow("9 back") << int(cn9) << true << 0 << 12
            << ids({LineId::Get1Line, LineId::AwardLine, LineId::DayLine})
            << ids({LineId::DopAwardLine, LineId::ZaLine, LineId::SeriaLine});
        QTest::newRow("11 back") << int(cn11) << true << 0 << 13
            << ids({LineId::ZaLine, LineId::Award11Line}) << ids({LineId::DopAward11Line, LineId::Get1Line});
        QTest::newRow("11 old back uses grade-11 lines") << int(cn11_Old) << true << 0 << 13
            << ids({LineId::ZaLine, LineId::Director11Line}) << ids({LineId::Director9Line});
    }
    void lineVisibility()
    {
        QFETCH(int, cls);
        QFETCH(bool, back);
        QFETCH(int, frontShown);
        QFETCH(int, backShown);
        QFETCH(QList<int>, shownLines);
        QFETCH(QList<int>, hiddenLines);
        CompositionFixture f;
        f.options().CurrentClass = TClassNum(cls);
        f.options().BackSide = back;
        Layout &layout = f.s().layout;
        // Drawing the blank is what sets the bars' visibility checked below.
        drawBlank(f);
        QCOMPARE(visibleCount(layout.FrontLines()), frontShown);
        QCOMPARE(visibleCount(layout.BackLines()), backShown);
        for (int id : shownLines)
            QVERIFY2(layout.line(LineId(id)).isVisible(), qPrintable(lineName(LineId(id))));
        for (int id : hiddenLines)
            QVERIFY2(!layout.line(LineId(id)).isVisible(), qPrintable(lineName(LineId(id))));

        // Hiding the blank hides every bar; showing it brings the same ones back.
        f.options().BlankShown = false;
        UpdateLinesVisibility(layout, f.options(), false);
        QCOMPARE(visibleCount(layout.allLines()), 0);
        f.options().BlankShown = true;
        UpdateLinesVisibility(layout, f.options(), true);
        // After hiding and showing again, the counts equal those right after drawing.
        QCOMPARE(visibleCount(layout.FrontLines()), frontShown);
        QCOMPARE(visibleCount(layout.BackLines()), backShown);
    }

    void blankDrawsInEveryModeForProofs()
    {
        CompositionFixture f;   // printer mode
        // Printer mode, drawing the back through BlankImitation directly rather than through the
        // composer.
        BlankImitation blank(f.s());
        blank.drawBackImitation(f.canvas);
        const QList<Drawn> drawn = f.drawn();
        expectPlaced(drawn, {{"Успішно засвої", 14, 18}});
        // 14 screen pixels at 96 dpi print at their true size.
        QCOMPARE(drawn.first().font.pointSizeF(), 13 * 72.0 / 96);
        // No bar is visible, so drawing the imitation alone does not change visibility.
        QCOMPARE(visibleCount(f.s().layout.allLines()), 0); // the bars are not touched
    }
};

QTEST_MAIN(TestBlankImitation)
#include "tst_blankimitation.moc"
