#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Starts the real program on a real X server, waits for its window, reads
// the title and closes it with the keyboard like a user would.
class TestStartupSmoke : public QObject
{
    Q_OBJECT

private slots:
    void startsAndCloses();
    void opensTheFileNamedOnTheCommandLine();

private:
    static QString xdotool(const QStringList &arguments);
    // The first visible window of the process whose title contains name.
    static QString waitForWindow(const QProcess &program, const QString &name);
    static void closeWithKeyboard(QProcess &program, const QString &window);
    static QProcessEnvironment freshUser(const QTemporaryDir &home);
};

QString TestStartupSmoke::xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(10000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

QString TestStartupSmoke::waitForWindow(const QProcess &program, const QString &name)
{
    const QString pid = QString::number(program.processId());
    QString window;
    QElapsedTimer clock;
    clock.start();
    while (window.isEmpty() && clock.elapsed() < 30000 && program.state() == QProcess::Running) {
        window = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid,
                          QStringLiteral("--name"), name})
                     .section(u'\n', 0, 0);
        if (window.isEmpty())
            QTest::qWait(200);
    }
    return window;
}

void TestStartupSmoke::closeWithKeyboard(QProcess &program, const QString &window)
{
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+F4")});
    const bool finished = program.waitForFinished(20000);
    if (!finished)
        program.kill();
    QVERIFY2(finished, "the program did not close");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

QProcessEnvironment TestStartupSmoke::freshUser(const QTemporaryDir &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
}

void TestStartupSmoke::startsAndCloses()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X server (run through xvfb-run)");

    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcess program;
    program.setProcessEnvironment(freshUser(home));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(TARVIL_BINARY_DIR "/tarvil"), {});
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));

    const QString window = waitForWindow(program, QStringLiteral("Тарвіль 2023"));
    QVERIFY2(!window.isEmpty(), "the main window did not appear");
    QCOMPARE(xdotool({QStringLiteral("getwindowname"), window}),
             QStringLiteral("Тарвіль 2023 11.1 - Налаштування макету: \"За замовчуванням\""));

    // Let the deferred start-up run, then close with Alt+F4.
    QTest::qWait(1500);
    QCOMPARE(program.state(), QProcess::Running);
    closeWithKeyboard(program, window);
}

void TestStartupSmoke::opensTheFileNamedOnTheCommandLine()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X server (run through xvfb-run)");

    // As the menu entry starts it for a double-clicked workbook: the name
    // relative to the folder the program starts in.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcess program;
    program.setProcessEnvironment(freshUser(home));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.setWorkingDirectory(QStringLiteral(TARVIL_FIXTURES_DIR "/import"));
    program.start(QStringLiteral(TARVIL_BINARY_DIR "/tarvil"), {QStringLiteral("class11.xlsx")});
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));

    const QString window = waitForWindow(program, QStringLiteral("Тарвіль 2023"));
    QVERIFY2(!window.isEmpty(), "the main window did not appear");
    // The caption names the imported sheet once the import has run.
    const QString imported = QStringLiteral("Тарвіль 2023 11.1 - \"class11\" - Налаштування макету: \"За замовчуванням\"");
    QString title;
    QElapsedTimer clock;
    clock.start();
    while ((title = xdotool({QStringLiteral("getwindowname"), window})) != imported && clock.elapsed() < 20000)
        QTest::qWait(200);
    QCOMPARE(title, imported);
    closeWithKeyboard(program, window);
}

QTEST_GUILESS_MAIN(TestStartupSmoke)
#include "tst_startup_smoke.moc"
