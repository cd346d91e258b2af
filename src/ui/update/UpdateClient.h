#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QSslConfiguration>
#include <QUrl>

#include <functional>

class QNetworkReply;

// The program's one HTTP client: plain GET requests over HTTPS that wait on
// the window's thread while the window keeps handling its events. Redirects
// are followed, never from HTTPS down to HTTP; a certificate the system does
// not trust fails the request.
class UpdateClient : public QObject
{
    Q_OBJECT

public:
    explicit UpdateClient(QObject *parent = nullptr);

    // Fetches the URL into a temporary file beside fileName and moves it into
    // place only after a complete transfer, and only when mayKeep (if given)
    // still agrees then. Anything less leaves an existing file as it was.
    // False for any failure: connection, certificate, HTTP status, writing,
    // a stop, or a request already running.
    bool DownloadToFile(const QUrl &url, const QString &fileName, const std::function<bool()> &mayKeep = {});

    // Drops the running request, which then fails (the stop button's way).
    void Disconnect();
    // Drops the running request for good: the program is closing and its
    // caller should say nothing more.
    void Abandon();
    bool wasAbandoned() const { return m_abandoned; }
    bool isBusy() const { return !m_reply.isNull(); }

    // The certificates to trust; the system's by default.
    void setSslConfiguration(const QSslConfiguration &configuration) { m_ssl = configuration; }
    // No data for this long fails the request.
    void setTransferTimeout(int milliseconds) { m_transferTimeout = milliseconds; }

signals:
    // The body's transfer begins; announcedLength is -1 when the server gave none.
    void transferStarted(qint64 announcedLength);
    void transferProgress(qint64 received);
    void transferEnded();

private:
    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    QSslConfiguration m_ssl = QSslConfiguration::defaultConfiguration();
    int m_transferTimeout = 30000;
    bool m_abandoned = false;
};
