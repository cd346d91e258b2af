#include <QDir>
#include <QFile>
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
    // Starts the program in folder, waits for its window (and, when given, for
    // the title to become awaitedTitle) and closes it; the title it showed.
    static QString runAndClose(const QProcessEnvironment &env, const QStringList &arguments,
                               const QString &folder = {}, const QString &awaitedTitle = {});
};

QString TestStartupSmoke::xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(10000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void TestStartupSmoke::startsAndCloses()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X server (run through xvfb-run)");

    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    const QString title = runAndClose(env, {});
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(title, QStringLiteral("Тарвіль 2023 11.1 - Налаштування макету: \"За замовчуванням\""));
    // The settings went to the user's data folder at exit, scrambled only.
    const QDir data(home.filePath(QStringLiteral("data/Tarvil")));
    QCOMPARE(data.entryList(QDir::Files), QStringList{QStringLiteral("common.dat")});

    // Another settings folder for one run.
    const QString other = home.filePath(QStringLiteral("other settings"));
    runAndClose(env, {QStringLiteral("--data-folder"), other});
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(QDir(other).entryList(QDir::Files), QStringList{QStringLiteral("common.dat")});
}

void TestStartupSmoke::opensTheFileNamedOnTheCommandLine()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X server (run through xvfb-run)");

    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    // As the menu entry starts it for a double-clicked workbook, the name
    // relative to the folder the program starts in; the caption names the
    // sheet once it is imported.
    const QString imported =
        QStringLiteral("Тарвіль 2023 11.1 - \"class11\" - Налаштування макету: \"За замовчуванням\"");
    const QString title = runAndClose(env, {QStringLiteral("class11.xlsx")},
                                      QStringLiteral(TARVIL_FIXTURES_DIR "/import"), imported);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(title, imported);
}

QString TestStartupSmoke::runAndClose(const QProcessEnvironment &env, const QStringList &arguments,
                                      const QString &folder, const QString &awaitedTitle)
{
    QProcess program;
    program.setProcessEnvironment(env);
    if (!folder.isEmpty())
        program.setWorkingDirectory(folder);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(TARVIL_BINARY_DIR "/tarvil"), arguments);
    if (!program.waitForStarted(10000)) {
        QTest::qFail(qPrintable(program.errorString()), __FILE__, __LINE__);
        return {};
    }

    const QString pid = QString::number(program.processId());
    QString window;
    QElapsedTimer clock;
    clock.start();
    while (window.isEmpty() && clock.elapsed() < 30000 && program.state() == QProcess::Running) {
        window = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), pid,
                          QStringLiteral("--name"), QStringLiteral("Тарвіль 2023")})
                     .section(u'\n', 0, 0);
        if (window.isEmpty())
            QTest::qWait(200);
    }
    if (window.isEmpty()) {
        program.kill();
        program.waitForFinished();
        QTest::qFail("the main window did not appear", __FILE__, __LINE__);
        return {};
    }
    QString title = xdotool({QStringLiteral("getwindowname"), window});
    clock.restart();
    while (!awaitedTitle.isEmpty() && title != awaitedTitle && clock.elapsed() < 20000) {
        QTest::qWait(200);
        title = xdotool({QStringLiteral("getwindowname"), window});
    }

    // Let the deferred start-up run, then close with Alt+F4.
    QTest::qWait(1500);
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("alt+F4")});
    const bool finished = program.waitForFinished(20000);
    if (!finished) {
        program.kill();
        program.waitForFinished();
        QTest::qFail("the program did not close", __FILE__, __LINE__);
    } else if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0) {
        QTest::qFail("the program did not exit cleanly", __FILE__, __LINE__);
    }
    return title;
}

QTEST_GUILESS_MAIN(TestStartupSmoke)
#include "tst_startup_smoke.moc"
