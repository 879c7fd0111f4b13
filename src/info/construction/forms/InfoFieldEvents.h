// What happens as the user moves through the fields of an information window, made once for the
// construction and the design-work windows: each field's help and conversion numbers, the help line
// under the pages, entering a field (its help, its text selected), leaving it, the deferred notice
// of a conversion that a command button takes over, and the e-mail label that writes a mail. The
// window keeps what differs between the windows: the input method a field asks for and how a left
// field's text is converted and kept.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;

namespace dt {

class BoundaryBoxes;

class InfoFieldEvents : public QObject
{
public:
    // A field's rules.
    struct Rule
    {
        int help = 0;           // the help line's number
        int number = 0;         // the number its text is converted by when left (0: none; -1: passed through)
        bool selectAll = false; // entering it selects its text
        bool notice = true;     // a conversion with notes starts the deferred notice
    };
    // What the window adds.
    struct Handlers
    {
        // The help line's text of a number; none: the line stays as it is.
        std::function<std::optional<QString>(int help)> help;
        // After the help line and the selection: the window's own steps for the field entered.
        std::function<void(QWidget *field)> entered;
        // The field was left: the window converts and keeps its text and clears the help line.
        std::function<void(QWidget *field)> left;
    };

    // The notice shows `noticeDelayMs` after the conversion that left notes.
    InfoFieldEvents(QWidget *window, int noticeDelayMs, Handlers handlers);

    // ---- Help line ------------------------------------------------------------------------------------
    QLabel *CreateHelpLine(QWidget *parent);
    void ShowHelp(int help);
    void ClearHelp();

    // ---- Fields -----------------------------------------------------------------------------------------
    void Add(QWidget *field, const Rule &rule);
    const Rule *Find(QWidget *field) const;
    bool Contains(QWidget *field) const { return rules_.contains(field); }
    // The registered field that is or holds `widget` (a combo box's edit part, a grid's cell editor).
    QWidget *FieldOf(QWidget *widget) const;
    // `filter` (the window) watches every field added so far and a combo box's edit part.
    void Watch(QObject *filter) const;
    // `filter` watches the buttons, which take over a pending notice when they get the focus.
    static void WatchButtons(const QList<QPushButton *> &buttons, QObject *filter);
    // The boundary boxes speak through the help line and the notice as the fields do.
    void Follow(BoundaryBoxes *boxes);
    // The label whose click writes a mail to the address in `address`.
    void SetMailLabel(QLabel *label, QLineEdit *address);

    // An event the window's filter saw: a field entered or left, a watched button focused, the mail
    // label clicked. Nothing is eaten.
    void Handle(QObject *watched, QEvent *event);
    void Enter(QWidget *field);

    // ---- Conversion notice ---------------------------------------------------------------------------
    QTimer *NoticeTimer() const { return noticeTimer_; }
    // Starts the deferred notice when the last conversion left notes.
    void ConvertedWithNotes();
    // A command button got the focus: a running notice waits for its click.
    void StorePendingNotice();
    void ShowPendingNotice();
    // What the conversion of the reserve lines changed, told at once (nothing when it changed nothing).
    void TellReserveConversion(const QString &notes);

private:
    QWidget *window_;
    Handlers handlers_;
    QHash<QWidget *, Rule> rules_;
    QLabel *helpLine_ = nullptr;
    QLabel *mailLabel_ = nullptr;
    QLineEdit *mailAddress_ = nullptr;
    QTimer *noticeTimer_ = nullptr;
    bool pendingNotice_ = false;
};

} // namespace dt
