// QtNetwork underneath. Qt names no lookup or connection step of its own, so the states are told
// where Qt shows them: the socket starting to connect (the host was found), the request sent, the
// response's head arrived. The time limits are our own timers, so that a limit reached is told
// apart from a connection the server broke off.
#include "platform/net/HttpGet.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace dt::net {

HttpGet::HttpGet(QObject *parent) : QObject(parent), network_(std::make_unique<QNetworkAccessManager>())
{
    // Precise timers: Qt's default lets a timer end up to a twentieth of its time early, and a limit
    // may not end a transfer before it has passed.
    idle_ = new QTimer(this);
    idle_->setSingleShot(true);
    idle_->setTimerType(Qt::PreciseTimer);
    connect(idle_, &QTimer::timeout, this, [this] { end(Outcome::TimedOut); });
    total_ = new QTimer(this);
    total_->setSingleShot(true);
    total_->setTimerType(Qt::PreciseTimer);
    connect(total_, &QTimer::timeout, this, [this] { end(Outcome::TimedOut); });
}

HttpGet::~HttpGet()
{
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

bool HttpGet::IsWebAddress(const QUrl &url)
{
    return url.isValid() && (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

void HttpGet::start(const QUrl &url, const Limits &limits)
{
    if (started_)
        return;
    started_ = true;
    limits_ = limits;
    if (!IsWebAddress(url)) {
        QTimer::singleShot(0, this, [this] { end(Outcome::Failed); });
        return;
    }
    emit stateChanged(state::Resolving);
    QNetworkRequest request(url);
    // A redirection may not lead from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    reply_ = network_->get(request);
    connect(reply_, &QNetworkReply::socketStartedConnecting, this, [this] {
        touch();
        emit stateChanged(state::Resolved);
        emit stateChanged(state::Connecting);
    });
    connect(reply_, &QNetworkReply::requestSent, this, [this] {
        touch();
        emit stateChanged(state::Connected);
    });
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
        touch();
        const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid() || (status.toInt() >= 300 && status.toInt() < 400))
            return; // a redirection being followed
        const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
        if (limits_.maxBytes >= 0 && length.isValid() && length.toLongLong() > limits_.maxBytes) {
            end(Outcome::TooLarge);
            return;
        }
        if (!responding_) {
            responding_ = true;
            emit stateChanged(state::ResponseCompleted);
        }
    });
    connect(reply_, &QNetworkReply::downloadProgress, this, [this] { touch(); });
    connect(reply_, &QNetworkReply::readyRead, this, &HttpGet::onReadyRead);
    connect(reply_, &QNetworkReply::finished, this, &HttpGet::onFinished);
    if (limits_.totalMs >= 0)
        total_->start(limits_.totalMs);
    touch();
}

void HttpGet::touch()
{
    if (outcome_ == Outcome::Running && limits_.idleMs >= 0)
        idle_->start(limits_.idleMs);
}

void HttpGet::onReadyRead()
{
    if (outcome_ != Outcome::Running)
        return;
    touch();
    received_ = consumed_ + reply_->bytesAvailable();
    if (limits_.maxBytes >= 0 && received_ > limits_.maxBytes) {
        end(Outcome::TooLarge);
        return;
    }
    if (!responding_) {
        responding_ = true;
        emit stateChanged(state::ResponseCompleted);
        if (outcome_ != Outcome::Running)
            return; // the caller gave up on hearing of the response
    }
    emit readyRead();
}

QByteArray HttpGet::read(qint64 maxBytes)
{
    // What lies beyond the cap, or after the caller gave up, is never handed over.
    if (!reply_ || outcome_ == Outcome::TooLarge || outcome_ == Outcome::Cancelled || outcome_ == Outcome::TimedOut)
        return {};
    const QByteArray chunk = reply_->read(maxBytes);
    consumed_ += chunk.size();
    return chunk;
}

void HttpGet::cancel()
{
    if (running())
        end(Outcome::Cancelled);
}

void HttpGet::end(Outcome outcome)
{
    if (outcome_ != Outcome::Running || finishedSent_)
        return;
    outcome_ = outcome;
    if (reply_ && reply_->isRunning())
        reply_->abort(); // Qt reports its end through finished at once
    onFinished();
}

void HttpGet::onFinished()
{
    if (finishedSent_)
        return;
    if (outcome_ == Outcome::Running) {
        // Qt's own end: the whole body, an error page, or no answer at all.
        const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (reply_->error() == QNetworkReply::NoError)
            outcome_ = Outcome::Completed;
        else if (status.isValid() && status.toInt() >= 400)
            outcome_ = Outcome::ServerError;
        else
            outcome_ = Outcome::Failed;
        received_ = consumed_ + reply_->bytesAvailable();
        if (outcome_ == Outcome::Completed && limits_.maxBytes >= 0 && received_ > limits_.maxBytes)
            outcome_ = Outcome::TooLarge;
    }
    finishedSent_ = true;
    idle_->stop();
    total_->stop();
    if (outcome_ == Outcome::Failed || outcome_ == Outcome::TimedOut) {
        emit stateChanged(state::Error);
    } else {
        emit stateChanged(state::Disconnecting);
        emit stateChanged(state::Disconnected);
    }
    emit finished();
}

std::optional<QByteArray> FetchBytes(const QUrl &url, const Limits &limits)
{
    HttpGet get;
    QByteArray body;
    const auto drain = [&] {
        for (QByteArray chunk = get.read(65536); !chunk.isEmpty(); chunk = get.read(65536))
            body += chunk;
    };
    QEventLoop loop;
    bool done = false;
    QObject::connect(&get, &HttpGet::readyRead, &loop, drain);
    QObject::connect(&get, &HttpGet::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    get.start(url, limits);
    if (!done)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    drain();
    if (get.outcome() != HttpGet::Outcome::Completed)
        return std::nullopt;
    return body;
}

} // namespace dt::net
