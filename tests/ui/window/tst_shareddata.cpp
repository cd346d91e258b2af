/*
 * Qt Test cases that drive the main window TMainF through its shared-data panel and check what it
 * shows, keeps in its Session and writes through SettingsStore. Each test function, and each data
 * row, gets a fresh temporary data folder in init. startWindow builds ScriptedDialogs and then the
 * window, which records message boxes instead of showing them. Destroying the window is what
 * writes the settings at exit, so restartWindow and cleanup reset it before reading the stored
 * file back. cleanup also requires that no plain settings text is left behind after any test.
 */
#include "core/compose/DrawState.h"
#include "core/settings/SettingsStore.h"
#include "ui/dialogs/ScriptedDialogs.h"
#include "ui/preview/PreviewPanel.h"
#include "ui/window/MainWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Every value away from its default.
ProgramSettings storedSettings()
{
    ProgramSettings s;
    s.IsEmergencyDate = false;
    s.IssueDate = QDate(2023, 6, 30);
    // God holds only two digits: the window is expected to show "2022" in edGod while the session
    // keeps "22".
    s.God = QStringLiteral("22");
    s.SchoolNames.Grade9.setLine1(QStringLiteral("Київську гімназію \"Ерудит\""));
    s.SchoolNames.Grade9.setLine2(QStringLiteral("№ 5 Печерського району"));
    s.SchoolNames.Grade9.setLineTop(QStringLiteral("зверху 9"));
    s.SchoolNames.Grade9.setLineDown(QStringLiteral("знизу 9"));
    s.SchoolNames.Grade11.setLine1(QStringLiteral("Київській гімназії \"Ерудит\""));
    s.SchoolNames.Grade11.setLine2(QStringLiteral("№ 5 Печерського району м. Києва"));
    s.SchoolNames.Grade11.setLineTop(QStringLiteral("зверху 11"));
    s.SchoolNames.Grade11.setLineDown(QStringLiteral("знизу 11"));
    s.Director = QStringLiteral("О. П. Коваленко");
    s.LastFileName = QStringLiteral("/home/user/макети/Epson.blf");
    s.OldBlank = true;
    // Both corrections are exact binary-friendly floats in effect only as long as QCOMPARE on
    // float tolerates them; they are compared as float again, never as double.
    s.Xcorr = 0.1f;
    s.Ycorr = -1.5f;
    s.XFact1 = 50.5;
    s.XFact2 = 119.25;
    s.YFact1 = 49;
    s.YFact2 = 121.5;
    s.Cross2Only = false;
    // Only the family "Arial" is checked after the restart; size, bold and italic ride along in
    // the stored text that is compared byte for byte.
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    arial.setBold(false);
    arial.setItalic(true);
    s.Fonts.setFont(ElementFont::School, arial);
    s.AutoCheckUpdate = false;
    s.AutoNext = false;
    s.ShowAvg200 = true;
    s.ShowAvg12 = true;
    s.ShowAvg9 = true;
    s.ac2RowsAvg = true;
    s.acShowDpaFreeGenderEnding = false;
    s.acShowMedalGenderEnding = false;
    return s;
}

} // namespace

// Qt Test runs initTestCase once, then init, the test slot and cleanup for every test function and
// for every row of its _data table.
class TestSharedData : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void everyValueSurvivesRestarts();
    void firstStartTakesTheDefaults_data();
    void firstStartTakesTheDefaults();
    void panelAtStart();
    void emergencyDateEntry();
    void yearRules_data();
    void yearRules();
    void duplicateLines_data();
    void duplicateLines();
    void confirmSavesAndQuotesSurvive();
    void cancelRestoresTheStoredName();
    void liveRedrawFollowsTheClass_data();
    void liveRedrawFollowsTheClass();
    void failedSaveIsReportedAndLeavesNoPlainText();

private:
    void startWindow();
    void restartWindow();
    template<typename T>
    T *find(const char *name) const
    {
        // findChild searches all descendants by objectName; on a miss it warns with the name and
        // returns nullptr, so the failing lookup can be told from the log.
        T *widget = m_window->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qWarning("no %s", name);
        return widget;
    }
    QLineEdit *field(const char *name) const { return find<QLineEdit>(name); }
    void openPanel();
    // File names only, so any stray file, such as a plain settings text, makes the list differ
    // from {"common.dat"}.
    QStringList folderFiles() const { return QDir(m_dir->path()).entryList(QDir::Files); }

    // Members are destroyed in reverse order: the window goes before the dialogs it was given by
    // reference, then the folder.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<TMainF> m_window;
};

void TestSharedData::initTestCase()
{
    // Locale-dependent texts and formats the window produces must match the Ukrainian strings the
    // tests compare against.
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
}

void TestSharedData::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Each test starts with an empty settings folder, so files from one test never reach the next.
    setDataFolder(m_dir->path());
}

void TestSharedData::cleanup()
{
    // The window goes first: its destruction saves settings and may still raise a box through
    // m_dialogs, as the failed-save test shows.
    m_window.reset();
    m_dialogs.reset();
    // Checked after the window is gone, since closing is when the settings are written.
    QVERIFY2(!QFile::exists(SettingsStore().plainSettingsFile()), "the plain settings text stayed");
    m_dir.reset();
}

void TestSharedData::startWindow()
{
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_window = std::make_unique<TMainF>(*m_dialogs);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Polls until start-up, which includes reading the settings, has finished; earlier the fields
    // may still hold defaults.
    QTRY_VERIFY(!m_window->isStartingUp());
}

void TestSharedData::restartWindow()
{
    m_window.reset();
    // The window's destruction has just saved; that save must not leave the plain text on disk.
    QVERIFY(!QFile::exists(SettingsStore().plainSettingsFile()));
    startWindow();
}

void TestSharedData::openPanel()
{
    // trigger toggles the checkable action; the test relies on it being unchecked beforehand, so
    // openPanel is called only while the panel is closed.
    find<QAction>("acSharedData")->trigger();
    QVERIFY(find<QAction>("acSharedData")->isChecked());
    QVERIFY(find<QWidget>("SharedDataPanel")->isVisible());
}

void TestSharedData::everyValueSurvivesRestarts()
{
    const ProgramSettings stored = storedSettings();
    QVERIFY(SettingsStore().save(stored));
    // A snapshot of the text just written, compared after each close to prove the window writes
    // back the same keys in the same order.
    const QByteArray storedText = SettingsStore().readPlainText();

    // Two start and close cycles show the values survive a round trip that the window itself
    // wrote, not only the test's own save.
    for (int run = 0; run < 2; ++run) {
        startWindow();
        QCOMPARE(field("edSchool1_9")->text(), stored.SchoolNames.Grade9.Line1());
        QCOMPARE(field("edSchool2_9")->text(), stored.SchoolNames.Grade9.Line2());
        QCOMPARE(field("edDopSchTop_9")->text(), stored.SchoolNames.Grade9.LineTop());
        QCOMPARE(field("edDopSchDown_9")->text(), stored.SchoolNames.Grade9.LineDown());
        QCOMPARE(field("edSchool1_11")->text(), stored.SchoolNames.Grade11.Line1());
        QCOMPARE(field("edSchool2_11")->text(), stored.SchoolNames.Grade11.Line2());
        QCOMPARE(field("edDopSchTop_11")->text(), stored.SchoolNames.Grade11.LineTop());
        QCOMPARE(field("edDopSchDown_11")->text(), stored.SchoolNames.Grade11.LineDown());
        QCOMPARE(find<QDateEdit>("dtpDate")->date(), stored.IssueDate);
        QCOMPARE(field("edGod")->text(), QStringLiteral("2022"));
        QCOMPARE(field("edDirectorShared")->text(), stored.Director);
        QVERIFY(!find<QCheckBox>("cbEmergencyDate")->isChecked());
        QVERIFY(find<QCheckBox>("cbOldBlank")->isChecked());
        QVERIFY(!find<QCheckBox>("cbAutoCheckUpdate")->isChecked());
        QVERIFY(!find<QCheckBox>("cbAutoNext")->isChecked());
        QVERIFY(find<QCheckBox>("cbShowAvg9")->isChecked());
        QVERIFY(find<QCheckBox>("cbShowAvg12")->isChecked());
        QVERIFY(find<QCheckBox>("cbShowAvg200")->isChecked());
        QVERIFY(find<QAction>("ac2RowsAvg")->isChecked());
        QVERIFY(!find<QAction>("acShowDpaFreeGenderEnding")->isChecked());
        QVERIFY(!find<QAction>("acShowMedalGenderEnding")->isChecked());
        const Session &session = m_window->session();
        // The session keeps the stored two-digit year even though the field shows four.
        QCOMPARE(session.shared.GradYear, QStringLiteral("22"));
        QCOMPARE(session.shared.IssueDate, stored.IssueDate);
        QCOMPARE(session.shared.Director, stored.Director);
        QCOMPARE(session.shared.SchoolNames.Grade11.Line1(), stored.SchoolNames.Grade11.Line1());
        QCOMPARE(session.fonts.font(ElementFont::School).family(), QStringLiteral("Arial"));
        QVERIFY(session.options.OldBlank);
        QVERIFY(session.options.TwoRowsAvg);
        QCOMPARE(session.drawState.PrintCorrectionX, 0.1f);
        QCOMPARE(session.drawState.PrintCorrectionY, -1.5f);
        // XFact2 has no widget; it is read through programSettings to show values without a
        // control survive as well.
        QCOMPARE(m_window->programSettings().XFact2, 119.25);
        // Extra rows that hold text are shown.
        QVERIFY(!field("edDopSchTop_9")->isHidden());
        QVERIFY(!field("edDopSchDown_11")->isHidden());
        QVERIFY(!QFile::exists(SettingsStore().plainSettingsFile()));

        // Closing writes back exactly what was read: every key, in its order.
        m_window.reset();
        QCOMPARE(QString::fromUtf8(SettingsStore().readPlainText()), QString::fromUtf8(storedText));
    }
    // After two closes the folder holds only the settings file: no plain text, no other file.
    QCOMPARE(folderFiles(), QStringList{QStringLiteral("common.dat")});
    QVERIFY(m_dialogs->requests.isEmpty());
}

void TestSharedData::firstStartTakesTheDefaults_data()
{
    QTest::addColumn<QByteArray>("content");
    // A null array means no file is written; the next row's empty literal is not null, so a
    // zero-byte file is written.
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("empty file") << QByteArray("");
    // Bytes that are not a settings file at all.
    QTest::newRow("foreign file") << QByteArray("\x89PNG\r\n\x1a\nnot settings at all");
    // Builds a real settings file in another temporary folder, changing only Data so the test's
    // own folder stays empty, then reads its bytes.
    const QByteArray good = [] {
        QTemporaryDir other;
        SettingsFolders f = settingsFolders();
        f.Data = other.path();
        SettingsStore(f).save(storedSettings());
        QFile file(other.filePath(QStringLiteral("common.dat")));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    // Half a valid file, e.g. 1000 bytes gives the first 500, so loading has to reject an
    // incomplete record.
    QTest::newRow("truncated file") << good.left(good.size() / 2);
}

void TestSharedData::firstStartTakesTheDefaults()
{
    QFETCH(QByteArray, content);
    // Only the "no file" row leaves the folder untouched; every other row writes its bytes, even
    // zero of them.
    if (!content.isNull()) {
        QFile file(SettingsStore().settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    startWindow();
    QVERIFY2(m_dialogs->requests.isEmpty(), "no box at start");
    // With no usable settings the year field shows the current year in four digits, while GradYear
    // below stays empty until confirmed.
    QCOMPARE(field("edGod")->text(), QString::number(QDate::currentDate().year()));
    QCOMPARE(find<QDateEdit>("dtpDate")->date(), QDate::currentDate());
    QCOMPARE(m_window->session().shared.IssueDate, QDate::currentDate());
    QCOMPARE(m_window->session().shared.GradYear, QString());
    QCOMPARE(field("edSchool1_9")->text(), QString());
    QVERIFY(find<QCheckBox>("cbAutoCheckUpdate")->isChecked());
    QVERIFY(find<QCheckBox>("cbAutoNext")->isChecked());
    QVERIFY(!find<QCheckBox>("cbOldBlank")->isChecked());
    QVERIFY(find<QAction>("acShowMedalGenderEnding")->isChecked());
    QCOMPARE(m_window->programSettings().YFact1, 50.0);
    QVERIFY(m_window->programSettings().Cross2Only);

    // The next save writes a good file.
    m_window->session().shared.Director.clear();
    field("edDirectorShared")->setText(QStringLiteral("Директор"));
    m_window.reset();
    // Loading succeeds with the new name, so the bad or missing file was replaced by a readable
    // one.
    QCOMPARE(SettingsStore().load().Director, QStringLiteral("Директор"));
}

void TestSharedData::panelAtStart()
{
    startWindow();
    auto *panel = find<QWidget>("SharedDataPanel");
    QVERIFY(panel->isHidden());
    QCOMPARE(panel->size(), QSize(345, 553));
    QCOMPARE(panel->x(), 10);
    // mapTo with QPoint() gives LeftPanel's top-left in window coordinates, so the panel's top
    // lines up with the list panel's.
    QCOMPARE(panel->y(), find<QWidget>("LeftPanel")->mapTo(m_window.get(), QPoint()).y());
    QVERIFY(find<QWidget>("EmergencyDatePanel")->isHidden());
    // Empty extra rows start hidden; the two main rows of each grade are always shown.
    for (const char *name : {"edDopSchTop_9", "edDopSchDown_9", "edDopSchTop_11", "edDopSchDown_11"})
        QVERIFY2(field(name)->isHidden(), name);
    for (const char *name : {"edSchool1_9", "edSchool2_9", "edSchool1_11", "edSchool2_11"})
        QVERIFY2(!field(name)->isHidden(), name);
    QCOMPARE(find<QPushButton>("btnCancel")->text(), QStringLiteral("Скасувати"));
    QCOMPARE(find<QLabel>("lblSchoolHeading")->text(), QStringLiteral("Назва навчального закладу:"));
    QVERIFY(find<QWidget>("gbSchool_9")->toolTip().contains(QStringLiteral("у знахідному")));
    QVERIFY(find<QToolButton>("btnDopSchTop_11")->toolTip().contains(QStringLiteral("тільки для старих")));

    openPanel();
    // The extra-row buttons show and hide their rows.
    find<QToolButton>("btnDopSchDown_11")->click();
    QVERIFY(field("edDopSchDown_11")->isVisible());
    QVERIFY(find<QLabel>("lblDopSchDown_11")->isVisible());
    find<QToolButton>("btnDopSchDown_11")->click();
    QVERIFY(field("edDopSchDown_11")->isHidden());

    // The year takes digits and backspace only; other keys type nothing.
    QLineEdit *god = field("edGod");
    god->clear();
    god->setFocus();
    // Only the digits 2, 0, 1 and 9 are accepted, so "2a0-1 9x" leaves "2019".
    QTest::keyClicks(god, QStringLiteral("2a0-1 9x"));
    QCOMPARE(god->text(), QStringLiteral("2019"));
    QTest::keyClick(god, Qt::Key_Backspace);
    QCOMPARE(god->text(), QStringLiteral("201"));

    // Picking a date writes its year over a typed one.
    find<QDateEdit>("dtpDate")->setDate(QDate(2021, 5, 31));
    QCOMPARE(god->text(), QStringLiteral("2021"));
}

void TestSharedData::emergencyDateEntry()
{
    startWindow();
    auto *box = find<QCheckBox>("cbEmergencyDate");
    auto *emergency = find<QWidget>("EmergencyDatePanel");
    QLineEdit *date = field("edEmergencyDate");
    // The box is ticked while the panel is closed: the emergency entry stays hidden but the date
    // picker is already disabled.
    box->setChecked(true);
    QVERIFY2(emergency->isHidden(), "not while the shared-data panel is closed");
    QVERIFY(!find<QDateEdit>("dtpDate")->isEnabled());
    openPanel();
    QVERIFY(emergency->isVisible());
    QVERIFY(emergency->width() >= 297 && emergency->height() >= 83);

    date->clear();
    // Cleared, the field shows its input mask with underscores in place of every digit.
    QCOMPARE(date->displayText(), QStringLiteral("__.__.____"));
    date->setFocus();
    // From position 0 the eight digits fill the mask as 01.07.2024, and the year field follows
    // with 2024 while typing.
    date->setCursorPosition(0);
    QTest::keyClicks(date, QStringLiteral("01072024"));
    QCOMPARE(field("edGod")->text(), QStringLiteral("2024"));

    find<QPushButton>("btnOK")->click();
    QCOMPARE(m_window->session().shared.IssueDate, QDate(2024, 7, 1));
    // GradYear keeps the last two digits of 2024.
    QCOMPARE(m_window->session().shared.GradYear, QStringLiteral("24"));
    QVERIFY(emergency->isHidden());
    QVERIFY(!find<QAction>("acSharedData")->isChecked());

    // Stored with the box: the next start puts the date in the text field.
    restartWindow();
    QVERIFY(find<QCheckBox>("cbEmergencyDate")->isChecked());
    QCOMPARE(field("edEmergencyDate")->text(), QStringLiteral("01.07.2024"));

    // An unreadable date stops the confirmation.
    openPanel();
    // 31 February does not exist, so the date cannot be read: one error box, the panel stays open
    // and the stored date is unchanged.
    field("edEmergencyDate")->setText(QStringLiteral("31.02.2024"));
    find<QPushButton>("btnOK")->click();
    QCOMPARE(m_dialogs->requests.size(), 1);
    QCOMPARE(m_dialogs->requests.at(0).icon, UserDialogs::Icon::Error);
    QVERIFY(find<QWidget>("SharedDataPanel")->isVisible());
    QCOMPARE(m_window->session().shared.IssueDate, QDate(2024, 7, 1));
}

void TestSharedData::yearRules_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("gradYear");   // empty: refused
    // Four digits are cut to their last two; two digits pass as they are; three, five or none are
    // refused.
    QTest::newRow("four digits") << "2019" << "19";
    QTest::newRow("two digits") << "19" << "19";
    QTest::newRow("three digits") << "201" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("five digits") << "20190" << "";
}

void TestSharedData::yearRules()
{
    QFETCH(QString, typed);
    QFETCH(QString, gradYear);
    startWindow();
    openPanel();
    // Setting the date writes its year into edGod, so the typed value must be set after it to be
    // the one checked.
    find<QDateEdit>("dtpDate")->setDate(QDate(2020, 6, 1));
    field("edGod")->setText(typed);
    find<QPushButton>("btnOK")->click();
    // The issue date is taken before the year is looked at.
    QCOMPARE(m_window->session().shared.IssueDate, QDate(2020, 6, 1));
    // A refused year gives exactly one error message, keeps the panel and its action on, and
    // leaves GradYear empty.
    if (gradYear.isEmpty()) {
        QCOMPARE(m_dialogs->messages(), QStringList{QStringLiteral("Неприпустимий формат року!")});
        QCOMPARE(m_dialogs->requests.at(0).icon, UserDialogs::Icon::Error);
        QVERIFY(find<QWidget>("SharedDataPanel")->isVisible());
        QVERIFY(find<QAction>("acSharedData")->isChecked());
        QCOMPARE(m_window->session().shared.GradYear, QString());
    } else {
        QVERIFY(m_dialogs->messages().isEmpty());
        QCOMPARE(m_window->session().shared.GradYear, gradYear);
        QVERIFY(find<QWidget>("SharedDataPanel")->isHidden());
    }
}

void TestSharedData::duplicateLines_data()
{
    QTest::addColumn<QString>("first9");
    QTest::addColumn<QString>("second9");
    QTest::addColumn<QString>("first11");
    QTest::addColumn<QString>("second11");
    // The focused column names the field that should receive focus when the lines are refused.
    QTest::addColumn<QString>("focused");   // empty: accepted
    QTest::newRow("grade 9 equal") << "Школу" << "Школу" << "" << "" << "edSchool1_9";
    QTest::newRow("grade 11 equal") << "А" << "Б" << "Школі" << "Школі" << "edSchool1_11";
    // Two empty lines are not treated as duplicates.
    QTest::newRow("both empty") << "" << "" << "" << "" << "";
    QTest::newRow("different") << "Школу" << "№ 1" << "Школі" << "№ 1" << "";
}

void TestSharedData::duplicateLines()
{
    QFETCH(QString, first9);
    QFETCH(QString, second9);
    QFETCH(QString, first11);
    QFETCH(QString, second11);
    QFETCH(QString, focused);
    startWindow();
    // The window is made active so the focus moves checked below are reported for it.
    QApplication::setActiveWindow(m_window.get());
    openPanel();
    field("edSchool1_9")->setText(first9);
    field("edSchool2_9")->setText(second9);
    field("edSchool1_11")->setText(first11);
    field("edSchool2_11")->setText(second11);
    // Focus is put elsewhere first, so a move to the offending field can be seen.
    field("edDirectorShared")->setFocus();
    find<QPushButton>("btnOK")->click();
    if (focused.isEmpty()) {
        QVERIFY(m_dialogs->messages().isEmpty());
        // An accepted confirmation saves at once: the settings file already holds the new grade-11
        // second line.
        QCOMPARE(SettingsStore().load().SchoolNames.Grade11.Line2(), second11);
        return;
    }
    // The message joins its two sentences with a carriage return.
    QCOMPARE(m_dialogs->messages(),
             QStringList{QStringLiteral("Два рядки назви навчального закладу НЕ повинні дублюватися!\rВони потрібні для "
                                        "розділення назви на дві частини")});
    QVERIFY(find<QWidget>("SharedDataPanel")->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), field(qPrintable(focused)));
    // A refused confirmation saves nothing: a fresh store still loads an empty grade-9 first line.
    QCOMPARE(SettingsStore().load().SchoolNames.Grade9.Line1(), QString());
}

void TestSharedData::confirmSavesAndQuotesSurvive()
{
    startWindow();
    openPanel();
    // The name carries double quotes and a caret; after saving, the caret comes back as a double
    // quote, as checked below.
    const QString quoted = QStringLiteral("Ліцей \"Престиж\" ^ \"Еліт\"");
    field("edSchool1_11")->setText(quoted);
    field("edDirectorShared")->setText(QStringLiteral("Іваненко І. І."));
    find<QPushButton>("btnOK")->click();
    QVERIFY(m_dialogs->messages().isEmpty());
    QVERIFY(find<QWidget>("SharedDataPanel")->isHidden());
    QVERIFY(!find<QAction>("acSharedData")->isChecked());
    // Saved at once, not only at exit.
    const ProgramSettings saved = SettingsStore().load();
    QCOMPARE(saved.SchoolNames.Grade11.Line1(), QStringLiteral("Ліцей \"Престиж\" \" \"Еліт\""));
    QCOMPARE(saved.Director, QStringLiteral("Іваненко І. І."));
    // The year is stored as the last two digits of the year field, e.g. a current year of 2019
    // gives "19".
    QCOMPARE(saved.God, QString::number(QDate::currentDate().year()).right(2));
    // The list is empty: the start-up help comes back.
    QVERIFY(find<QLabel>("lblHelp1")->text().startsWith(QStringLiteral("Персональну інформацію")));

    restartWindow();
    // Quotes without a caret make a round trip unchanged through save, restart and load into both
    // field and session.
    field("edSchool1_11")->setText(QStringLiteral("Ліцей \"Престиж\""));
    openPanel();
    find<QPushButton>("btnOK")->click();
    restartWindow();
    QCOMPARE(field("edSchool1_11")->text(), QStringLiteral("Ліцей \"Престиж\""));
    QCOMPARE(m_window->session().shared.SchoolNames.Grade11.Line1(), QStringLiteral("Ліцей \"Престиж\""));
}

void TestSharedData::cancelRestoresTheStoredName()
{
    ProgramSettings stored;
    stored.SchoolNames.Grade9.setLine1(QStringLiteral("Гімназію № 1"));
    stored.SchoolNames.Grade9.setLine2(QStringLiteral("м. Полтави"));
    QVERIFY(SettingsStore().save(stored));
    startWindow();
    // copy() takes a deep copy so later redraws cannot alter the reference image.
    const QImage before = find<PreviewPanel>("PanelPreview")->dataImage().copy();

    openPanel();
    // Ticking the box is also undone by Cancel.
    find<QCheckBox>("cbEmergencyDate")->setChecked(true);
    field("edSchool1_9")->setFocus();
    // Selecting all first makes the typed text replace the stored line rather than join it.
    field("edSchool1_9")->selectAll();
    QTest::keyClicks(field("edSchool1_9"), QStringLiteral("Lyceum"));
    QCOMPARE(field("edSchool1_9")->text(), QStringLiteral("Lyceum"));
    QVERIFY2(find<PreviewPanel>("PanelPreview")->dataImage() != before, "the typed line is drawn at once");
    field("edDirectorShared")->setText(QStringLiteral("Новий"));

    find<QPushButton>("btnCancel")->click();
    QVERIFY(!find<QAction>("acSharedData")->isChecked());
    QVERIFY(find<QWidget>("SharedDataPanel")->isHidden());
    QVERIFY(find<QWidget>("EmergencyDatePanel")->isHidden());
    QCOMPARE(field("edSchool1_9")->text(), QStringLiteral("Гімназію № 1"));
    QVERIFY(!find<QCheckBox>("cbEmergencyDate")->isChecked());
    QVERIFY(find<PreviewPanel>("PanelPreview")->dataImage() == before);
    // The head of school is not reverted; it is read from its field.
    QCOMPARE(m_window->session().shared.Director, QStringLiteral("Новий"));
    // Cancel writes no extra file into the data folder.
    QCOMPARE(folderFiles(), QStringList{QStringLiteral("common.dat")});
}

void TestSharedData::liveRedrawFollowsTheClass_data()
{
    QTest::addColumn<int>("classNum");
    QTest::addColumn<bool>("grade9Drawn");
    QTest::addColumn<bool>("grade11Drawn");
    QTest::newRow("9") << int(cn9) << true << false;
    QTest::newRow("11") << int(cn11) << false << true;
    // The pre-2013 grade-11 form draws the grade-9 lines, not the grade-11 ones.
    QTest::newRow("11 before 2013") << int(cn11_Old) << true << false;
}

void TestSharedData::liveRedrawFollowsTheClass()
{
    QFETCH(int, classNum);
    QFETCH(bool, grade9Drawn);
    QFETCH(bool, grade11Drawn);
    startWindow();
    m_window->session().options.CurrentClass = TClassNum(classNum);
    // The preview is rebuilt for the chosen class before any field changes, so each before image
    // matches that class.
    m_window->PreparePreview();
    openPanel();
    // Each school-name field with whether its text is expected to appear on the preview for this
    // class.
    const std::pair<const char *, bool> fields[] = {
        {"edSchool1_9", grade9Drawn}, {"edSchool2_9", grade9Drawn}, {"edDopSchTop_9", grade9Drawn},
        {"edDopSchDown_9", grade9Drawn}, {"edSchool1_11", grade11Drawn}, {"edSchool2_11", grade11Drawn},
        {"edDopSchTop_11", grade11Drawn}, {"edDopSchDown_11", grade11Drawn},
    };
    for (const auto &[name, drawn] : fields) {
        // The reference is taken anew for every field, so each comparison covers one field's
        // change only.
        const QImage before = find<PreviewPanel>("PanelPreview")->dataImage().copy();
        field(name)->setText(QStringLiteral("Назва %1").arg(QString::fromLatin1(name)));
        // The image must change exactly when the field's line is drawn for this class, and stay
        // the same otherwise.
        QVERIFY2((find<PreviewPanel>("PanelPreview")->dataImage() != before) == drawn, name);
        // Emptying the field rubs its line out again.
        field(name)->clear();
        QVERIFY2(find<PreviewPanel>("PanelPreview")->dataImage() == before, name);
    }
}

void TestSharedData::failedSaveIsReportedAndLeavesNoPlainText()
{
    startWindow();
    // A folder where the settings file should be: no one can write it.
    QVERIFY(QDir().mkpath(SettingsStore().settingsFile()));
    openPanel();
    field("edSchool1_9")->setText(QStringLiteral("Школу"));
    find<QPushButton>("btnOK")->click();
    // The failed save gives one warning that names the settings file.
    QCOMPARE(m_dialogs->requests.size(), 1);
    QCOMPARE(m_dialogs->requests.at(0).icon, UserDialogs::Icon::Warning);
    QVERIFY(m_dialogs->requests.at(0).text.contains(QStringLiteral("common.dat")));
    QVERIFY(!QFile::exists(SettingsStore().plainSettingsFile()));
    m_window.reset();   // the exit's save fails the same way
    // The exit save fails the same way and adds a second box.
    QCOMPARE(m_dialogs->requests.size(), 2);
    QDir(SettingsStore().settingsFile()).removeRecursively();
}

// QTEST_MAIN creates the application and runs every private slot; the moc include is needed
// because Q_OBJECT sits in a .cpp file.
QTEST_MAIN(TestSharedData)
#include "tst_shareddata.moc"
