// Real input through xdotool: each call runs it with an argument list and waits for it to end, then
// lets the event loop take what the server delivered.
#include "support/RealInput.h"

#include "support/Waits.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QMap>
#include <QProcess>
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

void RealClick(QWidget *widget, QPoint pos)
{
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
