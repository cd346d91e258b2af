// The redraw chain in the main window: what the preview's two layers and the
// line bars show after the commands that change the picture.
#include "ui/window/MainWindow.h"
#include "ui/dialogs/ScriptedDialogs.h"
#include "core/compose/DrawState.h"
#include "core/compose/Rounding.h"
#include "ui/preview/PreviewController.h"
#include "ui/preview/PreviewPanel.h"
#include "support/WindowChildren.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

namespace {

// Whether any pixel in the rectangle (millimetres) is darker than the paper.
bool hasInkAt(const QImage &image, QRectF mm, double ppm)
{
    // The millimetre corners are scaled by ppm, rounded with roundHalfEven and clipped to the
    // image. A rectangle partly off the image is checked only where it overlaps, and one wholly
    // off it gives an empty rectangle and false. Example at 4 px/mm: kTitle (35, 8, 40, 5) spans x
    // 140..300 and y 32..52.
    const QRect px = QRect(QPoint(roundHalfEven(mm.left() * ppm), roundHalfEven(mm.top() * ppm)),
                           QPoint(roundHalfEven(mm.right() * ppm), roundHalfEven(mm.bottom() * ppm)))
                         .intersected(image.rect());
    // QRect's right() and bottom() are inclusive, hence <=. A pixel counts as ink below gray 240,
    // so paper and very light anti-aliasing are ignored.
    for (int y = px.top(); y <= px.bottom(); ++y)
        for (int x = px.left(); x <= px.right(); ++x)
            if (qGray(image.pixel(x, y)) < 240)
                return true;
    return false;
}

// Counts the bars whose isVisible() is true; an empty list gives 0.
int visibleBars(const QList<TImgLine *> &lines)
{
    return int(std::count_if(lines.begin(), lines.end(), [](TImgLine *l) { return l->isVisible(); }));
}

// Title of the front blank; surname; "Успішно засвої"; the average's row on the right page.
const QRectF kTitle(35, 8, 40, 5);
// Each rectangle is x, y, width, height in millimetres on the 210 by 148 mm sheet that
// startUpDrawsTheBlankAndNoData checks as a whole.
const QRectF kSurname(30, 26, 50, 5);
const QRectF kElectivesPhrase(14, 14, 20, 4);
const QRectF kAverageLabel(107, 133.5, 40, 4.5);

} // namespace

// Each test gets a new 1400 by 900 window from init and drops it in cleanup. Tests act only
// through the window's own actions, check boxes and list, then read the preview panel's blank and
// data images and the layout's bars.
class TestPreviewWiring : public QObject
{
    Q_OBJECT

    Session &session() { return m_window->session(); }
    // The horizontal scale PixelsPerMmX is used for both axes of the rectangle.
    bool hasInk(const QImage &image, QRectF mm) { return hasInkAt(image, mm, session().drawState.PixelsPerMmX); }
    // Looked up by object name on each call, so it always follows the window currently held in
    // m_window.
    PreviewPanel *panel() { return child<PreviewPanel>(m_window.get(), "PanelPreview"); }

    // Replaces the session's graduates with one pupil who has one subject mark and, unless
    // dpaWasEmpty is set, one exam mark. With dpaWasEmpty the DPA list stays empty and
    // bDpaWasEmpty is set.
    void addGraduate(bool dpaWasEmpty = false)
    {
        GraduateData &g = session().graduates;
        g.SubjectNames = {QStringLiteral("Алгебра")};
        g.DpaSubjectNames = {QStringLiteral("Фізика")};
        g.DpaColumnsPresent = true;
        TPupil p;
        p.FIO = QStringLiteral("Шевченко Тарас Григорович");
        p.Marks = {QStringLiteral("10")};
        p.SubjCount = 1;
        p.bDpaWasEmpty = dpaWasEmpty;
        if (!dpaWasEmpty)
            p.DPA = {QStringLiteral("9")};
        p.Average12 = QStringLiteral("10,5");
        g.Pupils = {p};
        g.ListItems = {p.FIO};
        // Selected is reset to -1 and the list refreshed before row 0 is chosen through the list
        // widget, so the pupil is picked by the window's own selection path. The tests read the
        // data layer straight after this call.
        g.Selected = -1;
        m_window->RefreshPupilList();
        child<QListWidget>(m_window.get(), "lbPupils")->setCurrentRow(0);
    }

private slots:
    void initTestCase()
    {
        // Test mode keeps QStandardPaths away from the user's real folders. The Ukrainian locale
        // gives the comma decimal used in Average12.
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    }

    void init()
    {
        // The window holds a reference to the dialogs object, so the dialogs are created first and
        // outlive the window in cleanup.
        m_dialogs = std::make_unique<ScriptedDialogs>();
        m_window = std::make_unique<TMainF>(*m_dialogs);
        m_window->resize(1400, 900);
        m_window->show();
        // Start-up finishes after the window is exposed, so QTRY_VERIFY polls until isStartingUp()
        // turns false.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QTRY_VERIFY(!m_window->isStartingUp());
    }

    void cleanup()
    {
        // The window goes first so anything it asks during teardown still reaches the scripted
        // dialogs before anyUnexpected() is checked.
        m_window.reset();
        QVERIFY(!m_dialogs->anyUnexpected());
        m_dialogs.reset();
    }

    void startUpDrawsTheBlankAndNoData()
    {
        // The blank layer is rendered at the panel's own pixel size.
        QCOMPARE(panel()->blankImage().size(), panel()->size());
        QVERIFY(hasInk(panel()->blankImage(), kTitle));
        QVERIFY(!hasInk(panel()->dataImage(), QRectF(0, 0, 210, 148)));
        // The grade-9 front bars, less the school's two extra rows that have no text.
        QCOMPARE(visibleBars(session().layout.FrontLines()), 16);
    }

    void selectingAGraduateDrawsItsData()
    {
        addGraduate();
        QVERIFY(hasInk(panel()->dataImage(), kSurname));
        QVERIFY(!hasInk(panel()->blankImage(), kSurname));
        QVERIFY(!hasInk(panel()->dataImage(), kAverageLabel)); // the box is off
    }

    void averageBoxRedraws()
    {
        addGraduate();
        // Checking the box is the only step here, so the box alone must redraw the data layer.
        child<QCheckBox>(m_window.get(), "cbShowAvg9")->setChecked(true);
        QVERIFY(hasInk(panel()->dataImage(), kAverageLabel));
    }

    void hidingTheBlankKeepsTheDataAndHidesTheBars()
    {
        // Giving the grade-9 school a top line makes its extra bar visible. That is why the front
        // count later is 17, one more than the 16 at start-up, while the lower extra line, still
        // without text, stays hidden.
        session().shared.SchoolNames.Grade9.setLineTop(QStringLiteral("Комунальний заклад"));
        addGraduate();
        QVERIFY(session().layout.line(LineId::SchoolTopDopLine).isVisible());
        const QImage data = panel()->dataImage();
        // The first trigger hides the blank and every bar but leaves the data image identical. The
        // second trigger brings the bars back on the front only.
        child<QAction>(m_window.get(), "acBlankAppearance")->trigger();
        QVERIFY(!panel()->isBlankVisible());
        QCOMPARE(visibleBars(session().layout.allLines()), 0);
        QCOMPARE(panel()->dataImage(), data);
        child<QAction>(m_window.get(), "acBlankAppearance")->trigger();
        QVERIFY(panel()->isBlankVisible());
        QCOMPARE(visibleBars(session().layout.FrontLines()), 17);
        QVERIFY(session().layout.line(LineId::SchoolTopDopLine).isVisible());
        QVERIFY(!session().layout.line(LineId::SchoolLowDopLine).isVisible());
        QCOMPARE(visibleBars(session().layout.BackLines()), 0);
        QCOMPARE(panel()->dataImage(), data);
    }

    void turningOverDrawsTheBackAndClosesTheAttestationBox()
    {
        addGraduate(true);
        // The award is set after the front has been drawn, so only the back, drawn later, can show
        // it.
        session().graduates.Pupils[0].Award = QStringLiteral("з історії*та географії");
        QVERIFY(panel()->toolTip().contains(QStringLiteral("Клацніть по додатку")));
        // On the front the tooltip invites a click, and PreviewClicked opens the attestation memo
        // that turning over must close.
        child<PreviewController>(m_window.get(), "PreviewController")->PreviewClicked();
        QVERIFY(!panel()->dpaMemo()->isHidden());

        child<QAction>(m_window.get(), "acSideSwitch")->trigger();
        QVERIFY(panel()->dpaMemo()->isHidden());
        QVERIFY(panel()->toolTip().isEmpty());
        QVERIFY(hasInk(panel()->blankImage(), kElectivesPhrase));
        QVERIFY(!hasInk(panel()->blankImage(), kTitle));
        QVERIFY(!hasInk(panel()->dataImage(), kSurname));
        QCOMPARE(visibleBars(session().layout.FrontLines()), 0);
        QCOMPARE(visibleBars(session().layout.BackLines()), 13); // with the award's continuation
        // Hiding and then showing the blank while on the back must bring the award's bar back too.
        child<QAction>(m_window.get(), "acBlankAppearance")->trigger();
        child<QAction>(m_window.get(), "acBlankAppearance")->trigger();
        QVERIFY(session().layout.line(LineId::DopAwardLine).isVisible());

        // Turning back restores both layers of the front.
        child<QAction>(m_window.get(), "acSideSwitch")->trigger();
        QVERIFY(hasInk(panel()->blankImage(), kTitle));
        QVERIFY(hasInk(panel()->dataImage(), kSurname));
    }

    void oldBlankBox()
    {
        addGraduate();
        const QImage blank = panel()->blankImage();
        child<QCheckBox>(m_window.get(), "cbOldBlank")->setChecked(true);   // grade 9: nothing changes
        QCOMPARE(session().options.CurrentClass, cn9);
        QCOMPARE(panel()->blankImage(), blank);

        // With the old-blank box checked, acSetClass goes from cn9 to cn11_Old, which shows the
        // grade-9 gender bar rather than the grade-11 one.
        child<QAction>(m_window.get(), "acSetClass")->trigger();          // straight to the pre-2013 grade-11 blank
        QCOMPARE(session().options.CurrentClass, cn11_Old);
        QVERIFY(session().layout.line(LineId::LeftGenderLine9).isVisible());
        QVERIFY(!session().layout.line(LineId::LeftGenderLine11).isVisible());
        // Unchecking maps cn11_Old to cn11 and swaps the gender bars. The blank then differs from
        // the grade-9 image taken earlier.
        child<QCheckBox>(m_window.get(), "cbOldBlank")->setChecked(false);
        QCOMPARE(session().options.CurrentClass, cn11);
        QVERIFY(!session().layout.line(LineId::LeftGenderLine9).isVisible());
        QVERIFY(session().layout.line(LineId::LeftGenderLine11).isVisible());
        QVERIFY(panel()->blankImage() != blank);
    }

private:
    // Recreated in init and released in cleanup, the window before the dialogs.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TMainF> m_window;
};

QTEST_MAIN(TestPreviewWiring)
#include "tst_previewwiring.moc"
