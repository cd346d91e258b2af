#pragma once

#include "core/update/DownloadSpeed.h"
#include "core/update/VersionFile.h"
#include "ui/update/UpdateClient.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class UpdateHost;

// The update check (silent after start-up, or on the user's command), the
// question, the save dialog and the installer download with its progress.
class UpdateChecker : public QObject
{
    Q_OBJECT

public:
    explicit UpdateChecker(UpdateHost &host, QObject *parent = nullptr);

    UpdateClient &client() { return m_client; }
    // The update server's base address, "https://host[:port]".
    void setServer(const QString &serverBase) { m_server = serverBase; }
    QString server() const { return m_server; }

    // Fetches the version file into the data folder and reads it.
    UpdateCheckResult CheckUpdate();
    // Silent: only an update is reported. A request that comes while a check
    // is under way is not sent again: a manual one makes the running check
    // report every outcome, a silent one is dropped.
    void RunUpdateCheck(bool silent);
    // The installer download under the wait panel; true when the file is in place.
    bool DownloadUpdate(const QUrl &url, const QString &fileName);

    // The window is closing: a waiting request is dropped without a word.
    void abandon() { m_client.Abandon(); }
    bool isRunning() const { return m_phase != Phase::Idle; }

    bool DownloadInProgress = false;
    DownloadSpeed speed;
    QElapsedTimer DownloadStartTime;

private:
    enum class Phase { Idle, Checking, Offering };

    void runCheck();
    void offerUpdate(const UpdateCheckResult &result);
    void transferStarted(qint64 announcedLength);
    void transferProgress(qint64 received);
    void transferEnded();

    UpdateHost &m_host;
    UpdateClient m_client;
    QString m_server;
    Phase m_phase = Phase::Idle;
    bool m_reportAll = false;
    // The progress bar keeps its maximum when a server announces no length.
    int m_barMaximum = 100;
    qint64 m_announcedLength = -1;
};
