// Loaded into a program before it starts (LD_PRELOAD), to time the program's start as a whole process:
// once its main window has been painted, or the modal window it opens over it at once (as the task
// menu is), the program quits.
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

namespace {

class QuitWhenShown : public QObject
{
public:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() != QEvent::Paint || !object->isWidgetType())
            return false;
        QWidget *top = static_cast<QWidget *>(object)->window();
        if (qobject_cast<QMainWindow *>(top))
            mainPainted_ = true;
        else if (top->isModal() && top == QApplication::activeModalWidget())
            painted_ = top;
        // Looked at once the paint is done and whatever it started has had its turn.
        QTimer::singleShot(0, this, &QuitWhenShown::quitWhenDone);
        return false;
    }

private:
    void quitWhenDone()
    {
        // A modal window over the main window (shown before it) counts once painted; the main window
        // alone once it is painted itself.
        QWidget *modal = QApplication::activeModalWidget();
        if (modal ? modal != painted_ : !mainPainted_)
            return;
        // Ends a modal window's own loop now and the application's loop once it runs.
        QCoreApplication::exit(0);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

    bool mainPainted_ = false;
    QPointer<QWidget> painted_;
};

void Install()
{
    qApp->installEventFilter(new QuitWhenShown);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Install)
