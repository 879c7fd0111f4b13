// A modal window is shown by its exec() just before its event loop runs: the answer is posted then,
// and runs in that loop once the events the window posted for itself on showing have run.
#include "support/ModalAnswers.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>

namespace dt::test {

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
    next(modal);
}

} // namespace dt::test
