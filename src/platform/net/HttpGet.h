// Our stand-in for the Internet transfer control the update check was written for: one GET of a web
// address that reports the control's connection states, hands the body over as it arrives and ends
// a transfer that grows past its cap, falls silent or runs past its time, so no server can hold the
// program or fill its memory or disk.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace dt::net {

// The transfer control's state numbers, as the windows that show them are written.
namespace state {
inline constexpr int Resolving = 1;
inline constexpr int Resolved = 2;
inline constexpr int Connecting = 3;
inline constexpr int Connected = 4;
inline constexpr int Disconnecting = 9;
inline constexpr int Disconnected = 10;
inline constexpr int Error = 11;
// The response has begun: the body can be read from here on.
inline constexpr int ResponseCompleted = 12;
} // namespace state

struct Limits
{
    qint64 maxBytes = -1; // the body may hold this many bytes at most; -1: no cap
    int idleMs = 30000;   // no byte and no state change for this long: the server stopped answering
    int totalMs = -1;     // the whole transfer; -1: no limit
};

class HttpGet : public QObject
{
    Q_OBJECT

public:
    enum class Outcome {
        Running,     // not ended yet (or not started)
        Completed,   // the whole body arrived
        ServerError, // the server answered with an error status (its page is no body we want)
        Failed,      // no answer: refused, unreachable, broken off, or no web address
        TimedOut,    // silent for the idle limit or past the total limit
        TooLarge,    // the body grew past the cap
        Cancelled,   // the caller ended it
    };

    explicit HttpGet(QObject *parent = nullptr);
    ~HttpGet() override;

    // An http or https address with a host: the only kind this transfer asks.
    static bool IsWebAddress(const QUrl &url);

    // Sends the request. Any other address than a web address ends as Failed (reported after the
    // caller's present event, as a refused connection would be).
    void start(const QUrl &url, const Limits &limits);
    // Up to maxBytes of the body received and not read yet; empty when none is waiting.
    QByteArray read(qint64 maxBytes);
    // Ends a running transfer as Cancelled; finished follows at once.
    void cancel();

    Outcome outcome() const { return outcome_; }
    bool running() const { return started_ && outcome_ == Outcome::Running; }
    // The body bytes that have arrived so far.
    qint64 received() const { return received_; }

signals:
    void stateChanged(int state);
    // More of the body is waiting to be read.
    void readyRead();
    // The transfer has ended (see outcome); emitted once.
    void finished();

private:
    void end(Outcome outcome);
    void onReadyRead();
    void onFinished();
    void touch();

    std::unique_ptr<QNetworkAccessManager> network_;
    QNetworkReply *reply_ = nullptr;
    QTimer *idle_ = nullptr;
    QTimer *total_ = nullptr;
    Limits limits_;
    Outcome outcome_ = Outcome::Running;
    bool started_ = false;
    bool responding_ = false;
    bool finishedSent_ = false;
    qint64 received_ = 0;
    qint64 consumed_ = 0;
};

// One GET run to its end on a local event loop that takes no user input: the whole body, or
// nothing when the transfer did not complete within the limits.
std::optional<QByteArray> FetchBytes(const QUrl &url, const Limits &limits);

} // namespace dt::net
