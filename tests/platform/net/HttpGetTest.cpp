// The transfer against a server on 127.0.0.1 that answers as each case scripts: the states it
// reports, and how each way a server can misbehave ends it.
#include <gtest/gtest.h>

#include "platform/net/HttpGet.h"
#include "support/LocalHttpServer.h"
#include "support/Waits.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>

using namespace dt;
using dt::net::HttpGet;
using dt::test::LocalHttpServer;

namespace DT_FILE_LOCAL {

struct Transfer
{
    HttpGet::Outcome outcome = HttpGet::Outcome::Running;
    QByteArray body;
    QList<int> states;
};

Transfer Get(const QUrl &url, const net::Limits &limits)
{
    Transfer run;
    HttpGet get;
    QEventLoop loop;
    QObject::connect(&get, &HttpGet::stateChanged, [&](int state) { run.states << state; });
    QObject::connect(&get, &HttpGet::readyRead, [&] {
        for (QByteArray chunk = get.read(1024); !chunk.isEmpty(); chunk = get.read(1024))
            run.body += chunk;
    });
    QObject::connect(&get, &HttpGet::finished, &loop, &QEventLoop::quit);
    get.start(url, limits);
    loop.exec();
    run.outcome = get.outcome();
    return run;
}

TEST(HttpGet, AWholeBodyArrivesWithTheControlsStatesInOrder)
{
    LocalHttpServer server;
    const QByteArray body(5000, 'x');
    server.answer(QStringLiteral("/dl/setup.exe"), {body});
    const Transfer run = Get(server.url(QStringLiteral("/dl/setup.exe")), {5000, 5000, 10000});
    EXPECT_EQ(run.outcome, HttpGet::Outcome::Completed);
    EXPECT_EQ(run.body, body);
    EXPECT_EQ(run.states, (QList<int>{1, 2, 3, 4, 12, 9, 10}));
    ASSERT_EQ(server.requestLines.size(), 1);
    EXPECT_EQ(server.requestLines[0], "GET /dl/setup.exe HTTP/1.1");

    // FetchBytes gives the same body, and nothing where the transfer did not complete.
    EXPECT_EQ(net::FetchBytes(server.url(QStringLiteral("/dl/setup.exe")), {5000, 5000, 10000}), body);
    EXPECT_FALSE(net::FetchBytes(server.url(QStringLiteral("/none")), {5000, 5000, 10000}));
}

TEST(HttpGet, EachWayAServerMisbehavesEndsTheTransferWithinItsLimits)
{
    LocalHttpServer server;
    const QByteArray body(200, 'b');
    server.answer(QStringLiteral("/big"), {body});                                // announced beyond the cap
    server.answer(QStringLiteral("/unannounced"), {QByteArray(3000, 'u'), 200, -2}); // grows beyond it
    server.answer(QStringLiteral("/stall"), {body, 200, -1, 50});                // silent after 50 bytes
    server.answer(QStringLiteral("/trickle"), {QByteArray(1000, 't'), 200, -1, -1, 10}); // a byte each 10 ms: 10 s
    server.answer(QStringLiteral("/error"), {"<html>gone</html>", 500});

    const struct
    {
        QUrl url;
        net::Limits limits;
        HttpGet::Outcome outcome;
        bool errorState; // the control's state 11 is reported
    } cases[] = {
        {server.url(QStringLiteral("/big")), {199, 5000, 10000}, HttpGet::Outcome::TooLarge, false},
        {server.url(QStringLiteral("/unannounced")), {1000, 5000, 10000}, HttpGet::Outcome::TooLarge, false},
        {server.url(QStringLiteral("/stall")), {1000, 300, 10000}, HttpGet::Outcome::TimedOut, true},
        {server.url(QStringLiteral("/trickle")), {1000, 10000, 400}, HttpGet::Outcome::TimedOut, true},
        {server.url(QStringLiteral("/error")), {1000, 5000, 10000}, HttpGet::Outcome::ServerError, false},
        {LocalHttpServer::RefusingUrl(QStringLiteral("/x")), {1000, 5000, 10000}, HttpGet::Outcome::Failed, true},
        {QUrl(QStringLiteral("file:///etc/passwd")), {1000, 5000, 10000}, HttpGet::Outcome::Failed, true},
        {QUrl(QStringLiteral("http:///no-host")), {1000, 5000, 10000}, HttpGet::Outcome::Failed, true},
    };
    // How long after its limit a transfer that runs out of time may end, on a loaded machine.
    constexpr qint64 kLateMs = 5000;
    for (const auto &c : cases) {
        QElapsedTimer clock;
        clock.start();
        const Transfer run = Get(c.url, c.limits);
        const qint64 took = clock.elapsed();
        EXPECT_EQ(run.outcome, c.outcome) << c.url.toString().toStdString();
        EXPECT_EQ(run.states.contains(net::state::Error), c.errorState) << c.url.toString().toStdString();
        // Nothing beyond the cap is handed over, and each case is ended by what it is about: one that
        // runs out of time neither before its nearer limit nor long after it (the stall would reach its
        // farther limit, the trickle pass it at its end); any other before its nearer limit.
        EXPECT_LE(run.body.size(), c.limits.maxBytes) << c.url.toString().toStdString();
        const qint64 nearer = std::min(c.limits.idleMs, c.limits.totalMs);
        if (c.outcome == HttpGet::Outcome::TimedOut) {
            EXPECT_GE(took, nearer) << c.url.toString().toStdString();
            EXPECT_LT(took, nearer + kLateMs) << c.url.toString().toStdString();
        } else {
            EXPECT_LT(took, nearer) << c.url.toString().toStdString();
        }
    }
}

TEST(HttpGet, ACancelledTransferHandsNothingMoreOver)
{
    LocalHttpServer server;
    server.answer(QStringLiteral("/stall"), {QByteArray(100, 's'), 200, -1, 40});
    HttpGet get;
    QByteArray body;
    int finishedCount = 0;
    QObject::connect(&get, &HttpGet::readyRead, [&] {
        body += get.read(1024);
        get.cancel();
    });
    QObject::connect(&get, &HttpGet::finished, [&] { ++finishedCount; });
    get.start(server.url(QStringLiteral("/stall")), {1000, 5000, 10000});
    EXPECT_TRUE(test::WaitFor([&] { return finishedCount > 0; }));
    EXPECT_EQ(get.outcome(), HttpGet::Outcome::Cancelled);
    EXPECT_GT(body.size(), 0);
    EXPECT_LE(body.size(), 40);
    EXPECT_TRUE(get.read(1024).isEmpty());
    get.cancel();
    EXPECT_EQ(finishedCount, 1);
}

} // namespace
