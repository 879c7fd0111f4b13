// A small HTTP server on 127.0.0.1 for the tests of downloads: each path answers as its test
// scripts it (a whole body, a body cut short followed by silence, a trickle of single bytes, no
// answer at all), and every request line is kept. It takes a bounded number of connections and
// lives no longer than its test; no other address is ever asked.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

class QTcpServer;
class QTcpSocket;

namespace dt::test {

class LocalHttpServer : public QObject
{
public:
    struct Reply
    {
        QByteArray body;
        int status = 200;
        qint64 contentLength = -1; // announced in the head; -1: the body's size, -2: none (ends at close)
        qint64 stallAfter = -1;    // bytes of the body sent before the server falls silent; -1: all
        int trickleMs = 0;         // above 0: the body goes out one byte at a time at this pace
        bool silent = false;       // the request is read and never answered
    };

    LocalHttpServer();
    ~LocalHttpServer() override;

    void answer(const QString &path, const Reply &reply) { replies_[path.toUtf8()] = reply; }
    // The address of a path on this server.
    QUrl url(const QString &path) const;
    // An address on 127.0.0.1 where nothing listens: its connection is refused.
    static QUrl RefusingUrl(const QString &path);

    // Request lines as they came ("GET /x HTTP/1.1").
    QList<QByteArray> requestLines;

private:
    void onConnection();
    void respond(QTcpSocket *socket, const QByteArray &head);

    QTcpServer *server_ = nullptr;
    QHash<QByteArray, Reply> replies_;
    QList<QPointer<QTcpSocket>> sockets_;
    int connections_ = 0;
};

} // namespace dt::test
