/*
 * Serves HTTPS on the loopback address for tests: start() makes a throwaway self-signed
 * certificate with the openssl tool, loads it and listens on a free port. Each connection is
 * wrapped in a QSslSocket, and its bytes are gathered per socket until a blank line ends the head.
 * The parsed request is then logged in requests, and its path picks a route. A route is answered
 * at once, in small pieces, cut short, without a length, or only when release() is called; unknown
 * paths get 404. PlainHttpListener only counts connections and drops them.
 */
#include "LocalHttpsServer.h"

#include <QFile>
#include <QProcess>
#include <QSslSocket>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

QByteArray reasonPhrase(int status)
{
    // Only these five codes get their usual phrase; any other status is sent with "Status".
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

} // namespace

LocalHttpsServer::LocalHttpsServer() = default;

bool LocalHttpsServer::start()
{
    if (!QSslSocket::supportsSsl()) {
        m_reason = QStringLiteral("Qt has no TLS backend");
        return false;
    }
    const QString key = m_dir.filePath(QStringLiteral("key.pem"));
    const QString cert = m_dir.filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                   "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1",
                   "-addext", "subjectAltName=IP:127.0.0.1"});
    // Waits up to 30 s. A missing tool or a non-zero exit ends start() with openssl's error output
    // as the reason.
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
        m_reason = QStringLiteral("openssl could not make a certificate: ")
                   + QString::fromLocal8Bit(openssl.readAllStandardError()) + openssl.errorString();
        return false;
    }
    QFile certFile(cert), keyFile(key);
    if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
        m_reason = QStringLiteral("cannot read the certificate");
        return false;
    }
    m_certificate = QSslCertificate(certFile.readAll(), QSsl::Pem);
    m_key = QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem);
    if (m_certificate.isNull() || m_key.isNull()) {
        m_reason = QStringLiteral("the certificate or key does not load");
        return false;
    }
    // Port 0 lets the system choose a free port, which base() reads back with serverPort().
    if (!listen(QHostAddress::LocalHost, 0)) {
        m_reason = errorString();
        return false;
    }
    return true;
}

QString LocalHttpsServer::base() const
{
    return QStringLiteral("https://127.0.0.1:%1").arg(serverPort());
}

QSslConfiguration LocalHttpsServer::trustingConfiguration() const
{
    // The default CA list plus this certificate as an extra CA, so the self-signed server passes
    // verification. The default configuration alone rejects it.
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.addCaCertificate(m_certificate);
    return configuration;
}

QList<QByteArray> LocalHttpsServer::paths() const
{
    QList<QByteArray> out;
    for (const Request &r : requests)
        out.append(r.path);
    return out;
}

void LocalHttpsServer::incomingConnection(qintptr handle)
{
    // The server is the parent, so a socket that is never closed still goes when the server does.
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
        delete socket;
        return;
    }
    socket->setLocalCertificate(m_certificate);
    socket->setPrivateKey(m_key);
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { readRequest(socket); });
    // After the client disconnects, the socket deletes itself, and its destroyed signal then drops
    // its partial buffer from m_pending.
    connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
    // A client that refuses the certificate just goes away.
    connect(socket, &QSslSocket::sslErrors, socket, [socket] { socket->abort(); });
    connect(socket, &QObject::destroyed, this, [this, socket] { m_pending.remove(socket); });
    // Starts the TLS handshake with the certificate and key set above. readyRead then delivers
    // decrypted bytes.
    socket->startServerEncryption();
}

void LocalHttpsServer::readRequest(QSslSocket *socket)
{
    // A request may arrive in several pieces, so the bytes pile up per socket until the blank line
    // that ends the head arrives. A request body is never read.
    QByteArray &buffer = m_pending[socket];
    buffer += socket->readAll();
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    // Lines are split on '\n' and trimmed, which removes each '\r'. For example, "GET /a HTTP/1.1"
    // gives method "GET" and path "/a", and "Accept: text/html" is stored under the key "accept".
    const QList<QByteArray> lines = buffer.left(end).split('\n');
    buffer.remove(0, end + 4);
    Request request;
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.path = first.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    // Logged before routing, so held and unknown paths are counted too.
    requests.append(request);

    const auto found = m_routes.constFind(request.path);
    const Route route = found != m_routes.constEnd() ? *found : Route{404, "no such file", {}, Route::Whole};
    // A held socket waits in m_held until release(). QPointer turns to null if the socket is
    // destroyed meanwhile, and release() skips it.
    if (route.mode == Route::Held) {
        m_held.append({socket, route});
        return;
    }
    answer(socket, route);
}

void LocalHttpsServer::release()
{
    // Takes the whole list and leaves m_held empty, so a later release() answers only requests
    // held after this one. Each held request is answered as Whole.
    const auto held = std::exchange(m_held, {});
    for (const auto &[socket, route] : held)
        if (socket)
            answer(socket, Route{route.status, route.body, route.headers, Route::Whole});
}

void LocalHttpsServer::answer(QSslSocket *socket, const Route &route)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + reasonPhrase(route.status) + "\r\n";
    for (const auto &[name, value] : route.headers)
        head += name + ": " + value + "\r\n";
    // NoLength leaves Content-Length out, so only the closing connection ends the body.
    // HalfThenClose still announces the full length, so the client receives fewer bytes than
    // announced.
    if (route.mode != Route::NoLength)
        head += "Content-Length: " + QByteArray::number(route.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    switch (route.mode) {
    case Route::Whole:
    case Route::Held:
        socket->write(route.body);
        socket->disconnectFromHost();
        break;
    case Route::NoLength:
        sendSlowly(socket, route.body);
        break;
    case Route::HalfThenClose:
        // A 256 KiB body sends its first 128 KiB, and the connection is closed 100 ms later.
        socket->write(route.body.left(route.body.size() / 2));
        socket->flush();
        // Drop the connection once the half is on its way.
        QTimer::singleShot(100, socket, [socket] { socket->disconnectFromHost(); });
        break;
    case Route::Slowly:
        sendSlowly(socket, route.body);
        break;
    }
}

void LocalHttpsServer::sendSlowly(QSslSocket *socket, const QByteArray &body)
{
    // The timer is a child of the socket, so it is deleted with it. The byte count lives behind a
    // shared pointer because the lambda is not mutable and cannot change a captured value.
    auto *timer = new QTimer(socket);
    auto sent = std::make_shared<qsizetype>(0);
    connect(timer, &QTimer::timeout, socket, [socket, timer, body, sent] {
        const qsizetype piece = 4096;
        if (socket->state() != QAbstractSocket::ConnectedState) {
            timer->stop();
            return;
        }
        // A 4096-byte piece goes out every 5 ms, so a 300 KiB body takes 75 ticks, at least about
        // 375 ms. mid() clips the last piece when fewer bytes remain.
        socket->write(body.mid(*sent, piece));
        *sent += piece;
        if (*sent >= body.size()) {
            timer->stop();
            socket->disconnectFromHost();
        }
    });
    timer->start(5);
}

PlainHttpListener::PlainHttpListener()
{
    // Listens on a free loopback port as soon as it is built; the result is not checked.
    listen(QHostAddress::LocalHost, 0);
}

QString PlainHttpListener::base() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(serverPort());
}

void PlainHttpListener::incomingConnection(qintptr handle)
{
    ++connections;
    // Each connection is counted, then aborted at once without being read.
    QTcpSocket socket;
    socket.setSocketDescriptor(handle);
    socket.abort();
}
