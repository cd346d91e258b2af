/*
 * Downloads a file over HTTPS into a QSaveFile while a local event loop keeps the window's events
 * running, and reports start, progress and end through signals. DownloadToFile keeps m_reply set
 * for the whole request. That is how isBusy refuses a second call, and how Disconnect and Abandon,
 * called from event handlers during the wait, reach the running reply. Abandon also sets
 * m_abandoned, which DownloadToFile clears on entry and checks after the loop.
 */
#include "ui/update/UpdateClient.h"

#include <QEventLoop>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

namespace {

// Anything outside 200..299 counts as failure, including a reply with no status at all, which
// reads as 0.
bool isSuccessStatus(const QNetworkReply *reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

} // namespace

UpdateClient::UpdateClient(QObject *parent)
    : QObject(parent)
{
}

bool UpdateClient::DownloadToFile(const QUrl &url, const QString &fileName, const std::function<bool()> &mayKeep)
{
    // Cleared first so wasAbandoned describes only this call, even when it returns early.
    m_abandoned = false;
    if (isBusy() || !url.isValid() || url.scheme() != QLatin1String("https"))
        return false;

    // Written beside the target and renamed over it at the end: a failed or
    // stopped transfer never touches a file that is already there.
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly))
        return false;

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setRawHeader("Accept", "text/html, */*");
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Mozilla/5.0 (compatible; Tarvil)"));
    request.setSslConfiguration(m_ssl);
    request.setTransferTimeout(m_transferTimeout);

    QNetworkReply *reply = m_manager.get(request);
    m_reply = reply;
    bool started = false;
    bool writeFailed = false;
    qint64 received = 0;

    // Emits transferStarted at most once, on the first body bytes, whether they arrive in
    // readyRead or only in the leftover read after finished.
    auto begin = [&] {
        if (started)
            return;
        started = true;
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        emit transferStarted(length.isValid() ? length.toLongLong() : -1);
    };
    // Only the final answer's body counts, and only a successful one.
    connect(reply, &QNetworkReply::readyRead, this, [&] {
        if (!isSuccessStatus(reply) || writeFailed)
            return;
        begin();
        const QByteArray chunk = reply->readAll();
        // A short write aborts the reply; finished then ends the loop, complete comes out false
        // and the temporary file is discarded.
        if (out.write(chunk) != chunk.size()) {
            writeFailed = true;
            reply->abort();
            return;
        }
        received += chunk.size();
        emit transferProgress(received);
    });

    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished would not emit finished again, so the loop would never
    // quit.
    if (!reply->isFinished())
        loop.exec();
    // The loop also ends when the application quits under it.
    if (!reply->isFinished()) {
        // The loop quit while the reply was still open, so it was told to exit from outside; the
        // download counts as abandoned and is never committed.
        m_abandoned = true;
        reply->abort();
    }
    if (!m_abandoned && !writeFailed && reply->error() == QNetworkReply::NoError && isSuccessStatus(reply)) {
        const QByteArray rest = reply->readAll();
        if (!rest.isEmpty()) {
            begin();
            writeFailed = out.write(rest) != rest.size();
            received += rest.size();
            emit transferProgress(received);
        }
    }
    const bool complete = !m_abandoned && !writeFailed && reply->error() == QNetworkReply::NoError
                          && isSuccessStatus(reply);
    if (started)
        emit transferEnded();
    // Disconnected before deleteLater because the lambdas capture this function's locals by
    // reference and must not run after it returns.
    reply->disconnect(this);
    m_reply = nullptr;
    reply->deleteLater();

    // mayKeep is asked only after a complete transfer, so the caller can still refuse a file that
    // arrived whole; cancelWriting discards the temporary file.
    if (!complete || (mayKeep && !mayKeep())) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

void UpdateClient::Disconnect()
{
    if (m_reply)
        m_reply->abort();
}

void UpdateClient::Abandon()
{
    if (!m_reply)
        return;
    m_abandoned = true;
    m_reply->abort();
}
