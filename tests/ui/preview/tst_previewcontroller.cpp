/*
 * Drives PreviewController against a real Session, a scroll area and a PreviewPanel, with hooks in
 * place of its window callbacks that record the zoom text and count redraws and line releases.
 * Fitting sets the sheet size, the zoom label and the memo scale. Later window resizes keep that
 * scale, while layout changes resize the panel. The bar tests check that a single set of 41
 * LineBars is made on the panel and tracks the layout. The click tests open, store and discard the
 * attestation memo through clicks on the sheet.
 */
#include "core/session/Session.h"
#include "core/compose/DrawState.h"
#include "ui/preview/LineBar.h"
#include "ui/preview/PreviewController.h"
#include "ui/preview/PreviewPanel.h"

#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>

// The preview on screen: the fit into the window, the bars on the sheet and
// the attestation box opened and closed by clicks.
class TestPreviewController : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fitIntoTheWindow();
    void resizingDoesNotRefit();
    void barsStandAtTheirLines();
    void clickOpensAndClosesTheBox();
    void turningOverClosesWithoutStoring();

private:
    void click();

    // Created in init and deleted in cleanup, so every test gets a fresh session and widgets.
    Session *session = nullptr;
    QScrollArea *area = nullptr;
    PreviewPanel *panel = nullptr;
    PreviewController *controller = nullptr;
    QString zoom;
    int redraws = 0;
    int releases = 0;
};

void TestPreviewController::init()
{
    session = new Session;
    area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    // With no frame, the whole 1100×600 goes to the viewport that FitPreview fits the sheet into.
    area->resize(1100, 600);
    // As in the window: the sheet sits one pixel off the corner of a host.
    auto *host = new QWidget;
    panel = new PreviewPanel(host);
    panel->move(1, 1);
    host->resize(3000, 2000);
    area->setWidget(host);
    zoom.clear();
    redraws = releases = 0;
    PreviewController::Hooks hooks;
    hooks.showZoom = [this](const QString &text) { zoom = text; };
    hooks.redrawData = [this] { ++redraws; };
    hooks.releaseActiveLine = [this] { ++releases; };
    controller = new PreviewController(*session, area, panel, hooks, area);
    area->show();
    // Waiting for exposure gives the viewport its final size before any test fits into it.
    QVERIFY(QTest::qWaitForWindowExposed(area));
}

void TestPreviewController::cleanup()
{
    // Deleting area also deletes the host and panel it holds and the controller parented to it;
    // the session, on which the controller was built, goes last.
    delete area;
    delete session;
}

void TestPreviewController::fitIntoTheWindow()
{
    controller->FitPreview();
    // The fitted scale is 588 px for 148 mm, the same 588 / 148 px per mm used by the bar tests.
    QCOMPARE(panel->size(), QSize(834, 588));
    QCOMPARE(zoom, QString("Масштаб 105%"));
    QCOMPARE(panel->dpaMemo()->size(), QSize(389, 110));
    QCOMPARE(panel->dpaMemo()->font().pointSize(), 13);
    QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(area->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

void TestPreviewController::resizingDoesNotRefit()
{
    controller->FitPreview();
    const float scale = session->drawState.PixelsPerMmX;
    area->resize(600, 400);
    // The short wait lets the resize events be delivered before checking that nothing was
    // refitted.
    QTest::qWait(10);
    QCOMPARE(session->drawState.PixelsPerMmX, scale);
    QCOMPARE(panel->size(), QSize(834, 588));

    // A taller page from a layout keeps the scale and grows the panel.
    session->layout.fields().pageHeight()->setText("150");
    session->layout.ApplySettings();
    controller->ApplyPreviewScale();
    // At the kept scale a 150 mm page is 150 × 588 / 148 ≈ 595.9 px, rounded to 596; the width
    // stays 834.
    QCOMPARE(panel->size(), QSize(834, 596));
    QCOMPARE(session->drawState.PixelsPerMmX, scale);
}

void TestPreviewController::barsStandAtTheirLines()
{
    controller->FitPreview();
    controller->CreateLineBars();
    // The second call must not add bars: the count stays 41, not 82.
    controller->CreateLineBars();   // only once
    session->layout.BuildLayout();
    // BuildLayout runs after the bars exist, and each bar must already match its line's new
    // geometry.
    QCOMPARE(controller->lineBars().size(), 41);
    // The bars were made before the layout was applied and followed it.
    for (LineBar *bar : controller->lineBars()) {
        const TImgLine *line = bar->line();
        QVERIFY(line);
        QCOMPARE(bar->parentWidget(), panel);
        QCOMPARE(bar->geometry(), LineBar::barGeometry(*line, session->drawState));
    }
    // SeriaLine at X 30, Y 22, L 10 on 588 / 148 px per mm.
    QCOMPARE(controller->lineBars().first()->geometry(), QRect(119, 87 - 4, 40, 9));
    QCOMPARE(controller->lineBars().first()->objectName(), QString("SeriaLine"));
    // The bars follow the layout's line order: SeriaLine first, BackTopGenderLine at index 20.
    QCOMPARE(controller->lineBars().at(20)->objectName(), QString("BackTopGenderLine"));
}

void TestPreviewController::click()
{
    // Every click is a plain left click at (20, 20) on the panel.
    QTest::mouseClick(panel, Qt::LeftButton, {}, QPoint(20, 20));
}

void TestPreviewController::clickOpensAndClosesTheBox()
{
    controller->FitPreview();
    TPupil pupil;
    pupil.FIO = "Іваненко Іван";
    pupil.bDpaWasEmpty = true;
    pupil.DPA = {"Українська мова"};
    session->graduates.Pupils = {pupil};
    session->graduates.ListItems = {pupil.FIO};
    session->graduates.Selected = 0;

    QPlainTextEdit *memo = panel->dpaMemo();
    click();
    // Each click releases the active line first, whatever it then does with the memo, so the
    // counter reaches 3 after the third click.
    QCOMPARE(releases, 1);
    QVERIFY(memo->isVisible());
    QCOMPARE(memo->toPlainText(), QString("Українська мова"));
    memo->appendPlainText("Математика");
    click();
    QVERIFY(!memo->isVisible());
    QVERIFY(memo->toPlainText().isEmpty());
    // Closing stores the memo's lines, the loaded one and the appended one, into the selected
    // graduate, empties the memo and asks for exactly one redraw.
    QCOMPARE(session->graduates.Pupils[0].DPA, QStringList({"Українська мова", "Математика"}));
    QCOMPARE(redraws, 1);

    // On the back side a click only deactivates the line.
    session->options.BackSide = true;
    // The click still counts as a release, but the memo stays closed.
    click();
    QCOMPARE(releases, 3);
    QVERIFY(!memo->isVisible());
}

void TestPreviewController::turningOverClosesWithoutStoring()
{
    TPupil pupil;
    pupil.FIO = "Петренко Олена";
    pupil.bDpaWasEmpty = true;
    session->graduates.Pupils = {pupil};
    session->graduates.ListItems = {pupil.FIO};
    session->graduates.Selected = 0;
    // Without FitPreview the click still opens the memo, here with the graduate's empty list.
    click();
    panel->dpaMemo()->setPlainText("Хімія");
    // CloseDpaInput drops what was typed: the memo hides and the graduate's list stays empty.
    controller->CloseDpaInput();
    QVERIFY(!controller->isDpaInputOpen());
    QVERIFY(panel->dpaMemo()->isHidden());
    QVERIFY(session->graduates.Pupils[0].DPA.isEmpty());
    click();
    // Reopening shows nothing, so the dropped text was not kept in the memo either.
    QVERIFY(panel->dpaMemo()->toPlainText().isEmpty());
}

QTEST_MAIN(TestPreviewController)
#include "tst_previewcontroller.moc"
