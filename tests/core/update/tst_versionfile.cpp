/*
 * Tests the update-check helpers: the program's version string and the labels made from it, the
 * text comparison that decides whether the server's version is newer, and the check that an
 * installer name is a bare file name. It also tests evaluateVersionFile, which combines these into
 * an update result. Other tests read a server INI file from disk, build server, download and help
 * addresses, and format remaining time and download speed. Only DownloadSpeed keeps state between
 * calls; its test drives it through start, progress and end in turn.
 */
#include "core/update/DownloadSpeed.h"
#include "core/update/ProgramVersion.h"
#include "core/update/SiteAddresses.h"
#include "core/update/VersionFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_VersionFile : public QObject
{
    Q_OBJECT

private slots:
    void programVersion()
    {
        QCOMPARE(ProgramVersion, QStringLiteral("2023-11.1.1.0"));
        // The label keeps only what follows the leading year and hyphen. A string without that
        // part gives the label's prefix alone.
        QCOMPARE(AboutTexts::versionLabel(), QStringLiteral("Версія 11.1.1.0"));
        QCOMPARE(AboutTexts::versionLabel(QStringLiteral("2024-12.0.0.0")), QStringLiteral("Версія 12.0.0.0"));
        QCOMPARE(AboutTexts::versionLabel(QStringLiteral("11.1.1.0")), QStringLiteral("Версія "));
        // The ownership line ends its year range at the year passed in.
        QVERIFY(AboutTexts::ownershipLine(2031).contains(QStringLiteral("2012–2031")));
    }

    void newerVersion_data()
    {
        // The server's version counts as newer only when it sorts after the program's version
        // character by character. That is why "9" after "1" makes a single-digit month newer and
        // any extra trailing character makes a string newer. A proper prefix of the program's
        // version, or an empty string, is not newer.
        QTest::addColumn<QString>("lastVersion");
        QTest::addColumn<bool>("newer");
        QTest::newRow("equal") << QStringLiteral("2023-11.1.1.0") << false;
        QTest::newRow("next month") << QStringLiteral("2023-12.1.0.0") << true;
        QTest::newRow("next year") << QStringLiteral("2024-01.1.0.0") << true;
        QTest::newRow("next release") << QStringLiteral("2023-11.1.1.1") << true;
        QTest::newRow("earlier release") << QStringLiteral("2023-11.1.0.9") << false;
        QTest::newRow("earlier year") << QStringLiteral("2022-12.9.9.9") << false;
        // Characters, not numbers: the server writes fixed-width parts.
        QTest::newRow("9 sorts after 1") << QStringLiteral("2023-9.1.1.0") << true;
        QTest::newRow("longer by a character") << QStringLiteral("2023-11.1.1.0a") << true;
        QTest::newRow("longer by a dot") << QStringLiteral("2023-11.1.1.0.") << true;
        QTest::newRow("a proper prefix") << QStringLiteral("2023-11.1.1.") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void newerVersion()
    {
        QFETCH(QString, lastVersion);
        QFETCH(bool, newer);
        QCOMPARE(isNewerVersion(lastVersion), newer);
    }

    void plainFileName_data()
    {
        // A name passes only if it is one bare file name. It must have no separator of either
        // kind, drive, scheme, query, fragment, percent escape or control character. It must not
        // start with a dot or blank or end with a dot, and 256 characters are already too many.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("installer") << QStringLiteral("Tarvil2023_setup.exe") << true;
        QTest::newRow("spaces and Cyrillic") << QStringLiteral("Тарвіль 2023 (11.2).exe") << true;
        QTest::newRow("no extension") << QStringLiteral("setup") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("folder") << QStringLiteral("bin/setup.exe") << false;
        QTest::newRow("windows folder") << QStringLiteral("bin\\setup.exe") << false;
        QTest::newRow("absolute") << QStringLiteral("/tmp/setup.exe") << false;
        QTest::newRow("up") << QStringLiteral("..") << false;
        QTest::newRow("up in the name") << QStringLiteral("..setup.exe") << false;
        QTest::newRow("dot") << QStringLiteral(".") << false;
        QTest::newRow("hidden") << QStringLiteral(".bashrc") << false;
        QTest::newRow("drive") << QStringLiteral("C:setup.exe") << false;
        QTest::newRow("url") << QStringLiteral("https://other.example/setup.exe") << false;
        QTest::newRow("query") << QStringLiteral("setup.exe?x=1") << false;
        QTest::newRow("fragment") << QStringLiteral("setup.exe#x") << false;
        QTest::newRow("escape") << QStringLiteral("setup%2F..%2Fx.exe") << false;
        QTest::newRow("control character") << QStringLiteral("set\nup.exe") << false;
        QTest::newRow("leading blank") << QStringLiteral(" setup.exe") << false;
        QTest::newRow("trailing dot") << QStringLiteral("setup.exe.") << false;
        QTest::newRow("too long") << QString(256, u'a') << false;
    }

    void plainFileName()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(isPlainFileName(name), plain);
    }

    void evaluate_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("importance");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("critical");
        // The kind column holds the enum as int, so QTest can carry it in the table.
        const int failed = UpdateCheckResult::Failed, none = UpdateCheckResult::NoUpdate, update = UpdateCheckResult::Update;
        // A version that is not newer gives NoUpdate whatever else the file says. A newer one with
        // an empty installer name also gives NoUpdate, and a name with a path gives Failed. The
        // older version with that same bad name gives NoUpdate, so the version decides first.
        // Critical is matched case-sensitively.
        QTest::newRow("same version") << "2023-11.1.1.0" << "Critical" << "setup.exe" << none << false;
        QTest::newRow("newer") << "2023-12.1.0.0" << "" << "setup.exe" << update << false;
        QTest::newRow("newer, critical") << "2023-12.1.0.0" << "Critical" << "setup.exe" << update << true;
        QTest::newRow("critical in capitals") << "2023-12.1.0.0" << "CRITICAL" << "setup.exe" << update << false;
        QTest::newRow("no installer") << "2024-01.1.0.0" << "Critical" << "" << none << false;
        QTest::newRow("installer 000") << "2024-01.1.0.0" << "" << "000" << failed << false;
        QTest::newRow("installer with a path") << "2024-01.1.0.0" << "" << "../setup.exe" << failed << false;
        QTest::newRow("older with a bad name") << "2022-01.1.0.0" << "" << "../setup.exe" << none << false;
    }

    void evaluate()
    {
        QFETCH(QString, last);
        QFETCH(QString, importance);
        QFETCH(QString, setup);
        QFETCH(int, kind);
        QFETCH(bool, critical);
        const UpdateCheckResult result = evaluateVersionFile({last, importance, setup});
        QCOMPARE(int(result.kind), kind);
        QCOMPARE(result.isCritical(), critical);
        // The installer name is passed through only with an Update result and is empty otherwise.
        QCOMPARE(result.setupFileName, kind == UpdateCheckResult::Update ? setup : QString());
    }

    // The server's file as Windows tools write it: CR LF, keys in any case, other sections.
    void readsTheServersFile()
    {
        // Only the lower-case section whose name matches is read, so LastVersion under Other is
        // ignored. Key names match without regard to case, and values lose surrounding blanks. A
        // missing file gives empty fields.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("last_versions.ini"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Other]\r\nLastVersion=9999\r\n\r\n[tarvil]\r\nlastversion = 2024-01.1.0.0 \r\n"
                "Importance=Critical\r\nSetupFileName=Tarvil 2024.exe\r\n");
        f.close();
        const VersionFile read = readVersionFile(path);
        QCOMPARE(read.LastVersion, QStringLiteral("2024-01.1.0.0"));
        QCOMPARE(read.Importance, QStringLiteral("Critical"));
        QCOMPARE(read.SetupFileName, QStringLiteral("Tarvil 2024.exe"));
        QCOMPARE(readVersionFile(dir.filePath(QStringLiteral("missing.ini"))).LastVersion, QString());
    }

    void serverAddresses()
    {
        const QString base = QStringLiteral("https://127.0.0.1:4443/");
        // Installer names are percent-encoded as UTF-8 under the downloads path of the base
        // address.
        QCOMPARE(SiteAddresses::versionFileUrl(base).toString(), QStringLiteral("https://127.0.0.1:4443/last_versions.ini"));
        QCOMPARE(SiteAddresses::installerUrl(base, QStringLiteral("Тарвіль setup.exe")).toString(QUrl::FullyEncoded),
                 QStringLiteral("https://127.0.0.1:4443/downloads/%D0%A2%D0%B0%D1%80%D0%B2%D1%96%D0%BB%D1%8C%20setup.exe"));
        // Nothing is fetched over plain HTTP, nor from an address without a host.
        QVERIFY(!SiteAddresses::versionFileUrl(QStringLiteral("http://127.0.0.1:4443")).isValid());
        QVERIFY(!SiteAddresses::versionFileUrl(QStringLiteral("https://")).isValid());
        QVERIFY(!SiteAddresses::versionFileUrl(QString()).isValid());
        QVERIFY(SiteAddresses::helpPageUrl().toString().endsWith(QStringLiteral("/index.php/help")));
        QCOMPARE(SiteAddresses::helpPageUrl().scheme(), QStringLiteral("https"));
        // The mail link carries a fixed, percent-encoded subject after the support address.
        QCOMPARE(SiteAddresses::supportMailUrl().toString(QUrl::FullyEncoded),
                 QStringLiteral("mailto:") + SiteAddresses::supportMail()
                     + QStringLiteral("?subject=%D0%A2%D0%B0%D1%80%D0%B2%D1%96%D0%BB%D1%8C"));
    }

    void updateServerCanBeOverridden()
    {
        // The environment variable replaces the built-in server address exactly. Unsetting it
        // straight away keeps later tests on the default, which still begins with https.
        qputenv("TARVIL_UPDATE_SERVER", "https://127.0.0.1:9");
        QCOMPARE(SiteAddresses::updateServer(), QStringLiteral("https://127.0.0.1:9"));
        qunsetenv("TARVIL_UPDATE_SERVER");
        QVERIFY(SiteAddresses::updateServer().startsWith(QStringLiteral("https://")));
    }

    void remainingTime_data()
    {
        // Hours, minutes and seconds are each right-aligned to two places with spaces. Hours
        // beyond 99 widen rather than wrap: 360000 s gives "100: 0: 0".
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << qint64(0) << QStringLiteral("Залишилось  0: 0: 0");
        QTest::newRow("seconds") << qint64(5) << QStringLiteral("Залишилось  0: 0: 5");
        QTest::newRow("minutes") << qint64(65) << QStringLiteral("Залишилось  0: 1: 5");
        QTest::newRow("two digits") << qint64(11 * 3600 + 59 * 60 + 59) << QStringLiteral("Залишилось 11:59:59");
        QTest::newRow("over 99 hours") << qint64(100 * 3600) << QStringLiteral("Залишилось 100: 0: 0");
    }

    void remainingTime()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(remainingTimeText(seconds), text);
    }

    void speedAndDetail()
    {
        // Each progress call passes the total bytes so far and the seconds elapsed. The rate is
        // total KB over elapsed time, averaged with the previous average.
        const QLocale uk(QLocale::Ukrainian, QLocale::Ukraine);
        DownloadSpeed speed;
        speed.start();
        // Before the speed is known: the zero speed and nothing after "; ".
        QCOMPARE(speed.detailText(0, 10240, uk), QStringLiteral("Середня швидкість 0,0 КБ/с; "));
        // A call with no time elapsed leaves the average at zero.
        speed.progress(0, 0.0);
        QCOMPARE(speed.AverageSpeed, 0.0);

        // 100 KB in 1 s: the mean of 100 and the previous 0.
        speed.progress(100 * 1024, 1.0);
        QCOMPARE(speed.AverageSpeed, 50.0);
        // 400 KB in 2 s: (200 + 50) / 2.
        speed.progress(400 * 1024, 2.0);
        QCOMPARE(speed.AverageSpeed, 125.0);
        // 1000 KB left at 125 KB/s: 8 s.
        QCOMPARE(speed.detailText(400 * 1024, 1400 * 1024, uk), QStringLiteral("Середня швидкість 125,0 КБ/с; Залишилось  0: 0: 8"));
        // Truncated, not rounded: 1062.5 KB at 125 KB/s is 8.5 s.
        QCOMPARE(speed.detailText(400 * 1024, 1462 * 1024 + 512, uk).right(8), QStringLiteral(" 0: 0: 8"));
        // No length announced: no time left.
        QCOMPARE(speed.detailText(400 * 1024, -1, uk), QStringLiteral("Середня швидкість 125,0 КБ/с; "));
        // The locale only sets the decimal separator: the C locale writes a point where the
        // Ukrainian one writes a comma.
        QCOMPARE(speed.detailText(400 * 1024, 1400 * 1024, QLocale::c()).section(u';', 0, 0),
                 QStringLiteral("Середня швидкість 125.0 КБ/с"));
        speed.end();
        // end resets the average to zero.
        QCOMPARE(speed.AverageSpeed, 0.0);

        // One decimal and no thousands separator.
        QCOMPARE(speedText(12345.67, uk), QStringLiteral("12345,7 КБ/с"));
    }
};

QTEST_GUILESS_MAIN(tst_VersionFile)
#include "tst_versionfile.moc"
