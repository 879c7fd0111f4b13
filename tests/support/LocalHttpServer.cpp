// One connection per request ("Connection: close"); a silent or trickling connection stays open until
// the client gives up or the server goes with its test.
#include "support/LocalHttpServer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace dt::test {

namespace {
// More than any test asks for; a client that keeps reconnecting is cut off here.
constexpr int kMaxConnections = 16;
} // namespace

LocalHttpServer::LocalHttpServer()
{
    server_ = new QTcpServer(this);
    // Port 0 lets the system choose a free port, which url() then reads back, so servers running
    // side by side do not collide.
    server_->listen(QHostAddress::LocalHost, 0);
    connect(server_, &QTcpServer::newConnection, this, &LocalHttpServer::onConnection);
}

LocalHttpServer::~LocalHttpServer()
{
    // The QPointer is null for a socket that has already been deleted. abort() drops the
    // connections still held open without waiting for unsent data.
    for (const QPointer<QTcpSocket> &socket : sockets_)
        if (socket)
            socket->abort();
}

QUrl LocalHttpServer::url(const QString &path) const
{
    // The path is filled in last, so a percent sequence in it is not taken for a placeholder.
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server_->serverPort()).arg(path));
}

QUrl LocalHttpServer::RefusingUrl(const QString &path)
{
    // A port that was just free: nothing listens on it once the probe has closed.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path));
}

void LocalHttpServer::onConnection()
{
    // One signal may stand for several waiting connections, so they are taken until none is left.
    while (QTcpSocket *socket = server_->nextPendingConnection()) {
        // Counts every connection since the server was made, not those open now: the 17th is cut
        // off even if the first 16 have closed.
        if (++connections_ > kMaxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        socket->setParent(this);
        sockets_ << socket;
        // Shared with the lambda, because the request head may arrive in several reads after this
        // function has returned.
        auto head = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, head] {
            if (head->endsWith("\r\n\r\n"))
                return; // answered already
            *head += socket->readAll();
            if (head->contains("\r\n\r\n")) {
                // Cutting just behind the blank line drops any request body and makes the endsWith
                // test above true for later reads, so each connection gets one reply.
                head->truncate(head->indexOf("\r\n\r\n") + 4);
                respond(socket, *head);
            }
        });
    }
}

void LocalHttpServer::respond(QTcpSocket *socket, const QByteArray &head)
{
    const QByteArray line = head.left(head.indexOf("\r\n"));
    // Recorded before the reply is chosen, so silent and unknown paths are listed too.
    requestLines << line;
    const QList<QByteArray> parts = line.split(' ');
    // "GET /a HTTP/1.1" gives "/a".
    const QByteArray path = parts.value(1);
    const Reply reply = replies_.value(path, Reply{"not found", 404});
    if (reply.silent)
        return;
    // A contentLength of 0 or more is sent as it stands, even if it differs from the body. Other
    // values give the body's size, except -2, which leaves the header out.
    const qint64 length = reply.contentLength >= 0 ? reply.contentLength : reply.body.size();
    QByteArray response = "HTTP/1.1 " + QByteArray::number(reply.status) + (reply.status == 200 ? " OK" : " Error") +
                          "\r\nContent-Type: application/octet-stream\r\n";
    if (reply.contentLength != -2)
        response += "Content-Length: " + QByteArray::number(length) + "\r\n";
    socket->write(response + "Connection: close\r\n\r\n");
    // With a 10-byte body and stallAfter 4, the header still says 10 but only 4 bytes go out.
    const QByteArray sent = reply.stallAfter >= 0 ? reply.body.left(reply.stallAfter) : reply.body;
    if (reply.trickleMs > 0) {
        // Owned by the socket, so the ticks end with it. Each tick sends one byte, and the tick
        // after the last one closes the connection.
        auto *timer = new QTimer(socket);
        auto next = std::make_shared<qint64>(0);
        connect(timer, &QTimer::timeout, socket, [socket, sent, next, timer] {
            if (*next >= sent.size()) {
                timer->stop();
                socket->disconnectFromHost();
                return;
            }
            socket->write(sent.mid(*next, 1));
            ++*next;
        });
        timer->start(reply.trickleMs);
        return;
    }
    socket->write(sent);
    // A stalled reply keeps its connection open, while disconnectFromHost lets the written bytes
    // go out before it closes.
    if (reply.stallAfter < 0)
        socket->disconnectFromHost();
}

} // namespace dt::test
