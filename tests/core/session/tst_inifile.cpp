/*
 * Tests IniFile, which keeps the text of an INI file and edits it in place. The text comes from
 * loadFromBytes or the path constructor; typed read and write methods find sections and keys
 * without regard to letter case. toBytes returns the current text, and save writes it to the
 * constructor's path. The tests pin down that untouched lines, comments, the byte order mark and
 * line ends stay as they were, and that new keys follow the last key of their section while new
 * sections go at the end. They also check that numbers and dates follow the default QLocale, and
 * that a failed save leaves the old file whole.
 */
#include "core/session/IniFile.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

// The INI text of settings and layout files: what the program does not
// write must survive byte for byte, and values must read back under any locale.
class TestIniFile : public QObject
{
    Q_OBJECT

private slots:
    // typedReaders and datesKeepTheirCentury change the default locale, so it is set back to
    // Ukrainian, with its comma separator, before each test.
    void init() { QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine)); }

    void foreignContentKeptByteForByte();
    void lookupIgnoresLetterCase_data();
    void lookupIgnoresLetterCase();
    void writesGoInPlaceOrAtTheEndOfTheirSection();
    void unterminatedLastLineGetsALineEnd();
    void newFileUsesCrLfAndSectionOrder();
    void valuesCannotBreakTheLine();
    void typedReaders_data();
    void typedReaders();
    void realsAreWrittenShortWithTheLocaleSeparator_data();
    void realsAreWrittenShortWithTheLocaleSeparator();
    void datesKeepTheirCentury();
    void windows1251FileStaysInItsCodePage();
    void failedSaveLeavesTheOldFileWhole();
    void saveAndLoadRoundTrip();
};

void TestIniFile::foreignContentKeptByteForByte()
{
    // The input has a UTF-8 byte order mark, comments starting with ';' and '#', a padded key and
    // value, a blank line, and keys the program does not know.
    const QByteArray original =
        "\xEF\xBB\xBF; written by another edition\r\n"
        "[Foreign]\r\n"
        "  Odd Key =  spaced value  \r\n"
        "\r\n"
        "[SeriaLine]\r\n"
        "X=30\r\n"
        "Y=22\r\n"
        "Extra=keep me\r\n"
        "# a hash comment\r\n"
        "[Tail]\r\n"
        "a=1\r\n";
    IniFile ini;
    ini.loadFromBytes(original);
    ini.writeInteger("SeriaLine", "X", 40);
    // Only the value part is rewritten: the key's own spacing before '=' is kept, while the value
    // goes right after '=' without its old padding.
    ini.writeString("Foreign", "Odd Key", "spaced value");   // same value: same bytes apart from the value
    QCOMPARE(ini.toBytes(),
             QByteArray("\xEF\xBB\xBF; written by another edition\r\n"
                        "[Foreign]\r\n"
                        "  Odd Key =spaced value\r\n"
                        "\r\n"
                        "[SeriaLine]\r\n"
                        "X=40\r\n"
                        "Y=22\r\n"
                        "Extra=keep me\r\n"
                        "# a hash comment\r\n"
                        "[Tail]\r\n"
                        "a=1\r\n"));
    QCOMPARE(ini.readString("Foreign", "Odd Key"), QString("spaced value"));
    // Reading alone changes nothing.
    IniFile untouched;
    untouched.loadFromBytes(original);
    QCOMPARE(untouched.readString("Tail", "a"), QString("1"));
    QCOMPARE(untouched.toBytes(), original);
}

void TestIniFile::lookupIgnoresLetterCase_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("as written") << "BlankSettings" << "LastFileName" << "a.blf";
    QTest::newRow("lower") << "blanksettings" << "lastfilename" << "a.blf";
    QTest::newRow("upper") << "BLANKSETTINGS" << "LASTFILENAME" << "a.blf";
    QTest::newRow("first occurrence wins") << "BlankSettings" << "Xcorr" << "1";
    QTest::newRow("first section wins") << "Dup" << "k" << "first";
    // LastFileName exists only in the first section, so looking it up in Dup falls back to the
    // default.
    QTest::newRow("key of another section") << "Dup" << "LastFileName" << "<default>";
    QTest::newRow("comment is no key") << "BlankSettings" << ";Hidden" << "<default>";
    QTest::newRow("missing section") << "Nothing" << "k" << "<default>";
    // "Empty=" is a key with an empty value, so the empty string comes back and not the default.
    QTest::newRow("empty value is a value") << "BlankSettings" << "Empty" << "";
}

void TestIniFile::lookupIgnoresLetterCase()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    IniFile ini;
    // "Xcorr" appears twice in different case, and [Dup] and [DUP] are one section under case
    // folding; in both cases the first occurrence answers. ";Hidden" is a comment line and not a
    // key.
    ini.loadFromBytes("[blanksettings]\nlastFILEname = a.blf\nXcorr=1\nxcorr=2\n;Hidden=3\nEmpty=\n"
                      "[Dup]\nk=first\n[DUP]\nk=second\n");
    QCOMPARE(ini.readString(section, key, "<default>"), expected);
}

void TestIniFile::writesGoInPlaceOrAtTheEndOfTheirSection()
{
    IniFile ini;
    ini.loadFromBytes("[A]\nk1=1\nk2=2\n\n; about B\n[B]\nx=1\n");
    ini.writeString("a", "K2", "two");     // in place, spelled as in the file
    ini.writeString("A", "k3", "3");       // after the last key of A, before the blank line
    ini.writeString("C", "c1", "c");       // new section at the end
    ini.writeString("C", "c2", "cc");
    ini.writeString("B", "y", "2");        // after x, before C
    QCOMPARE(ini.toBytes(), QByteArray("[A]\nk1=1\nk2=two\nk3=3\n\n; about B\n[B]\nx=1\ny=2\n"
                                       "[C]\nc1=c\nc2=cc\n"));
    // Names come back as spelled in the file and in file order, whatever case the lookup used.
    QCOMPARE(ini.sections(), QStringList({"A", "B", "C"}));
    QCOMPARE(ini.keys("a"), QStringList({"k1", "k2", "k3"}));

    IniFile empty;
    empty.loadFromBytes("[Empty]\n[Next]\n");
    empty.writeString("Empty", "k", "v");  // a section without keys takes it right after its header
    QCOMPARE(empty.toBytes(), QByteArray("[Empty]\nk=v\n[Next]\n"));
}

void TestIniFile::unterminatedLastLineGetsALineEnd()
{
    IniFile ini;
    // The last line has no line end, so one is added before appending, using the file's CRLF;
    // otherwise "k=1" and "m=2" would run together.
    ini.loadFromBytes("[A]\r\nk=1");
    ini.writeString("A", "m", "2");
    ini.writeString("B", "n", "3");
    QCOMPARE(ini.toBytes(), QByteArray("[A]\r\nk=1\r\nm=2\r\n[B]\r\nn=3\r\n"));
}

void TestIniFile::newFileUsesCrLfAndSectionOrder()
{
    IniFile ini;
    // Without a loaded file, lines end in CRLF and sections appear in the order of their first
    // write; 22.0 is written as "22" and 138.5 gets the Ukrainian comma set by init.
    ini.writeInteger("SeriaLine", "X", 30);
    ini.writeFloat("SeriaLine", "Y", 22.0);
    ini.writeInteger("SeriaLine", "L", 10);
    ini.writeFloat("NonLinesData", "LeftLastY", 138.5);
    QCOMPARE(ini.toBytes(), QByteArray("[SeriaLine]\r\nX=30\r\nY=22\r\nL=10\r\n"
                                       "[NonLinesData]\r\nLeftLastY=138,5\r\n"));
}

void TestIniFile::valuesCannotBreakTheLine()
{
    IniFile ini;
    // Inside a section, key or value, each CRLF, lone LF and lone CR becomes one space, so "S\n[T"
    // turns into the section "S [T" and the value cannot open an [Evil] section. That leaves four
    // lines: two headers and two keys.
    ini.writeString("S", "k", "line1\r\n[Evil]\nx=1\rend");
    ini.writeString("S\n[T", "k2\r\nz", "v");
    QCOMPARE(ini.sections(), QStringList({"S", "S [T"}));
    QCOMPARE(ini.readString("S", "k"), QString("line1 [Evil] x=1 end"));
    QCOMPARE(ini.toBytes().count('\n'), 4);
    QVERIFY(!ini.hasSection("Evil"));
}

void TestIniFile::typedReaders_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("boolValue");      // default true
    QTest::addColumn<int>("intValue");        // default -7
    QTest::addColumn<double>("realValue");    // default 50
    // readBool gives true for any nonzero integer and false for 0; readInteger takes whole numbers
    // only; readFloat accepts a comma or a period under either locale. Text that is not a plain
    // number, including grouped digits or two separators, gives each reader its default.
    QTest::newRow("one") << "uk_UA" << "1" << true << 1 << 1.0;
    QTest::newRow("zero") << "uk_UA" << "0" << false << 0 << 0.0;
    QTest::newRow("any integer") << "uk_UA" << "5" << true << 5 << 5.0;
    QTest::newRow("negative") << "uk_UA" << "-1" << true << -1 << -1.0;
    QTest::newRow("comma under comma") << "uk_UA" << "22,5" << true << -7 << 22.5;
    QTest::newRow("period under comma") << "uk_UA" << "22.5" << true << -7 << 22.5;
    QTest::newRow("comma under period") << "en_US" << "22,5" << true << -7 << 22.5;
    QTest::newRow("period under period") << "en_US" << "22.5" << true << -7 << 22.5;
    QTest::newRow("words") << "uk_UA" << "true" << true << -7 << 50.0;
    QTest::newRow("empty") << "uk_UA" << "" << true << -7 << 50.0;
    QTest::newRow("grouped") << "uk_UA" << "1 000" << true << -7 << 50.0;
    QTest::newRow("two separators") << "uk_UA" << "1.000,5" << true << -7 << 50.0;
}

void TestIniFile::typedReaders()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, boolValue);
    QFETCH(int, intValue);
    QFETCH(double, realValue);
    QLocale::setDefault(QLocale(locale));
    IniFile ini;
    ini.loadFromBytes(("[S]\nv=" + text + "\n").toUtf8());
    QCOMPARE(ini.readBool("S", "v", true), boolValue);
    QCOMPARE(ini.readInteger("S", "v", -7), intValue);
    QCOMPARE(ini.readFloat("S", "v", 50.0), realValue);
    // A missing key gives the caller's default to every reader.
    QCOMPARE(ini.readBool("S", "missing", false), false);
    QCOMPARE(ini.readFloat("S", "missing", 1.5), 1.5);
}

void TestIniFile::realsAreWrittenShortWithTheLocaleSeparator_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // writeFloat writes at most 15 significant digits, trimmed, with the locale's decimal
    // separator and no grouping; -0.0 becomes "0" and large values use an ASCII exponent.
    QTest::newRow("whole") << "uk_UA" << 22.0 << "22";
    QTest::newRow("half, comma") << "uk_UA" << 22.5 << "22,5";
    QTest::newRow("half, period") << "en_US" << 22.5 << "22.5";
    QTest::newRow("float noise") << "uk_UA" << 21.599999999999998 << "21,6";
    // 1.1f widened to double keeps its binary error, and 15 digits are enough to show it.
    QTest::newRow("single precision") << "uk_UA" << double(1.1f) << "1,10000002384186";
    QTest::newRow("negative") << "uk_UA" << -0.5 << "-0,5";
    QTest::newRow("no grouping") << "uk_UA" << 1234567.25 << "1234567,25";
    QTest::newRow("zero") << "uk_UA" << -0.0 << "0";
    QTest::newRow("ascii exponent") << "uk_UA" << 1e20 << "1e+20";
}

void TestIniFile::realsAreWrittenShortWithTheLocaleSeparator()
{
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(locale));
    IniFile ini;
    ini.writeFloat("S", "v", value);
    QCOMPARE(ini.readString("S", "v"), text);
    // Reading back gives the value rounded to 15 significant digits, because that is all the
    // written text holds.
    QCOMPARE(ini.readFloat("S", "v", 99.0), QString::number(value, 'g', 15).toDouble());
}

void TestIniFile::datesKeepTheirCentury()
{
    IniFile ini;
    // Dates are written in the locale's short form with a four-digit year. A two-digit year such
    // as "24" reads as 2024, and an impossible date such as 31 February gives the default.
    ini.writeDate("CommonData", "IssueDate", QDate(2024, 6, 30));
    QCOMPARE(ini.readString("CommonData", "IssueDate"), QString("30.06.2024"));
    QCOMPARE(ini.readDate("CommonData", "IssueDate", {}), QDate(2024, 6, 30));
    ini.writeString("CommonData", "IssueDate", "30.06.24");
    QCOMPARE(ini.readDate("CommonData", "IssueDate", {}), QDate(2024, 6, 30));
    ini.writeString("CommonData", "IssueDate", "31.02.2024");
    QCOMPARE(ini.readDate("CommonData", "IssueDate", QDate(2000, 1, 1)), QDate(2000, 1, 1));
    QLocale::setDefault(QLocale("en_US"));
    ini.writeDate("CommonData", "IssueDate", QDate(2024, 6, 30));
    QCOMPARE(ini.readString("CommonData", "IssueDate"), QString("6/30/2024"));
    QCOMPARE(ini.readDate("CommonData", "IssueDate", {}), QDate(2024, 6, 30));
}

void TestIniFile::windows1251FileStaysInItsCodePage()
{
    // "Школа" and "Ліцей" in Windows-1251.
    const QByteArray school = "\xD8\xEA\xEE\xEB\xE0";
    const QByteArray lyceum = "\xCB\xB3\xF6\xE5\xE9";
    IniFile ini;
    // The bytes are read as Windows-1251, and a new value is encoded in that same code page; the
    // second file, loaded as UTF-8, stays UTF-8.
    ini.loadFromBytes("[CommonData]\r\nName=" + school + "\r\n");
    QCOMPARE(ini.readString("CommonData", "Name"), QString("Школа"));
    ini.writeString("CommonData", "Other", "Ліцей");
    QCOMPARE(ini.toBytes(), "[CommonData]\r\nName=" + school + "\r\nOther=" + lyceum + "\r\n");

    IniFile utf8;
    utf8.loadFromBytes(QString("[CommonData]\nName=Школа\n").toUtf8());
    utf8.writeString("CommonData", "Other", "Ліцей");
    QCOMPARE(utf8.toBytes(), QString("[CommonData]\nName=Школа\nOther=Ліцей\n").toUtf8());
}

void TestIniFile::failedSaveLeavesTheOldFileWhole()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A name so long that no temporary file can be made beside it: the save
    // fails before the old file is touched, whoever runs the test.
    const QString path = dir.filePath(QString(250, u'x') + ".blf");
    const QByteArray old = "[SeriaLine]\r\nX=30\r\n";
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    // The path constructor loads the existing file, whose bytes the failed save must not change.
    IniFile ini(path);
    ini.writeInteger("SeriaLine", "X", 99);
    QVERIFY(!ini.save());
    QVERIFY(ini.errorString().contains(path));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), old);

    // With the folder missing, save fails and errorString begins with a fixed Ukrainian text
    // followed by the quoted path.
    IniFile nowhere(dir.filePath("missing-folder/a.blf"));
    nowhere.writeInteger("S", "k", 1);
    QVERIFY(!nowhere.save());
    QVERIFY(nowhere.errorString().startsWith("Не вдалося записати файл \"" + dir.filePath("missing-folder/a.blf") + "\""));
}

void TestIniFile::saveAndLoadRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("layout.blf");
    IniFile ini(path);
    // Constructing with a path does not create the file; it appears only when save succeeds.
    QVERIFY(!QFile::exists(path));
    ini.writeFloat("SeriaLine", "Y", 22.8);
    ini.writeString("CommonData", "Director", "Петренко О. І.");
    QVERIFY2(ini.save(), qPrintable(ini.errorString()));
    const IniFile back(path);
    // QCOMPARE on doubles is fuzzy, so 22.8 read back from "22,8" matches.
    QCOMPARE(back.readFloat("SeriaLine", "Y", 0), 22.8);
    QCOMPARE(back.readString("commondata", "director"), QString("Петренко О. І."));
    // A freshly loaded file renders the same bytes as the object that saved it.
    QCOMPARE(back.toBytes(), ini.toBytes());
}

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
