// The fit check in the window: the red frames on the preview, the warning
// marks in the graduate list and the class table behind "Перевірити клас...".
#include "core/settings/SettingsFolders.h"
#include "ui/dialogs/FitReportDialog.h"
#include "ui/dialogs/ScriptedDialogs.h"
#include "ui/preview/PreviewPanel.h"
#include "ui/window/FitWarnings.h"
#include "ui/window/MainWindow.h"

#include <QAction>
#include <QListWidget>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

// Each test starts from an empty temporary data folder, scripted dialogs and a shown main window
// that has finished starting up. The helpers look widgets up by object name.
class TestFitWarnings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listMarksTheGraduatesWithProblems();
    void previewFramesTheShownPage();
    void marksFollowPartialPrinting();
    void marksFollowTheSharedData();
    void marksFollowTheClass();
    void tableListsTheClassAndShowsARow();
    void cleanClassSaysSo();

private:
    QListWidget *list() const { return m_window->findChild<QListWidget *>(QStringLiteral("lbPupils")); }
    PreviewPanel *preview() const { return m_window->findChild<PreviewPanel *>(QStringLiteral("PanelPreview")); }
    QAction *action(const char *name) const { return m_window->findChild<QAction *>(QLatin1String(name)); }
    QList<bool> marks() const;
    void importLongSubjects();

    std::unique_ptr<QTemporaryDir> m_dataDir;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TMainF> m_window;
};

void TestFitWarnings::initTestCase()
{
    // Test mode keeps the standard paths away from the user's real settings. The Ukrainian locale
    // matters because the expected texts and the decimal comma in "1,6" depend on it.
    QStandardPaths::setTestModeEnabled(true);
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
}

void TestFitWarnings::init()
{
    // The data folder is set before the window is built, so the window reads its settings and data
    // from the temporary folder.
    m_dataDir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dataDir->isValid());
    setDataFolder(m_dataDir->path());
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_window = std::make_unique<TMainF>(*m_dialogs);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Waiting for start-up to end keeps the imports in the tests from overlapping the window's own
    // start-up work.
    QTRY_VERIFY(!m_window->isStartingUp());
}

void TestFitWarnings::cleanup()
{
    // The window holds a reference to the dialogs, so it is destroyed first, and the data folder
    // goes last.
    m_window.reset();
    m_dialogs.reset();
    m_dataDir.reset();
}

QList<bool> TestFitWarnings::marks() const
{
    // Returns one flag per list row, in list order, so index n is graduate n+1. A row without the
    // role reads as false.
    QList<bool> out;
    for (int row = 0; row < list()->count(); ++row)
        out << list()->item(row)->data(FitWarnings::FitMarkRole).toBool();
    return out;
}

// Graduate 2 has a subject name too long for its column and "не атестований".
void TestFitWarnings::importLongSubjects()
{
    m_window->ImportAssessmentSheet(QStringLiteral(TARVIL_FIXTURES_DIR "/fit/long_subject.xlsx"));
    QCOMPARE(list()->count(), 3);
}

void TestFitWarnings::listMarksTheGraduatesWithProblems()
{
    importLongSubjects();
    // Retried until the timeout, because the marks need not be set yet when the import returns.
    QTRY_COMPARE(marks(), (QList<bool>{false, true, false}));
    // Every name keeps the same indent, marked or not.
    QVERIFY(!list()->item(0)->icon().isNull());
    // The unmarked row still carries an icon, different from the marked one, so the text starts at
    // the same place.
    QVERIFY(list()->item(0)->icon().cacheKey() != list()->item(1)->icon().cacheKey());
}

void TestFitWarnings::previewFramesTheShownPage()
{
    importLongSubjects();
    QCOMPARE(list()->currentRow(), 0);
    // The first graduate is selected after import, and that graduate fits, so the preview shows no
    // frames.
    QVERIFY(preview()->fitFrames().isEmpty());

    list()->setCurrentRow(1);
    const QList<PreviewPanel::FitFrame> frames = preview()->fitFrames();
    QVERIFY(!frames.isEmpty());
    // Looks for the frame whose hint describes "не атестований" crossing its line.
    const auto framed = std::find_if(frames.begin(), frames.end(), [](const PreviewPanel::FitFrame &f) {
        return f.hint.startsWith(QStringLiteral("«не атестований» виходить за межі своєї лінії на "));
    });
    QVERIFY(framed != frames.end());
    // The frame sits on the mark column's row of the fifth subject, at the preview's scale.
    QCOMPARE(preview()->fitHintAt(framed->rect.center()).contains(framed->hint), true);
    QVERIFY(preview()->rect().contains(framed->rect));
    // A point at the preview's corner falls inside no frame, so the hint there is empty.
    QVERIFY(preview()->fitHintAt(QPoint(1, 1)).isEmpty());

    // The frames belong to the screen: the data layer itself has no red.
    const QImage data = preview()->dataImage();
    // Stepping by 2 in both directions samples every fourth pixel. A pixel counts as red when red
    // is above 150 and green and blue are below 80.
    for (int y = 0; y < data.height(); y += 2)
        for (int x = 0; x < data.width(); x += 2) {
            const QColor c = data.pixelColor(x, y);
            QVERIFY2(!(c.red() > 150 && c.green() < 80 && c.blue() < 80), "red on the data layer");
        }

    // The back side of the same graduate fits.
    action("acSideSwitch")->trigger();
    QVERIFY(preview()->fitFrames().isEmpty());
}

void TestFitWarnings::marksFollowPartialPrinting()
{
    importLongSubjects();
    QTRY_COMPARE(marks(), (QList<bool>{false, true, false}));
    action("acPrintMarks")->trigger();   // switched off: the subjects no longer print
    // With the marks not printed, graduate 2 has nothing left that overflows.
    QTRY_COMPARE(marks(), (QList<bool>{false, false, false}));
    action("acPrintMarks")->trigger();
    QTRY_COMPARE(marks(), (QList<bool>{false, true, false}));
}

void TestFitWarnings::marksFollowTheSharedData()
{
    importLongSubjects();
    QTRY_COMPARE(marks(), (QList<bool>{false, true, false}));
    // A school name too long for its line is on every graduate's front spread.
    m_window->session().shared.SchoolNames.Grade9.setLine1(
        QStringLiteral("Броварську загальноосвітню школу I-III ступенів № 5 імені Тараса Шевченка"));
    // The school name is written straight into the session data, and the redraw makes the marks
    // reflect it.
    m_window->RedrawData();
    QTRY_COMPARE(marks(), (QList<bool>{true, true, true}));
}

void TestFitWarnings::marksFollowTheClass()
{
    m_window->ImportAssessmentSheet(QStringLiteral(TARVIL_FIXTURES_DIR "/print/data/class9.xlsx"));
    m_window->session().shared.SchoolNames.Grade11.setLineTop(QStringLiteral("гімназії"));
    m_window->RedrawData();
    // The top-row text causes no problem while the class is grade 9.
    QTRY_COMPARE(marks(), (QList<bool>{false, false, false}));
    // On the grade-11 blank the top row prints over "повну загальну середню освіту".
    action("acSetClass")->trigger();
    QTRY_COMPARE(marks(), (QList<bool>{true, true, true}));
    // value(0) gives a default frame when the list is empty, so the check fails instead of reading
    // out of range.
    QVERIFY(preview()->fitHintAt(preview()->fitFrames().value(0).rect.center()).contains(
        QStringLiteral("накладається на напис бланка «повну загальну середню освіту»")));
}

void TestFitWarnings::tableListsTheClassAndShowsARow()
{
    importLongSubjects();
    QTRY_COMPARE(marks(), (QList<bool>{false, true, false}));
    int rows = 0;
    QString firstRow;
    // The callback runs while the report is open. It records the row count and the first row as
    // header=text cells joined by "|". It then double-clicks the Текст column of row 0.
    m_dialogs->onModal = [&](QDialog &dialog) {
        auto *report = qobject_cast<FitReportDialog *>(&dialog);
        QVERIFY(report);
        QTableWidget *table = report->table();
        rows = table->rowCount();
        QStringList cells;
        for (int c = 0; c < table->columnCount(); ++c)
            cells << table->horizontalHeaderItem(c)->text() + u'=' + table->item(0, c)->text();
        firstRow = cells.join(u'|');
        emit table->cellDoubleClicked(0, 3);
    };
    action("acCheckFit")->trigger();
    // Fails if a dialog opened that the test did not script.
    QVERIFY(!m_dialogs->anyUnexpected());
    QCOMPARE(rows, 6);
    QCOMPARE(firstRow, QStringLiteral("Випускник=2. Ткаченко Андрій Петрович|Сторінка=с. 2-3|Елемент=Підсумкові оцінки|"
                                      "Текст=не атестований|Проблема=виходить за лінію|мм=1,6"));
    // The row's graduate is shown.
    QCOMPARE(list()->currentRow(), 1);
    QVERIFY(!preview()->fitFrames().isEmpty());
}

void TestFitWarnings::cleanClassSaysSo()
{
    m_window->ImportAssessmentSheet(QStringLiteral(TARVIL_FIXTURES_DIR "/print/data/class9.xlsx"));
    // Refreshes the actions' enabled state after the import, so the check can be triggered.
    m_window->UpdateActions();
    QVERIFY(action("acCheckFit")->isEnabled());
    action("acCheckFit")->trigger();
    // A class with no problems gets this message instead of the table, and no marks are set.
    QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral("Усі тексти класу вміщаються на бланках.")});
    QCOMPARE(marks(), (QList<bool>{false, false, false}));
}

QTEST_MAIN(TestFitWarnings)
#include "tst_fitwarnings.moc"
