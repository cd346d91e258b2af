/*
 * Checks for updates and downloads the installer. CheckUpdate() fetches the version file into the
 * data folder and evaluates it. RunUpdateCheck() uses m_phase so only one check and its offer run
 * at a time. A silent check speaks only when an update exists; a check the user asked for also
 * reports "up to date" and failures. An accepted offer downloads the installer under the wait
 * panel with a stop button. The client's transfer signals update the progress bar only while
 * DownloadInProgress is set.
 */
#include "ui/update/UpdateChecker.h"

#include "core/update/SiteAddresses.h"
#include "core/update/UpdateTexts.h"
#include "ui/dialogs/UserDialogs.h"
#include "ui/update/UpdateHost.h"
#include "ui/window/WaitInputFilter.h"
#include "ui/window/WaitPanel.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QStandardPaths>

#include <limits>

UpdateChecker::UpdateChecker(UpdateHost &host, QObject *parent)
    : QObject(parent)
    , m_host(host)
    , m_server(SiteAddresses::updateServer())
{
    // The client's transfer signals go to the slots below for both the version file and the
    // installer. Each slot acts only while DownloadInProgress is set.
    connect(&m_client, &UpdateClient::transferStarted, this, &UpdateChecker::transferStarted);
    connect(&m_client, &UpdateClient::transferProgress, this, &UpdateChecker::transferProgress);
    connect(&m_client, &UpdateClient::transferEnded, this, &UpdateChecker::transferEnded);
}

UpdateCheckResult UpdateChecker::CheckUpdate()
{
    const QUrl url = SiteAddresses::versionFileUrl(m_server);
    // Each check overwrites the same local copy.
    const QString localCopy = QDir(m_host.dataFolder()).filePath(QStringLiteral("last_versions.ini"));
    // An invalid address or a failed download returns a default-constructed result.
    if (!url.isValid() || !m_client.DownloadToFile(url, localCopy))
        return {};
    return evaluateVersionFile(readVersionFile(localCopy));
}

void UpdateChecker::RunUpdateCheck(bool silent)
{
    // A second call while a check is still running does not start another check.
    if (m_phase == Phase::Checking) {
        // The user asked while a silent check waits for the server: that
        // check answers, and now reports whatever it finds.
        if (!silent)
            m_reportAll = true;
        return;
    }
    // A question, a dialog or a download of the last check is still open.
    if (m_phase != Phase::Idle)
        return;
    m_reportAll = !silent;
    m_phase = Phase::Checking;
    // The phase is reset to Idle whether runCheck() returns or throws, and the exception is passed
    // on.
    try {
        runCheck();
    } catch (...) {
        m_phase = Phase::Idle;
        throw;
    }
    m_phase = Phase::Idle;
}

void UpdateChecker::runCheck()
{
    const UpdateCheckResult result = CheckUpdate();
    // An abandoned transfer is reported in no way.
    if (m_client.wasAbandoned())
        return;
    UserDialogs &dialogs = m_host.dialogs();
    // m_reportAll is read only after the check, so a non-silent request made during the check
    // makes it report.
    const bool silent = !m_reportAll;
    if (!silent && result.kind == UpdateCheckResult::NoUpdate) {
        dialogs.showInformation(UpdateTexts::UpToDate);
        return;
    }
    if (!silent && result.kind == UpdateCheckResult::Failed) {
        dialogs.showError(UpdateTexts::CheckFailed);
        return;
    }
    if (result.kind != UpdateCheckResult::Update)
        return;
    // Offering blocks new checks during the question, the save dialog and the download.
    // RunUpdateCheck() sets Idle again when this returns.
    m_phase = Phase::Offering;
    offerUpdate(result);
}

void UpdateChecker::offerUpdate(const UpdateCheckResult &result)
{
    UserDialogs &dialogs = m_host.dialogs();
    m_host.bringHelpTabToFront();
    const QString question = result.isCritical() ? UpdateTexts::CriticalUpdate : UpdateTexts::OrdinaryUpdate;
    if (dialogs.askYesNo(question, UserDialogs::Icon::Warning) != UserDialogs::Answer::Yes)
        return;

    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    // Without a downloads folder, the bare setup name is proposed.
    const QString proposed = downloads.isEmpty() ? result.setupFileName
                                                 : QDir(downloads).filePath(result.setupFileName);
    const QString target = dialogs.getSaveFileName(QString(), UpdateTexts::SaveFilter, QString(), proposed);
    if (target.isEmpty())
        return;

    if (DownloadUpdate(SiteAddresses::installerUrl(m_server, result.setupFileName), target))
        dialogs.showInformation(UpdateTexts::downloaded(QDir::toNativeSeparators(target)));
}

bool UpdateChecker::DownloadUpdate(const QUrl &url, const QString &fileName)
{
    DownloadInProgress = true;
    // A stop left over from earlier is cleared before the download starts.
    m_host.clearStopRequest();
    m_host.showWaitPanel(true, UpdateTexts::Downloading);
    WaitPanel &panel = m_host.waitPanel();
    panel.lblDetail->clear();
    panel.lblDetail->show();

    // ok is true only when the client finished and no stop was requested, not even after the last
    // byte.
    bool ok = false;
    {
        // Only the stop button takes input while the installer downloads.
        const WaitInputFilter onlyWaitPanel(m_host.window(), &panel);
        // A stop that comes after the last byte still keeps the file out.
        ok = m_client.DownloadToFile(url, fileName, [this] { return !m_host.stopRequested(); })
             && !m_host.stopRequested();
    }
    // A stop always shows the warning. A failure shows the error only when the client did not
    // abandon the transfer.
    if (m_host.stopRequested())
        m_host.dialogs().showWarning(UpdateTexts::DownloadStopped);
    else if (!ok && !m_client.wasAbandoned())
        m_host.dialogs().showError(UpdateTexts::DownloadFailed);

    panel.lblDetail->hide();
    m_host.showWaitPanel(false, QString());
    DownloadInProgress = false;
    // The stop request is cleared again so it cannot affect the next transfer.
    m_host.clearStopRequest();
    return ok;
}

void UpdateChecker::transferStarted(qint64 announcedLength)
{
    if (!DownloadInProgress)
        return;
    // A stop pressed while the connection was made does not count.
    m_host.clearStopRequest();
    // -1 marks an unknown length for the detail text.
    m_announcedLength = announcedLength > 0 ? announcedLength : -1;
    // The maximum is clamped to int. An unknown length keeps the previous m_barMaximum.
    if (announcedLength > 0)
        m_barMaximum = int(qMin<qint64>(announcedLength, std::numeric_limits<int>::max()));
    // Leaves the marquee style.
    m_host.waitPanel().progressBar->setRange(0, m_barMaximum);
    m_host.waitPanel().progressBar->setValue(0);
    // Elapsed time is counted from the start of the transfer, not from the click.
    DownloadStartTime.start();
    speed.start();
}

void UpdateChecker::transferProgress(qint64 received)
{
    if (!DownloadInProgress)
        return;
    // A stop during the transfer disconnects the client, and the stop callback given to
    // DownloadToFile also returns false.
    if (m_host.stopRequested()) {
        m_client.Disconnect();
        return;
    }
    // The elapsed time is passed in seconds.
    speed.progress(received, double(DownloadStartTime.elapsed()) / 1000.0);
    WaitPanel &panel = m_host.waitPanel();
    panel.lblDetail->setText(speed.detailText(received, m_announcedLength));
    // The value is clamped to the bar's maximum, so a length above the int range does not overflow
    // the bar.
    panel.progressBar->setValue(int(qMin<qint64>(received, panel.progressBar->maximum())));
}

void UpdateChecker::transferEnded()
{
    // speed is ended only for a download run by DownloadUpdate().
    if (DownloadInProgress)
        speed.end();
}
