// Start-up of DTMAIN3 in the order the program has always kept: instance check, install folder,
// master migration, splash, database engine, text converter, main window. Each step stands alone:
// one that fails is passed over and the next runs, and the failure shows later where it matters.
#include "shell/mdlMain.h"

#include "common/basRegCtrl2.h"
#include "common/mdlAppCommon.h"
#include "common/mdlDTHelp.h"
#include "common/mdlStringConv.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "database/mdlMasterUpgrade.h"
#include "platform/fs/RunFolder.h"
#include "platform/print/PrintDialogTexts.h"
#include "platform/ui/MessageSeam.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <exception>
#include <functional>
#include <memory>

namespace dt {

namespace {

QPointer<frmMain> g_mainForm;
QPointer<frmSplash> g_splashForm;
std::unique_ptr<InstanceListener> g_listener;

const QByteArray kFindRequest = "find";
const QByteArray kActivateRequest = "activate";

// Runs one start-up step; a step that throws is skipped so that the program still comes up.
void RunStep(const char *name, const std::function<void()> &step)
{
    try {
        step();
    } catch (const std::exception &e) {
        qWarning() << "start-up step" << name << "failed:" << e.what();
    } catch (...) {
        qWarning() << "start-up step" << name << "failed";
    }
}

// Sends one request line to the running instance and waits (with events running, so that an
// instance in this same process can answer) for its one answer line. Empty when nobody answers.
QByteArray AskInstance(const QString &serverName, const QByteArray &request, int waitMs)
{
    QLocalSocket socket;
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QByteArray answer;
    bool done = false;
    const auto finish = [&] {
        done = true;
        loop.quit();
    };
    QObject::connect(&limit, &QTimer::timeout, &loop, finish);
    bool sent = false;
    const auto send = [&] {
        if (!sent) {
            sent = true;
            socket.write(request + '\n');
        }
    };
    QObject::connect(&socket, &QLocalSocket::connected, &loop, send);
    QObject::connect(&socket, &QLocalSocket::readyRead, &loop, [&] {
        if (socket.canReadLine()) {
            answer = socket.readLine().trimmed();
            if (answer.isEmpty())
                answer = " "; // an empty line is still an answer
            finish();
        }
    });
    QObject::connect(&socket, &QLocalSocket::errorOccurred, &loop, finish);
    QObject::connect(&socket, &QLocalSocket::disconnected, &loop, finish);
    socket.connectToServer(serverName);
    if (socket.state() == QLocalSocket::ConnectedState)
        send();
    if (!done) {
        limit.start(waitMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    socket.abort();
    return answer.trimmed();
}

// The install folder as every deliverable reads it back: native separators, no trailing one.
void RecordInstallFolder()
{
    QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    while (folder.size() > 1 && (folder.endsWith(u'\\') || folder.endsWith(u'/')))
        folder.chop(1);
    SetRegistryValue(kRegistryProductKey, QStringLiteral("Common"), QStringLiteral("Path"), folder);
}

void RegisterNeighbourServices()
{
    DatabaseHooks hooks;
    InstallMasterDatabaseHooks(hooks);
    SetDatabaseHooks(hooks);
    SetAutoConvertTest([] { return IsAutoConvert(); });
    SetConverterFeedback(&ui::Seam());
    SetVersionWindowMaker([](QWidget *owner) -> QDialog * { return new frmSplash(owner); });
}

} // namespace

frmMain *GetMainForm() { return g_mainForm.data(); }

QTranslator *InstallQtTranslation(const QString &folder)
{
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"), from) ||
        !QCoreApplication::installTranslator(translator.get())) {
        qWarning() << "Qt's Japanese translation was not found in" << from;
        return nullptr;
    }
    // Asked before Qt's, for the texts that Qt's file lacks; it goes when Qt's translator goes.
    QCoreApplication::installTranslator(new print::PrintDialogTexts(translator.get()));
    return translator.release();
}

void UseJapaneseLocale() { QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan)); }

frmSplash *GetSplashForm() { return g_splashForm.data(); }

QString InstanceServerName()
{
    // Per user: the name carries a digest of the user's home, and the socket is private to the user.
    QByteArray user = qgetenv("USER");
    if (user.isEmpty())
        user = qgetenv("USERNAME");
    const QByteArray who = user + '|' + QDir::homePath().toUtf8();
    return QStringLiteral("DTMAIN3-") +
           QString::fromLatin1(QCryptographicHash::hash(who, QCryptographicHash::Sha1).toHex().left(16));
}

QString FindPreviousInstance(const QString &serverName, int waitMs)
{
    return AskInstance(serverName, kFindRequest, waitMs).isEmpty() ? QString() : serverName;
}

bool ActivatePreviousInstance(const QString &instance, int waitMs)
{
    if (instance.isEmpty())
        return false;
    return AskInstance(instance, kActivateRequest, waitMs) == "1";
}

bool ActivateApplicationWindow()
{
    QWidget *target = QApplication::activeModalWidget();
    if (!target)
        target = QApplication::activeWindow();
    if (!target)
        target = GetMainForm();
    if (!target) {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() || w->isMinimized()) {
                target = w;
                break;
            }
        }
    }
    if (!target)
        return false;
    // A dialog over a minimised main window comes back with its owner.
    QWidget *owner = target->parentWidget() ? target->parentWidget()->window() : nullptr;
    for (QWidget *w : {owner, target}) {
        if (w && w->isMinimized())
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    }
    target->show();
    target->raise();
    target->activateWindow();
    return true;
}

InstanceListener::InstanceListener(const QString &serverName, QObject *parent)
    : QObject(parent), serverName_(serverName)
{
}

InstanceListener::~InstanceListener()
{
    if (server_)
        server_->close();
}

bool InstanceListener::Listen()
{
    if (isListening())
        return true;
    {
        QLocalSocket probe;
        probe.connectToServer(serverName_);
        if (probe.waitForConnected(500)) {
            probe.abort();
            return false;
        }
    }
    // Nobody answers: a socket file left by an instance that crashed is taken over.
    QLocalServer::removeServer(serverName_);
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_, &QLocalServer::newConnection, this, &InstanceListener::onNewConnection);
    if (!server_->listen(serverName_)) {
        delete server_;
        server_ = nullptr;
        return false;
    }
    return true;
}

bool InstanceListener::isListening() const { return server_ && server_->isListening(); }

void InstanceListener::onNewConnection()
{
    while (QLocalSocket *socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            while (socket->canReadLine()) {
                const QByteArray request = socket->readLine().trimmed();
                QByteArray answer;
                if (request == kFindRequest) {
                    answer = GetAppTitle().toUtf8();
                } else if (request == kActivateRequest) {
                    emit activationRequested();
                    answer = ActivateApplicationWindow() ? "1" : "0";
                } else {
                    continue;
                }
                socket->write(answer + '\n');
                socket->flush();
            }
        });
    }
}

void Main()
{
    // 1. One instance per user: a second start brings the first to the front and ends unseen.
    auto listener = std::make_unique<InstanceListener>();
    if (!listener->Listen()) {
        const QString previous = FindPreviousInstance();
        if (!previous.isEmpty())
            ActivatePreviousInstance(previous);
        return;
    }
    g_listener = std::move(listener);

    RunStep("services", RegisterNeighbourServices);
    // What runs of ours that were killed left in the temporary folder goes before anything else runs.
    RunStep("temporary folders", [] { fs::RemoveAbandonedRunFolders(); });
    // 2. Every deliverable finds the install folder through Common\Path.
    RunStep("install folder", RecordInstallFolder);
    // 3. Masters and templates of an older installation.
    RunStep("master migration", [] { MigrateMasterFiles(); });
    // 4. The splash, drawn completely before the long steps run.
    RunStep("splash", [] {
        g_splashForm = new frmSplash();
        g_splashForm->show();
        QCoreApplication::processEvents();
        if (g_splashForm)
            g_splashForm->repaint();
    });
    // 5. and 6.
    // The database layer tells the user through the message seam, over the main window once there is one.
    RunStep("database engine", [] { InitDatabaseEngine(ui::Seam()); });
    RunStep("text converter", [] { OpenStringConverter(); });
    // 7. The main window; its load hides the splash.
    RunStep("main window", [] {
        g_mainForm = new frmMain();
        g_mainForm->setAttribute(Qt::WA_DeleteOnClose);
        g_mainForm->Load();
        g_mainForm->show();
        g_mainForm->activateWindow();
        QCoreApplication::processEvents();
    });
    // 8.
    if (g_splashForm) {
        delete g_splashForm.data();
        g_splashForm = nullptr;
    }
}

namespace detail {

void ResetMainState()
{
    delete g_splashForm.data();
    delete g_mainForm.data();
    g_listener.reset();
}

} // namespace detail

} // namespace dt
