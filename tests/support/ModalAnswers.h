// Windows that come up modally (a component's window, its dialogs), answered as the user answers
// them, in the order they come: each answer runs once the window's own event loop has started. A
// modal window nobody expected is closed unanswered and its text kept. Message boxes asked through
// the message seam are not windows here; the scripted answerer answers them.
// Every modal window of a test program is watched besides: one that waits in its own event loop
// with nothing over it and no answer running, long after its last answer ran (an answer whose click
// missed) or after it came up (a window no test expected), fails the running test, named, and is
// closed, so that the test goes on to its end rather than hang.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <deque>
#include <functional>

namespace dt::test {

// How long a modal window may wait so. A safety net for an answer that went astray, never a wait
// for one to come: it lies well beyond the longest wait for a state (kStateWaitMs).
inline constexpr int kModalStandsMs = 60000;

// Starts the watch of the modal windows (the tests' main() does, once).
void WatchModalWindows();
// For the watch's own test: how long a modal window may wait; the limit before is returned.
int SetModalStandsLimit(int ms);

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
