// Windows that come up modally (a component's window, its dialogs), answered as the user answers
// them, in the order they come: each answer runs once the window's own event loop has started. A
// modal window nobody expected is closed unanswered and its text kept. Message boxes asked through
// the message seam are not windows here; the scripted answerer answers them.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>

namespace dt::test {

class ModalAnswers : public QObject
{
public:
    using Answer = std::function<void(QWidget *)>;

    ModalAnswers();
    ~ModalAnswers() override;

    void then(Answer answer) { answers_.push_back(std::move(answer)); }
    bool done() const { return answers_.empty(); }
    // Modal windows nobody expected (a message box, most often): their texts, closed unanswered.
    QStringList unexpected;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void answer(QWidget *modal);

    std::deque<Answer> answers_;
};

} // namespace dt::test
