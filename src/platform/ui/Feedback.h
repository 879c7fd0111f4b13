// What core code says to the user and asks of the user: a message with its text, title, icon, buttons
// and default button, answered with the button pressed. The database layer, the categories, the
// drivers and the check engine are handed a Feedback by their caller and open no window themselves;
// the window layer answers through the message seam (SeamFeedback in MessageSeam.h), tests through
// the seam's scripted answerer. This header knows no widget, so core code may include it.
#pragma once

#include <QString>

namespace dt::ui {

enum class Icon { None, Information, Question, Warning, Critical };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
// Help: the message's ヘルプ button, which the asker answers by opening its help topic.
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore, Help };

struct MessageRequest
{
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    int defaultButton = 0; // 0 first button, 1 second, 2 third
    int helpTopic = 0;     // above 0: the box also has a ヘルプ button, answered with Help
};

class Feedback
{
public:
    virtual ~Feedback() = default;
    // Shows the message and answers with the button the user pressed.
    virtual Answer ask(const MessageRequest &request) = 0;
    // The same with the message box's arguments.
    Answer message(const QString &text, const QString &title, Icon icon = Icon::None, Buttons buttons = Buttons::Ok,
                   int defaultButton = 0)
    {
        return ask(MessageRequest{text, title, icon, buttons, defaultButton});
    }
};

// The answer of the default button of a request (the first button for a default outside the set).
Answer DefaultAnswer(const MessageRequest &request);

// For code that runs where nobody was named to hear it: every message goes to the program's log
// as a warning and is answered with its default button.
class LogFeedback : public Feedback
{
public:
    Answer ask(const MessageRequest &request) override;
};

} // namespace dt::ui
