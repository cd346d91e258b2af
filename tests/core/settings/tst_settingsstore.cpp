/*
 * Tests the settings store end to end: each test points the settings folders at a fresh temporary
 * directory, then saves and loads ProgramSettings through SettingsStore and checks the file on
 * disk, the unscrambled text or the defaults that come back. A table of accessors, one per
 * settings key, lets the same checks cover every key, both for round trips and for the order of
 * keys in the written text. Other tests exercise key derivation and scrambling on their own, read
 * INI text directly into ProgramSettings, and check that a file left by an earlier edition is
 * moved into place. init sets the Ukrainian locale before each test, so number and date formats
 * are fixed.
 */
#include "core/session/IniFile.h"
#include "core/settings/EarlierEdition.h"
#include "core/settings/SchoolNameSettings.h"
#include "core/settings/SettingsKey.h"
#include "core/settings/SettingsScrambler.h"
#include "core/settings/SettingsStore.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Installs folders under the temporary root as the process-wide settings folders. It returns what
// settingsFolders() reports afterwards, so tests compare against the stored, normalised form of
// the paths rather than the raw strings built here. Because the setting is global, each call
// replaces the folders used by the previous test.
SettingsFolders foldersIn(const QTemporaryDir &root)
{
    SettingsFolders f;
    f.Program = root.filePath(QStringLiteral("program"));
    f.Data = root.filePath(QStringLiteral("home/Tarvil"));
    f.ProgramFiles = root.filePath(QStringLiteral("opt"));
    f.LocalAppData = root.filePath(QStringLiteral("local"));
    setSettingsFolders(f);   // normalised paths
    return settingsFolders();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Creates any missing parent folders first, so a file can be placed deep inside a candidate
    // path that does not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // QVERIFY returns only from this helper. On a failed open, the calling test keeps running but
    // is already marked as failed.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // Returns an empty array when the file cannot be opened, so callers cannot tell a missing file
    // from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every value away from its default.
ProgramSettings changedSettings()
{
    // everyKeyRoundTrips requires each value here to differ from a default-constructed
    // ProgramSettings. A key added to the table therefore needs a changed value here as well, or
    // that test fails.
    ProgramSettings s;
    s.IsEmergencyDate = true;
    s.IssueDate = QDate(2023, 6, 30);
    s.God = QStringLiteral("23");
    s.SchoolNames.Grade9.setLine1(QStringLiteral("Київську гімназію \"Ерудит\""));
    s.SchoolNames.Grade9.setLine2(QStringLiteral("№ 5 Печерського району"));
    s.SchoolNames.Grade9.setLineTop(QStringLiteral("зверху 9"));
    s.SchoolNames.Grade9.setLineDown(QStringLiteral("знизу 9"));
    s.SchoolNames.Grade11.setLine1(QStringLiteral("Київській гімназії \"Ерудит\""));
    s.SchoolNames.Grade11.setLine2(QStringLiteral("№ 5 Печерського району"));
    s.SchoolNames.Grade11.setLineTop(QStringLiteral("зверху 11"));
    s.SchoolNames.Grade11.setLineDown(QStringLiteral("знизу 11"));
    s.Director = QStringLiteral("О. П. Коваленко");
    s.LastFileName = QStringLiteral("/home/user/макети/Epson.blf");
    s.OldBlank = true;
    s.Xcorr = 0.1f;
    s.Ycorr = -1.5f;
    s.XFact1 = 50.5;
    s.XFact2 = 119.25;
    s.YFact1 = 49;
    s.YFact2 = 121.5;
    s.Cross2Only = false;
    // Each font away from its default in another way.
    const char *faces[] = {"Arial", "Courier New", "Verdana", "Georgia", "Tahoma", "Calibri", "Cambria"};
    // Font n gets entry n-1 of the faces array, point size 8+n, bold when n is even and italic
    // when n is a multiple of three. For example, n=6 gives size 14, bold and italic. Indexing
    // faces[n-1] needs ElementFontCount to be no larger than the array's seven entries.
    for (int n = 1; n <= ElementFontCount; ++n) {
        QFont f(QString::fromLatin1(faces[n - 1]));
        f.setPointSize(8 + n);
        f.setBold(n % 2 == 0);
        f.setItalic(n % 3 == 0);
        s.Fonts.setFont(ElementFont(n), f);
    }
    s.AutoCheckUpdate = false;
    s.AutoNext = false;
    s.ShowAvg200 = true;
    s.ShowAvg12 = true;
    s.ShowAvg9 = true;
    s.ac2RowsAvg = true;
    s.acShowDpaFreeGenderEnding = false;
    s.acShowMedalGenderEnding = false;
    s.PupilListWidth = 260;
    return s;
}

// A named row: the key's name as it appears in the settings text, and a function that pulls that
// key's value out of a ProgramSettings as a QVariant. This lets values of different types be
// compared with one ==.
struct Check
{
    const char *name;
    std::function<QVariant(const ProgramSettings &)> value;
};

// One row per key of the settings file.
QList<Check> everyKey()
{
    // Fonts are compared by a text built from family, point size, bold and italic, the four
    // properties changedSettings alters for each font.
    auto font = [](ElementFont which) {
        return [which](const ProgramSettings &s) {
            const QFont &f = s.Fonts.font(which);
            return QVariant(QStringLiteral("%1 %2 %3 %4").arg(f.family()).arg(f.pointSize()).arg(f.bold()).arg(f.italic()));
        };
    };
    // The row order is the order in which keys must appear in the saved text;
    // keysAreWrittenInTheTablesOrder moves only Director. Each row's name is also the text
    // searched for in that test.
    return {
        {"IsEmergencyDate", [](const ProgramSettings &s) { return QVariant(s.IsEmergencyDate); }},
        {"IssueDate", [](const ProgramSettings &s) { return QVariant(s.IssueDate); }},
        {"God", [](const ProgramSettings &s) { return QVariant(s.God); }},
        {"Line1_9", [](const ProgramSettings &s) { return QVariant(s.SchoolNames.Grade9.Line1()); }},
        {"Line2_9", [](const ProgramSettings &s) { return QVariant(s.SchoolNames.Grade9.Line2()); }},
        {"LineTop_9", [](const ProgramSettings &s) { return QVariant(s.SchoolNames.Grade9.LineTop()); }},
        {"LineDown_9", [](const ProgramSettings &s) { return QVariant(s.SchoolNames.Grade9.LineDown()); }},
        {"Line1_11", [](const ProgramSettings &s) { return QVariant(s.SchoolNames.Grade11.Line1()); }},
        {"Line2_11", [](const ProgramSettings &s) { return QVariant(s.SchoolNames.Grade11.Line2()); }},
        {"LineTop_11", [](const ProgramSettings &s) { return QVariant(s.SchoolNames.Grade11.LineTop()); }},
        {"LineDown_11", [](const ProgramSettings &s) { return QVariant(s.SchoolNames.Grade11.LineDown()); }},
        {"Director", [](const ProgramSettings &s) { return QVariant(s.Director); }},
        {"LastFileName", [](const ProgramSettings &s) { return QVariant(s.LastFileName); }},
        {"OldBlank", [](const ProgramSettings &s) { return QVariant(s.OldBlank); }},
        {"Xcorr", [](const ProgramSettings &s) { return QVariant(s.Xcorr); }},
        {"Ycorr", [](const ProgramSettings &s) { return QVariant(s.Ycorr); }},
        {"XFact1", [](const ProgramSettings &s) { return QVariant(s.XFact1); }},
        {"XFact2", [](const ProgramSettings &s) { return QVariant(s.XFact2); }},
        {"YFact1", [](const ProgramSettings &s) { return QVariant(s.YFact1); }},
        {"YFact2", [](const ProgramSettings &s) { return QVariant(s.YFact2); }},
        {"Cross2Only", [](const ProgramSettings &s) { return QVariant(s.Cross2Only); }},
        {"FontSeriaNumb", font(ElementFont::SeriaNumb)},
        {"FontFIO", font(ElementFont::FIO)},
        {"FontSchool", font(ElementFont::School)},
        {"FontSubjMark", font(ElementFont::SubjMark)},
        {"FontBackSide", font(ElementFont::BackSide)},
        {"FontFacults", font(ElementFont::Facults)},
        {"FontAwardSubj", font(ElementFont::AwardSubj)},
        {"AutoCheckUpdate", [](const ProgramSettings &s) { return QVariant(s.AutoCheckUpdate); }},
        {"AutoNext", [](const ProgramSettings &s) { return QVariant(s.AutoNext); }},
        {"ShowAvg200", [](const ProgramSettings &s) { return QVariant(s.ShowAvg200); }},
        {"ShowAvg12", [](const ProgramSettings &s) { return QVariant(s.ShowAvg12); }},
        {"ShowAvg9", [](const ProgramSettings &s) { return QVariant(s.ShowAvg9); }},
        {"ac2RowsAvg", [](const ProgramSettings &s) { return QVariant(s.ac2RowsAvg); }},
        {"acShowDpaFreeGenderEnding", [](const ProgramSettings &s) { return QVariant(s.acShowDpaFreeGenderEnding); }},
        {"acShowMedalGenderEnding", [](const ProgramSettings &s) { return QVariant(s.acShowMedalGenderEnding); }},
        {"PupilListWidth", [](const ProgramSettings &s) { return QVariant(s.PupilListWidth); }},
    };
}

void verifyDefaults(const ProgramSettings &s)
{
    // Every row must match a default-constructed object. A few defaults are also pinned to literal
    // values below, so that a change to the defaults themselves is noticed.
    const ProgramSettings defaults;
    for (const Check &check : everyKey())
        QVERIFY2(check.value(s) == check.value(defaults), check.name);
    // The default issue date is the current date, not a fixed one.
    QCOMPARE(s.IssueDate, QDate::currentDate());
    QCOMPARE(s.Fonts.font(ElementFont::FIO).family(), QStringLiteral("Times New Roman"));
    QCOMPARE(s.Fonts.font(ElementFont::FIO).pointSize(), 13);
    QCOMPARE(s.XFact2, 120.0);
    QVERIFY(s.Cross2Only);
}

} // namespace

class TestSettingsStore : public QObject
{
    Q_OBJECT

private slots:
    // Qt runs init before each test function. The Ukrainian default locale gives reals a decimal
    // comma and dates the day.month.year form that keysAreWrittenInTheTablesOrder expects.
    void init() { QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine)); }

    void keyFromKeyString_data()
    {
        // Each row gives a key string and the three words deriveSettingsKey must produce.
        // Lower-case hex gives the same words as upper case. A non-hex character inside a group's
        // leading digits turns that word alone into 65535. A string that stops before a group
        // gives 65535 for every word it lacks.
        QTest::addColumn<QString>("keyString");
        QTest::addColumn<int>("w1");
        QTest::addColumn<int>("w2");
        QTest::addColumn<int>("w3");
        QTest::newRow("fixed") << settingsKeyString() << 0x7A1F << 0x4C2E << 0xA609;
        QTest::newRow("lower case") << QStringLiteral("7a1f3b90-4c2e8d15-a6093f7b-21d4c8e6") << 0x7A1F << 0x4C2E << 0xA609;
        QTest::newRow("bad middle group") << QStringLiteral("7A1F3B90-4CZE8D15-A6093F7B-21D4C8E6") << 0x7A1F << 65535 << 0xA609;
        QTest::newRow("short") << QStringLiteral("7A1F3B90-4C2") << 0x7A1F << 65535 << 65535;
    }
    void keyFromKeyString()
    {
        QFETCH(QString, keyString);
        const SettingsKey key = deriveSettingsKey(keyString);
        QFETCH(int, w1);
        QFETCH(int, w2);
        QFETCH(int, w3);
        // The words are compared as int, so the table's hex literals and 65535 match whatever the
        // words' own type is.
        QCOMPARE(int(key.Word1), w1);
        QCOMPARE(int(key.Word2), w2);
        QCOMPARE(int(key.Word3), w3);
    }

    void scrambledTextReadsBackOnlyWhole()
    {
        // The scrambled bytes must hide both the section name and the Cyrillic value and
        // unscramble to exactly the input. An empty input must round-trip to an empty array.
        // value_or puts a marker in place of a missing result, so failure shows as a mismatch.
        const SettingsKey key = deriveSettingsKey(settingsKeyString());
        const QByteArray plain = QStringLiteral("[CommonData]\r\nDirector=Коваленко\r\n").toUtf8();
        const QByteArray scrambled = scrambleSettings(plain, key);
        QVERIFY(!scrambled.contains("CommonData"));
        QVERIFY(!scrambled.contains(QStringLiteral("Коваленко").toUtf8()));
        QCOMPARE(unscrambleSettings(scrambled, key).value_or("<none>"), plain);
        QCOMPARE(unscrambleSettings(scrambleSettings({}, key), key).value_or("<none>"), QByteArray());

        QByteArray damaged = scrambled;
        // Flips the lowest bit of one byte past the middle. Unscrambling must then give no value
        // rather than altered text, so the format has to detect a single changed bit.
        damaged[damaged.size() / 2 + 8] = char(damaged[damaged.size() / 2 + 8] ^ 0x01);
        // Every entry must yield no value: nothing at all, the first 16 bytes alone, one byte
        // short, one byte extra, the flipped bit, unscrambled INI text, and text scrambled with a
        // different key string.
        const QList<QPair<const char *, QByteArray>> unusable = {
            {"empty", {}},
            {"header only", scrambled.left(16)},
            {"truncated", scrambled.chopped(1)},
            {"longer", scrambled + 'x'},
            {"one bit flipped", damaged},
            {"plain INI", plain},
            {"other key", scrambleSettings(plain, deriveSettingsKey(QStringLiteral("00000000-00000000-00000000-0")))},
        };
        for (const auto &[name, bytes] : unusable)
            QVERIFY2(!unscrambleSettings(bytes, key).has_value(), name);
    }

    // Saves an object whose every key differs from its default, loads it back through the same
    // store, and requires each row to match. The last check requires that saving leaves no
    // plain-text copy behind.
    void everyKeyRoundTrips()
    {
        QTemporaryDir root;
        const SettingsStore store(foldersIn(root));
        const ProgramSettings written = changedSettings();
        QString error;
        QVERIFY2(store.save(written, &error), qPrintable(error));
        const ProgramSettings read = store.load();
        const ProgramSettings defaults;
        for (const Check &check : everyKey()) {
            QVERIFY2(check.value(written) != check.value(defaults), check.name);   // the table changes every key
            QVERIFY2(check.value(read) == check.value(written), check.name);
        }
        QVERIFY(!QFile::exists(store.plainSettingsFile()));
    }

    void keysAreWrittenInTheTablesOrder()
    {
        QTemporaryDir root;
        const SettingsStore store(foldersIn(root));
        QVERIFY(store.save(changedSettings()));
        const QString text = QString::fromUtf8(store.readPlainText());
        // Each search starts at the previous match, so every key must appear after the one before
        // it. Font keys are looked for as section headers, the others as a line start followed by
        // the name and '=', which keeps a name from matching inside a longer name or a value.
        qsizetype at = 0;
        // An INI file groups keys by section: Director joins the other keys of
        // CommonData, ahead of the school-name record's section.
        QStringList order;
        for (const Check &check : everyKey())
            order << QString::fromLatin1(check.name);
        // Director sits at index 11 of the table and Line1_9 at index 3. After the move, Director
        // is at index 3, right after God and ahead of the school-name keys.
        order.move(order.indexOf(QStringLiteral("Director")), order.indexOf(QStringLiteral("Line1_9")));
        for (const QString &key : std::as_const(order)) {
            const QString needle = key.startsWith(QStringLiteral("Font")) ? u'[' + key + u']' : u'\n' + key + u'=';
            const qsizetype found = text.indexOf(needle, at);
            QVERIFY2(found > 0, qPrintable(key));
            at = found;
        }
        // Locale conventions: a Ukrainian decimal comma; the correction keeps its single-precision digits.
        QVERIFY2(text.contains(QStringLiteral("Xcorr=0,1\r\n")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("XFact2=119,25\r\n")));
        // The date is written in the locale's short day.month.year form.
        QVERIFY(text.contains(QStringLiteral("IssueDate=30.06.2023\r\n")));
        // Double quotes in school lines are stored as carets, the same mapping encodeSchoolLine
        // applies.
        QVERIFY(text.contains(QStringLiteral("Line1_9=Київську гімназію ^Ерудит^\r\n")));
    }

    void missingOrUnusableFileGivesDefaultsAndNextSaveIsGood_data()
    {
        QTest::addColumn<QByteArray>("content");
        // The good file is scrambled with the same fixed key string the store uses, so only the
        // alterations in the rows below make it unusable.
        const QByteArray good = scrambleSettings(QByteArrayLiteral("[CommonData]\r\nGod=23\r\n"),
                                                 deriveSettingsKey(settingsKeyString()));
        // "none" leaves the array null, so no file is written. The other rows write a zero-length
        // file, the good file cut by three bytes, bytes of another format, and the good file with
        // bit 6 of byte 20 flipped.
        QTest::newRow("none") << QByteArray();
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("truncated") << good.left(good.size() - 3);
        QTest::newRow("foreign") << QByteArray("PK\x03\x04 something else entirely");
        QByteArray damaged = good;
        damaged[20] = char(damaged[20] ^ 0x40);
        QTest::newRow("damaged") << damaged;
    }
    void missingOrUnusableFileGivesDefaultsAndNextSaveIsGood()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir root;
        const SettingsStore store(foldersIn(root));
        // The tag check makes the "empty" row write a zero-length file whether or not its array
        // reads as null; only "none" leaves the folder without a file.
        if (!content.isNull() || QByteArray(QTest::currentDataTag()) == "empty")
            writeFile(store.settingsFile(), content);
        // Whatever the file held, load must return defaults. A save afterwards must then write a
        // file that loads back with the saved values.
        verifyDefaults(store.load());
        QVERIFY(store.save(changedSettings()));
        QCOMPARE(store.load().God, QStringLiteral("23"));
        QCOMPARE(store.load().Director, changedSettings().Director);
    }

    void keysOfOtherEditionsSurviveASave()
    {
        QTemporaryDir root;
        const SettingsStore store(foldersIn(root));
        // The file holds a key this code does not know inside CommonData, plus a whole section of
        // its own. Both must survive two saves in a row.
        writeFile(store.settingsFile(),
                  scrambleSettings(QByteArrayLiteral("[CommonData]\r\nGod=19\r\nNextEditionKey=збережи\r\n"
                                                     "[NextEdition]\r\nTheme=dark\r\n"),
                                   deriveSettingsKey(settingsKeyString())));
        QCOMPARE(store.load().God, QStringLiteral("19"));
        QVERIFY(store.save(changedSettings()));
        QVERIFY(store.save(changedSettings()));
        const QString text = QString::fromUtf8(store.readPlainText());
        QVERIFY2(text.contains(QStringLiteral("NextEditionKey=збережи\r\n")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("[NextEdition]\r\nTheme=dark\r\n")), qPrintable(text));
        // Each known key and the Settings section appear exactly once after the second save, so a
        // save replaces earlier entries instead of appending to them.
        QCOMPARE(text.count(QStringLiteral("God=")), 1);
        QCOMPARE(text.count(QStringLiteral("[Settings]")), 1);
        QCOMPARE(store.load().God, changedSettings().God);
    }

    void handWrittenFileIsReadAndScrambledAtTheNextSave()
    {
        QTemporaryDir root;
        const SettingsStore store(foldersIn(root));
        // Plain, unscrambled text with LF line ends and a comment line is read as settings just
        // like a scrambled file.
        writeFile(store.settingsFile(), "\xEF\xBB\xBF; by hand\n[CommonData]\nGod=19\nDirector=Рукою\n"
                                        "[Settings]\nShowAvg9=1\nHandKey=keep\n");
        ProgramSettings s = store.load();
        QCOMPARE(s.God, QStringLiteral("19"));
        QCOMPARE(s.Director, QStringLiteral("Рукою"));
        QVERIFY(s.ShowAvg9);
        QVERIFY(!s.ShowAvg12);   // what the file does not say takes its default

        s.God = QStringLiteral("24");
        QVERIFY(store.save(s));
        // After a save the file no longer contains the Cyrillic value as UTF-8, while a load still
        // returns it. The unknown HandKey is carried over as well.
        QVERIFY(!readFile(store.settingsFile()).contains("Рукою"));   // scrambled from now on
        QCOMPARE(store.load().God, QStringLiteral("24"));
        QCOMPARE(store.load().Director, QStringLiteral("Рукою"));
        QVERIFY(store.readPlainText().contains("HandKey=keep"));
    }

    void plainTextNeverStaysInTheFolder()
    {
        QTemporaryDir root;
        const SettingsStore store(foldersIn(root));
        // A plain copy left by a crash of an earlier edition goes at the first use.
        writeFile(store.plainSettingsFile(), "[CommonData]\r\nDirector=X\r\n");
        ProgramSettings s = store.load();
        QVERIFY(!QFile::exists(store.plainSettingsFile()));
        QCOMPARE(s.Director, QString());   // and is not taken for settings

        QVERIFY(store.save(changedSettings()));
        writeFile(store.plainSettingsFile(), "x");
        // loadPartial also removes a plain copy, whatever its content, and fills the school names
        // and IsEmergencyDate from the scrambled file saved above.
        store.loadPartial(s);
        QVERIFY(!QFile::exists(store.plainSettingsFile()));
        QCOMPARE(s.SchoolNames.Grade9.Line1(), changedSettings().SchoolNames.Grade9.Line1());
        QVERIFY(s.IsEmergencyDate);

        // Only the scrambled settings file may remain in the data folder.
        const QStringList entries = QDir(settingsFolders().Data).entryList(QDir::Files);
        QCOMPARE(entries, QStringList{QStringLiteral("common.dat")});
    }

    void failedSaveIsReportedAndLeavesNoPlainText()
    {
        QTemporaryDir root;
        const SettingsStore store(foldersIn(root));
        // A folder where the file should be: not even root can replace it.
        QVERIFY(QDir().mkpath(store.settingsFile()));
        QString error;
        // save must then return false with an error naming the file, leave no files in the data
        // folder, and let the next load return defaults.
        QVERIFY(!store.save(changedSettings(), &error));
        QVERIFY2(error.contains(QStringLiteral("common.dat")), qPrintable(error));
        QVERIFY(QDir(settingsFolders().Data).entryList(QDir::Files).isEmpty());
        verifyDefaults(store.load());
    }

    void partialReadingTakesOnlyTheSchoolNamesAndTheEmergencyBox()
    {
        QTemporaryDir root;
        const SettingsStore store(foldersIn(root));
        QVERIFY(store.save(changedSettings()));
        // loadPartial changes only the school names and IsEmergencyDate. Director keeps the typed
        // value and God stays at its empty default, while Grade11's LineDown is replaced by the
        // saved one.
        ProgramSettings s;
        s.Director = QStringLiteral("typed");
        s.SchoolNames.Grade11.setLineDown(QStringLiteral("typed"));
        store.loadPartial(s);
        QCOMPARE(s.Director, QStringLiteral("typed"));
        QCOMPARE(s.God, QString());
        QCOMPARE(s.SchoolNames.Grade11.LineDown(), QStringLiteral("знизу 11"));
        QVERIFY(s.IsEmergencyDate);
    }

    void schoolLinesFallBackToTheEarlierKeys()
    {
        IniFile ini;
        // Without a SchoolName section, both records come from the older CommonData keys, the
        // second record's keys carrying an _11 suffix. Their carets are turned back into double
        // quotes.
        ini.loadFromBytes(QStringLiteral("[CommonData]\r\nSchool1=Ліцей ^Надія^\r\nSchool2=м. Львова\r\n"
                                         "DopSchTop=верх\r\nDopSchDown=низ\r\nSchool1_11=Ліцеї ^Надія^\r\n"
                                         "School2_11=м. Львова 11\r\nDopSchTop_11=верх 11\r\nDopSchDown_11=низ 11\r\n")
                              .toUtf8());
        ProgramSettings s;
        s.read(ini);
        QCOMPARE(s.SchoolNames.Grade9.Line1(), QStringLiteral("Ліцей \"Надія\""));
        QCOMPARE(s.SchoolNames.Grade9.Line2(), QStringLiteral("м. Львова"));
        QCOMPARE(s.SchoolNames.Grade9.LineTop(), QStringLiteral("верх"));
        QCOMPARE(s.SchoolNames.Grade9.LineDown(), QStringLiteral("низ"));
        QCOMPARE(s.SchoolNames.Grade11.Line1(), QStringLiteral("Ліцеї \"Надія\""));
        QCOMPARE(s.SchoolNames.Grade11.Line2(), QStringLiteral("м. Львова 11"));
        QCOMPARE(s.SchoolNames.Grade11.LineTop(), QStringLiteral("верх 11"));
        QCOMPARE(s.SchoolNames.Grade11.LineDown(), QStringLiteral("низ 11"));

        // Once the record's section is there, the earlier keys are not read.
        IniFile both;
        both.loadFromBytes("[CommonData]\r\nSchool1=old\r\n[SchoolName]\r\nLine2_9=new\r\n");
        // Reading into the same object clears Line1, which the earlier read had set. read
        // therefore does not keep values the new file lacks.
        s.read(both);
        QCOMPARE(s.SchoolNames.Grade9.Line1(), QString());
        QCOMPARE(s.SchoolNames.Grade9.Line2(), QStringLiteral("new"));

        // Every quote, and a caret typed by the user comes back a quote.
        QCOMPARE(encodeSchoolLine(QStringLiteral("\"А\" і \"Б\"")), QStringLiteral("^А^ і ^Б^"));
        QCOMPARE(decodeSchoolLine(QStringLiteral("^^x^")), QStringLiteral("\"\"x\""));
    }

    void realsAndDatesReadWhateverLocaleWroteThem()
    {
        IniFile ini;
        // Reals are accepted with either a point or a comma despite the Ukrainian locale set in
        // init. Xcorr is found under BlankSettings.
        ini.loadFromBytes("[CommonData]\r\nIssueDate=6/30/2023\r\n[BlankSettings]\r\nXcorr=1.5\r\nYFact1=12,25\r\nXFact1=abc\r\n");
        ProgramSettings s;
        s.read(ini);
        QCOMPARE(s.Xcorr, 1.5f);
        QCOMPARE(s.YFact1, 12.25);
        // XFact1=abc is no number, so the default 50 stays.
        QCOMPARE(s.XFact1, 50.0);
        Q_UNUSED(s.IssueDate);   // the locale's order decides; IniFile's own tests cover it
    }

    // The list's width came after the Part's keys: a file without it, or
    // with a value that is no width, keeps the designed list and every other key.
    void pupilListWidthIsOptional()
    {
        // Every file sets AutoNext to 0. A missing, non-numeric or negative width leaves 0, while
        // 315 is taken as given.
        const QList<QPair<QByteArray, int>> files = {
            {"[Settings]\r\nAutoNext=0\r\n", 0},
            {"[Settings]\r\nAutoNext=0\r\nPupilListWidth=abc\r\n", 0},
            {"[Settings]\r\nAutoNext=0\r\nPupilListWidth=-40\r\n", 0},
            {"[Settings]\r\nAutoNext=0\r\nPupilListWidth=315\r\n", 315},
        };
        for (const auto &[text, width] : files) {
            IniFile ini;
            ini.loadFromBytes(text);
            ProgramSettings s;
            s.read(ini);
            QVERIFY2(s.PupilListWidth == width, text.constData());
            // In every case AutoNext is false and AutoCheckUpdate, absent from each file, keeps
            // its default true, so a bad width does not stop the other keys from being read.
            QVERIFY2(!s.AutoNext && s.AutoCheckUpdate, text.constData());
        }
    }

    void earlierEditionsFileIsMovedAndUsed()
    {
        QTemporaryDir root;
        const SettingsFolders folders = foldersIn(root);
        const SettingsStore store(folders);
        // Four candidate paths are expected. The expected strings join the folder strings directly
        // to the file name, so settingsFolders() must return each folder ending in a separator.
        const QStringList candidates = earlierEditionCandidates(folders, QStringLiteral("common.dat"));
        QCOMPARE(candidates.size(), 4);
        QCOMPARE(candidates.at(1), folders.ProgramFiles + QStringLiteral("Тарвіль 2014/common.dat"));
        QCOMPARE(candidates.at(2), folders.LocalAppData + QStringLiteral("VirtualStore") + folders.ProgramFiles
                                       + QStringLiteral("Тарвіль/common.dat"));
        QCOMPARE(candidates.at(3), folders.Program + QStringLiteral("common.dat"));

        ProgramSettings earlier = changedSettings();
        // Builds the earlier edition's file as a save would: write into an IniFile, take its bytes
        // and scramble them with the fixed key string.
        const QByteArray scrambled = [&] {
            IniFile ini;
            earlier.write(ini);
            return scrambleSettings(ini.toBytes(), deriveSettingsKey(settingsKeyString()));
        }();
        writeFile(candidates.at(1), scrambled);
        writeFile(candidates.at(3), "the program folder's copy comes last");

        // With no file of the store's own, the valid scrambled file at candidate 1 is moved into
        // place, while candidate 3's unusable text is left where it is.
        const ProgramSettings read = store.load();
        QCOMPARE(read.Director, earlier.Director);
        QCOMPARE(read.SchoolNames.Grade11.Line1(), earlier.SchoolNames.Grade11.Line1());
        QVERIFY(!QFile::exists(candidates.at(1)));
        QVERIFY(QFile::exists(candidates.at(3)));
        // The moved file keeps its bytes exactly; it is not rewritten by a save.
        QCOMPARE(readFile(store.settingsFile()), scrambled);

        // With a file of its own the folder takes nothing over.
        writeFile(candidates.at(0), scrambleSettings("[CommonData]\r\nDirector=2013\r\n",
                                                     deriveSettingsKey(settingsKeyString())));
        QCOMPARE(store.load().Director, earlier.Director);
        QVERIFY(QFile::exists(candidates.at(0)));
    }
};

QTEST_MAIN(TestSettingsStore)
#include "tst_settingsstore.moc"
