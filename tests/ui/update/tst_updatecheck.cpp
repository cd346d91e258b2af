/*
 * Tests UpdateChecker end to end against LocalHttpsServer. initTestCase starts the server once.
 * init() clears its routes and logged requests, then builds a fresh TestHost and an UpdateChecker
 * aimed at the server with a configuration that trusts its certificate. Each test sets routes,
 * queues dialog answers and save names, and calls RunUpdateCheck. It then checks the messages
 * shown, the paths the server was asked for, the files in the downloads folder and the wait-panel
 * shows and hides that TestHost logs. Timers and progress signals let a test act while a check is
 * still waiting or downloading.
 */
#include "LocalHttpsServer.h"

#include "core/update/UpdateTexts.h"
#include "ui/dialogs/ScriptedDialogs.h"
#include "ui/update/UpdateChecker.h"
#include "ui/update/UpdateHost.h"
#include "ui/window/WaitPanel.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

namespace {

// The window as the update check sees it, with a real wait panel.
class TestHost : public UpdateHost
{
public:
    // The panel is created as a child of hostWindow, which owns and deletes it.
    TestHost() : panel(new WaitPanel(&hostWindow)) { hostWindow.resize(800, 600); }

    ScriptedDialogs scripted;
    QWidget hostWindow;
    WaitPanel *panel;
    QTemporaryDir data;
    // Initialised from data, which is declared just above and so is constructed first. A test may
    // point it elsewhere, as the data-folder-is-a-file row does.
    QString dataPath = data.path();
    bool stop = false;
    int helpTabShown = 0;
    // One entry per call: the status text when the panel is shown, and an empty string when it is
    // hidden.
    QStringList waitStatuses;   // "" for each hide
    // Called right after the panel is shown, so a test can act at the moment the wait begins.
    std::function<void()> onWaitShown;

    UserDialogs &dialogs() override { return scripted; }
    QString dataFolder() override { return dataPath; }
    void bringHelpTabToFront() override { ++helpTabShown; }
    void showWaitPanel(bool visible, const QString &status) override
    {
        waitStatuses << (visible ? status : QString());
        panel->setVisible(visible);
        if (visible) {
            // A range of 0 to 0 puts the bar in its busy marquee style until a real range is set.
            panel->progressBar->setRange(0, 0);
            if (onWaitShown)
                onWaitShown();
        }
    }
    WaitPanel &waitPanel() override { return *panel; }
    QWidget *window() override { return &hostWindow; }
    // stop stands for the stop button having been pressed. The checker clears it through
    // clearStopRequest.
    bool stopRequested() const override { return stop; }
    void clearStopRequest() override { stop = false; }
};

QByteArray versionIni(const QByteArray &last, const QByteArray &importance, const QByteArray &setup)
{
    QByteArray text = "[Tarvil]\r\n";
    if (!last.isNull())
        text += "LastVersion=" + last + "\r\n";
    if (!importance.isNull())
        text += "Importance=" + importance + "\r\n";
    if (!setup.isNull())
        text += "SetupFileName=" + setup + "\r\n";
    return text;
}

QByteArray installerBody(int size)
{
    // The bytes follow a fixed formula, so a lost, doubled or shifted piece shows up in the
    // comparison. The i / 7 term keeps the pattern from repeating every 256 bytes. For example, i
    // = 7 gives 917 + 1 = 918, and 918 & 0xff = 150.
    QByteArray body(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        body[i] = char((i * 131 + i / 7) & 0xff);
    return body;
}

QByteArray readFile(const QString &path)
{
    QFile f(path);
    // A file that is missing or cannot be opened reads as empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A failing QVERIFY returns only from this helper, but the test is already marked as failed.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

using Message = QPair<UserDialogs::Icon, QString>;

QList<Message> shownMessages(const ScriptedDialogs &dialogs)
{
    QList<Message> out;
    // Only message boxes and yes/no questions count; other requests, such as the save dialog, are
    // left out.
    for (const ScriptedDialogs::Request &r : dialogs.requests)
        if (r.kind == ScriptedDialogs::Request::Message || r.kind == ScriptedDialogs::Request::YesNo)
            out.append({r.icon, r.text});
    return out;
}

// The ways checkWithoutOffer breaks or steers a check. Plain uses the row's version file as it
// stands.
enum class Setup { Plain, NotFound, ServerError, Untrusted, RedirectToHttp, DataFolderIsAFile };

} // namespace

// Lets the data rows and QFETCH carry Setup values.
Q_DECLARE_METATYPE(Setup)

class tst_UpdateCheck : public QObject
{
    Q_OBJECT

private:
    // Started once for the whole class, so every test talks to the same port.
    LocalHttpsServer server;
    std::unique_ptr<TestHost> host;
    std::unique_ptr<UpdateChecker> checker;
    QTemporaryDir downloads;

    // Counts every request logged since init(), including repeats of the same path.
    int requestsFor(const QByteArray &path) const { return int(server.paths().count(path)); }
    // Offers an update of the given installer and says yes to it, saving it as target.
    void acceptUpdate(const QByteArray &setupName, const QString &target)
    {
        server.setVersionFile(versionIni("2023-12.1.0.0", {}, setupName));
        host->scripted.answers.enqueue(UserDialogs::Answer::Yes);
        host->scripted.fileNames.enqueue(target);
    }
    QStringList filesIn(const QString &folder) const
    {
        // Hidden and system files are listed too, so a leftover partial download is caught.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

private slots:
    void initTestCase()
    {
        // The Ukrainian locale writes numbers with a decimal comma, which the speed patterns in
        // progressShown expect.
        QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
        QVERIFY2(server.start(), qPrintable(server.reason()));
    }

    void init()
    {
        server.clearRoutes();
        // Logged requests are cleared, so each test counts only its own.
        server.requests.clear();
        host = std::make_unique<TestHost>();
        checker = std::make_unique<UpdateChecker>(*host);
        checker->setServer(server.base());
        // Without this configuration the self-signed server certificate would fail verification,
        // as the Untrusted row relies on.
        checker->client().setSslConfiguration(server.trustingConfiguration());
        QVERIFY(downloads.isValid());
        // Leftovers from an earlier test would break the exact file-list checks.
        for (const QString &name : filesIn(downloads.path()))
            QFile::remove(QDir(downloads.path()).filePath(name));
    }

    void cleanup()
    {
        // The checker was built over the host, so it is destroyed first.
        checker.reset();
        host.reset();
    }

    // Every outcome that ends without an offer: what a manual check says, and
    // that a silent one says nothing.
    void checkWithoutOffer_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QByteArray>("versionFile");
        QTest::addColumn<bool>("failed");

        const QByteArray none;
        QTest::newRow("same version") << Setup::Plain << versionIni("2023-11.1.1.0", none, "Tarvil.exe") << false;
        QTest::newRow("older version") << Setup::Plain << versionIni("2023-10.9.9.9", none, "Tarvil.exe") << false;
        QTest::newRow("no LastVersion") << Setup::Plain << versionIni(none, "Critical", "Tarvil.exe") << false;
        QTest::newRow("newer, no installer name") << Setup::Plain << versionIni("2024-01.1.0.0", none, none) << false;
        QTest::newRow("newer, empty installer name") << Setup::Plain << versionIni("2024-01.1.0.0", none, "") << false;
        // Rows with failed set expect the CheckFailed error: these installer names must end the
        // check as a failure, not as "up to date".
        QTest::newRow("installer name 000") << Setup::Plain << versionIni("2024-01.1.0.0", none, "000") << true;
        QTest::newRow("installer name with a folder") << Setup::Plain << versionIni("2024-01.1.0.0", none, "setup/Tarvil.exe") << true;
        QTest::newRow("installer name going up") << Setup::Plain << versionIni("2024-01.1.0.0", none, "../Tarvil.exe") << true;
        QTest::newRow("installer name with a drive") << Setup::Plain << versionIni("2024-01.1.0.0", none, "C:\\Temp\\Tarvil.exe") << true;
        QTest::newRow("installer name as a URL") << Setup::Plain << versionIni("2024-01.1.0.0", none, "https://other.example/x.exe") << true;
        QTest::newRow("installer name with a query") << Setup::Plain << versionIni("2024-01.1.0.0", none, "Tarvil.exe?v=2") << true;
        // A null version file sets no route, so the server answers 404.
        QTest::newRow("missing version file") << Setup::NotFound << QByteArray() << true;
        QTest::newRow("server error") << Setup::ServerError << QByteArray() << true;
        QTest::newRow("certificate not trusted") << Setup::Untrusted << versionIni("2024-01.1.0.0", none, "Tarvil.exe") << true;
        QTest::newRow("redirect from https to http") << Setup::RedirectToHttp << QByteArray() << true;
        QTest::newRow("data folder not writable") << Setup::DataFolderIsAFile << versionIni("2024-01.1.0.0", none, "Tarvil.exe") << true;
    }

    void checkWithoutOffer()
    {
        QFETCH(Setup, setup);
        QFETCH(QByteArray, versionFile);
        QFETCH(bool, failed);

        // The redirect target. Its count must stay zero, which shows the checker does not follow a
        // redirect from https to http.
        PlainHttpListener plain;
        if (!versionFile.isNull())
            server.setVersionFile(versionFile);
        switch (setup) {
        case Setup::Plain:
        case Setup::NotFound:
            break;
        case Setup::ServerError:
            server.setRoute("/last_versions.ini", {500, "broken", {}, LocalHttpsServer::Route::Whole});
            break;
        case Setup::Untrusted:
            // The default configuration lacks the test certificate, so the TLS handshake fails.
            checker->client().setSslConfiguration(QSslConfiguration::defaultConfiguration());
            break;
        case Setup::RedirectToHttp:
            server.setRoute("/last_versions.ini",
                            {302, {}, {{"Location", plain.base().toUtf8() + "/last_versions.ini"}}, LocalHttpsServer::Route::Whole});
            break;
        case Setup::DataFolderIsAFile:
            // The data path is made a plain file, so the version file cannot be stored there.
            host->dataPath = host->data.filePath(QStringLiteral("not-a-folder"));
            writeFile(host->dataPath, "x");
            break;
        }

        // The same setup runs first as a manual check, which must report, then as a silent one,
        // which must show nothing.
        for (const bool silent : {false, true}) {
            host->scripted.requests.clear();
            checker->RunUpdateCheck(silent);
            const QList<Message> expected = silent ? QList<Message>{}
                                            : failed ? QList<Message>{{UserDialogs::Icon::Error, UpdateTexts::CheckFailed}}
                                                     : QList<Message>{{UserDialogs::Icon::Information, UpdateTexts::UpToDate}};
            QCOMPARE(shownMessages(host->scripted), expected);
            QVERIFY(!host->scripted.anyUnexpected());
        }
        // No row may bring up the help tab or the wait panel, or reach the plain listener.
        QCOMPARE(host->helpTabShown, 0);
        QCOMPARE(host->waitStatuses, QStringList());
        QCOMPARE(plain.connections, 0);
        // No installer is ever requested, and every request is a GET with this Accept header.
        for (const LocalHttpsServer::Request &request : server.requests) {
            QVERIFY2(!request.path.startsWith("/downloads/"), request.path.constData());
            QCOMPARE(request.method, QByteArray("GET"));
            QCOMPARE(request.headers.value("accept"), QByteArray("text/html, */*"));
        }
        // On a plain check the version file is stored in the data folder byte for byte.
        if (setup == Setup::Plain)
            QCOMPARE(readFile(QDir(host->dataPath).filePath(QStringLiteral("last_versions.ini"))), versionFile);
    }

    // An update found, accepted, saved and downloaded.
    void updateDownloaded_data()
    {
        QTest::addColumn<QByteArray>("importance");
        QTest::addColumn<QString>("setupName");
        QTest::addColumn<bool>("redirected");
        QTest::addColumn<QString>("question");

        // Only the exact spelling "Critical" gives the critical question; in lower case it gives
        // the ordinary one.
        QTest::newRow("ordinary") << QByteArray() << QStringLiteral("Tarvil_11.2.exe") << false << UpdateTexts::OrdinaryUpdate;
        QTest::newRow("critical") << QByteArray("Critical") << QStringLiteral("Tarvil_11.2.exe") << false << UpdateTexts::CriticalUpdate;
        QTest::newRow("critical in other letters") << QByteArray("critical") << QStringLiteral("Tarvil_11.2.exe") << false << UpdateTexts::OrdinaryUpdate;
        QTest::newRow("name with spaces and Cyrillic") << QByteArray("Critical") << QStringLiteral("Тарвіль 2023 setup.exe") << false << UpdateTexts::CriticalUpdate;
        QTest::newRow("through redirects") << QByteArray() << QStringLiteral("Tarvil_11.2.exe") << true << UpdateTexts::OrdinaryUpdate;
    }

    void updateDownloaded()
    {
        QFETCH(QByteArray, importance);
        QFETCH(QString, setupName);
        QFETCH(bool, redirected);
        QFETCH(QString, question);

        const QByteArray ini = versionIni("2023-12.1.0.0", importance, setupName.toUtf8());
        const QByteArray installer = installerBody(300 * 1024);
        // The installer name is percent-encoded in the path: a space becomes %20, and each
        // Cyrillic letter becomes its UTF-8 bytes in %XX form.
        const QByteArray encodedPath = "/downloads/" + QUrl::toPercentEncoding(setupName);
        if (redirected) {
            // The version file moves through a relative Location, and the installer through an
            // absolute one to a different name. Both must be followed.
            server.setRoute("/last_versions.ini", {302, {}, {{"Location", "/moved/last_versions.ini"}}, LocalHttpsServer::Route::Whole});
            server.setRoute("/moved/last_versions.ini", {200, ini, {}, LocalHttpsServer::Route::Whole});
            server.setRoute(encodedPath, {301, {}, {{"Location", server.base().toUtf8() + "/files/setup.bin"}}, LocalHttpsServer::Route::Whole});
            server.setRoute("/files/setup.bin", {200, installer, {}, LocalHttpsServer::Route::Slowly});
        } else {
            server.setVersionFile(ini);
            server.setRoute(encodedPath, {200, installer, {}, LocalHttpsServer::Route::Slowly});
        }
        const QString target = QDir(downloads.path()).filePath(QStringLiteral("saved setup.exe"));
        host->scripted.answers.enqueue(UserDialogs::Answer::Yes);
        host->scripted.fileNames.enqueue(target);

        // The check is silent, yet the offer is still asked: a found update is not kept quiet.
        checker->RunUpdateCheck(true);

        QCOMPARE(shownMessages(host->scripted),
                 (QList<Message>{{UserDialogs::Icon::Warning, question},
                                 {UserDialogs::Icon::Information, UpdateTexts::downloaded(QDir::toNativeSeparators(target))}}));
        QVERIFY(!host->scripted.anyUnexpected());
        QCOMPARE(host->helpTabShown, 1);
        // Request 0 is the yes/no offer, so the save dialog is request 1. It must suggest the
        // installer's own name.
        const ScriptedDialogs::Request &save = host->scripted.requests.at(1);
        QCOMPARE(save.kind, ScriptedDialogs::Request::SaveFile);
        QCOMPARE(save.filter, UpdateTexts::SaveFilter);
        QCOMPARE(QFileInfo(save.suggestedPath).fileName(), setupName);
        // Exactly one request for the installer, so it is downloaded once with no retry.
        QVERIFY(requestsFor(encodedPath) == 1);
        QCOMPARE(readFile(target), installer);
        // Only the saved file remains in the folder, so no temporary file is left behind.
        QCOMPARE(filesIn(downloads.path()), QStringList{QStringLiteral("saved setup.exe")});
        QCOMPARE(host->waitStatuses, (QStringList{UpdateTexts::Downloading, QString()}));
        QVERIFY(host->panel->lblDetail->isHidden());
        // Once the download is done, the checker's in-progress flag is down and its average speed
        // is back at zero.
        QVERIFY(!checker->DownloadInProgress);
        QCOMPARE(checker->speed.AverageSpeed, 0.0);
    }

    void offerDeclinedOrSaveCancelled()
    {
        server.setVersionFile(versionIni("2024-01.1.0.0", "Critical", "Tarvil.exe"));
        // Declining the critical offer shows only the question.
        host->scripted.answers.enqueue(UserDialogs::Answer::No);
        checker->RunUpdateCheck(false);
        QCOMPARE(shownMessages(host->scripted), (QList<Message>{{UserDialogs::Icon::Warning, UpdateTexts::CriticalUpdate}}));

        // Offered again at the next check; now the save dialog is cancelled.
        host->scripted.requests.clear();
        host->scripted.answers.enqueue(UserDialogs::Answer::Yes);
        // An empty name stands for a cancelled save dialog. Nothing is then downloaded, and the
        // wait panel never shows.
        host->scripted.fileNames.enqueue(QString());
        checker->RunUpdateCheck(false);
        QCOMPARE(host->scripted.requests.size(), 2);
        QCOMPARE(host->scripted.requests.at(1).kind, ScriptedDialogs::Request::SaveFile);
        QCOMPARE(requestsFor("/downloads/Tarvil.exe"), 0);
        QVERIFY(host->waitStatuses.isEmpty());
    }

    // The stop button: the download ends, and no file that was there is lost.
    void stoppedDownload_data()
    {
        QTest::addColumn<bool>("fileExisted");
        QTest::newRow("new file") << false;
        QTest::newRow("existing file") << true;
    }

    void stoppedDownload()
    {
        QFETCH(bool, fileExisted);
        const QString target = QDir(downloads.path()).filePath(QStringLiteral("Tarvil.exe"));
        const QByteArray earlier = "the user's own file";
        if (fileExisted)
            writeFile(target, earlier);
        acceptUpdate("Tarvil.exe", target);
        // 2 MiB at 4 KiB every 5 ms takes 512 ticks, over 2.5 s, so the stop at 64 KiB comes long
        // before the end.
        server.setRoute("/downloads/Tarvil.exe", {200, installerBody(2 * 1024 * 1024), {}, LocalHttpsServer::Route::Slowly});
        // transferProgress carries the bytes received so far. From 64 KiB on, the stop button
        // counts as pressed.
        connect(&checker->client(), &UpdateClient::transferProgress, this, [this](qint64 received) {
            if (received >= 64 * 1024)
                host->stop = true;
        });

        checker->RunUpdateCheck(false);

        QCOMPARE(shownMessages(host->scripted).last(), Message(UserDialogs::Icon::Warning, UpdateTexts::DownloadStopped));
        QCOMPARE(shownMessages(host->scripted).size(), 2);
        // After the stop, a new file must not exist, and an existing one must keep its earlier
        // content.
        QCOMPARE(QFileInfo::exists(target), fileExisted);
        if (fileExisted)
            QCOMPARE(readFile(target), earlier);
        QCOMPARE(filesIn(downloads.path()), fileExisted ? QStringList{QStringLiteral("Tarvil.exe")} : QStringList{});
        // The stop request must be cleared once it has been handled.
        QVERIFY(!host->stop);
        QCOMPARE(host->waitStatuses, (QStringList{UpdateTexts::Downloading, QString()}));
    }

    // A stop pressed while the connection is being made is cleared when the body begins.
    void stopBeforeTheBodyDoesNotCount()
    {
        const QString target = QDir(downloads.path()).filePath(QStringLiteral("Tarvil.exe"));
        acceptUpdate("Tarvil.exe", target);
        server.setRoute("/downloads/Tarvil.exe", {200, installerBody(64 * 1024), {}, LocalHttpsServer::Route::Slowly});
        // The stop is set the moment the panel shows, before any body arrives. The download must
        // still finish with all 64 KiB.
        host->onWaitShown = [this] { host->stop = true; };

        checker->RunUpdateCheck(false);

        QCOMPARE(shownMessages(host->scripted).last().second, UpdateTexts::downloaded(QDir::toNativeSeparators(target)));
        QCOMPARE(readFile(target).size(), 64 * 1024);
    }

    void downloadFailingHalfWay()
    {
        const QString target = QDir(downloads.path()).filePath(QStringLiteral("Tarvil.exe"));
        writeFile(target, "an older installer");
        acceptUpdate("Tarvil.exe", target);
        // The server announces 256 KiB, sends 128 KiB and closes. The older installer must stay as
        // it was, with no partial file beside it.
        server.setRoute("/downloads/Tarvil.exe", {200, installerBody(256 * 1024), {}, LocalHttpsServer::Route::HalfThenClose});

        checker->RunUpdateCheck(false);

        QCOMPARE(shownMessages(host->scripted).last(), Message(UserDialogs::Icon::Error, UpdateTexts::DownloadFailed));
        QCOMPARE(shownMessages(host->scripted).size(), 2);
        QCOMPARE(readFile(target), QByteArray("an older installer"));
        QCOMPARE(filesIn(downloads.path()), QStringList{QStringLiteral("Tarvil.exe")});
    }

    void installerMissingOnServer()
    {
        const QString target = QDir(downloads.path()).filePath(QStringLiteral("Tarvil.exe"));
        // There is no route for the installer, so the server answers 404, and the save target must
        // not be created.
        acceptUpdate("Tarvil.exe", target);
        checker->RunUpdateCheck(false);
        QCOMPARE(shownMessages(host->scripted).last(), Message(UserDialogs::Icon::Error, UpdateTexts::DownloadFailed));
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(filesIn(downloads.path()).isEmpty());
    }

    // The wait panel while the installer comes: the bar, the speed and the time left.
    void progressShown_data()
    {
        QTest::addColumn<bool>("lengthAnnounced");
        QTest::newRow("length announced") << true;
        QTest::newRow("no length") << false;
    }

    void progressShown()
    {
        QFETCH(bool, lengthAnnounced);
        // 400 KiB, sent in 100 pieces of 4 KiB, so progress is reported many times.
        const int size = 400 * 1024;
        const QString target = QDir(downloads.path()).filePath(QStringLiteral("Tarvil.exe"));
        acceptUpdate("Tarvil.exe", target);
        server.setRoute("/downloads/Tarvil.exe",
                        {200, installerBody(size), {},
                         lengthAnnounced ? LocalHttpsServer::Route::Slowly : LocalHttpsServer::Route::NoLength});
        QStringList details;
        QList<int> maxima;
        QList<int> values;
        // Samples the panel's detail text and bar at each progress signal of the installer's
        // download.
        connect(&checker->client(), &UpdateClient::transferProgress, this, [&] {
            // The version file's transfer shows no progress.
            if (!checker->DownloadInProgress)
                return;
            details << host->panel->lblDetail->text();
            maxima << host->panel->progressBar->maximum();
            values << host->panel->progressBar->value();
            QVERIFY(!host->panel->lblDetail->isHidden());
        });

        checker->RunUpdateCheck(false);

        QCOMPARE(readFile(target).size(), size);
        QVERIFY(details.size() > 3);
        // The bar leaves the marquee style: the announced length, else the maximum it had.
        for (const int maximum : maxima)
            QCOMPARE(maximum, lengthAnnounced ? size : 100);
        // With a length announced, the bar's maximum is the byte count, 409600; without one it is
        // 100. In both cases the last value reached equals the maximum.
        QCOMPARE(values.last(), lengthAnnounced ? size : 100);
        // The time left needs a speed: before one is measured, nothing follows "; ".
        static const QRegularExpression withTime(
            QStringLiteral("^Середня швидкість \\d+,\\d КБ/с; (Залишилось [ \\d]\\d:[ \\d]\\d:[ \\d]\\d)?$"));
        // The speed has one decimal after a comma. The time left follows the "; " only once a
        // speed is known and the length is announced; its fields are padded with spaces to two
        // places.
        static const QRegularExpression withoutTime(QStringLiteral("^Середня швидкість \\d+,\\d КБ/с; $"));
        for (const QString &detail : details)
            QVERIFY2((lengthAnnounced ? withTime : withoutTime).match(detail).hasMatch(), qPrintable(detail));
        // section(u';', 1) takes the text after the semicolon. Without a length only the space is
        // left; with one, a finished download shows zero time left.
        QCOMPARE(details.last().section(u';', 1), lengthAnnounced ? QStringLiteral(" Залишилось  0: 0: 0") : QStringLiteral(" "));
    }

    // While a silent check waits for the server, a manual request is not sent
    // again: the waiting check answers it, and reports what it finds.
    void manualRequestWhileSilentCheckWaits()
    {
        // Held keeps the version file back until release(), so the silent check is still waiting
        // when the timer fires.
        server.setRoute("/last_versions.ini",
                        {200, versionIni("2023-11.1.1.0", {}, "Tarvil.exe"), {}, LocalHttpsServer::Route::Held});
        // 50 ms in, while the silent check still waits, the user's command and a second silent
        // request arrive. The release follows 50 ms later.
        QTimer::singleShot(50, this, [this] {
            QVERIFY(checker->isRunning());
            checker->RunUpdateCheck(false);   // the user's command
            checker->RunUpdateCheck(true);    // the timer again
            QTimer::singleShot(50, this, [this] { server.release(); });
        });

        checker->RunUpdateCheck(true);

        // One request served all three calls, and the manual call's up-to-date message is shown
        // although the check began silently.
        QCOMPARE(requestsFor("/last_versions.ini"), 1);
        QCOMPARE(shownMessages(host->scripted), (QList<Message>{{UserDialogs::Icon::Information, UpdateTexts::UpToDate}}));
        QVERIFY(!checker->isRunning());

        // The next request is a check of its own again.
        host->scripted.requests.clear();
        server.setVersionFile(versionIni("2023-11.1.1.0", {}, "Tarvil.exe"));
        // With the held check over, a new silent check asks the server again and, finding the same
        // version, says nothing.
        checker->RunUpdateCheck(true);
        QCOMPARE(requestsFor("/last_versions.ini"), 2);
        QVERIFY(shownMessages(host->scripted).isEmpty());
    }

    // Closing the window while a check waits ends it without a word.
    void abandonedCheckSaysNothing()
    {
        // The held route is never answered while the check runs.
        server.setRoute("/last_versions.ini", {200, QByteArray(), {}, LocalHttpsServer::Route::Held});
        // Abandoning the check 50 ms in must end RunUpdateCheck without any dialog.
        QTimer::singleShot(50, this, [this] { checker->abandon(); });
        checker->RunUpdateCheck(false);
        QVERIFY(host->scripted.requests.isEmpty());
        QVERIFY(!checker->isRunning());
        // Answers the still-held connection, so it is not left waiting on the server.
        server.release();
    }
};

// Supplies main(), which creates the application the widgets need and runs each slot with its data
// rows.
QTEST_MAIN(tst_UpdateCheck)
#include "tst_updatecheck.moc"
