// A modal window is shown by its exec() just before its event loop runs: the answer is posted then,
// and runs in that loop once the events the window posted for itself on showing have run. The watch
// tells a window that waits in that loop from one shown while its caller goes on working (a progress
// window): the loop of a window's exec() runs one level deeper than where it was shown.
#include "support/ModalAnswers.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QMessageBox>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <list>
#include <utility>
#include <vector>

namespace dt::test {

namespace {

// The event loop levels the answers running now started at, the innermost last: a window whose own
// loop lies under the innermost answer is being answered, one shown by it (its loop above) is not.
std::vector<int> g_answerLevels;

// A modal window as a failure names it: its class, its title and, for a message box, its text.
std::string Described(const QWidget *modal)
{
    QString text = QString::fromLatin1(modal->metaObject()->className());
    if (!modal->objectName().isEmpty())
        text += QStringLiteral(" ") + modal->objectName();
    text += QStringLiteral(" \"%1\"").arg(modal->windowTitle());
    if (const auto *box = qobject_cast<const QMessageBox *>(modal))
        text += QStringLiteral(": ") + box->text();
    return text.toStdString();
}

class ModalWatch : public QObject
{
public:
    explicit ModalWatch(QObject *parent) : QObject(parent)
    {
        qApp->installEventFilter(this);
        tick_.setInterval(200);
        connect(&tick_, &QTimer::timeout, this, &ModalWatch::look);
    }

    int limitMs = kModalStandsMs;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget->isWindow() && widget->isModal()) {
                auto it = std::find_if(watched_.begin(), watched_.end(), [widget](const Watched &w) { return w.modal == widget; });
                if (it == watched_.end())
                    it = watched_.insert(watched_.end(), {widget, 0, {}});
                it->shownAtLevel = QThread::currentThread()->loopLevel();
                it->waiting.start();
                tick_.start();
            }
        }
        return false;
    }

private:
    struct Watched
    {
        QPointer<QWidget> modal;
        int shownAtLevel;
        QElapsedTimer waiting;
    };

    // Runs in whatever event loop runs: a window waits only while its own loop runs, no answer runs,
    // and no other modal window stands over it.
    void look()
    {
        for (auto it = watched_.begin(); it != watched_.end();) {
            QWidget *modal = it->modal;
            if (!modal || !modal->isVisible()) {
                it = watched_.erase(it);
                continue;
            }
            const bool answered = !g_answerLevels.empty() && g_answerLevels.back() > it->shownAtLevel;
            if (answered || QApplication::activeModalWidget() != modal
                || QThread::currentThread()->loopLevel() <= it->shownAtLevel) {
                it->waiting.start();
            } else if (it->waiting.elapsed() >= limitMs) {
                ADD_FAILURE() << "the modal window " << Described(modal) << " waited " << it->waiting.elapsed() / 1000
                              << " s with no answer closing it; it is closed so that the test goes on";
                it = watched_.erase(it);
                if (auto *dialog = qobject_cast<QDialog *>(modal))
                    dialog->reject();
                if (modal->isVisible())
                    modal->hide();
                continue;
            }
            ++it;
        }
        if (watched_.empty())
            tick_.stop();
    }

    std::list<Watched> watched_;
    QTimer tick_;
};

ModalWatch *g_watch = nullptr;

} // namespace

void WatchModalWindows()
{
    if (!g_watch)
        g_watch = new ModalWatch(qApp);
}

int SetModalStandsLimit(int ms)
{
    WatchModalWindows();
    return std::exchange(g_watch->limitMs, ms);
}

ModalAnswers::ModalAnswers()
{
    qApp->installEventFilter(this);
}

ModalAnswers::~ModalAnswers()
{
    qApp->removeEventFilter(this);
}

bool ModalAnswers::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->isWindow() && widget->isModal()) {
            // After what the window itself does on showing (posted the same way) has run.
            QPointer<QWidget> modal(widget);
            QTimer::singleShot(0, this, [this, modal] {
                QTimer::singleShot(0, this, [this, modal] {
                    if (modal && modal->isVisible())
                        answer(modal);
                });
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void ModalAnswers::answer(QWidget *modal)
{
    if (answers_.empty()) {
        const auto *box = qobject_cast<QMessageBox *>(modal);
        unexpected << (box ? box->text() : QString::fromLatin1(modal->metaObject()->className()));
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        return;
    }
    Answer next = std::move(answers_.front());
    answers_.pop_front();
    g_answerLevels.push_back(QThread::currentThread()->loopLevel());
    next(modal);
    g_answerLevels.pop_back();
}

} // namespace dt::test
