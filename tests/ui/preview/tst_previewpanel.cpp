/*
 * Tests two parts of the sheet on screen. DpaInput is driven with plain GraduateData and a
 * QStringList standing for the memo's lines. A click opens the box for the selected graduate, a
 * second click writes the lines back and clears the box, and closeWithoutStoring discards them.
 * PreviewPanel is driven with synthetic mouse events inside QScrollAreas: a left-button drag must
 * pan or scroll without emitting clicked, and a plain left click must emit it. The memo's font,
 * colour and scale are checked as well.
 */
#include "core/graduates/GraduateData.h"
#include "core/layout/DpaInput.h"
#include "ui/preview/PreviewPanel.h"

#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

// The sheet on screen: panning it, clicking it, and the attestation input
// that a click opens and closes.
class TestPreviewPanel : public QObject
{
    Q_OBJECT

private slots:
    void clickIsIgnored_data();
    void clickIsIgnored();
    void openThenCloseStoresTheLines();
    void entriesGoBackToTheirOwner();
    void turningOverDropsTheLines();
    void linesOf_data();
    void linesOf();

    void dragPansAndDoesNotClick();
    void dragScrollsALargeSheet();
    void plainClickIsReported();
    void memoScale();
};

namespace {

// Two graduates whose sheet rows hold no attestation marks. The first has two entries and is
// selected; the second has none.
GraduateData twoGraduates()
{
    GraduateData data;
    TPupil a;
    a.FIO = "Іваненко Іван";
    a.bDpaWasEmpty = true;
    a.DPA = {"Українська мова", "Математика"};
    TPupil b;
    b.FIO = "Петренко Олена";
    b.bDpaWasEmpty = true;
    data.Pupils = {a, b};
    data.ListItems = {a.FIO, b.FIO};
    data.Selected = 0;
    return data;
}

} // namespace

void TestPreviewPanel::clickIsIgnored_data()
{
    QTest::addColumn<bool>("emptyList");
    QTest::addColumn<bool>("backSide");
    QTest::addColumn<bool>("dpaWasEmpty");
    // Each row breaks one condition for opening: no graduates, the back side shown, or the
    // graduate's sheet row already holding marks.
    QTest::newRow("no graduates") << true << false << true;
    QTest::newRow("back side shown") << false << true << true;
    QTest::newRow("sheet row had attestation marks") << false << false << false;
}

void TestPreviewPanel::clickIsIgnored()
{
    QFETCH(bool, emptyList);
    QFETCH(bool, backSide);
    QFETCH(bool, dpaWasEmpty);
    GraduateData data = twoGraduates();
    data.Pupils[0].bDpaWasEmpty = dpaWasEmpty;
    if (emptyList) {
        data.Pupils.clear();
        data.ListItems.clear();
    }
    DpaInput input;
    QStringList box;
    // Ignored leaves the box empty and the input closed.
    QCOMPARE(input.click(data, backSide, box), DpaInput::ClickResult::Ignored);
    QVERIFY(!input.isOpen());
    QVERIFY(box.isEmpty());
}

void TestPreviewPanel::openThenCloseStoresTheLines()
{
    GraduateData data = twoGraduates();
    DpaInput input;
    QStringList box{"left over"};
    // Opening appends the graduate's entries after what the box already held, so "left over" stays
    // first.
    QCOMPARE(input.click(data, false, box), DpaInput::ClickResult::Opened);
    QCOMPARE(box, QStringList({"left over", "Українська мова", "Математика"}));
    box = {"Українська мова", "Історія України", "Англійська мова"};
    // Closing stores the box exactly as edited, replacing the graduate's old list, and empties the
    // box.
    QCOMPARE(input.click(data, false, box), DpaInput::ClickResult::Closed);
    QVERIFY(!input.isOpen());
    QVERIFY(box.isEmpty());
    QCOMPARE(data.Pupils[0].DPA, QStringList({"Українська мова", "Історія України", "Англійська мова"}));
}

// The box holds the entries of the graduate it was opened for; when the
// selection moves meanwhile they go back to that graduate, not to the newly
// selected one, whose entries would otherwise be overwritten.
void TestPreviewPanel::entriesGoBackToTheirOwner()
{
    GraduateData data = twoGraduates();
    data.Pupils[1].DPA = {"Біологія"};
    DpaInput input;
    QStringList box;
    input.click(data, false, box);
    box << "Хімія";
    data.Selected = 1;
    // The selection moved to graduate 1 while the box was open, yet the close writes to graduate
    // 0, for whom it was opened.
    QCOMPARE(input.click(data, false, box), DpaInput::ClickResult::Closed);
    QCOMPARE(data.Pupils[0].DPA, QStringList({"Українська мова", "Математика", "Хімія"}));
    QCOMPARE(data.Pupils[1].DPA, QStringList({"Біологія"}));

    // A graduate with marks in the sheet does not close an open box.
    input.click(data, false, box);
    data.Pupils[0].bDpaWasEmpty = false;
    data.Selected = 0;
    // The previous click opened the box for graduate 1. Now graduate 0 has marks in the sheet and
    // is selected again, so this click is ignored and the box stays open.
    QCOMPARE(input.click(data, false, box), DpaInput::ClickResult::Ignored);
    QVERIFY(input.isOpen());

    // After a new import the owner is gone: the selected graduate takes them.
    data = twoGraduates();
    data.Pupils.removeFirst();
    data.ListItems.removeFirst();
    data.Selected = 0;
    box = {"Фізика"};
    // The box is set to a single line, and the graduate's list becomes exactly that line.
    QCOMPARE(input.click(data, false, box), DpaInput::ClickResult::Closed);
    QCOMPARE(data.Pupils[0].DPA, QStringList({"Фізика"}));
}

void TestPreviewPanel::turningOverDropsTheLines()
{
    GraduateData data = twoGraduates();
    DpaInput input;
    QStringList box;
    input.click(data, false, box);
    box << "typed";
    // Dropping clears the box and closes the input without touching the graduate's list.
    input.closeWithoutStoring(box);
    QVERIFY(!input.isOpen());
    QVERIFY(box.isEmpty());
    QCOMPARE(data.Pupils[0].DPA, QStringList({"Українська мова", "Математика"}));
    // Opening again starts from the graduate's entries alone.
    input.click(data, false, box);
    QCOMPARE(box, QStringList({"Українська мова", "Математика"}));
}

void TestPreviewPanel::linesOf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("one") << "a" << QStringList({"a"});
    // A final line break adds no empty line, but a lone break still yields one empty line; CR LF
    // counts as a single break and leaves no CR behind.
    QTest::newRow("final break") << "a\nb\n" << QStringList({"a", "b"});
    QTest::newRow("empty middle line") << "a\n\nb" << QStringList({"a", "", "b"});
    QTest::newRow("only a break") << "\n" << QStringList({""});
    QTest::newRow("CR LF") << "a\r\nb" << QStringList({"a", "b"});
}

void TestPreviewPanel::linesOf()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(DpaInput::linesOf(text), lines);
}

void TestPreviewPanel::dragPansAndDoesNotClick()
{
    QScrollArea area;
    // The 400×300 panel fits inside the 800×600 area, so there is nothing to scroll and a drag
    // moves the panel itself.
    area.resize(800, 600);
    auto *panel = new PreviewPanel;
    panel->resize(400, 300);
    area.setWidget(panel);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QSignalSpy clicks(panel, &PreviewPanel::clicked);

    const QPoint start = panel->pos();
    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(100, 100));
    // Panning starts on the left-button press, before any movement.
    QVERIFY(panel->isPanning());
    QTest::mouseMove(panel, QPoint(130, 90));
    // The sheet moved with the pointer, which is again over the press point.
    QCOMPARE(panel->pos(), start + QPoint(30, -10));
    // The release is at the press point in panel coordinates, which is where the pointer sits once
    // the panel has moved with the drag.
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(100, 100));
    QVERIFY(!panel->isPanning());
    // A press, drag and release counts as a pan, not a click.
    QCOMPARE(clicks.count(), 0);

    // Other buttons do not pan.
    QTest::mousePress(panel, Qt::RightButton, {}, QPoint(100, 100));
    QVERIFY(!panel->isPanning());
    QTest::mouseRelease(panel, Qt::RightButton, {}, QPoint(100, 100));
}

void TestPreviewPanel::dragScrollsALargeSheet()
{
    QScrollArea area;
    area.resize(300, 200);
    auto *panel = new PreviewPanel;
    // The 900×700 panel is larger than the 300×200 area, so a drag moves the scroll bars instead
    // of the panel.
    panel->resize(900, 700);
    area.setWidget(panel);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    area.horizontalScrollBar()->setValue(200);
    area.verticalScrollBar()->setValue(200);

    QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(300, 300));
    QTest::mouseMove(panel, QPoint(350, 280));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(300, 300));
    // Dragging right and up shows more of the left and of the bottom.
    QCOMPARE(area.horizontalScrollBar()->value(), 150);
    // The drag is +50, −20 and the bars move against it: 200 − 50 = 150 and 200 + 20 = 220.
    QCOMPARE(area.verticalScrollBar()->value(), 220);
}

void TestPreviewPanel::plainClickIsReported()
{
    PreviewPanel panel;
    panel.resize(400, 300);
    QSignalSpy clicks(&panel, &PreviewPanel::clicked);
    QTest::mouseClick(&panel, Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(clicks.count(), 1);
    // Only the left button reports a click.
    QTest::mouseClick(&panel, Qt::RightButton, {}, QPoint(50, 50));
    QCOMPARE(clicks.count(), 1);
}

void TestPreviewPanel::memoScale()
{
    PreviewPanel panel;
    QPlainTextEdit *memo = panel.dpaMemo();
    QCOMPARE(memo->objectName(), QString("mmDPA"));
    QVERIFY(memo->isHidden());
    QVERIFY(memo->font().bold() && memo->font().italic());
    QCOMPARE(memo->font().family(), QString("Times New Roman"));
    QCOMPARE(memo->palette().color(QPalette::Base), QColor(192, 192, 192));
    // setDpaMemoScale sets both the point size and the widget size; these are the values the
    // controller's fit gives the memo (13 pt, 389×110).
    panel.setDpaMemoScale(13, QSize(389, 110));
    QCOMPARE(memo->font().pointSize(), 13);
    QCOMPARE(memo->size(), QSize(389, 110));
    // The memo's text round-trips as one entry per line.
    panel.setDpaMemoLines({"a", "b"});
    QCOMPARE(panel.dpaMemoLines(), QStringList({"a", "b"}));
}

QTEST_MAIN(TestPreviewPanel)
#include "tst_previewpanel.moc"
