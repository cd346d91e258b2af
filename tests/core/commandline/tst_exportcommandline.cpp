// tarvil --export-pdf: arguments, exit statuses, the files it reads and the
// executable itself running without any display.
#include "support/ElementChecks.h"
#include "support/PrintFixture.h"
#include "core/commandline/ExportPdfCommandLine.h"
#include "core/settings/SettingsFolders.h"
#include "core/settings/SettingsStore.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Tests --export-pdf mostly in-process through runExportPdf, reading the written PDF back with
// PdfWords, and also the real executable started directly or through /bin/sh so that arguments can
// carry bytes that are not UTF-8.
class TestExportCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void exitStatus_data();
    void exitStatus();
    void sideAndGraduateChoosePages();
    void layoutFileMovesElements();
    void sharedDataFileIsPrinted();
    void sharedDataFileInTheSettingsForms();
    void storedSettingsShapeThePages();
    void classOverridesTheSheet();
    void executableRunsWithoutDisplay();
    void namesThatAreNotUtf8();
    void dataFolderNamedWithStrayBytes();
    void helpDocumentsEveryOption();

private:
    struct Run
    {
        int status = -1;
        QString out;
        QString err;
    };
    Run run(const QStringList &arguments);
    Run runThroughShell(const QString &script, const QStringList &arguments);
    QString writeFile(const QString &name, const QByteArray &content);

    QTemporaryDir m_dir;
    // Default output path; run deletes it first, so exitStatus can tell whether this run wrote it.
    QString m_pdf;
};

void TestExportCommandLine::initTestCase()
{
    // A Ukrainian default locale for this process, matching the month names and decimal commas the
    // page checks look for.
    QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    QVERIFY(m_dir.isValid());
    m_pdf = m_dir.filePath(QStringLiteral("out.pdf"));
}

// Removes the previous PDF, then runs the command in-process with "tarvil" as the program name and
// captures both streams.
TestExportCommandLine::Run TestExportCommandLine::run(const QStringList &arguments)
{
    QFile::remove(m_pdf);
    Run r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.status = runExportPdf(QStringList{QStringLiteral("tarvil")} + arguments, out, err);
    return r;
}

// The real program started by a shell script, which can spell names in bytes
// that are not UTF-8: $0 is the program, $1… the arguments. No display.
TestExportCommandLine::Run TestExportCommandLine::runThroughShell(const QString &script, const QStringList &arguments)
{
    QProcess shell;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A UTF-8 locale for the child; its output is decoded below with the local 8-bit codec, while
    // the names built by the script stay raw bytes.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("uk_UA.UTF-8"));
    env.remove(QStringLiteral("DISPLAY"));
    shell.setProcessEnvironment(env);
    shell.start(QStringLiteral("/bin/sh"),
                QStringList{"-c", script, QStringLiteral(TARVIL_BINARY_DIR "/tarvil")} + arguments);
    Run r;
    // On a timeout the run returns with status -1 and empty output.
    if (!shell.waitForFinished(60000))
        return r;
    r.status = shell.exitCode();
    r.out = QString::fromLocal8Bit(shell.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(shell.readAllStandardError());
    return r;
}

QString TestExportCommandLine::writeFile(const QString &name, const QByteArray &content)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
    return path;
}

// Each row gives the arguments, the expected status and a text that standard error must contain;
// an empty text matches any error output.
void TestExportCommandLine::exitStatus_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("errorMentions");

    const QString sheet = printSheetPath();
    const QString out = m_dir.filePath(QStringLiteral("out.pdf"));
    // base is a complete, valid command that writes to out.pdf, the path exitStatus checks for.
    const QStringList base{QStringLiteral("--export-pdf"), out, QStringLiteral("--sheet"), sheet};
    // Both ini files are written while the rows are built; the bad-date file also serves as a
    // sheet that is not a workbook.
    const QString badDate = writeFile(QStringLiteral("bad-date.ini"), "[CommonData]\nIssueDate=31.02.2023\n");
    const QString badYear = writeFile(QStringLiteral("bad-year.ini"), "[CommonData]\nGod=202\n");

    // Status 2 marks rejected arguments, status 1 a file that cannot be read, accepted or written,
    // and 0 success.
    QTest::newRow("defaults") << base << 0 << QString();
    QTest::newRow("no sheet") << QStringList{"--export-pdf", out} << 2 << QStringLiteral("--sheet");
    // --export-pdf as the last argument has no output path; no particular text is required of the
    // message.
    QTest::newRow("no output") << QStringList{"--sheet", sheet, "--export-pdf"} << 2 << QString();
    QTest::newRow("unknown side") << base + QStringList{"--side", "left"} << 2 << QStringLiteral("--side");
    QTest::newRow("graduate 0") << base + QStringList{"--graduate", "0"} << 2 << QStringLiteral("--graduate");
    QTest::newRow("graduate not a number") << base + QStringList{"--graduate", "first"} << 2 << QStringLiteral("--graduate");
    QTest::newRow("unknown class") << base + QStringList{"--class", "10"} << 2 << QStringLiteral("--class");
    QTest::newRow("unknown option") << base + QStringList{"--colour"} << 2 << QStringLiteral("colour");
    QTest::newRow("stray argument") << base + QStringList{"extra.pdf"} << 2 << QStringLiteral("extra.pdf");
    QTest::newRow("sheet missing") << QStringList{"--export-pdf", out, "--sheet", m_dir.filePath("none.xlsx")} << 1
                                   << QStringLiteral("none.xlsx");
    // A graduate without gender still exports with status 0, but a warning naming the problem goes
    // to standard error.
    QTest::newRow("graduate without gender") << QStringList{"--export-pdf", out, "--sheet", missingGenderSheetPath()} << 0
                                             << QStringLiteral("Не вказано стать");
    QTest::newRow("sheet not a workbook") << QStringList{"--export-pdf", out, "--sheet", badDate} << 1 << QString();
    // Unlike --check-fit, a graduate past the list is a run failure here, status 1, and the
    // message names the number.
    QTest::newRow("graduate past the list") << base + QStringList{"--graduate", "4"} << 1 << QStringLiteral("№ 4");
    QTest::newRow("shared data missing") << base + QStringList{"--shared-data", m_dir.filePath("none.ini")} << 1
                                         << QStringLiteral("none.ini");
    QTest::newRow("issue date impossible") << base + QStringList{"--shared-data", badDate} << 1 << QStringLiteral("31.02.2023");
    // God=202 has three digits and is refused with the message quoted.
    QTest::newRow("year of three digits") << base + QStringList{"--shared-data", badYear} << 1
                                          << QStringLiteral("Неприпустимий формат року!");
    QTest::newRow("layout missing") << base + QStringList{"--layout", m_dir.filePath("none.blf")} << 1
                                    << QStringLiteral("none.blf");
    // Every write to /dev/full fails; saving through a temporary file would
    // have replaced the device and reported success.
    if (QFileInfo(QStringLiteral("/dev/full")).exists())
        QTest::newRow("output device full") << QStringList{"--export-pdf", "/dev/full", "--sheet", sheet} << 1
                                            << QStringLiteral("/dev/full");
    // A missing parent folder is not created; the write fails with status 1.
    QTest::newRow("output folder missing") << QStringList{"--export-pdf", m_dir.filePath("no/out.pdf"), "--sheet", sheet}
                                           << 1 << QStringLiteral("out.pdf");
}

void TestExportCommandLine::exitStatus()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, errorMentions);

    const Run r = run(arguments);
    QVERIFY2(r.status == status, qPrintable(QStringLiteral("status %1, stderr: %2").arg(r.status).arg(r.err)));
    // The PDF must exist exactly when the run succeeded and its output was m_pdf; every failing
    // row must leave no file there.
    QCOMPARE(QFile::exists(m_pdf), status == 0 && arguments.contains(m_pdf));
    if (status != 0)
        QVERIFY2(!r.err.isEmpty(), "a failure must say why on standard error");
    QVERIFY2(r.err.contains(errorMentions), qPrintable(r.err));
    if (status != 0)
        QVERIFY2(r.out.isEmpty(), qPrintable(r.out)); // no success line
    // Checked after every row, so no run replaced the device with a regular file.
    QVERIFY2(!QFileInfo(QStringLiteral("/dev/full")).isFile(), "/dev/full must stay a device");
}

void TestExportCommandLine::sideAndGraduateChoosePages()
{
    // --side front with --graduate 2 gives one page that holds only that graduate's name.
    const Run r = run({"--export-pdf", m_pdf, "--sheet", printSheetPath(), "--side", "front", "--graduate", "2"});
    QCOMPARE(r.status, 0);
    const PdfWords pdf = PdfWords::read(m_pdf);
    QCOMPARE(pdf.pages().size(), 1);
    QVERIFY(pdf.find(0, QStringLiteral("Шевченко")));
    QVERIFY(!pdf.find(0, QStringLiteral("Коваленко")));
}

// A layout file moves what prints; what it lacks keeps its default.
void TestExportCommandLine::layoutFileMovesElements()
{
    // Only the series X and the page size are given; everything else comes from the defaults that
    // Layout::BuildLayout produces.
    const QString blf = writeFile(QStringLiteral("moved.blf"),
                                  "[SeriaLine]\r\nX=40\r\n[NonLinesData]\r\nPageWidth=200\r\nPageHeight=140\r\n");
    const Run r = run({"--export-pdf", m_pdf, "--sheet", printSheetPath(), "--layout", blf, "--graduate", "1"});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    const PdfWords pdf = PdfWords::read(m_pdf);
    QCOMPARE(pdf.pages().size(), 2);
    QCOMPARE_MM(pdf.pages().first().width, 200.0);
    QCOMPARE_MM(pdf.pages().first().height, 140.0);

    Layout defaults;
    defaults.BuildLayout();
    FIND_WORD(seria, pdf, 0, QStringLiteral("ВК"));
    // Expected edges are the layout X plus a fixed offset per word: X=40 gives 41 here.
    QCOMPARE_MM(seria->left, 41.0);
    QCOMPARE_MM(seria->bottom, defaults.pos(LineId::SeriaLine).Y);
    // The number follows the series' Y and keeps its own default X.
    FIND_WORD(number, pdf, 0, QStringLiteral("12345678"));
    QCOMPARE_MM(number->left, defaults.pos(LineId::NumberLine).X + 3.0);
    QCOMPARE_MM(number->bottom, defaults.pos(LineId::SeriaLine).Y);
}

void TestExportCommandLine::sharedDataFileIsPrinted()
{
    // Carets around a word in a school line print as double quotes, as the check for "Надія" in
    // quotes below shows.
    const QString ini = writeFile(QStringLiteral("shared.ini"),
                                  "[CommonData]\r\nIssueDate=01.07.2024\r\nGod=2024\r\nDirector=Петренко\r\n"
                                  "Line1_9=Школу ^Надія^\r\nLine2_9=міста Києва\r\n");
    const Run r = run({"--export-pdf", m_pdf, "--sheet", printSheetPath(), "--shared-data", ini, "--graduate", "1"});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    const PdfWords pdf = PdfWords::read(m_pdf);
    // Page 0 is the front, with the school name; page 1 is the back, with the issue date and the
    // director.
    QVERIFY(pdf.find(0, QStringLiteral("\"Надія\"")));
    QVERIFY(pdf.find(0, QStringLiteral("24")));          // the year beside the school name
    QVERIFY(pdf.find(1, QStringLiteral("липня")));
    QVERIFY(pdf.find(1, QStringLiteral("01")));
    QVERIFY(pdf.find(1, QStringLiteral("Петренко")));
}

void TestExportCommandLine::sharedDataFileInTheSettingsForms()
{
    // The settings file's own section, and the keys earlier editions wrote.
    const QList<QPair<QString, QByteArray>> forms = {
        {QStringLiteral("section.ini"), "[CommonData]\r\nLine1_9=не це\r\n[SchoolName]\r\nLine1_9=Ліцей ^Зоря^\r\n"},
        {QStringLiteral("earlier.ini"), "[CommonData]\r\nSchool1=Ліцей ^Зоря^\r\n"},
    };
    // Each form runs on its own; the section form also has a CommonData Line1_9 whose words must
    // not print, so its SchoolName section wins.
    for (const auto &[name, content] : forms) {
        const QString ini = writeFile(name, content);
        const Run r = run({"--export-pdf", m_pdf, "--sheet", printSheetPath(), "--shared-data", ini, "--graduate", "1",
                           "--side", "front"});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const PdfWords pdf = PdfWords::read(m_pdf);
        QVERIFY2(pdf.find(0, QStringLiteral("\"Зоря\"")), qPrintable(name));
        QVERIFY2(!pdf.find(0, QStringLiteral("це")), qPrintable(name));
    }
}

// Stores settings in folder as the window does at exit; the run's own folder stays in force.
static bool storeSettingsIn(const QString &folder, const ProgramSettings &settings)
{
    const QString userFolder = DataFolder();
    setDataFolder(folder);
    const bool saved = SettingsStore().save(settings);
    setDataFolder(userFolder);
    return saved;
}

void TestExportCommandLine::storedSettingsShapeThePages()
{
    // What the user entered in the window is what the export prints, unless
    // a shared-data file says otherwise key by key.
    const QString userFolder = DataFolder();
    // The guard restores the user's data folder however the test leaves, since in-process runs
    // with --data-folder change it for the whole process.
    const auto restore = qScopeGuard([&] { setDataFolder(userFolder); });
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    ProgramSettings stored;
    stored.IssueDate = QDate(2024, 7, 1);
    stored.God = QStringLiteral("24");
    stored.Director = QStringLiteral("Коваль");
    stored.SchoolNames.Grade9.setLine1(QStringLiteral("Гімназію Світанок"));
    // ShowAvg9 makes the front print the average, checked below as "Середній" and "10,5".
    stored.ShowAvg9 = true;
    QVERIFY(storeSettingsIn(folder.path(), stored));

    const QStringList base{"--export-pdf", m_pdf, "--sheet", printSheetPath(), "--graduate", "1",
                           "--data-folder", folder.path()};
    Run r = run(base);
    QVERIFY2(r.status == 0, qPrintable(r.err));
    PdfWords pdf = PdfWords::read(m_pdf);
    QVERIFY(pdf.find(0, QStringLiteral("Світанок")));
    QVERIFY(pdf.find(0, QStringLiteral("Середній")));
    QVERIFY(pdf.find(0, QStringLiteral("10,5")));
    QVERIFY(pdf.find(1, QStringLiteral("Коваль")));
    QVERIFY(pdf.find(1, QStringLiteral("липня")));

    const QString ini = writeFile(QStringLiteral("director.ini"), "[CommonData]\nDirector=Петренко\n");
    // The shared-data file replaces only the keys it has: the director changes, while the date and
    // school name still come from the stored settings.
    r = run(base + QStringList{"--shared-data", ini});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    pdf = PdfWords::read(m_pdf);
    QVERIFY(pdf.find(1, QStringLiteral("Петренко")));
    QVERIFY(!pdf.find(1, QStringLiteral("Коваль")));
    QVERIFY(pdf.find(1, QStringLiteral("липня")));
    QVERIFY(pdf.find(0, QStringLiteral("Світанок")));

    // A grade-11 sheet goes on the blank chosen in the window, unless --class says.
    stored.OldBlank = true;
    QVERIFY(storeSettingsIn(folder.path(), stored));
    Layout defaults;
    defaults.BuildLayout();
    const QString class11Sheet = QStringLiteral(TARVIL_SOURCE_DIR "/tests/fixtures/import/class11.xlsx");
    const QStringList grade11{"--export-pdf", m_pdf, "--sheet", class11Sheet, "--graduate", "1",
                              "--side", "front", "--data-folder", folder.path()};
    // Each pair holds extra arguments and the gender line whose X the word ending "ла" must start
    // 1 mm past.
    for (const auto &[extra, genderLine] : {std::pair{QStringList{}, LineId::LeftGenderLine9},
                                            std::pair{QStringList{"--class", "11"}, LineId::LeftGenderLine11}}) {
        r = run(grade11 + extra);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        const PdfWords words = PdfWords::read(m_pdf);
        FIND_WORD(ending, words, 0, QStringLiteral("ла"));
        QCOMPARE_MM(ending->left, defaults.pos(genderLine).X + 1.0);
    }

    // Without the folder: the fresh settings of this test run, nothing stored
    // (in-process, the folder named last would still be in force).
    setDataFolder(userFolder);
    // base.mid(0, 6) drops the --data-folder pair, leaving the output, the sheet and the graduate.
    r = run(base.mid(0, 6));
    QVERIFY2(r.status == 0, qPrintable(r.err));
    pdf = PdfWords::read(m_pdf);
    QVERIFY(!pdf.find(0, QStringLiteral("Світанок")));
    QVERIFY(!pdf.find(0, QStringLiteral("Середній")));
}

void TestExportCommandLine::classOverridesTheSheet()
{
    // A different wording for each grade shows on the page which school line was used.
    const QString ini = writeFile(QStringLiteral("names.ini"),
                                  "[CommonData]\r\nLine1_9=Школу дев'ятого\r\nLine1_11=Школі одинадцятого\r\n");
    const QStringList base{"--export-pdf", m_pdf, "--sheet", printSheetPath(), "--shared-data", ini,
                           "--graduate", "1", "--side", "front"};
    QCOMPARE(run(base).status, 0);
    QVERIFY(PdfWords::read(m_pdf).find(0, QStringLiteral("дев'ятого")));
    // --class 11 overrides the sheet's own grade, so the grade-11 line prints.
    QCOMPARE(run(base + QStringList{"--class", "11"}).status, 0);
    QVERIFY(PdfWords::read(m_pdf).find(0, QStringLiteral("одинадцятого")));
    // The pre-2013 grade-11 blank has the grade-9 wording.
    QCOMPARE(run(base + QStringList{"--class", "11old"}).status, 0);
    QVERIFY(PdfWords::read(m_pdf).find(0, QStringLiteral("дев'ятого")));
}

void TestExportCommandLine::executableRunsWithoutDisplay()
{
    QProcess tarvil;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // As under cron or in a container; Qt notes it, the command must not.
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    tarvil.setProcessEnvironment(env);
    const QString pdf = m_dir.filePath(QStringLiteral("headless.pdf"));
    tarvil.start(QStringLiteral(TARVIL_BINARY_DIR "/tarvil"),
                 {"--export-pdf", pdf, "--sheet", printSheetPath(), "--graduate", "3"});
    QVERIFY(tarvil.waitForFinished(60000));
    const QByteArray err = tarvil.readAllStandardError();
    QVERIFY2(tarvil.exitCode() == 0, err.constData());
    QVERIFY2(err.isEmpty(), err.constData());   // a clean sheet: nothing to report
    QCOMPARE(PdfWords::read(pdf).pages().size(), 2);

    // --sheet is missing, so the executable refuses with status 2.
    tarvil.start(QStringLiteral(TARVIL_BINARY_DIR "/tarvil"), {"--export-pdf", pdf, "--side", "both"});
    QVERIFY(tarvil.waitForFinished(60000));
    QCOMPARE(tarvil.exitCode(), 2);
}

namespace {
// Writes through open, write and close on the raw byte name, with no QString conversion of the
// path; returns false on a failed open, a short write or a failed close.
bool writeRaw(const QByteArray &name, const QByteArray &content)
{
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    // A single write call; anything short of the whole content counts as failure.
    const bool ok = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    return ::close(fd) == 0 && ok;
}

// Lists a folder's entry names as raw bytes, skipping every name that starts with a dot (which
// also drops . and ..); a folder that cannot be opened gives an empty list.
QList<QByteArray> rawEntries(const QByteArray &folder)
{
    QList<QByteArray> names;
    if (DIR *dir = ::opendir(folder.constData())) {
        while (const dirent *entry = ::readdir(dir))
            if (entry->d_name[0] != '.')
                names << QByteArray(entry->d_name);
        ::closedir(dir);
    }
    return names;
}

// Opens by raw byte name and hands the descriptor to QFile, which closes it; any open failure
// gives an empty result.
QByteArray readRaw(const QByteArray &name)
{
    QFile file;
    const int fd = ::open(name.constData(), O_RDONLY);
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return {};
    return file.readAll();
}
} // namespace

// Names copied from an old Windows stick hold bytes that are not UTF-8; the
// shell hands them over as they are, and they must reach the files unchanged:
// the PDF written (over an older one), the layout and the shared data read.
void TestExportCommandLine::namesThatAreNotUtf8()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    const QByteArray stem = "\xc2\xb3\xe4\xee\xec\xb3\xf1\xf2\xfc"; // "Відомість" in cp1251
    QVERIFY(writeRaw(folder + stem + ".blf", "[NonLinesData]\r\nPageWidth=200\r\nPageHeight=140\r\n"));
    QVERIFY(writeRaw(folder + stem + ".ini", "[CommonData]\r\nLine1_9=Школу ^Надія^\r\n"));
    // A file already sits under the target name, so the run must overwrite it in place.
    QVERIFY(writeRaw(folder + stem + ".pdf", "an older copy"));

    // printf octal escapes build the same byte stem in the shell; $1 is the folder and $2 the
    // sheet.
    const QString script = QStringLiteral(
        "n=\"$1/$(printf '\\302\\263\\344\\356\\354\\263\\361\\362\\374')\"; "
        "exec \"$0\" --export-pdf \"$n.pdf\" --sheet \"$2\" --layout \"$n.blf\" --shared-data \"$n.ini\" "
        "--graduate 1 --side front");
    const Run r = runThroughShell(script, {dir.path(), printSheetPath()});
    QVERIFY2(r.status == 0, qPrintable(r.err));

    // Read back by raw name, which shows the PDF went to the exact target bytes over the old
    // content.
    const QByteArray written = readRaw(folder + stem + ".pdf");
    QVERIFY2(written.startsWith("%PDF"), written.left(40).constData());
    const QString copy = dir.filePath(QStringLiteral("copy.pdf"));
    // PdfWords reads a copy under an ASCII name, so the page checks do not depend on how it opens
    // non-UTF-8 paths.
    QVERIFY(writeRaw(QFile::encodeName(copy), written));
    const PdfWords pdf = PdfWords::read(copy);
    QCOMPARE(pdf.pages().size(), 1);
    QCOMPARE_MM(pdf.pages().first().width, 200.0);
    QCOMPARE_MM(pdf.pages().first().height, 140.0);
    QVERIFY(pdf.find(0, QStringLiteral("\"Надія\"")));
    // Nothing was written under a changed name, and no temporary file stayed.
    // (Qt's own listing and removal skip such names: the folder is read and
    // emptied here byte for byte.)
    QList<QByteArray> entries = rawEntries(folder);
    std::sort(entries.begin(), entries.end());
    // Exactly the three files created plus the copy; any extra or renamed entry would show that a
    // name was changed.
    QCOMPARE(entries, QList<QByteArray>({"copy.pdf", stem + ".blf", stem + ".ini", stem + ".pdf"}));
    for (const QByteArray &entry : entries)
        QCOMPARE(::unlink((folder + entry).constData()), 0);
}

// The settings folder given on the command line is the folder meant, even
// when its name is not UTF-8: what was stored there is what prints.
void TestExportCommandLine::dataFolderNamedWithStrayBytes()
{
    QTemporaryDir stored;
    QVERIFY(stored.isValid());
    ProgramSettings settings;
    settings.Director = QStringLiteral("Коваль");
    // Settings with only a director are saved to an ordinary temporary folder; its common.dat is
    // then copied into the oddly named folder.
    QVERIFY(storeSettingsIn(stored.path(), settings));

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray parent = QFile::encodeName(dir.path()) + '/';
    const QByteArray stem = "\xcd\xe0\xeb\xe0\xf8\xf2\xf3\xe2\xe0\xed\xed\xff"; // "Налаштування" in cp1251
    QCOMPARE(::mkdir((parent + stem).constData(), 0700), 0);
    QVERIFY(writeRaw(parent + stem + "/common.dat", readRaw(QFile::encodeName(stored.filePath("common.dat")))));

    const QString script = QStringLiteral(
        "exec \"$0\" --export-pdf \"$2\" --sheet \"$3\" --graduate 1 --side back "
        "--data-folder \"$1/$(printf '\\315\\340\\353\\340\\370\\362\\363\\342\\340\\355\\355\\377')\"");
    // $1 is the parent folder, $2 the output and $3 the sheet; the folder name is rebuilt in the
    // shell from octal escapes.
    const Run r = runThroughShell(script, {dir.path(), m_pdf, printSheetPath()});
    QVERIFY2(r.status == 0, qPrintable(r.err));
    // The back page shows the director from the copied common.dat.
    QVERIFY(PdfWords::read(m_pdf).find(0, QStringLiteral("Коваль")));
    // No second folder under a changed name.
    QCOMPARE(rawEntries(parent), QList<QByteArray>{stem});
    // Qt's removal skips such names: emptied here byte for byte.
    for (const QByteArray &entry : rawEntries(parent + stem + '/'))
        QCOMPARE(::unlink((parent + stem + '/' + entry).constData()), 0);
    // The emptied folder is removed, so QTemporaryDir finds only ordinary names to clean up.
    QCOMPARE(::rmdir((parent + stem).constData()), 0);
}

// Runs the executable with --help and requires every option, side value, class value, shared-data
// key and problem kind in the list to appear in its output.
void TestExportCommandLine::helpDocumentsEveryOption()
{
    QProcess tarvil;
    tarvil.start(QStringLiteral(TARVIL_BINARY_DIR "/tarvil"), {"--help"});
    QVERIFY(tarvil.waitForFinished(60000));
    QCOMPARE(tarvil.exitCode(), 0);
    const QString help = QString::fromUtf8(tarvil.readAllStandardOutput());
    for (const char *option : {"--export-pdf", "--sheet", "--side", "front", "back", "both", "--graduate",
                               "--layout", "--class", "11old", "--shared-data", "IssueDate", "Line1_9",
                               "LineDown_11", "--with-blank", "--data-folder", "--check-sheet", "--json",
                               "--check-fit", "overrun", "off-sheet", "collision", "over-blank", "--help"})
        QVERIFY2(help.contains(QLatin1String(option)), option);
}

QTEST_MAIN(TestExportCommandLine)
#include "tst_exportcommandline.moc"
