// The default answer of a message and the feedback that writes to the log.
#include "platform/ui/Feedback.h"

#include <QDebug>
#include <QList>

namespace dt::ui {

// Picks the answer a message gets when nobody is there to press a button. DefaultAnswer lists the
// answers in button order and indexes them with the default button; LogFeedback logs the message
// and returns that.
Answer DefaultAnswer(const MessageRequest &request)
{
    QList<Answer> set;
    switch (request.buttons) {
    case Buttons::Ok: set = {Answer::Ok}; break;
    case Buttons::OkCancel: set = {Answer::Ok, Answer::Cancel}; break;
    case Buttons::YesNo: set = {Answer::Yes, Answer::No}; break;
    case Buttons::YesNoCancel: set = {Answer::Yes, Answer::No, Answer::Cancel}; break;
    case Buttons::RetryCancel: set = {Answer::Retry, Answer::Cancel}; break;
    case Buttons::AbortRetryIgnore: set = {Answer::Abort, Answer::Retry, Answer::Ignore}; break;
    }
    // YesNo with default 1 gives No; with 2 or -1 it gives Yes.
    return request.defaultButton >= 0 && request.defaultButton < set.size() ? set[request.defaultButton] : set.front();
}

Answer LogFeedback::ask(const MessageRequest &request)
{
    qWarning().noquote() << request.title << request.text;
    return DefaultAnswer(request);
}

} // namespace dt::ui
