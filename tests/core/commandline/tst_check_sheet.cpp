/*
 * Runs the built tarvil executable as a child process with --check-sheet and checks its exit
 * status, standard output and standard error against workbook fixtures. runProgram builds each
 * child's environment without display variables and with the locale forced through LC_ALL.
 * runTarvil points it at the binary with a Ukrainian locale by default. The test slots parse the
 * JSON or the plain-text report that comes back. Two slots go further: one drives CheckSheetReport
 * in-process to check that its piecewise JSON writer gives the same bytes as json(), and one runs
 * the program under a shell with a virtual-memory limit.
 */
#include "core/commandline/CheckSheetCommand.h"
#include "core/graduates/GraduateData.h"
#include "core/graduates/SheetImport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// `tarvil --check-sheet FILE [--json]` run as the user runs it: a separate
// process, no display, the user's locale from the environment.

namespace {

// Outcome of one child run; exitCode stays -1 after a timeout or an abnormal exit, so such a run
// never matches an expected 0, 1 or 2.
struct Result
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Starts program with arguments and waits up to 30 seconds. DISPLAY, WAYLAND_DISPLAY and
// QT_QPA_PLATFORM are removed so a run that tries to open a window finds no display. LANG and
// LC_NUMERIC are removed and LC_ALL is set, so only the given locale decides formatting such as
// the decimal separator.
Result runProgram(const QString &program, const QStringList &arguments, const QString &locale)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("LANG"));
    env.remove(QStringLiteral("LC_NUMERIC"));
    env.insert(QStringLiteral("LC_ALL"), locale);
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    // On timeout the child is killed and reaped, and a default Result (exit code -1, empty output)
    // is returned instead of any partial output.
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // Qt's exitCode is only meaningful for a normal exit, so a crash is reported as -1 here.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

// TARVIL_BINARY_DIR is a string literal joined to "/tarvil" by literal concatenation. The default
// Ukrainian locale writes a decimal comma, which expected values such as "10,5" depend on.
Result runTarvil(const QStringList &arguments, const QString &locale = QStringLiteral("uk_UA.UTF-8"))
{
    return runProgram(QStringLiteral(TARVIL_BINARY_DIR "/tarvil"), arguments, locale);
}

// Path of a file in the import fixtures folder; name is taken as UTF-8.
QString fixture(const char *name)
{
    return QStringLiteral(TARVIL_FIXTURES_DIR "/import/") + QString::fromUtf8(name);
}

// Flattens a JSON array into its items as strings; a non-string item becomes an empty string, and
// a value that is not an array gives an empty list.
QStringList strings(const QJsonValue &v)
{
    QStringList list;
    for (const QJsonValue &item : v.toArray())
        list << item.toString();
    return list;
}

} // namespace

class TestCheckSheet : public QObject
{
    Q_OBJECT

private slots:
    void jsonReportOfAGoodSheet();
    void jsonFollowsTheLocale();
    void unreadableFileIsAnError();
    void readableSummary();
    void usageErrors_data();
    void usageErrors();
    void unknownOptionsAreRefusedWithoutAWindow_data();
    void unknownOptionsAreRefusedWithoutAWindow();
    void quirkyWorkbooksImportAsTheSheetWithout_data();
    void quirkyWorkbooksImportAsTheSheetWithout();
    void quirkyWorkbooksRefusedForTheRealReason_data();
    void quirkyWorkbooksRefusedForTheRealReason();
    void namesAndKindsOfFiles();
    void longReportIsWrittenInPieces();
    void smallSheetNeedsLittleMemory();
};

void TestCheckSheet::jsonReportOfAGoodSheet()
{
    const Result r = runTarvil({"--check-sheet", fixture("class11.xlsx"), "--json"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(r.out, &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    const QJsonObject root = doc.object();
    // QJsonObject::keys() returns the keys sorted, so this checks the set of seven keys, not their
    // order; the order is checked on the raw bytes below.
    QCOMPARE(root.keys(), QStringList({"class", "current_class", "dpaColumnsPresent", "dpaSubjects", "graduates", "messages",
                                       "subjects"}));
    // The keys come in the documented order.
    QVERIFY(r.out.startsWith("{\"class\":11,\"current_class\":11,\"subjects\":["));
    QCOMPARE(root.value("class").toInt(), 11);
    QCOMPARE(strings(root.value("subjects")), QStringList({"Українська мова", "Математика", "Історія України"}));
    QCOMPARE(strings(root.value("dpaSubjects")), QStringList({"Українська мова", "Математика"}));
    QCOMPARE(root.value("dpaColumnsPresent").toBool(), true);
    QCOMPARE(root.value("messages").toArray().size(), 0);

    const QJsonArray graduates = root.value("graduates").toArray();
    QCOMPARE(graduates.size(), 3);
    const QJsonObject first = graduates.at(0).toObject();
    // Also sorted as keys() returns them, uppercase before the lowercase bDpaWasEmpty; each
    // graduate object must have exactly these fifteen fields.
    QCOMPARE(first.keys(), QStringList({"Average12", "Average200", "Award", "DPA", "FIO", "Facults", "Get",
                                        "IsFemale", "Marks", "Medal", "Number", "RegNum", "Seria", "SubjCount",
                                        "bDpaWasEmpty"}));
    QCOMPARE(first.value("FIO").toString(), QStringLiteral("Іваненко Олена Петрівна"));
    QCOMPARE(first.value("IsFemale").toBool(), true);
    QCOMPARE(first.value("Seria").toString(), QStringLiteral("ВК"));
    QCOMPARE(first.value("Number").toString(), QStringLiteral("12345678"));
    QCOMPARE(first.value("RegNum").toString(), QStringLiteral("101"));
    QCOMPARE(strings(first.value("Marks")), QStringList({"10", "11", "12"}));
    QCOMPARE(first.value("SubjCount").toInt(), 3);
    // The DPA array mixes a numeric mark and a text mark, and both are carried as JSON strings.
    QCOMPARE(strings(first.value("DPA")), QStringList({"10", "зар."}));
    QCOMPARE(first.value("bDpaWasEmpty").toBool(), false);
    // Averages are strings formatted in the run's locale, here with a comma; jsonFollowsTheLocale
    // checks that the C locale gives a point.
    QCOMPARE(first.value("Average12").toString(), QStringLiteral("10,5"));
    QCOMPARE(first.value("Average200").toString(), QStringLiteral("190,5"));
    // Facults keeps empty slots between filled ones, so positions survive: five entries with the
    // middle three empty.
    QCOMPARE(strings(first.value("Facults")), QStringList({"Хор", "", "", "", "Шахи"}));
    QCOMPARE(first.value("Get").toString(), QStringLiteral("атестат з відзнакою"));
    QCOMPARE(first.value("Medal").toString(), QStringLiteral("золота"));
    QCOMPARE(first.value("Award").toString(), QStringLiteral("з української мови"));

    const QJsonObject second = graduates.at(1).toObject();
    // The second graduate has no DPA marks: the flag is true and the array holds no entries at
    // all.
    QCOMPARE(second.value("bDpaWasEmpty").toBool(), true);
    QCOMPARE(second.value("DPA").toArray().size(), 0);
    // Double quotes inside a value must survive JSON escaping and come back intact.
    QCOMPARE(graduates.at(2).toObject().value("Facults").toArray().at(0).toString(),
             QStringLiteral("Історія \"рідного\" краю"));
}

void TestCheckSheet::jsonFollowsTheLocale()
{
    // The same class from the ods fixture under C.UTF-8: the average comes out with a point, so
    // the JSON text depends on the locale.
    const Result r = runTarvil({"--check-sheet", fixture("class11.ods"), "--json"}, QStringLiteral("C.UTF-8"));
    QCOMPARE(r.exitCode, 0);
    const QJsonObject first =
        QJsonDocument::fromJson(r.out).object().value("graduates").toArray().at(0).toObject();
    QCOMPARE(first.value("Average12").toString(), QStringLiteral("10.5"));
}

void TestCheckSheet::unreadableFileIsAnError()
{
    // --json comes before --check-sheet here, so option order is not fixed. A failed read still
    // prints a full JSON report with status 1: class falls back to 9, there are no graduates, and
    // a single error message names the file.
    const Result r = runTarvil({"--json", "--check-sheet", fixture("not_a_workbook.xlsx")});
    QCOMPARE(r.exitCode, 1);
    const QJsonObject root = QJsonDocument::fromJson(r.out).object();
    QCOMPARE(root.value("class").toInt(), 9);
    QCOMPARE(root.value("graduates").toArray().size(), 0);
    const QJsonArray messages = root.value("messages").toArray();
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).toObject().value("kind").toString(), QStringLiteral("error"));
    QVERIFY(messages.at(0).toObject().value("text").toString().contains("not_a_workbook.xlsx"));
}

void TestCheckSheet::readableSummary()
{
    // Without --json the report is plain Ukrainian text; the «» quotes around the two averages
    // show their locale formatting.
    const Result r = runTarvil({"--check-sheet", fixture("class11.xls")});
    QCOMPARE(r.exitCode, 0);
    const QString text = QString::fromUtf8(r.out);
    QVERIFY2(text.contains("Клас: 11\n"), qPrintable(text));
    QVERIFY2(text.contains("1. Іваненко Олена Петрівна\n"), qPrintable(text));
    QVERIFY2(text.contains("«10,5» / «190,5»"), qPrintable(text));
    QVERIFY2(text.contains("3. Коваль Марія-Оксана\n"), qPrintable(text));

    // A sheet with headers but no data rows is a failure with status 1, reported on standard
    // output, not a usage error.
    const Result bad = runTarvil({"--check-sheet", fixture("header_only.xlsx")});
    QCOMPARE(bad.exitCode, 1);
    QVERIFY(QString::fromUtf8(bad.out).contains("Помилка: У відомості немає рядків з даними випускників"));
}

// Each row is a malformed command line; usageErrors expects status 2, nothing on standard output,
// and a message on standard error that mentions --check-sheet.
void TestCheckSheet::usageErrors_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no file") << QStringList{"--check-sheet"};
    QTest::newRow("json alone") << QStringList{"--json"};
    QTest::newRow("unknown option") << QStringList{"--check-sheet", "a.xlsx", "--yaml"};
    QTest::newRow("extra argument") << QStringList{"--check-sheet", "a.xlsx", "b.xlsx"};
    QTest::newRow("twice") << QStringList{"--check-sheet", "a.xlsx", "--check-sheet", "b.xlsx"};
}

void TestCheckSheet::usageErrors()
{
    QFETCH(QStringList, arguments);
    const Result r = runTarvil(arguments);
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.out, QByteArray());
    QVERIFY2(QString::fromUtf8(r.err).contains("--check-sheet"), r.err.constData());
}

// Options the program does not know, alone or after --data-folder; each must be refused with
// status 2 and named on standard error.
void TestCheckSheet::unknownOptionsAreRefusedWithoutAWindow_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");
    QTest::newRow("mistyped command") << QStringList{"--chek-sheet", "a.xlsx"} << "--chek-sheet";
    QTest::newRow("alone") << QStringList{"--version"} << "--version";
    QTest::newRow("after the settings folder") << QStringList{"--data-folder", "/tmp", "--bogus=1"} << "--bogus=1";
}

void TestCheckSheet::unknownOptionsAreRefusedWithoutAWindow()
{
    // No display here: a run that tried to open the window would abort.
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    const Result r = runTarvil(arguments);
    QCOMPARE(r.exitCode, 2);
    QCOMPARE(r.out, QByteArray());
    QVERIFY2(QString::fromUtf8(r.err).contains(named), r.err.constData());

    // The settings folder goes with a command as with the window.
    const Result check = runTarvil({"--data-folder", QDir::tempPath(), "--check-sheet", fixture("class11.xlsx")});
    QCOMPARE(check.exitCode, 0);
}

// Pairs each unusual workbook with a plain fixture holding the same sheet; the plain file's JSON
// output is the expected text.
void TestCheckSheet::quirkyWorkbooksImportAsTheSheetWithout_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("plain");
    QTest::newRow("1904 date system") << "date1904.xlsx" << "sheet.xlsx";
    QTest::newRow("1904 date system and x14:workbookPr") << "date1904_x14.xlsx" << "sheet.xlsx";
    QTest::newRow("zip entry names with backslashes") << "backslash_names.xlsx" << "sheet.xlsx";
    QTest::newRow("xlsx values under merged ranges") << "merged_covered.xlsx" << "sheet.xlsx";
    QTest::newRow("ods values in covered cells") << "merged_covered.ods" << "sheet.xlsx";
    QTest::newRow("xls ending inside the directory's padding") << "short_directory.xls" << "sheet.xls";
    QTest::newRow("xls ending inside the mini FAT's padding") << "short_minifat.xls" << "sheet.xls";
    QTest::newRow("xls ending inside the stream's last sector") << "short_stream.xls" << "sheet.xls";
    QTest::newRow("BIFF8 in a stream named BOOK") << "book_stream.xls" << "sheet.xls";
    QTest::newRow("ods as xlsx") << "sheet.ods" << "sheet.xlsx";
    QTest::newRow("xlsx parts stored, not compressed") << "stored.xlsx" << "sheet.xlsx";
    QTest::newRow("ods parts stored, not compressed") << "stored.ods" << "sheet.xlsx";
    QTest::newRow("xls as xlsx") << "sheet.xls" << "sheet.xlsx";
}

void TestCheckSheet::quirkyWorkbooksImportAsTheSheetWithout()
{
    QFETCH(QString, file);
    QFETCH(QString, plain);
    const QString dir = QStringLiteral(TARVIL_FIXTURES_DIR "/quirks/");
    // The plain fixture runs first and is checked on its own, so a broken reference cannot make
    // both runs agree on wrong data.
    const Result expected = runTarvil({"--check-sheet", dir + plain, "--json"});
    QCOMPARE(expected.exitCode, 0);
    const QJsonArray graduates = QJsonDocument::fromJson(expected.out).object().value("graduates").toArray();
    QCOMPARE(graduates.size(), 3);
    // The date elective and the medal (whose merge hides a stale award) are there to be compared.
    QCOMPARE(graduates.at(0).toObject().value("Facults").toArray().at(1).toString(), QStringLiteral("05.03.2024"));
    QCOMPARE(graduates.at(0).toObject().value("Medal").toString(), QStringLiteral("золота"));
    QCOMPARE(graduates.at(0).toObject().value("Award").toString(), QString());

    const Result r = runTarvil({"--check-sheet", dir + file, "--json"});
    QCOMPARE(r.exitCode, 0);
    QCOMPARE(r.err, QByteArray());
    // The whole output is compared, so the unusual file must match key order, number formatting
    // and every value, not only the graduates.
    QCOMPARE(QString::fromUtf8(r.out), QString::fromUtf8(expected.out));
}

// Files that must be refused, each paired with the Ukrainian text its single error message must
// contain, so an encrypted or damaged file is not reported as some other failure.
void TestCheckSheet::quirkyWorkbooksRefusedForTheRealReason_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");
    QTest::newRow("encrypted xlsx") << "encrypted.xlsx" << "Книга захищена паролем";
    QTest::newRow("encrypted ods") << "encrypted.ods" << "Книга захищена паролем";
    QTest::newRow("bare Excel 4.0 sheet") << "bare_biff4.xls" << "застарілому форматі Excel 5.0/95";
    // Bytes that do not match the archive's checksum are never imported.
    const QString damaged = QStringLiteral(": дані архіву не розпаковуються");
    // The message is expected to start with the name of the archive member whose data failed,
    // followed by the damage text.
    QTest::newRow("xlsx checksum") << "crc_mismatch.xlsx" << "xl/worksheets/sheet1.xml" + damaged;
    QTest::newRow("ods checksum") << "crc_mismatch.ods" << "content.xml" + damaged;
    QTest::newRow("stored xlsx checksum") << "stored_crc_mismatch.xlsx" << "xl/worksheets/sheet1.xml" + damaged;
    QTest::newRow("stored ods byte changed") << "stored_flipped_byte.ods" << "content.xml" + damaged;
}

void TestCheckSheet::quirkyWorkbooksRefusedForTheRealReason()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    const Result r = runTarvil({"--check-sheet", QStringLiteral(TARVIL_FIXTURES_DIR "/quirks/") + file, "--json"});
    QCOMPARE(r.exitCode, 1);
    const QJsonArray messages = QJsonDocument::fromJson(r.out).object().value("messages").toArray();
    QCOMPARE(messages.size(), 1);
    const QString text = messages.at(0).toObject().value("text").toString();
    QVERIFY2(text.contains(reason), qPrintable(text));
}

void TestCheckSheet::namesAndKindsOfFiles()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The folder in byte form with a trailing slash, for the POSIX calls below that take char
    // paths.
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';

    // A named pipe: a clear error at once, not a wait for ever.
    QVERIFY(::mkfifo((folder + "pipe.xlsx").constData(), 0600) == 0);
    // Opening a FIFO for reading blocks until a writer appears, so the program must check the file
    // kind first; a hang would end at runProgram's 30-second timeout with exit code -1.
    const Result pipe = runTarvil({"--check-sheet", dir.filePath(QStringLiteral("pipe.xlsx"))});
    QCOMPARE(pipe.exitCode, 1);
    QVERIFY2(QString::fromUtf8(pipe.out).contains(QStringLiteral("Це не звичайний файл")), pipe.out.constData());

    // A link to nothing: the file does not exist.
    QVERIFY(::symlink((folder + "gone.xlsx").constData(), (folder + "link.xlsx").constData()) == 0);
    const Result link = runTarvil({"--check-sheet", dir.filePath(QStringLiteral("link.xlsx"))});
    QCOMPARE(link.exitCode, 1);
    QVERIFY2(QString::fromUtf8(link.out).contains(QStringLiteral("Файл не знайдено")), link.out.constData());

    // A name in cp1251 ("Відомість.xlsx"), passed by the shell byte for byte.
    QVERIFY(QFile::copy(fixture("class11.xlsx"), dir.filePath(QStringLiteral("plain.xlsx"))));
    // The shell renames the copy to a name written as printf octal escapes and passes that same
    // byte string to tarvil, so the argument never goes through QProcess's QString conversion.
    const QString script = QStringLiteral(
        "cd \"$1\" && mv plain.xlsx \"$(printf '\\302\\263\\344\\356\\354\\263\\361\\362\\374.xlsx')\" && "
        "exec \"$0\" --check-sheet \"$(printf '\\302\\263\\344\\356\\354\\263\\361\\362\\374.xlsx')\" --json");
    // After -c and the script, the next argument becomes $0 (the tarvil path) and the folder
    // becomes $1, both used by the script.
    const Result raw = runProgram(QStringLiteral("/bin/sh"),
                                  {"-c", script, QStringLiteral(TARVIL_BINARY_DIR "/tarvil"), dir.path()},
                                  QStringLiteral("uk_UA.UTF-8"));
    QVERIFY2(raw.exitCode == 0, raw.out.constData());
    QCOMPARE(QJsonDocument::fromJson(raw.out).object().value("graduates").toArray().size(), 3);
}

// Expands to main(); the slots defined after it were declared in the class, so they still run.
QTEST_GUILESS_MAIN(TestCheckSheet)
// A large class goes to standard output in pieces; the pieces must make up
// exactly the one text, whatever value a piece ends in.
void TestCheckSheet::longReportIsWrittenInPieces()
{
    // Builds 1500 graduates in memory with long names, quotes and a decimal-comma mark, so the
    // JSON is large enough to need several pieces.
    GraduateData data;
    data.SubjectNames = {QStringLiteral("Українська мова"), QStringLiteral("Алгебра")};
    for (int i = 0; i < 1500; ++i) {
        TPupil p;
        p.FIO = QStringLiteral("Коваленко-Підгорна Олександра \"%1\"").arg(i);
        p.IsFemale = i % 2;
        // The first mark cycles from 1 to 12; for example i = 13 gives 13 % 12 + 1 = 2.
        p.Marks = {QString::number(i % 12 + 1), QStringLiteral("10,5")};
        p.SubjCount = 2;
        data.Pupils.append(p);
        data.ListItems.append(p.FIO);
    }
    ImportOutcome outcome;
    // A carriage return inside a message must be escaped in the JSON and read back unchanged.
    outcome.messages.append({ImportMessage::Warning, QStringLiteral("Рядок\rдругий")});
    // Class 9 and current class 9; the report is given the addresses of data and outcome, so both
    // must stay alive while it writes.
    const CheckSheetReport report{9, 9, &data, &outcome};

    QList<QByteArray> pieces;
    // The callback keeps a copy of each piece and empties the buffer it was handed before
    // returning.
    report.writeJson([&pieces](QByteArray &piece) {
        pieces.append(piece);
        piece.resize(0);
    });
    QVERIFY(pieces.size() > 2);
    // Every piece except the last must hold at least 64 KiB; only the final piece may be shorter.
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
        QVERIFY(pieces[i].size() >= 64 * 1024);
    const QByteArray whole = pieces.join();
    // The joined bytes are compared with the single-buffer json() output, so splitting may add,
    // drop or reorder nothing.
    QCOMPARE(whole, report.json());

    QJsonParseError error;
    const QJsonObject root = QJsonDocument::fromJson(whole, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray graduates = root.value("graduates").toArray();
    QCOMPARE(graduates.size(), 1500);
    QCOMPARE(graduates.last().toObject().value("FIO").toString(), data.Pupils.last().FIO);
    QCOMPARE(graduates.last().toObject().value("Marks").toArray().at(1).toString(), QStringLiteral("10,5"));
    QCOMPARE(root.value("messages").toArray().at(0).toObject().value("text").toString(),
             QStringLiteral("Рядок\rдругий"));
    // Seven top-level keys, the same count as in the report of a real sheet.
    QCOMPARE(root.keys().size(), 7);
}

// A sheet of a few kilobytes must not need the room of the largest sheet
// accepted: with the address space limited (a machine that does not
// overcommit memory, a tight ulimit) the program used to abort while reading.
void TestCheckSheet::smallSheetNeedsLittleMemory()
{
    // ulimit -v limits virtual memory in kilobytes (400000 is about 390 MiB), and exec keeps that
    // limit for tarvil; $0 is the binary and $1 the fixture.
    const Result r = runProgram(QStringLiteral("/bin/sh"),
                                {"-c", "ulimit -v 400000 && exec \"$0\" --check-sheet \"$1\" --json",
                                 QStringLiteral(TARVIL_BINARY_DIR "/tarvil"),
                                 QStringLiteral(TARVIL_FIXTURES_DIR "/quirks/sheet.xlsx")},
                                QStringLiteral("uk_UA.UTF-8"));
    // Standard error is shown if the limited run fails.
    QVERIFY2(r.exitCode == 0, r.err.constData());
    QCOMPARE(QJsonDocument::fromJson(r.out).object().value("graduates").toArray().size(), 3);
}

#include "tst_check_sheet.moc"
