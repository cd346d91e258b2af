/*
 * Tests LayoutEditor on a Layout rebuilt for every test function and data row: left-button drags,
 * activation by other buttons, arrow-key moves of the active line, and undo. The editor changes
 * only the dragged or active line. Linked lines and the shared DrawState follow only after record
 * pushes an undo entry and the layout displays and applies its settings. Case positions are in
 * pixels at a fixed 4 per millimetre.
 */
#include "core/compose/DrawState.h"
#include "core/compose/Rounding.h"
#include "core/layout/ImgLine.h"
#include "core/layout/Layout.h"
#include "core/layout/LayoutEditor.h"
#include "core/layout/LayoutFields.h"

#include <QLocale>
#include <QTest>

// Moving lines by hand: dragging in whole millimetres, the arrow keys, and
// the undo history. The recording that follows a move (fields, linked lines)
// is done here the way the window does it: DisplaySettings, then ApplySettings.
class TestLayoutEditor : public QObject
{
    Q_OBJECT

private slots:
    // Because this runs before every test function and data row, each case starts with an unmoved
    // layout, an empty undo history and no active line. The layout is handed a pointer to m_state
    // before BuildLayout runs.
    void init()
    {
        QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
        m_state = DrawState::forScreen(96);
        m_layout = std::make_unique<Layout>();
        m_layout->setDrawState(&m_state);
        m_layout->BuildLayout();
        m_editor = std::make_unique<LayoutEditor>();
    }

    void drag_data();
    void drag();
    void otherButtonsOnlyActivate();
    void activeLineLook();
    void keys_data();
    void keys();
    void linkedLinesFollowAndOneUndoMovesAllBack();
    void threeCtrlUpThenThreeUndos();

private:
    // A round scale keeps the pixel arithmetic of the cases readable: 4 pixels
    // per millimetre, the bar's middle row (its fifth) on the line's Y.
    static QPoint barAt(const TImgLine &l) { return {roundHalfEven(l.X() * 4.0), roundHalfEven(l.Y() * 4.0) - 4}; }
    // dragTarget gets the pointer position and the bar's current top-left. A target it yields is
    // turned back into millimetres the inverse way barAt made pixels: x/4 and (y+4)/4, rounded
    // half to even. For example, a target of (132, 92) gives X 33 and Y 24. If dragTarget yields
    // nothing, the line does not move.
    void moveTo(TImgLine &l, QPoint pos)
    {
        if (const auto target = m_editor->dragTarget(l, pos, barAt(l)))
            m_editor->dragTo(l, roundHalfEven(target->x() / 4.0), roundHalfEven((target->y() + 4) / 4.0));
    }
    TImgLine &line(LineId id) { return m_layout->line(id); }
    void record(TImgLine &moved)
    {
        m_editor->PushUndo(moved);
        m_layout->DisplaySettings();
        m_layout->ApplySettings();
    }

    // Layout keeps a pointer to this member. Being declared first, it is destroyed after m_layout.
    DrawState m_state;
    std::unique_ptr<Layout> m_layout;
    std::unique_ptr<LayoutEditor> m_editor;
};

// Each move is the pointer's place relative to the bar as it stood at the press, so its pixel
// offset from the press divided by 4 is the shift in millimetres. For right and down, (10,4) to
// (22,12) is 12 and 8 pixels, which is 3 and 2 mm, so SeriaLine ends at X 33, Y 24.
void TestLayoutEditor::drag_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QList<QPoint>>("moves");   // in the bar's pixels, as the bar is when each arrives
    QTest::addColumn<int>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("recorded");

    using L = LineId;
    // SeriaLine: X 30 (left 120), Y 22 (top 84).
    QTest::newRow("right and down") << int(L::SeriaLine) << QPoint(10, 4) << QList<QPoint>{{22, 12}} << 33 << 24.0 << true;
    // One pixel each way is a quarter millimetre, which rounds back to 30 and 22, so nothing
    // changes and release reports no move.
    QTest::newRow("less than half a millimetre") << int(L::SeriaLine) << QPoint(10, 4) << QList<QPoint>{{11, 5}} << 30 << 22.0 << false;
    QTest::newRow("there and back") << int(L::SeriaLine) << QPoint(10, 4)
                                    << QList<QPoint>{{30, 4}, {10, 4}} << 30 << 22.0 << false;
    QTest::newRow("no pointer move") << int(L::SeriaLine) << QPoint(10, 4) << QList<QPoint>{{10, 4}} << 30 << 22.0 << false;
    // From (0,4) to (-140,-100) is -140 and -104 pixels, which is -35 and -26 mm. That takes 30,
    // 22 to -5, -4, and negative positions are not clamped.
    QTest::newRow("to negative coordinates") << int(L::SeriaLine) << QPoint(0, 4)
                                             << QList<QPoint>{{-140, -100}} << -5 << -4.0 << true;
    // NumberLine follows SeriaLine's Y: only sideways.
    QTest::newRow("Y-linked moves sideways only") << int(L::NumberLine) << QPoint(5, 4) << QList<QPoint>{{13, 40}}
                                                  << 47 << 22.0 << true;
    QTest::newRow("Y-linked dragged up and down") << int(L::NumberLine) << QPoint(5, 4) << QList<QPoint>{{5, 40}}
                                                  << 45 << 22.0 << false;
    // Fio2Line follows Fio1Line's X: only up and down.
    QTest::newRow("X-linked moves up and down only") << int(L::Fio2Line) << QPoint(50, 4) << QList<QPoint>{{90, -4}}
                                                     << 5 << 35.0 << true;
}

void TestLayoutEditor::drag()
{
    QFETCH(int, line);
    QFETCH(QPoint, press);
    QFETCH(QList<QPoint>, moves);
    QFETCH(int, x);
    QFETCH(double, y);
    QFETCH(bool, recorded);

    TImgLine &dragged = this->line(LineId(line));
    const QPoint origin = barAt(dragged);
    m_editor->press(dragged, Qt::LeftButton, press);
    QVERIFY(dragged.IsDragging());
    for (const QPoint &panelPoint : moves) {
        // The table's points are where the pointer is relative to the bar at
        // the press; the bar moves under it, so convert to the bar's pixels now.
        const QPoint inBar = panelPoint + origin - barAt(dragged);
        moveTo(dragged, inBar);
    }
    QCOMPARE(dragged.X(), x);
    QCOMPARE(dragged.Y(), y);
    // release returns whether the line ended somewhere other than where the press found it. Either
    // way, dragging stops and the line stays active.
    QCOMPARE(m_editor->release(dragged), recorded);
    QVERIFY(!dragged.IsDragging());
    QCOMPARE(m_editor->ActiveLine(), &dragged);
}

void TestLayoutEditor::otherButtonsOnlyActivate()
{
    TImgLine &seria = line(LineId::SeriaLine);
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        // Right and middle presses make the line active without starting a drag, so the move that
        // follows changes nothing.
        m_editor->press(seria, button, QPoint(1, 4));
        QCOMPARE(m_editor->ActiveLine(), &seria);
        QVERIFY(!seria.IsDragging());
        moveTo(seria, QPoint(60, 60));
        QVERIFY(!m_editor->release(seria));
        QCOMPARE(seria.X(), 30);
        QCOMPARE(seria.Y(), 22.0);
    }
}

void TestLayoutEditor::activeLineLook()
{
    TImgLine &seria = line(LineId::SeriaLine);
    TImgLine &fio = line(LineId::Fio1Line);
    QCOMPARE(m_editor->activeLineStatusText(), QString());
    m_editor->SetActiveLine(&seria);
    QVERIFY(seria.isBlack());
    // X is shown in whole millimetres, and Y with one decimal and the Ukrainian decimal comma.
    QCOMPARE(m_editor->activeLineStatusText(), QStringLiteral("Активна линія - зліва: 30 мм; зверху: 22,0 мм"));
    m_editor->press(fio, Qt::RightButton, QPoint());
    QVERIFY(!seria.isBlack());
    QVERIFY(fio.isBlack());
    fio.setY(7.0);
    fio.setX(5);
    // A one-digit Y gets an extra leading space, so 7,0 lines up with 22,0. The text reads the
    // line's current position, set after the line became active.
    QCOMPARE(m_editor->activeLineStatusText(), QStringLiteral("Активна линія - зліва: 5 мм; зверху:  7,0 мм"));
    m_editor->SetActiveLine(nullptr);
    QVERIFY(!fio.isBlack());
    QCOMPARE(m_editor->activeLineStatusText(), QString());
}

// Plain arrows move 1 mm. Ctrl alone changes only Up and Down, to 0.2 mm, and the keypad flag does
// not stop it. Ctrl with Shift or Alt counts as no Ctrl. An X-linked line refuses Left and Right,
// and a Y-linked one refuses Up and Down, returning false and staying put.
void TestLayoutEditor::keys_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<int>("x");
    QTest::addColumn<double>("y");

    using L = LineId;
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("left") << int(L::SeriaLine) << int(Qt::Key_Left) << none << true << 29 << 22.0;
    QTest::newRow("right with Ctrl: still 1 mm") << int(L::SeriaLine) << int(Qt::Key_Right) << ctrl << true << 31 << 22.0;
    QTest::newRow("up") << int(L::SeriaLine) << int(Qt::Key_Up) << none << true << 30 << 21.0;
    QTest::newRow("down with Ctrl") << int(L::SeriaLine) << int(Qt::Key_Down) << ctrl << true << 30 << 22.2;
    QTest::newRow("Ctrl on the keypad") << int(L::SeriaLine) << int(Qt::Key_Down) << int(ctrl | Qt::KeypadModifier)
                                        << true << 30 << 22.2;
    QTest::newRow("Ctrl+Shift is not Ctrl") << int(L::SeriaLine) << int(Qt::Key_Down)
                                            << int(ctrl | Qt::ShiftModifier) << true << 30 << 23.0;
    QTest::newRow("Ctrl+Alt is not Ctrl") << int(L::SeriaLine) << int(Qt::Key_Up) << int(ctrl | Qt::AltModifier)
                                          << true << 30 << 21.0;
    QTest::newRow("left on an X-linked line") << int(L::Fio2Line) << int(Qt::Key_Left) << none << false << 5 << 37.0;
    QTest::newRow("up on an X-linked line") << int(L::Fio2Line) << int(Qt::Key_Up) << none << true << 5 << 36.0;
    QTest::newRow("down on a Y-linked line") << int(L::MonthLine) << int(Qt::Key_Down) << ctrl << false << 30 << 132.0;
    QTest::newRow("right on a Y-linked line") << int(L::MonthLine) << int(Qt::Key_Right) << none << true << 31 << 132.0;
    QTest::newRow("not an arrow") << int(L::SeriaLine) << int(Qt::Key_Home) << none << false << 30 << 22.0;
}

void TestLayoutEditor::keys()
{
    QFETCH(int, line);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, moved);
    QFETCH(int, x);
    QFETCH(double, y);

    // Without an active line the keys do nothing.
    QVERIFY(!m_editor->keyReleased(key, Qt::KeyboardModifiers(modifiers)));
    TImgLine &active = this->line(LineId(line));
    m_editor->SetActiveLine(&active);
    QCOMPARE(m_editor->keyReleased(key, Qt::KeyboardModifiers(modifiers)), moved);
    QCOMPARE(active.X(), x);
    // 22 plus 0.2 is not exactly 22.2 in binary floating point, so Y is compared within a
    // tolerance and printed in full on failure.
    QVERIFY2(qAbs(active.Y() - y) < 1e-9, qPrintable(QString::number(active.Y(), 'g', 17)));
}

void TestLayoutEditor::linkedLinesFollowAndOneUndoMovesAllBack()
{
    TImgLine &fio1 = line(LineId::Fio1Line);
    const LineId followers[] = {LineId::Fio2Line, LineId::School1Line, LineId::School2Line};
    // 3 mm to the right at 4 pixels per millimetre.
    m_editor->press(fio1, Qt::LeftButton, QPoint(40, 4));
    moveTo(fio1, QPoint(52, 4));
    for (LineId id : followers)
        QCOMPARE(line(id).X(), 5);   // not before the move is recorded
    QVERIFY(m_editor->release(fio1));
    // Recording also moves the three followers to X 8 and updates the shared draw state, yet the
    // whole group leaves a single undo entry.
    record(fio1);
    QCOMPARE(m_editor->UndoList().size(), 1);
    QCOMPARE(fio1.X(), 8);
    for (LineId id : followers)
        QCOMPARE(line(id).X(), 8);
    QCOMPARE(m_state.TextCentreX, 8 + 49);

    // The undo restores Fio1Line, and the display and apply that follow carry X 5 back to the
    // followers. Y was never changed.
    QVERIFY(m_editor->undoLast());
    m_layout->DisplaySettings();
    m_layout->ApplySettings();
    QVERIFY(m_editor->UndoList().isEmpty());
    QCOMPARE(fio1.X(), 5);
    for (LineId id : followers)
        QCOMPARE(line(id).X(), 5);
    QCOMPARE(fio1.Y(), 31.0);
    QVERIFY(!m_editor->undoLast());
}

void TestLayoutEditor::threeCtrlUpThenThreeUndos()
{
    TImgLine &seria = line(LineId::SeriaLine);
    m_editor->SetActiveLine(&seria);
    for (int i = 0; i < 3; ++i) {
        QVERIFY(m_editor->keyReleased(Qt::Key_Up, Qt::ControlModifier));
        record(seria);
    }
    // Each Ctrl+Up takes off 0.2 mm, so three take 22 to 21.4. The result comes from repeated
    // subtraction, so it is checked within a tolerance.
    QVERIFY(qAbs(seria.Y() - 21.4) < 1e-9);
    QVERIFY(qAbs(line(LineId::NumberLine).Y() - 21.4) < 1e-9);   // follows through the shared field
    QCOMPARE(m_editor->UndoList().size(), 3);
    // The list's first entry is the oldest move, holding the Y from before all three.
    QCOMPARE(m_editor->UndoList().constFirst().Line, &seria);
    QCOMPARE(m_editor->UndoList().constFirst().OldY, 22.0);
    // Undos run newest first, each followed by display and apply, so NumberLine comes back along
    // with SeriaLine.
    for (int i = 0; i < 3; ++i) {
        QVERIFY(m_editor->undoLast());
        m_layout->DisplaySettings();
        m_layout->ApplySettings();
    }
    QCOMPARE(seria.Y(), 22.0);
    QCOMPARE(line(LineId::NumberLine).Y(), 22.0);
    QVERIFY(m_editor->UndoList().isEmpty());
    QCOMPARE(m_editor->ActiveLine(), &seria);   // undo leaves the active line alone
}

QTEST_GUILESS_MAIN(TestLayoutEditor)
#include "tst_layouteditor.moc"
