// The partial-print panel and the printer adaptation in the window: the
// panel and its caption warning, the adaptation panel's calculation, the test
// sheet on paper, and the correction reaching the printed page only.
#include "support/PrintFixture.h"
#include "core/compose/PartialPrint.h"
#include "core/page/PdfExport.h"
#include "core/settings/SettingsFolders.h"
#include "core/settings/SettingsStore.h"
#include "ui/dialogs/ScriptedDialogs.h"
#include "ui/print/PdfExportDialog.h"
#include "ui/print/PrintCommand.h"
#include "ui/window/AdaptToPrinterPanel.h"
#include "ui/window/MainWindow.h"
#include "ui/window/PartialPrintPanel.h"
#include "ui/preview/PreviewPanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// Object names of the nine partial-print actions, in panel order. The matching check box name
// swaps the leading "ac" for "cb", so "acPrintFIO" pairs with "cbPrintFIO". Indexes 0 to 4 sit
// above the panel's divider and 5 to 8 below it.
const char *const SwitchNames[] = {"acPrintSeriaNumb", "acPrintFIO", "acPrintSchoolName", "acPrintMarks",
                                   "acPrintDPAMarks", "acPrintFacults", "acPrintAwards", "acPrintChief",
                                   "acPrintDateRegNum"};

// Centre of a thin dark line crossing a pixel column (horizontal line) or row
// (vertical line) of a rendered page, in pixels, weighted by darkness.
double lineCentre(const QImage &page, int fixed, int from, int to, bool horizontalLine)
{
    // Returns the mean of the pixel centres (i + 0.5), each weighted by its darkness, 255 minus
    // gray. Pixels off the page are skipped, and -1 comes back when nothing along the span is
    // darker than white. Example: if only pixels 10 and 11 are dark, both with darkness 200, the
    // result is (200 × 10.5 + 200 × 11.5) / 400 = 11.0.
    double weight = 0;
    double sum = 0;
    for (int i = from; i <= to; ++i) {
        const QPoint p = horizontalLine ? QPoint(fixed, i) : QPoint(i, fixed);
        if (!page.rect().contains(p))
            continue;
        const double dark = 255 - qGray(page.pixel(p));
        weight += dark;
        sum += dark * (i + 0.5);
    }
    return weight > 0 ? sum / weight : -1;
}

// The centre of a cross around the given millimetres, read from the page
// rendered at pixelsPerMm; (-1, -1) when no cross is there.
QPointF crossCentreMm(const QImage &page, double pixelsPerMm, QPointF aroundMm)
{
    // Coordinates are truncated to whole pixels, and the search spans 3 mm either side. At 20
    // px/mm, (120, 120) gives cx = cy = 2400 and reach 60. The horizontal arm is then sought in
    // column 2500, rows 2340..2460, and the vertical arm in row 2300, columns 2340..2460.
    const int cx = int(aroundMm.x() * pixelsPerMm);
    const int cy = int(aroundMm.y() * pixelsPerMm);
    const int reach = int(3 * pixelsPerMm);
    // 5 mm from the centre only one arm of the cross passes.
    const double y = lineCentre(page, cx + int(5 * pixelsPerMm), cy - reach, cy + reach, true);
    const double x = lineCentre(page, cy - int(5 * pixelsPerMm), cx - reach, cx + reach, false);
    // A missing arm on either axis makes the whole result (-1, -1), which is what the mark-2-only
    // case expects for mark 1.
    if (x < 0 || y < 0)
        return {-1, -1};
    return {x / pixelsPerMm, y / pixelsPerMm};
}

QImage renderPage(const QString &pdf, int dpi, const QString &stem)
{
    // Runs pdftoppm to write a greyscale PGM named stem + ".pgm" at the given resolution. If the
    // process does not finish within 60 seconds or exits non-zero, a null image comes back, which
    // the caller reports.
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                              QStringLiteral("-singlefile"), pdf, stem});
    if (!render.waitForFinished(60000) || render.exitCode() != 0)
        return {};
    return QImage(stem + QStringLiteral(".pgm"));
}

} // namespace

// Each private slot is a test run between init and cleanup. Every test begins with an empty
// settings folder and a new window, while m_dir holds the print files for the whole run.
class TestPrintPanels : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void partialPanelFollowsItsCommand();
    void partialPanelBoxes();
    void boxesSwitchAndWarn();
    void buttonsSetAllAndWarn();
    void invertTwice();
    void switchesOnAfterRestart();

    void adaptationPanelShowAndClose();
    void workedExample();
    void cancelCorrection();
    void titleBarDrags();
    void adaptationPersists();

    void testSheetOnPaper_data();
    void testSheetOnPaper();
    void testSheetCancelled();
    void correctionMovesPrintOnly();
    void exportDialogSaysSo();

private:
    // These lookups return null when no such child exists; the unnamed ones take the first child
    // of that type.
    QAction *action(const char *name) const { return m_window->findChild<QAction *>(QLatin1String(name)); }
    QToolButton *partialButton() const
    {
        return m_window->findChild<QToolButton *>(QStringLiteral("btnShowPartialPrintPanel"));
    }
    PartialPrintPanel *partialPanel() const { return m_window->findChild<PartialPrintPanel *>(); }
    AdaptToPrinterPanel *adaptPanel() const { return m_window->findChild<AdaptToPrinterPanel *>(); }
    template <typename T> T *in(QWidget *parent, const char *name) const
    {
        return parent->findChild<T *>(QLatin1String(name));
    }
    void click(QWidget *parent, const char *name);
    bool warningShown() const;
    QList<bool> switchStates() const;
    void startWindow();
    DrawState &runState() { return m_window->session().drawState; }
    void importClass();
    PrintCommand &printCommandToFile(const QString &file);

    // m_dir lives for the whole test case, while m_dataDir is recreated per test, so settings
    // saved by one window never reach the next test.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TMainF> m_window;
    QTemporaryDir m_dir;
    std::unique_ptr<QTemporaryDir> m_dataDir;
};

void TestPrintPanels::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    QVERIFY(m_dir.isValid());
}

void TestPrintPanels::init()
{
    // Each test starts from no settings at all: what one window saves at exit
    // must not become the next test's correction.
    m_dataDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dataDir->isValid());
    // The data folder must be set before the window is built, since the window reads its settings
    // at start-up.
    setDataFolder(m_dataDir->path());
    startWindow();
}

void TestPrintPanels::startWindow()
{
    // Also called on its own to restart after m_window.reset(). It keeps the same data folder, so
    // the settings saved at exit are read back.
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_window = std::make_unique<TMainF>(*m_dialogs);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    QTRY_VERIFY(!m_window->isStartingUp());
}

void TestPrintPanels::cleanup()
{
    // The window closes first so it can save at exit into the data folder, which is removed only
    // afterwards.
    m_window.reset();
    m_dialogs.reset();
    m_dataDir.reset();
}

void TestPrintPanels::click(QWidget *parent, const char *name)
{
    // Any push button or check box is found by name; a missing one fails with its name as the
    // message.
    auto *button = parent->findChild<QAbstractButton *>(QLatin1String(name));
    QVERIFY2(button, name);
    // A check box takes clicks on its box and caption, not on the empty rest of its row.
    const QPoint at = qobject_cast<QCheckBox *>(button) ? QPoint(6, button->height() / 2) : button->rect().center();
    QTest::mouseClick(button, Qt::LeftButton, {}, at);
}

bool TestPrintPanels::warningShown() const
{
    // The warning is the partial-print button's caption shown in exactly Qt::red and in bold.
    const QToolButton *button = partialButton();
    const bool red = button->palette().color(QPalette::ButtonText) == QColor(Qt::red);
    const bool bold = button->font().bold();
    // Both or neither: a half warning is a fault of its own.
    if (red != bold)
        qWarning("caption is %s but %s", red ? "red" : "not red", bold ? "bold" : "not bold");
    return red && bold;
}

QList<bool> TestPrintPanels::switchStates() const
{
    // One entry per SwitchNames action, in the same order.
    QList<bool> states;
    for (const char *name : SwitchNames)
        states << action(name)->isChecked();
    return states;
}

void TestPrintPanels::importClass()
{
    // Fills the shared school data and imports the sample sheet, expecting three pupils in the
    // list.
    fillSharedData(m_window->session().shared);
    m_window->ImportAssessmentSheet(printSheetPath());
    QCOMPARE(in<QListWidget>(m_window.get(), "lbPupils")->count(), 3);
    in<QCheckBox>(m_window.get(), "cbAutoNext")->setChecked(false);
}

PrintCommand &TestPrintPanels::printCommandToFile(const QString &file)
{
    // The run's printer becomes a PDF file, as a print-to-file choice would make it.
    action("acPrint")->setEnabled(true);
    // A PrintCommand child appears only after a printer has been selected. The first call answers
    // that confirmation with false, and later calls reuse the command and change only its output
    // file. Both actions are enabled first because triggering a disabled QAction does nothing.
    if (!m_window->findChild<PrintCommand *>()) {
        m_dialogs->printerConfirm.enqueue(false);
        action("acSelectPrinter")->setEnabled(true);
        action("acSelectPrinter")->trigger();
    }
    auto *command = m_window->findChild<PrintCommand *>();
    // With PDF output, each print job writes the named file instead of going to a device.
    command->printer().setOutputFormat(QPrinter::PdfFormat);
    command->printer().setOutputFileName(file);
    return *command;
}

void TestPrintPanels::partialPanelFollowsItsCommand()
{
    // The panel exists from start-up but stays hidden until its command runs.
    PartialPrintPanel *panel = partialPanel();
    QVERIFY(panel);
    QVERIFY(!panel->isVisible());
    QToolButton *button = partialButton();
    QVERIFY(!button->isChecked());

    action("acShowPartialPrintPanel")->trigger();
    QVERIFY(panel->isVisible());
    QVERIFY(button->isChecked());   // the pressed look
    const QWidget *ribbon = m_window->findChild<QWidget *>(QStringLiteral("PageControl"));
    // The panel sits directly under the PageControl ribbon, flush with the window's right edge.
    // QRect::right() is inclusive, hence width() - 1.
    QCOMPARE(panel->y(), ribbon->mapTo(m_window.get(), QPoint(0, 0)).y() + ribbon->height());
    QCOMPARE(panel->geometry().right(), m_window->width() - 1);

    // Closing from inside the panel unchecks both its command and the caption button.
    click(panel, "btnClosePartialPrint");
    QVERIFY(!panel->isVisible());
    QVERIFY(!button->isChecked());
    QVERIFY(!action("acShowPartialPrintPanel")->isChecked());

    // A plain click on the caption button toggles the panel as well.
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(panel->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!panel->isVisible());
    // Showing and hiding changes no switch.
    QCOMPARE(switchStates(), QList<bool>(9, true));
}

void TestPrintPanels::partialPanelBoxes()
{
    action("acShowPartialPrintPanel")->trigger();
    PartialPrintPanel *panel = partialPanel();
    // Box captions, in SwitchNames order.
    const QStringList captions = {"Серію та № свідоцтва", "П.І.Б.", "Назву навч. закладу та рік закінчення",
                                  "Підсумкові оцінки", "Оцінки за ДПА", "Факультативи", "Нагороди",
                                  "Прізвище керівника", "Реєстр. № та дату видачі"};
    int previousY = -1;
    const QWidget *divider = panel->findChild<QWidget *>(QStringLiteral("PartialPrintDivider"));
    QVERIFY(divider);
    for (int i = 0; i < 9; ++i) {
        // For example, "acPrintSeriaNumb" becomes "cbPrintSeriaNumb".
        const QString name = QStringLiteral("cb") + QLatin1String(SwitchNames[i]).mid(2);
        auto *box = panel->findChild<QCheckBox *>(name);
        QVERIFY2(box, qPrintable(name));
        QCOMPARE(box->text(), captions[i]);
        QVERIFY(box->isChecked());
        QCOMPARE(box->toolTip(), action(SwitchNames[i])->toolTip());
        // Each box lies strictly below the one before it, so the panel keeps SwitchNames order
        // from top to bottom.
        QVERIFY(box->y() > previousY);
        previousY = box->y();
        // Front-spread groups above the divider, back-side groups below.
        QCOMPARE(box->y() > divider->y(), i >= 5);
    }
    // The school name's command keeps its own caption.
    QCOMPARE(action("acPrintSchoolName")->text(), QStringLiteral("Назву навч. закладу та рік закнчення"));
    auto *title = panel->findChild<QLabel *>(QStringLiteral("lblPartialPrintTitle"));
    QCOMPARE(title->text(), QStringLiteral("Друкувати:"));
    QVERIFY(title->font().bold());
    for (const char *name : {"btnCheckAll", "btnClearAll", "btnInvertSelection", "btnClosePartialPrint"})
        QVERIFY2(panel->findChild<QPushButton *>(QLatin1String(name)), name);
}

void TestPrintPanels::boxesSwitchAndWarn()
{
    // Imported data is in place before any box is clicked. The caption's normal colour must be the
    // application's window text colour, and the warning is judged against that colour.
    importClass();
    action("acShowPartialPrintPanel")->trigger();
    QVERIFY(!warningShown());
    const QColor normal = partialButton()->palette().color(QPalette::ButtonText);
    QCOMPARE(normal, QApplication::palette().color(QPalette::WindowText));

    // One click changes the box, its action and the session option together, and turns the warning
    // on.
    click(partialPanel(), "cbPrintFIO");
    QVERIFY(!action("acPrintFIO")->isChecked());
    QVERIFY(!m_window->session().options.PrintFIO);
    QVERIFY(warningShown());

    // With two switches off, turning one back on keeps the warning; only restoring the last one
    // clears it and brings back the normal colour.
    click(partialPanel(), "cbPrintChief");
    QVERIFY(!m_window->session().options.PrintChief);
    click(partialPanel(), "cbPrintFIO");
    QVERIFY(m_window->session().options.PrintFIO);
    QVERIFY(warningShown());   // the head of school is still off
    click(partialPanel(), "cbPrintChief");
    QVERIFY(!warningShown());
    QCOMPARE(partialButton()->palette().color(QPalette::ButtonText), normal);
}

void TestPrintPanels::buttonsSetAllAndWarn()
{
    action("acShowPartialPrintPanel")->trigger();
    // Clear all turns off all nine actions and all nine boxes.
    click(partialPanel(), "btnClearAll");
    QCOMPARE(switchStates(), QList<bool>(9, false));
    for (const char *name : SwitchNames)
        QVERIFY(!partialPanel()->findChild<QCheckBox *>(QStringLiteral("cb") + QLatin1String(name).mid(2))->isChecked());
    QVERIFY(warningShown());
    click(partialPanel(), "btnCheckAll");
    QCOMPARE(switchStates(), QList<bool>(9, true));
    QVERIFY(allPartialPrintOn(m_window->session().options));
    QVERIFY(!warningShown());
}

void TestPrintPanels::invertTwice()
{
    action("acShowPartialPrintPanel")->trigger();
    // These clicks turn Marks (index 3) and Awards (index 6) off from the all-on start.
    click(partialPanel(), "cbPrintMarks");
    click(partialPanel(), "cbPrintAwards");
    const QList<bool> start = switchStates();
    QCOMPARE(start, (QList<bool>{true, true, true, false, true, true, false, true, true}));

    // Invert flips each of the nine switches, so Marks comes on and FIO goes off. The warning
    // stays because some switch is still off.
    click(partialPanel(), "btnInvertSelection");
    QList<bool> inverted;
    for (bool on : start)
        inverted << !on;
    QCOMPARE(switchStates(), inverted);
    QVERIFY(m_window->session().options.PrintMarks);
    QVERIFY(!m_window->session().options.PrintFIO);
    QVERIFY(warningShown());

    // A second invert restores exactly the starting states, still with two switches off.
    click(partialPanel(), "btnInvertSelection");
    QCOMPARE(switchStates(), start);
    QVERIFY(warningShown());

    // From all on, inverting warns and inverting again clears the warning.
    click(partialPanel(), "btnCheckAll");
    click(partialPanel(), "btnInvertSelection");
    QVERIFY(warningShown());
    click(partialPanel(), "btnInvertSelection");
    QVERIFY(!warningShown());
}

void TestPrintPanels::switchesOnAfterRestart()
{
    action("acShowPartialPrintPanel")->trigger();
    click(partialPanel(), "btnClearAll");
    // The window is rebuilt over the same settings folder without init. Even so, every switch is
    // on again, the warning is off and the panel is hidden.
    m_window.reset();
    startWindow();
    QCOMPARE(switchStates(), QList<bool>(9, true));
    QVERIFY(allPartialPrintOn(m_window->session().options));
    QVERIFY(!warningShown());
    QVERIFY(!partialPanel()->isVisible());
}

void TestPrintPanels::adaptationPanelShowAndClose()
{
    AdaptToPrinterPanel *panel = adaptPanel();
    QVERIFY(panel);
    QVERIFY(!panel->isVisible());
    // Before the panel is first shown, the labels read a bare 0. Once shown, they carry one
    // decimal and a leading space where a minus sign would go, so 1.5 reads " 1,5" and -2 reads
    // "-2,0".
    QCOMPARE(in<QLabel>(panel, "lblXcorr")->text(), QStringLiteral("Корекція по горизонталі: 0 мм"));
    QCOMPARE(in<QLabel>(panel, "lblYcorr")->text(), QStringLiteral("Корекція по вертикалі: 0 мм"));
    QVERIFY(in<QCheckBox>(panel, "cbCross2Only")->isChecked());

    // Set straight in the draw state before the panel is shown, so the labels are filled from it
    // at show time.
    runState().PrintCorrectionX = 1.5f;
    action("acAdaptToPrinter")->trigger();
    QVERIFY(panel->isVisible());
    const int client = m_window->centralWidget()->width();
    // The panel is centred horizontally in the central widget: a 1000 px client and a 300 px panel
    // give x = 350.
    QCOMPARE(panel->x(), client / 2 - panel->width() / 2);
    QCOMPARE(in<QLabel>(panel, "lblXcorr")->text(), QStringLiteral("Корекція по горизонталі:  1,5 мм"));
    QCOMPARE(in<QLabel>(panel, "lblYcorr")->text(), QStringLiteral("Корекція по вертикалі:  0,0 мм"));
    QCOMPARE(m_window->focusWidget(), in<QDoubleSpinBox>(panel, "edXFact1"));

    // The tab order runs through the four fields.
    QStringList fields;
    // Walks the focus chain from the focused field, collecting each spin box name once until four
    // are found.
    for (QWidget *w = m_window->focusWidget(); fields.size() < 4; w = w->nextInFocusChain())
        if (auto *spin = qobject_cast<QDoubleSpinBox *>(w); spin && !fields.contains(spin->objectName()))
            fields << spin->objectName();
    QCOMPARE(fields, (QStringList{"edXFact1", "edYFact1", "edXFact2", "edYFact2"}));

    // A value typed before closing survives the close, and the title-bar close button also
    // unchecks the command.
    in<QDoubleSpinBox>(panel, "edXFact2")->setValue(121.3);
    click(panel, "btnTitleClose");
    QVERIFY(!panel->isVisible());
    QVERIFY(!action("acAdaptToPrinter")->isChecked());
    QCOMPARE(in<QDoubleSpinBox>(panel, "edXFact2")->value(), 121.3);

    action("acAdaptToPrinter")->trigger();
    QVERIFY(panel->isVisible());
    click(panel, "btnCloseAdapt");
    QVERIFY(!panel->isVisible());
    QVERIFY(!action("acAdaptToPrinter")->isChecked());
    // Closing by either button leaves the correction as it was.
    QCOMPARE(runState().PrintCorrectionX, 1.5f);
}

void TestPrintPanels::workedExample()
{
    action("acAdaptToPrinter")->trigger();
    AdaptToPrinterPanel *panel = adaptPanel();
    // The nominal cross centres are (50, 50) and (120, 120) mm. With both marks, the expected
    // numbers equal the negated mean deviation: X = -((52 - 50) + (122 - 120)) / 2 = -2.0 and Y =
    // -((51 - 50) + (120.5 - 120)) / 2 = -0.75, which the label shows rounded to -0,8.
    in<QDoubleSpinBox>(panel, "edXFact1")->setValue(52.0);
    in<QDoubleSpinBox>(panel, "edYFact1")->setValue(51.0);
    in<QDoubleSpinBox>(panel, "edXFact2")->setValue(122.0);
    in<QDoubleSpinBox>(panel, "edYFact2")->setValue(120.5);
    in<QCheckBox>(panel, "cbCross2Only")->setChecked(false);
    click(panel, "btnCalculate");
    QCOMPARE(runState().PrintCorrectionX, -2.0f);
    QCOMPARE(runState().PrintCorrectionY, -0.75f);
    QCOMPARE(in<QLabel>(panel, "lblXcorr")->text(), QStringLiteral("Корекція по горизонталі: -2,0 мм"));
    QCOMPARE(in<QLabel>(panel, "lblYcorr")->text(), QStringLiteral("Корекція по вертикалі: -0,8 мм"));

    // Only mark 2: mark 1's fields have no effect.
    in<QCheckBox>(panel, "cbCross2Only")->setChecked(true);
    // With mark 2 alone, X is 120 - 122 = -2.0 and Y is 120 - 120.5 = -0.5.
    click(panel, "btnCalculate");
    QCOMPARE(runState().PrintCorrectionX, -2.0f);
    QCOMPARE(runState().PrintCorrectionY, -0.5f);
}

void TestPrintPanels::cancelCorrection()
{
    action("acAdaptToPrinter")->trigger();
    AdaptToPrinterPanel *panel = adaptPanel();
    // Only mark 2's fields change, and mark 2 alone is the default, so Y becomes 120 - 118.4 =
    // 1.6.
    in<QDoubleSpinBox>(panel, "edXFact2")->setValue(122.0);
    in<QDoubleSpinBox>(panel, "edYFact2")->setValue(118.4);
    click(panel, "btnCalculate");
    QCOMPARE(runState().PrintCorrectionY, 1.6f);

    // Cancel zeroes the correction and puts the four distances back to 50, 50, 120 and 120.
    click(panel, "btnCancelCorrection");
    QCOMPARE(runState().PrintCorrectionX, 0.0f);
    QCOMPARE(runState().PrintCorrectionY, 0.0f);
    const PrinterMeasurements m = panel->measurements();
    QCOMPARE(m.XFact1, 50.0);
    QCOMPARE(m.YFact1, 50.0);
    QCOMPARE(m.XFact2, 120.0);
    QCOMPARE(m.YFact2, 120.0);
    QCOMPARE(in<QLabel>(panel, "lblXcorr")->text(), QStringLiteral("Корекція по горизонталі:  0,0 мм"));
    QCOMPARE(in<QLabel>(panel, "lblYcorr")->text(), QStringLiteral("Корекція по вертикалі:  0,0 мм"));
}

void TestPrintPanels::titleBarDrags()
{
    action("acAdaptToPrinter")->trigger();
    AdaptToPrinterPanel *panel = adaptPanel();
    QWidget *bar = panel->findChild<QWidget *>(QStringLiteral("TitleBar"));
    QVERIFY(bar);
    // A drag is a press, a hand-built move event that carries the held left button, and a release.
    // The panel must follow by the same (-60, 40) offset.
    const QPoint before = panel->pos();
    const QPoint grab(20, bar->height() / 2);
    QTest::mousePress(bar, Qt::LeftButton, {}, grab);
    QMouseEvent move(QEvent::MouseMove, QPointF(grab + QPoint(-60, 40)), bar->mapToGlobal(QPointF(grab + QPoint(-60, 40))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grab + QPoint(-60, 40));
    QCOMPARE(panel->pos(), before + QPoint(-60, 40));

    // It cannot be dragged out of the window.
    QTest::mousePress(bar, Qt::LeftButton, {}, grab);
    QMouseEvent away(QEvent::MouseMove, QPointF(grab + QPoint(-5000, -5000)),
                     bar->mapToGlobal(QPointF(grab + QPoint(-5000, -5000))), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar, &away);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, grab);
    QCOMPARE(panel->pos(), QPoint(0, 0));
}

// The correction and the measurements come back after a restart as they were
// stored: the correction is not recomputed from the distances, and a distance
// the user did not touch is written back unchanged.
void TestPrintPanels::adaptationPersists()
{
    // The running window is closed first, so its save at exit cannot overwrite the stored settings
    // that the next window reads.
    m_window.reset();
    ProgramSettings stored;
    // These values do not agree with each other. Both marks at these distances would give X =
    // -((51 - 50) + (119.25 - 120)) / 2 = -0.125, so reading back 0.5 shows the correction is
    // loaded, not recomputed.
    stored.Xcorr = 0.5f;
    stored.Ycorr = -1.0f;
    stored.XFact1 = 51.0;
    stored.YFact1 = 49.5;
    stored.XFact2 = 119.25;
    stored.YFact2 = 121.0;
    stored.Cross2Only = false;
    QVERIFY(SettingsStore().save(stored));
    startWindow();

    action("acAdaptToPrinter")->trigger();
    AdaptToPrinterPanel *panel = adaptPanel();
    QCOMPARE(in<QLabel>(panel, "lblXcorr")->text(), QStringLiteral("Корекція по горизонталі:  0,5 мм"));
    QCOMPARE(in<QLabel>(panel, "lblYcorr")->text(), QStringLiteral("Корекція по вертикалі: -1,0 мм"));
    QCOMPARE(in<QDoubleSpinBox>(panel, "edXFact1")->value(), 51.0);
    QCOMPARE(in<QDoubleSpinBox>(panel, "edYFact1")->value(), 49.5);
    QCOMPARE(in<QDoubleSpinBox>(panel, "edYFact2")->value(), 121.0);
    QVERIFY(!in<QCheckBox>(panel, "cbCross2Only")->isChecked());

    // Only Y2 and the box change, and Calculate is not pressed. Closing must therefore save the
    // stored correction and the untouched distances as they were.
    in<QDoubleSpinBox>(panel, "edYFact2")->setValue(122.4);
    in<QCheckBox>(panel, "cbCross2Only")->setChecked(true);
    m_window.reset();

    const ProgramSettings saved = SettingsStore().load();
    QCOMPARE(saved.Xcorr, 0.5f);
    QCOMPARE(saved.Ycorr, -1.0f);
    QCOMPARE(saved.XFact1, 51.0);
    QCOMPARE(saved.XFact2, 119.25);
    QCOMPARE(saved.YFact2, 122.4);
    QVERIFY(saved.Cross2Only);
}

void TestPrintPanels::testSheetOnPaper_data()
{
    // One row prints mark 2 only; the other prints both marks.
    QTest::addColumn<bool>("cross2Only");
    QTest::newRow("mark 2 only") << true;
    QTest::newRow("both marks") << false;
}

// Printed to a PDF file: the crosses' centres at (50, 50) and (120, 120) mm
// from the paper's corner within 0.1 mm, also with printer margins and a
// correction in effect, and the numbers beside them.
void TestPrintPanels::testSheetOnPaper()
{
    QFETCH(bool, cross2Only);
    const QString job = m_dir.filePath(QStringLiteral("sheet.pdf"));
    // Both data rows share this file name, so any old file is removed first.
    QFile::remove(job);
    PrintCommand &command = printCommandToFile(job);
    command.printer().setPageMargins(QMarginsF(6, 4, 6, 4), QPageLayout::Millimeter);
    runState().PrintCorrectionX = -2.0f;
    runState().PrintCorrectionY = -0.75f;

    action("acAdaptToPrinter")->trigger();
    in<QCheckBox>(adaptPanel(), "cbCross2Only")->setChecked(cross2Only);
    // The print confirmation is answered yes. No message box may appear, and afterwards drawing
    // must be back in screen mode.
    m_dialogs->printerConfirm.enqueue(true);
    click(adaptPanel(), "btnPrintTestSheet");
    QVERIFY(!m_dialogs->anyUnexpected());
    QCOMPARE(m_dialogs->messages(), QStringList());
    QCOMPARE(runState().DrawMode, std::uint8_t(DrawState::Screen));
    // The correction in effect stays for the supplements.
    QCOMPARE(runState().PrintCorrectionX, -2.0f);

    const PdfWords words = PdfWords::read(job);
    QVERIFY2(words.error().isEmpty(), qPrintable(words.error()));
    QCOMPARE(words.pages().size(), 1);
    QCOMPARE_MM(words.pages().first().width, 210.0);
    QCOMPARE_MM(words.pages().first().height, 148.0);
    FIND_WORD(two, words, 0, QStringLiteral("2"));
    QCOMPARE_MM(two->left, 115.0);
    QCOMPARE_MM(two->bottom, 115.0);
    // The label "1" is printed only when both marks are.
    QCOMPARE(words.find(0, QStringLiteral("1")) != nullptr, !cross2Only);
    FIND_WORD(first, words, 0, QStringLiteral("Виміряйте"));
    QCOMPARE_MM(first->left, 60.0);
    QCOMPARE_MM(first->bottom, 60.0);
    FIND_WORD(third, words, 0, QStringLiteral("паперу"));
    // The expected bottom is two steps of 0.409 × 12 = 4.908 mm past the first word's bottom: 60 +
    // 9.816 = 69.816 mm.
    QCOMPARE_MM(third->bottom, 60.0 + 2 * 0.409 * 12);

    // 508 dpi is exactly 20 px per mm, so the 0.1 mm tolerance is 2 px.
    constexpr int Dpi = 508;
    const double perMm = Dpi / 25.4;
    const QImage page = renderPage(job, Dpi, m_dir.filePath(QStringLiteral("sheet")));
    QVERIFY2(!page.isNull(), "pdftoppm could not render the sheet");
    const QPointF mark2 = crossCentreMm(page, perMm, {120, 120});
    QVERIFY2(std::abs(mark2.x() - 120) <= 0.1 && std::abs(mark2.y() - 120) <= 0.1,
             qPrintable(QStringLiteral("mark 2 at %1, %2 mm").arg(mark2.x()).arg(mark2.y())));
    const QPointF mark1 = crossCentreMm(page, perMm, {50, 50});
    if (cross2Only) {
        // Without mark 1, no cross is found there.
        QCOMPARE(mark1, QPointF(-1, -1));
    } else {
        QVERIFY2(std::abs(mark1.x() - 50) <= 0.1 && std::abs(mark1.y() - 50) <= 0.1,
                 qPrintable(QStringLiteral("mark 1 at %1, %2 mm").arg(mark1.x()).arg(mark1.y())));
    }
}

void TestPrintPanels::testSheetCancelled()
{
    const QString job = m_dir.filePath(QStringLiteral("cancelled.pdf"));
    QFile::remove(job);
    printCommandToFile(job);
    action("acAdaptToPrinter")->trigger();
    // Declining the confirmation must write no file and show no message.
    m_dialogs->printerConfirm.enqueue(false);
    click(adaptPanel(), "btnPrintTestSheet");
    QVERIFY(!QFile::exists(job));
    QCOMPARE(m_dialogs->messages(), QStringList());
}

// A correction of (-2.0, -0.75) moves every printed word by exactly that on
// paper; the preview and a PDF export stay where they were.
void TestPrintPanels::correctionMovesPrintOnly()
{
    importClass();
    // Polls until printing is enabled after the import.
    QTRY_VERIFY(action("acPrint")->isEnabled());
    const QString plainJob = m_dir.filePath(QStringLiteral("plain.pdf"));
    const QString movedJob = m_dir.filePath(QStringLiteral("moved.pdf"));
    const QString plainExport = m_dir.filePath(QStringLiteral("plain-export.pdf"));
    const QString movedExport = m_dir.filePath(QStringLiteral("moved-export.pdf"));
    PdfExportOptions both;
    // Export options with graduate set to 0, used for both exports.
    both.graduate = 0;

    QList<PdfWords> plain;
    QList<PdfWords> moved;
    // Prints the front, then the back, each to the same file, which is read before the next job.
    // plain[0] therefore holds the front and plain[1] the back.
    for (bool back : {false, true}) {
        m_window->session().options.BackSide = back;
        printCommandToFile(plainJob);
        action("acPrint")->trigger();
        plain << PdfWords::read(plainJob);
    }
    // This export, made before any correction, is the reference for the one made after.
    QVERIFY(PdfExport(m_window->session()).exportTo(plainExport, both).ok);
    m_window->session().options.BackSide = false;
    // The preview is grabbed on the front after a redraw, and grabbed again the same way at the
    // end.
    m_window->RedrawData();
    const QImage previewBefore = in<PreviewPanel>(m_window.get(), "PanelPreview")->grab().toImage();

    action("acAdaptToPrinter")->trigger();
    AdaptToPrinterPanel *panel = adaptPanel();
    // The worked-example distances give the same -2.0 and -0.75.
    panel->setMeasurements({52.0, 51.0, 122.0, 120.5, false});
    click(panel, "btnCalculate");
    QCOMPARE(runState().PrintCorrectionX, -2.0f);
    QCOMPARE(runState().PrintCorrectionY, -0.75f);

    for (bool back : {false, true}) {
        m_window->session().options.BackSide = back;
        printCommandToFile(movedJob);
        action("acPrint")->trigger();
        moved << PdfWords::read(movedJob);
    }
    QVERIFY(PdfExport(m_window->session()).exportTo(movedExport, both).ok);
    QCOMPARE(m_dialogs->messages(), QStringList());

    for (int side = 0; side < 2; ++side) {
        const QList<PdfWord> before = plain[side].onPage(0);
        const QList<PdfWord> after = moved[side].onPage(0);
        // More than ten words ensures the page has real content to compare. Words are paired by
        // their index in each list.
        QVERIFY(before.size() > 10);
        QCOMPARE(after.size(), before.size());
        for (qsizetype i = 0; i < before.size(); ++i) {
            QCOMPARE(after[i].text, before[i].text);
            // Device units of 1/1200 in: a shift is exact up to one unit of rounding.
            QVERIFY2(std::abs(after[i].left - before[i].left + 2.0) <= 0.05
                         && std::abs(after[i].bottom - before[i].bottom + 0.75) <= 0.05,
                     qPrintable(QStringLiteral("\"%1\" moved by %2, %3 mm")
                                    .arg(after[i].text)
                                    .arg(after[i].left - before[i].left)
                                    .arg(after[i].bottom - before[i].bottom)));
        }
    }

    const PdfWords exportBefore = PdfWords::read(plainExport);
    const PdfWords exportAfter = PdfWords::read(movedExport);
    // The export must match word for word and position for position, with no tolerance.
    QCOMPARE(exportAfter.words().size(), exportBefore.words().size());
    for (qsizetype i = 0; i < exportBefore.words().size(); ++i) {
        QCOMPARE(exportAfter.words()[i].text, exportBefore.words()[i].text);
        QCOMPARE(exportAfter.words()[i].left, exportBefore.words()[i].left);
        QCOMPARE(exportAfter.words()[i].bottom, exportBefore.words()[i].bottom);
    }

    m_window->session().options.BackSide = false;
    m_window->RedrawData();
    // The correction must leave the preview's pixels unchanged.
    QCOMPARE(in<PreviewPanel>(m_window.get(), "PanelPreview")->grab().toImage(), previewBefore);
}

void TestPrintPanels::exportDialogSaysSo()
{
    // The dialog is built on its own, without the main window. Its hint must be the class's own
    // text and must name the adaptation panel.
    PdfExportDialog dialog(PdfExportChoice(), false);
    auto *hint = dialog.findChild<QLabel *>(QStringLiteral("lblCorrectionHint"));
    QVERIFY(hint);
    QCOMPARE(hint->text(), PdfExportDialog::correctionHint());
    QVERIFY(hint->text().contains(QStringLiteral("Підлаштування до принтера")));
}

QTEST_MAIN(TestPrintPanels)
#include "tst_printpanels.moc"
