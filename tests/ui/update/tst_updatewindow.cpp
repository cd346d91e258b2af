#include "LocalHttpsServer.h"

#include "core/update/SiteAddresses.h"
#include "core/update/UpdateTexts.h"
#include "ui/dialogs/AboutBox.h"
#include "ui/dialogs/ScriptedDialogs.h"
#include "ui/update/UpdateChecker.h"
#include "ui/window/MainWindow.h"
#include "ui/window/WaitPanel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

// The update check, the help and the about box as the main window runs them.
class tst_UpdateWindow : public QObject
{
    Q_OBJECT

private:
    LocalHttpsServer server;
    std::unique_ptr<ScriptedDialogs> dialogs;
    std::unique_ptr<TMainF> window;
    QTemporaryDir downloads;

    template <typename T>
    T *find(const char *name) const
    {
        T *found = window->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no %s in the window", name);
        return found;
    }
    void showActive()
    {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QApplication::setActiveWindow(window.get());
        QTRY_VERIFY(window->isActiveWindow());
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
        QVERIFY2(server.start(), qPrintable(server.reason()));
    }

    void init()
    {
        server.clearRoutes();
        server.requests.clear();
        dialogs = std::make_unique<ScriptedDialogs>();
        window = std::make_unique<TMainF>(*dialogs);
        auto *checker = find<UpdateChecker>("UpdateChecker");
        checker->setServer(server.base());
        checker->client().setSslConfiguration(server.trustingConfiguration());
    }

    void cleanup()
    {
        window.reset();
        dialogs.reset();
    }

    void aboutBoxShownModally()
    {
        QString version;
        dialogs->onModal = [&](QDialog &dialog) {
            version = static_cast<TAboutBox &>(dialog).lblVersion->text();
            dialog.accept();
        };
        find<QAction>("acShowAbout")->trigger();
        QCOMPARE(dialogs->requests.size(), 1);
        QCOMPARE(dialogs->requests.at(0).kind, ScriptedDialogs::Request::Modal);
        QCOMPARE(dialogs->requests.at(0).text, QStringLiteral("AboutBox"));
        QCOMPARE(version, QStringLiteral("Версія 11.1.1.0"));
        // The same box every time.
        find<QAction>("acShowAbout")->trigger();
        QCOMPARE(window->findChildren<TAboutBox *>().size(), 1);

        // Its links go to the desktop's programs.
        auto *box = window->findChild<TAboutBox *>();
        emit box->openRequested(SiteAddresses::supportMailUrl());
        QCOMPARE(dialogs->requests.last().kind, ScriptedDialogs::Request::Shell);
        QCOMPARE(dialogs->requests.last().text, SiteAddresses::supportMailUrl().toString());
    }

    // F1 opens the web help wherever the focus is, the preview included.
    void helpFromAnywhere()
    {
        showActive();
        const QString help = SiteAddresses::helpPageUrl().toString();
        QVERIFY(help.endsWith(QStringLiteral("/index.php/help")));
        for (const char *name : {"PanelPreview", "lbPupils", "PageControl"}) {
            QWidget *target = window->findChild<QWidget *>(QString::fromLatin1(name));
            QVERIFY2(target, name);
            target->setFocus();
            dialogs->requests.clear();
            QTest::keyClick(target, Qt::Key_F1);
            QCOMPARE(dialogs->requests.size(), 1);
            QCOMPARE(dialogs->requests.at(0).kind, ScriptedDialogs::Request::Shell);
            QCOMPARE(dialogs->requests.at(0).text, help);
        }
        // The small help button of the right panel does the same.
        dialogs->requests.clear();
        find<QToolButton>("btnHelp")->click();
        QCOMPARE(dialogs->requests.size(), 1);
        QCOMPARE(dialogs->requests.at(0).text, help);
    }

    void noBrowser()
    {
        dialogs->shellResult = false;
        find<QAction>("acHelp")->trigger();
        QCOMPARE(dialogs->messages(), QStringList{QStringLiteral("Cannot run default browser!")});
        QCOMPARE(dialogs->requests.last().icon, UserDialogs::Icon::Error);
    }

    // The one-shot timer after activation runs the silent check when the box is ticked.
    void automaticCheck_data()
    {
        QTest::addColumn<bool>("autoCheck");
        QTest::newRow("ticked") << true;
        QTest::newRow("not ticked") << false;
    }

    void automaticCheck()
    {
        QFETCH(bool, autoCheck);
        server.setVersionFile("[Tarvil]\r\nLastVersion=2023-11.1.1.0\r\nSetupFileName=Tarvil.exe\r\n");
        auto *box = find<QCheckBox>("cbAutoCheckUpdate");
        QElapsedTimer clock;
        clock.start();
        showActive();
        // The start-up has read the settings (ticked by default); the user changes it.
        QTRY_VERIFY(window->StatusText(4).contains(QStringLiteral("Масштаб")));
        QVERIFY(box->isChecked());
        box->setChecked(autoCheck);
        if (autoCheck) {
            QTRY_VERIFY_WITH_TIMEOUT(!server.requests.isEmpty(), 10000);
            // Five seconds, within the 5 % a coarse timer may fire early.
            QVERIFY2(clock.elapsed() >= 4750, qPrintable(QString::number(clock.elapsed())));
        } else {
            QTest::qWait(6000);
            QVERIFY(server.requests.isEmpty());
        }
        // Silent: the latest version is no news.
        QTest::qWait(200);
        QVERIFY(dialogs->requests.isEmpty());
    }

    // Under an import's wait panel or a modal dialog the silent check would
    // hold that operation while it waits for the server: it comes later.
    void automaticCheckWaitsForLongOperations()
    {
        server.setVersionFile("[Tarvil]\r\nLastVersion=2023-11.1.1.0\r\n");
        auto *timer = find<QTimer>("UpdateTimer");
        window->ShowWaitPanel(true, QStringLiteral("Імпорт..."));
        window->RunAutomaticUpdateCheck();
        QVERIFY(timer->isActive());
        window->ShowWaitPanel(false);
        timer->stop();

        QDialog modal(window.get());
        modal.setModal(true);
        modal.show();
        QTRY_VERIFY(QApplication::activeModalWidget() == &modal);
        window->RunAutomaticUpdateCheck();
        QVERIFY(timer->isActive());
        modal.hide();
        timer->stop();
        QVERIFY(server.requests.isEmpty());

        window->RunAutomaticUpdateCheck();
        QCOMPARE(server.requests.size(), 1);
        QVERIFY(!timer->isActive());
        QVERIFY(dialogs->requests.isEmpty());
    }

    // A manual check that finds an update: the help tab comes forward, the
    // wait panel covers the window, and its stop button ends the download.
    void manualCheckAndStop()
    {
        const QString target = QDir(downloads.path()).filePath(QStringLiteral("Tarvil.exe"));
        server.setVersionFile("[Tarvil]\r\nLastVersion=2024-01.1.0.0\r\nImportance=Critical\r\nSetupFileName=Tarvil.exe\r\n");
        server.setRoute("/downloads/Tarvil.exe",
                        {200, QByteArray(8 * 1024 * 1024, 'x'), {}, LocalHttpsServer::Route::Slowly});
        dialogs->answers.enqueue(UserDialogs::Answer::Yes);
        dialogs->fileNames.enqueue(target);
        showActive();
        auto *tabs = find<QTabWidget>("PageControl");
        tabs->setCurrentIndex(0);
        auto *panel = find<WaitPanel>("WaitPanel");
        bool sawPanel = false;
        QString detail;
        auto *checker = find<UpdateChecker>("UpdateChecker");
        connect(&checker->client(), &UpdateClient::transferProgress, this, [&](qint64 received) {
            if (received < 256 * 1024 || sawPanel)
                return;
            sawPanel = panel->isVisible();
            detail = panel->lblDetail->text();
            // The window does not take clicks meanwhile; the stop button does.
            QTest::mouseClick(panel->btnStop, Qt::LeftButton);
        });

        find<QPushButton>("btnCheckUpdate")->click();

        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("tshHelp"));
        QVERIFY(sawPanel);
        QVERIFY2(detail.startsWith(QStringLiteral("Середня швидкість ")), qPrintable(detail));
        QCOMPARE(dialogs->messages(), (QStringList{UpdateTexts::CriticalUpdate, UpdateTexts::DownloadStopped}));
        QVERIFY(!QFileInfo::exists(target));
        QVERIFY(!panel->isVisible());
    }
};

QTEST_MAIN(tst_UpdateWindow)
#include "tst_updatewindow.moc"
