#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>

class QSslSocket;
class QTcpSocket;

// An HTTPS server on 127.0.0.1 for the update tests, with a certificate made
// for the run (by openssl) that only the test's client trusts.
class LocalHttpsServer : public QTcpServer
{
    Q_OBJECT

public:
    struct Route
    {
        enum Mode {
            Whole,          // headers and body at once
            Slowly,         // the body in small pieces, a few milliseconds apart
            HalfThenClose,  // the announced length, half the body, then the connection drops
            NoLength,       // no Content-Length: the body ends when the connection closes
            Held,           // nothing until release()
        };
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        Mode mode = Whole;
    };
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers;   // names in lower case
    };

    LocalHttpsServer();
    // Makes the certificate and listens; false (with reason()) when it cannot.
    bool start();
    QString reason() const { return m_reason; }

    QString base() const;   // "https://127.0.0.1:<port>"
    // A client configuration that trusts this server's certificate.
    QSslConfiguration trustingConfiguration() const;

    void setRoute(const QByteArray &path, const Route &route) { m_routes.insert(path, route); }
    void setVersionFile(const QByteArray &iniText) { setRoute("/last_versions.ini", {200, iniText, {}, Route::Whole}); }
    void clearRoutes() { m_routes.clear(); }
    // Answers the held requests.
    void release();

    QList<Request> requests;
    QList<QByteArray> paths() const;

protected:
    void incomingConnection(qintptr handle) override;

private:
    void readRequest(QSslSocket *socket);
    void answer(QSslSocket *socket, const Route &route);
    void sendSlowly(QSslSocket *socket, const QByteArray &body);

    QTemporaryDir m_dir;
    QSslCertificate m_certificate;
    QSslKey m_key;
    QString m_reason;
    QHash<QByteArray, Route> m_routes;
    QHash<QSslSocket *, QByteArray> m_pending;
    QList<QPair<QPointer<QSslSocket>, Route>> m_held;
};

// A plain HTTP listener that only counts who knocks: nothing may reach it.
class PlainHttpListener : public QTcpServer
{
public:
    PlainHttpListener();
    QString base() const;
    int connections = 0;

protected:
    void incomingConnection(qintptr handle) override;
};
