// Real input through xdotool: each call runs it with an argument list and waits for it to end, then
// lets the event loop take what the server delivered.
#include "support/RealInput.h"

#include "support/Waits.h"

#include <QAbstractEventDispatcher>
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <QWidget>
#include <QWindow>
#include <xcb/xproto.h>

namespace dt::test {

namespace {

bool RunXdotool(const QStringList &args)
{
    QProcess p;
    // xdotool reads the text it types through the C library's locale, which in the plain C locale
    // refuses every character beyond ASCII: the arguments are UTF-8 whatever the test's locale.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), args);
    return p.waitForFinished(kStateWaitMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

bool RealInputAvailable(QString *whyNot)
{
    QString reason;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        reason = QStringLiteral("real key and mouse events need an X server (the under-x run)");
    else if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        reason = QStringLiteral("xdotool is not installed");
    if (whyNot)
        *whyNot = reason;
    return reason.isEmpty();
}

bool WindowManagerRuns(QString *whyNot)
{
    QString reason;
    if (RealInputAvailable(&reason) && qEnvironmentVariableIsEmpty("DT_UNDER_X_WM"))
        reason = QStringLiteral("needs a window manager on the X server (the x11wm run)");
    if (whyNot)
        *whyNot = reason;
    return reason.isEmpty();
}

namespace {

// The window xdotool names for `query`: "getactivewindow", the one the window manager has last made
// the active one (the root window's _NET_ACTIVE_WINDOW), or "getwindowfocus", the one the X server
// sends the keys to now (its input focus); empty where none is named.
QString XdotoolWindow(const QString &query)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), {query});
    if (!p.waitForFinished(kStateWaitMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}

QString ManagersActiveWindow() { return XdotoolWindow(QStringLiteral("getactivewindow")); }
QString ServersFocusWindow() { return XdotoolWindow(QStringLiteral("getwindowfocus")); }

// Whether keys sent now reach `widget`: the program names its window active and the widget focused,
// the window is on the screen, and the X server (and the window manager, where one runs) sends the
// keys to that window. The program keeps naming a window active for a while after the server took
// the input focus away from it (it waits for a focus that may come back), and keys typed then go to
// the window the server names, where a modal window blocks them, or to none of the program's.
bool KeysReach(QWidget *widget)
{
    QWidget *window = widget->window();
    if (!window->isActiveWindow() || !widget->hasFocus())
        return false;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true; // no server between the keys and the window
    const QString id = QString::number(window->winId());
    return window->windowHandle() && window->windowHandle()->isExposed() && ServersFocusWindow() == id &&
           (!WindowManagerRuns() || ManagersActiveWindow() == id);
}

} // namespace

bool FocusForRealInput(QWidget *widget)
{
    if (!FocusActive(widget))
        return false;
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return true;
    // The window is asked for again until the server and, where one runs, the window manager name it:
    // a manager acts on activation requests in its own time, and on a loaded machine one made before
    // (a click on another window) can come after the program already saw this window active.
    QWidget *window = widget->window();
    return WaitFor([&] {
        if (KeysReach(widget))
            return true;
        window->activateWindow();
        widget->setFocus(Qt::OtherFocusReason);
        SettleWindowSystem();
        return false;
    });
}

bool ActiveForRealInput(QWidget *widget)
{
    return WaitFor([&] { return KeysReach(widget); });
}

void RealKeys(const QStringList &chords)
{
    RunXdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")} + chords);
    SettleRealInput();
}

// Key codes the server's keyboard map leaves empty, read once.
QList<int> SpareKeyCodes()
{
    static const QList<int> spare = [] {
        QList<int> codes;
        QProcess p;
        p.start(QStringLiteral("xmodmap"), {QStringLiteral("-pke")});
        p.waitForFinished(kStateWaitMs);
        for (const QByteArray &line : p.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> words = line.simplified().split(' ');
            if (words.size() == 3 && words[0] == "keycode" && words[2] == "=" && words[1].toInt() > 8)
                codes << words[1].toInt();
        }
        return codes;
    }();
    return spare;
}

void RealType(const QString &text)
{
    // xdotool types a character the map lacks by binding it to a key code for that one keystroke and
    // restoring the map at once, before the program has read the changed map: the key then arrives
    // without a character. So every such character is bound first, through xmodmap, and kept bound
    // while it is typed; a text with more of them than there are spare codes is typed in parts.
    const QList<int> spare = SpareKeyCodes();
    qsizetype from = 0;
    while (from < text.size()) {
        QStringList bindings;
        QString seen;
        qsizetype to = from;
        for (; to < text.size(); ++to) {
            const char32_t c = text.at(to).isHighSurrogate() && to + 1 < text.size()
                                   ? QChar::surrogateToUcs4(text.at(to), text.at(to + 1)) : text.at(to).unicode();
            const QString one = QString::fromUcs4(&c, 1);
            if (c < 0x80 || seen.contains(one)) {
                to += one.size() - 1;
                continue;
            }
            if (bindings.size() / 2 == spare.size())
                break;
            const QString sym = QStringLiteral("U%1").arg(quint32(c), 4, 16, QLatin1Char('0')).toUpper();
            bindings << QStringLiteral("-e") << QStringLiteral("keycode %1 = %2 %2").arg(spare.at(bindings.size() / 2)).arg(sym);
            seen += one;
            to += one.size() - 1;
        }
        if (!bindings.isEmpty()) {
            QProcess p;
            p.start(QStringLiteral("xmodmap"), bindings);
            p.waitForFinished(kStateWaitMs);
            SettleRealInput();
        }
        RunXdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text.mid(from, to - from)});
        // The keys are read with the map of the moment they are handled: let them all be handled before
        // the next part binds other characters to the same codes.
        SettleRealInput();
        from = to;
    }
}

namespace {

// Where the X server holds the window `id` (its place on the screen and its size); an empty rectangle
// where it cannot tell.
QRect ServersWindowGeometry(WId id)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(id)});
    if (!p.waitForFinished(kStateWaitMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QRect();
    QMap<QString, int> values;
    for (const QByteArray &line : p.readAllStandardOutput().split('\n'))
        if (const qsizetype equals = line.indexOf('='); equals > 0)
            values.insert(QString::fromLatin1(line.left(equals)), line.mid(equals + 1).trimmed().toInt());
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")), values.value(QStringLiteral("WIDTH")),
                 values.value(QStringLiteral("HEIGHT")));
}

// The event loop run until a round of it finds nothing to do: what the window's own code posted or
// started for the next turns (a layout, a step of its placing) has run. The posted events are sent
// here as well, for a click is most often made by an answer that itself runs from a posted event, and
// the event loop run inside one does not send the events posted meanwhile. A loop that always finds
// work is left after many rounds.
void RunUntilIdle()
{
    QAbstractEventDispatcher *dispatcher = QCoreApplication::eventDispatcher();
    for (int round = 0; round < 1000; ++round) {
        QCoreApplication::sendPostedEvents();
        if (!dispatcher->processEvents(QEventLoop::AllEvents))
            break;
    }
}

// Where `widget` stands as far as the program and the X server tell.
struct Standing
{
    bool shown = false;
    QRect server;   // the window, as the server holds it
    QSize window;   // the window's size, as the program has it
    QRect inWindow; // the widget, in its window's coordinates
    bool operator==(const Standing &) const = default;

    static Standing Of(QWidget *widget)
    {
        QWidget *window = widget->window();
        Standing s;
        s.shown = widget->isVisible() && window->windowHandle() && window->windowHandle()->isExposed();
        s.window = window->size();
        s.inWindow = QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            s.server = ServersWindowGeometry(window->winId());
        else
            s.server = QRect(window->mapToGlobal(QPoint(0, 0)), window->size());
        return s;
    }
    bool Ready() const { return shown && server.size() == window; }
    std::string Told() const
    {
        const auto rect = [](const QRect &r) { return QStringLiteral("%1x%2 at %3,%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y()); };
        return QStringLiteral("%1, the window %2x%3 in the program and %4 on the X server, the control %5 in it")
            .arg(shown ? QStringLiteral("shown") : QStringLiteral("not shown or not exposed"))
            .arg(window.width()).arg(window.height()).arg(rect(server), rect(inWindow))
            .toStdString();
    }
};

} // namespace

::testing::AssertionResult StandsStill(QWidget *widget)
{
    if (!widget)
        return ::testing::AssertionFailure() << "no control to click";
    QPointer<QWidget> target(widget);
    Standing last;
    bool seen = false;
    const bool stands = WaitFor([&] {
        if (!target)
            return false;
        SettleWindowSystem();
        RunUntilIdle();
        if (!target)
            return false;
        const Standing now = Standing::Of(target);
        const bool still = seen && now == last && now.Ready();
        last = now;
        seen = true;
        return still;
    });
    if (stands)
        return ::testing::AssertionSuccess();
    if (!target)
        return ::testing::AssertionFailure() << "the control to click went away before it stood still";
    return ::testing::AssertionFailure() << nameOf(target) << " in the window \"" << target->window()->windowTitle().toStdString()
                                         << "\" did not come to stand where it stays: " << last.Told();
}

void RealClick(QWidget *widget, QPoint pos)
{
    if (const ::testing::AssertionResult stands = StandsStill(widget); !stands) {
        ADD_FAILURE() << "no click made: " << stands.message();
        return;
    }
    // The point is given in the window's own coordinates, which the server turns into a place on the
    // screen when the click is made: a window manager that has just placed or framed the window (and
    // told the program a moment later) cannot shift the click onto the next row.
    QWidget *window = widget->window();
    const QPoint at = widget->mapTo(window, pos);
    RunXdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window->winId()),
                QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
    SettleRealInput();
}

struct KeyLandings::Watch : QObject, QAbstractNativeEventFilter
{
    QMap<QString, int> fromServer, toControls;

    Watch()
    {
        qApp->installNativeEventFilter(this);
        qApp->installEventFilter(this);
    }
    ~Watch() override { qApp->removeNativeEventFilter(this); }

    static QString named(const QWidget *widget) { return QString::fromStdString(nameOf(widget)); }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & ~0x80) != XCB_KEY_PRESS)
            return false;
        const auto *key = static_cast<const xcb_key_press_event_t *>(message);
        const QWidget *window = QWidget::find(WId(key->event));
        QString name = window ? named(window) : QStringLiteral("no window of ours (0x%1)").arg(key->event, 0, 16);
        if (const QWidget *modal = QApplication::activeModalWidget(); window && modal && modal != window)
            name += QStringLiteral(" under the modal ") + named(modal);
        ++fromServer[name];
        return false;
    }

    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod) && receiver->isWidgetType())
            ++toControls[named(static_cast<QWidget *>(receiver))];
        return false;
    }
};

KeyLandings::KeyLandings() : watch_(std::make_unique<Watch>()) {}
KeyLandings::~KeyLandings() = default;

std::string KeyLandings::Where() const
{
    const auto list = [](const QMap<QString, int> &counts) {
        QStringList items;
        for (auto it = counts.begin(); it != counts.end(); ++it)
            items << QStringLiteral("%1 x%2").arg(it.key()).arg(it.value());
        return items.isEmpty() ? QStringLiteral("none") : items.join(QStringLiteral("; "));
    };
    return QStringLiteral("keys from the X server to: %1; keys and commits handed to: %2; the X server's input focus now: %3")
        .arg(list(watch_->fromServer), list(watch_->toControls), QGuiApplication::platformName() == QLatin1String("xcb") ? ServersFocusWindow() : QStringLiteral("-"))
        .toStdString();
}

void SettleRealInput()
{
    // xdotool and xmodmap have ended, and with them their requests to the server: every event those
    // raised for this program is on its way ahead of the answer to a round trip made now.
    SettleWindowSystem();
}

} // namespace dt::test
