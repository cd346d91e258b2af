// The executable and its module: what each command loads, where the module
// is found (build folder, installed tree, a tree moved elsewhere), and what
// the user sees when it is missing or broken.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kBuiltProgram = QStringLiteral(TARVIL_BINARY_DIR "/tarvil");
const QString kModuleName = QStringLiteral("tarvil-gui.so");
const QStringList kGraphicalLibraries{QStringLiteral("libQt6Gui.so"), QStringLiteral("libQt6Widgets.so"),
                                      QStringLiteral("libQt6PrintSupport.so"), QStringLiteral("libQt6Network.so"),
                                      kModuleName};

struct Result
{
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// No display and the C locale (the loader's reasons in English, stable to
// compare); extra adds or replaces variables.
Result run(const QString &program, const QStringList &arguments, const QStringList &extra = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANG", "LANGUAGE", "LD_DEBUG"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    for (const QString &assignment : extra)
        env.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    // A crash is not a finish.
    return {process.exitStatus() == QProcess::NormalExit, process.exitCode(), process.readAllStandardOutput(),
            process.readAllStandardError()};
}

QString fixture(const char *name)
{
    return QStringLiteral(TARVIL_FIXTURES_DIR "/") + QString::fromUtf8(name);
}

// The shared libraries the dynamic loader looked for or started during the
// run (LD_DEBUG=libs: "find library=NAME" for a search, "calling init: PATH"
// for every library started, one opened by its path included).
QStringList librariesLoaded(const QByteArray &loaderTrace)
{
    QStringList found;
    static const QRegularExpression line(QStringLiteral("find library=(\\S+)|calling init: (\\S+)"));
    for (auto it = line.globalMatch(QString::fromUtf8(loaderTrace)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        found << QDir::cleanPath(m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
    }
    found.removeDuplicates();
    return found;
}

QStringList graphicalAmong(const QStringList &libraries)
{
    QStringList graphical;
    for (const QString &library : libraries)
        for (const QString &name : kGraphicalLibraries)
            if (library.contains(name))
                graphical << library;
    return graphical;
}

// The one line the executable writes when the module will not load.
void verifyModuleRefusal(const Result &r, const QString &modulePath, const QString &reason)
{
    QVERIFY2(r.finished, "crashed or hung");
    QCOMPARE(r.exitCode, 127);
    QVERIFY(r.out.isEmpty());
    const QString err = QString::fromUtf8(r.err);
    QVERIFY2(err.endsWith(u'\n') && err.count(u'\n') == 1, qPrintable(err));
    const QString expected = QStringLiteral("tarvil: не вдалося завантажити модуль вікна та друку «%1»: ").arg(modulePath);
    QVERIFY2(err.startsWith(expected), qPrintable(err));
    QVERIFY2(err.contains(reason), qPrintable(err));
}

bool copyExecutable(const QString &to)
{
    return QFile::copy(kBuiltProgram, to)
           && QFile::setPermissions(to, QFile::permissions(kBuiltProgram));
}

} // namespace

class TestLauncher : public QObject
{
    Q_OBJECT

private slots:
    void headlessCommandsLoadOnlyQtCore_data();
    void headlessCommandsLoadOnlyQtCore();
    void pageCommandsLoadTheModule();
    void headlessCommandsNeedNoModule();
    void moduleThatCannotBeLoaded_data();
    void moduleThatCannotBeLoaded();
    void installedTreeFindsItsModule_data();
    void installedTreeFindsItsModule();
};

// The guard on the start-up time: a sheet check, the help and every usage
// error run without Qt Gui, Widgets, PrintSupport, Network or the module.
void TestLauncher::headlessCommandsLoadOnlyQtCore_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    const QString xlsx = fixture("import/class11.xlsx");
    QTest::newRow("check-sheet --json") << QStringList{"--check-sheet", xlsx, "--json"} << 0;
    QTest::newRow("check-sheet xls") << QStringList{"--check-sheet", fixture("import/class11.xls")} << 0;
    QTest::newRow("check-sheet ods, data folder")
        << QStringList{"--data-folder", QDir::tempPath(), "--check-sheet", fixture("import/class11.ods")} << 0;
    QTest::newRow("refused sheet") << QStringList{"--check-sheet", fixture("import/not_a_workbook.xlsx")} << 1;
    QTest::newRow("missing sheet") << QStringList{"--check-sheet", "/nonexistent/sheet.xlsx"} << 1;
    QTest::newRow("help") << QStringList{"--help"} << 0;
    QTest::newRow("help wins over export") << QStringList{"--export-pdf", "x.pdf", "-h"} << 0;
    QTest::newRow("unknown option") << QStringList{"--chek-sheet", xlsx} << 2;
    QTest::newRow("json alone") << QStringList{"--json"} << 2;
    QTest::newRow("check-sheet without file") << QStringList{"--check-sheet"} << 2;
}

void TestLauncher::headlessCommandsLoadOnlyQtCore()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    const Result r = run(kBuiltProgram, arguments, {QStringLiteral("LD_DEBUG=libs")});
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, exitCode);
    const QStringList loaded = librariesLoaded(r.err);
    // The trace itself works: Qt Core is in it.
    QVERIFY2(loaded.join(u' ').contains(QLatin1String("libQt6Core.so")), qPrintable(loaded.join(u' ')));
    QCOMPARE(graphicalAmong(loaded), QStringList());
}

// The other side of the guard: the trace does see the graphical libraries
// when the module is loaded, here by a page command's usage error.
void TestLauncher::pageCommandsLoadTheModule()
{
    const Result r = run(kBuiltProgram, {QStringLiteral("--check-fit")}, {QStringLiteral("LD_DEBUG=libs")});
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, 2);
    QVERIFY(r.err.contains("Не вказано --sheet."));
    const QStringList graphical = graphicalAmong(librariesLoaded(r.err));
    QVERIFY2(graphical.join(u' ').contains(kModuleName), qPrintable(graphical.join(u' ')));
    QVERIFY2(graphical.join(u' ').contains(QLatin1String("libQt6Widgets.so")), qPrintable(graphical.join(u' ')));
}

// An executable whose module is gone still checks sheets and prints its help.
void TestLauncher::headlessCommandsNeedNoModule()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("tarvil"));
    QVERIFY(copyExecutable(program));

    Result r = run(program, {QStringLiteral("--check-sheet"), fixture("import/class11.xlsx"), QStringLiteral("--json")});
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, 0);
    QVERIFY2(r.out.contains("Іваненко Олена Петрівна"), r.out.constData());
    QVERIFY(r.err.isEmpty());

    r = run(program, {QStringLiteral("--help")});
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, 0);
    QVERIFY(r.out.contains("--export-pdf"));
}

void TestLauncher::moduleThatCannotBeLoaded_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("moduleCopy"); // what lies beside the executable as the module, if anything
    QTest::addColumn<QString>("reason");
    const QStringList exportPdf{"--export-pdf", "out.pdf", "--sheet", fixture("print/data/class9.xlsx")};
    QTest::newRow("missing, window") << QStringList() << QString() << "No such file or directory";
    QTest::newRow("missing, file to open") << QStringList{fixture("import/class11.xlsx")} << QString()
                                           << "No such file or directory";
    QTest::newRow("missing, export") << exportPdf << QString() << "No such file or directory";
    QTest::newRow("missing, check-fit") << QStringList{"--check-fit"} << QString() << "No such file or directory";
    QTest::newRow("not a library") << QStringList() << fixture("import/class11.xlsx") << "invalid ELF header";
    QTest::newRow("empty file") << exportPdf << QString(":empty") << "file too short";
    QTest::newRow("a library without the entry")
        << exportPdf << QStringLiteral("/lib/x86_64-linux-gnu/libz.so.1") << "undefined symbol: tarvil_gui_main";
}

// A broken installation: one clear line naming the file and the loader's
// reason, the status the shell uses for "cannot run", never a crash.
void TestLauncher::moduleThatCannotBeLoaded()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, moduleCopy);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("bin/tarvil"));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("bin")));
    QVERIFY(copyExecutable(program));
    QString modulePath = dir.filePath(QStringLiteral("lib/tarvil/") + kModuleName); // where it is installed
    if (moduleCopy == QLatin1String(":empty")) {
        modulePath = dir.filePath(QStringLiteral("bin/") + kModuleName);
        QFile empty(modulePath);
        QVERIFY(empty.open(QIODevice::WriteOnly));
    } else if (!moduleCopy.isEmpty()) {
        if (!QFile::exists(moduleCopy))
            QSKIP("no such file on this machine to stand in for the module");
        modulePath = dir.filePath(QStringLiteral("bin/") + kModuleName);
        QVERIFY(QFile::copy(moduleCopy, modulePath));
    }
    const Result r = run(program, arguments);
    verifyModuleRefusal(r, modulePath, reason);
    QVERIFY2(!QFile::exists(dir.filePath(QStringLiteral("out.pdf"))), "wrote a file");
}

void TestLauncher::installedTreeFindsItsModule_data()
{
    QTest::addColumn<bool>("withDestDir");
    QTest::newRow("prefix") << false;
    QTest::newRow("DESTDIR") << true;
}

// `cmake --install` puts the module where the executable finds it, and the
// tree still works once moved elsewhere.
void TestLauncher::installedTreeFindsItsModule()
{
    QFETCH(bool, withDestDir);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString prefix = withDestDir ? QStringLiteral("/opt/tarvil-test") : dir.filePath(QStringLiteral("prefix"));
    QStringList environment;
    if (withDestDir)
        environment << QStringLiteral("DESTDIR=") + dir.filePath(QStringLiteral("stage"));
    const Result install = run(QStringLiteral(TARVIL_CMAKE_COMMAND),
                               {"--install", TARVIL_BINARY_DIR, "--prefix", prefix}, environment);
    QVERIFY(install.finished);
    QVERIFY2(install.exitCode == 0, install.err.constData());
    const QString root = withDestDir ? dir.filePath(QStringLiteral("stage/opt/tarvil-test")) : prefix;

    // Moved after installing: nothing may point back to where it was put.
    const QString moved = dir.filePath(QStringLiteral("moved"));
    QVERIFY(QDir().rename(root, moved));
    const QString program = moved + QStringLiteral("/bin/tarvil");

    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    Result r = run(program, {"--export-pdf", pdf, "--sheet", fixture("print/data/class9.xlsx"), "--graduate", "1"},
                   {QStringLiteral("LD_DEBUG=libs")});
    QVERIFY2(r.finished && r.exitCode == 0, r.err.right(2000).constData());
    QVERIFY2(r.out.startsWith("Сторінок у "), r.out.constData());
    QVERIFY(QFileInfo(pdf).size() > 0);
    const QString movedModule = QDir(moved).canonicalPath() + QStringLiteral("/lib/tarvil/") + kModuleName;
    const QStringList graphical = graphicalAmong(librariesLoaded(r.err));
    QVERIFY2(graphical.contains(movedModule), qPrintable(graphical.join(u' ')));

    r = run(program, {QStringLiteral("--check-sheet"), fixture("import/class11.xlsx")});
    QVERIFY(r.finished);
    QCOMPARE(r.exitCode, 0);
}

QTEST_GUILESS_MAIN(TestLauncher)
#include "tst_launcher.moc"
