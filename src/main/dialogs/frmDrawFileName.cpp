// Every box takes only what its part of the name can hold while typing, and is normalised again
// when left; the preview follows a moment after each change so typing is not slowed by it.
#include "dialogs/frmDrawFileName.h"

#include "database/mdlDTDB.h"
#include "dialogs/DialogSupport.h"
#include "dialogs/DrawFileNameRules.h"
#include "dialogs/frmSelectDrawing.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace dt {

namespace {

// NoInsert stops Enter from adding typed text to the drop-down list, so the list holds only the
// items filled in by code. The length limit sits on the edit part and therefore covers typed and
// pasted text alike.
QComboBox *partBox(QWidget *parent, const char *name, const QStringList &items, int maxLength)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    c->setMaxVisibleItems(19);
    c->lineEdit()->setMaxLength(maxLength);
    return c;
}

// Tells the boxes apart by their edit parts, not by the combo boxes themselves. Whatever matches
// none of the first three counts as the revision, so callers must pass the line edit of one of the
// four boxes.
DrawFileNameBox boxKind(const QObject *box, const frmDrawFileName *p)
{
    if (box == p->cboLifeCycle()->lineEdit())
        return DrawFileNameBox::LifeCycle;
    if (box == p->cboType()->lineEdit())
        return DrawFileNameBox::Type;
    if (box == p->cboReference()->lineEdit())
        return DrawFileNameBox::Reference;
    return DrawFileNameBox::Revision;
}

} // namespace

frmDrawFileName::frmDrawFileName(QWidget *owner) : PopupWindow(owner)
{
    setObjectName(QStringLiteral("frmDrawFileName"));
    auto *g = new QGridLayout(this);
    g->setContentsMargins(4, 4, 4, 4);
    cboLifeCycle_ = partBox(this, "cboLifeCycle", DrawFileLifeCycles(), 1);
    cboReference_ = partBox(this, "cboReference", DrawFileReferenceCharacters(), 1);
    cboType_ = partBox(this, "cboType", {}, 2);
    cboRevision_ = partBox(this, "cboRevision", DrawFileReferenceCharacters(), 1);
    lblNumber_ = new QLabel(this);
    lblFileExt_ = new QLabel(this);
    auto *rbnType = new QPushButton(QStringLiteral("..."), this);
    rbnType->setObjectName(QStringLiteral("rbnType"));
    auto *rbnRevision = new QPushButton(QStringLiteral("Z"), this);
    rbnRevision->setObjectName(QStringLiteral("rbnRevision"));
    // An auto-default button in a dialog can be pressed by Enter, which would open the picker or
    // set the revision instead of confirming the name.
    for (QPushButton *b : {rbnType, rbnRevision})
        b->setAutoDefault(false);
    g->addWidget(cboLifeCycle_, 0, 0);
    g->addWidget(cboReference_, 0, 1);
    g->addWidget(cboType_, 0, 2);
    g->addWidget(rbnType, 0, 3);
    g->addWidget(lblNumber_, 0, 4);
    g->addWidget(cboRevision_, 0, 5);
    g->addWidget(rbnRevision, 0, 6);
    g->addWidget(lblFileExt_, 0, 7);
    lblFileName_ = new QLabel(this);
    lblFileName_->setObjectName(QStringLiteral("lblFileName"));
    // Plain text keeps the label from reading characters of the name as rich-text markup.
    lblFileName_->setTextFormat(Qt::PlainText);
    QFont mono = lblFileName_->font();
    mono.setStyleHint(QFont::Monospace);
    lblFileName_->setFont(mono);
    g->addWidget(lblFileName_, 1, 0, 1, 5);
    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel_ = new QPushButton(QStringLiteral("キャンセル"), this);
    g->addWidget(cmdOK_, 1, 5, 1, 2);
    g->addWidget(cmdCancel_, 1, 7);
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer"));
    // Starting a running timer restarts its countdown, so a burst of keys gives one preview, 200
    // ms after the last of them.
    timer_->setSingleShot(true);
    timer_->setInterval(200);
    connect(timer_, &QTimer::timeout, this, &frmDrawFileName::refreshPreview);
    for (QComboBox *c : {cboLifeCycle_, cboReference_, cboType_, cboRevision_}) {
        // Keys and the focus reach a drop-down itself, which hands them to its edit part directly,
        // past that part's filters: both are watched.
        c->installEventFilter(this);
        c->lineEdit()->installEventFilter(this);
        connect(c, &QComboBox::activated, timer_, qOverload<>(&QTimer::start));
    }
    setOkCancel(cmdOK_, cmdCancel_, [this] { cmdOK_Click(); });
    connect(rbnType, &QPushButton::clicked, this, &frmDrawFileName::rbnType_Click);
    connect(rbnRevision, &QPushButton::clicked, this, &frmDrawFileName::rbnRevision_Click);
    // At this point the folder type is still 0. setFolderType only stores its value, so
    // InitCboDrawType has to be called again after it for the type list to follow.
    InitCboDrawType();
    setTwipsSize(6630, 1575);
}

// Folder type 0 uses the standard from GetDrawingSRule, any other value the one from
// GetDrawingFRule. The type list and the picker both ask here, so they agree.
std::int32_t frmDrawFileName::standardCode() const { return folderType_ != 0 ? GetDrawingFRule() : GetDrawingSRule(); }

void frmDrawFileName::InitCboDrawType()
{
    // Clearing and refilling the combo box changes its edit text, so what the user had entered is
    // kept aside and put back, even if the new list does not contain it.
    const QString text = cboType_->currentText();
    cboType_->clear();
    cboType_->addItems(DrawingTypeCodes(standardCode()));
    cboType_->setEditText(text);
}

// Reads number_ and fileExt_ for the labels and the preview, so setNumber and setFileExt must be
// called first. It leaves fileName_ alone: FileName() changes only on OK.
void frmDrawFileName::setFileName(const QString &name)
{
    const DrawFileNameParts parts = ParseDrawFileName(name);
    cboLifeCycle_->setEditText(parts.lifeCycle);
    cboReference_->setEditText(parts.reference);
    cboType_->setEditText(parts.type);
    cboRevision_->setEditText(parts.revision);
    // Pads to three digits and keeps the last three: "7" becomes "0007" and then "007", an empty
    // number shows "000", and "1234" shows "234".
    lblNumber_->setText((QStringLiteral("000") + number_).right(3));
    lblFileExt_->setText(fileExt_.isEmpty() ? QString() : QLatin1Char('.') + fileExt_);
    // Parsed parts go through the same normalisation as typed ones, so the boxes hold the same
    // form whichever way the text came in.
    for (QComboBox *c : {cboLifeCycle_, cboReference_, cboType_, cboRevision_})
        c->setEditText(DrawFileNameBoxOnLeave(boxKind(c->lineEdit(), this), c->currentText()));
    refreshPreview();
}

QString frmDrawFileName::ComposedName() const
{
    return ComposeDrawFileName({cboLifeCycle_->currentText(), cboReference_->currentText(), cboType_->currentText(),
                                cboRevision_->currentText()},
                               number_, fileExt_);
}

void frmDrawFileName::refreshPreview()
{
    // A refresh called directly makes a pending one needless.
    timer_->stop();
    lblFileName_->setText(ComposedName());
}

void frmDrawFileName::leaveBox(QComboBox *box)
{
    const QString before = box->currentText();
    const QString after = DrawFileNameBoxOnLeave(boxKind(box->lineEdit(), this), before);
    // The text is written back only if normalising changed it, which leaves the cursor and
    // selection alone otherwise.
    if (after != before)
        box->setEditText(after);
    // Leaving the life cycle box empty starts no refresh; leaving any other box does, even when it
    // is empty.
    if (box != cboLifeCycle_ || !after.isEmpty())
        timer_->start();
}

void frmDrawFileName::cmdOK_Click()
{
    // Composed afresh from the boxes, because the preview label can lag behind them by the timer's
    // interval. The name is stored before the signal, so a receiver can also read it from
    // FileName().
    fileName_ = ComposedName();
    emit Click(fileName_);
    ClosePopup();
}

void frmDrawFileName::rbnRevision_Click()
{
    // Setting the text from code passes neither the key filter nor the activated signal, so the
    // preview timer is started by hand. Selecting the text lets the next key replace it.
    cboRevision_->setEditText(QStringLiteral("Z"));
    cboRevision_->lineEdit()->selectAll();
    timer_->start();
}

void frmDrawFileName::rbnType_Click()
{
    // The picker is modal over the popup; the popup must not close while the picker has the focus.
    setBusy(true);
    {
        // The inner block destroys the picker before the popup stops being busy. If nothing was
        // selected there, the type box keeps its text.
        frmSelectDrawing picker(this);
        picker.setStdType(standardCode());
        RunModal(&picker);
        if (picker.Selected()) {
            cboType_->setEditText(picker.SelectName());
            timer_->start();
        }
    }
    setBusy(false);
}

bool frmDrawFileName::eventFilter(QObject *watched, QEvent *event)
{
    // An event may arrive at the combo box or at its edit part; both are traced to the same line
    // edit. For other objects edit stays null and the event goes straight to the base class.
    auto *edit = qobject_cast<QLineEdit *>(watched);
    if (auto *box = qobject_cast<QComboBox *>(watched))
        edit = box->lineEdit();
    if (edit && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Only a single printable character is handled here. Backspace, arrows and control
        // combinations carry no printable text and keep their normal handling.
        if (text.size() == 1 && text.at(0).isPrint()) {
            // The selected length goes along with the text length because insert() replaces the
            // selection: a one-character box that is full but fully selected can still take a new
            // character.
            const char16_t ch = AcceptDrawFileNameKey(boxKind(edit, this), text.at(0).unicode(), int(edit->text().size()),
                                                      int(edit->selectedText().size()));
            // A result of 0 means the key is refused; otherwise the returned character is
            // inserted, which need not be the one typed. The event is consumed in both cases, or
            // the edit part would insert the original character as well.
            if (ch != 0)
                edit->insert(QString(QChar(ch)));
            timer_->start();
            return true;
        }
    } else if (edit && event->type() == QEvent::FocusOut) {
        // The edit part is a child of its combo box, so its parent is the box to normalise. The
        // event is not consumed, so normal focus handling still follows.
        leaveBox(qobject_cast<QComboBox *>(edit->parentWidget()));
    }
    return PopupWindow::eventFilter(watched, event);
}

void frmDrawFileName::firstActivation() { cboLifeCycle_->setFocus(); }

} // namespace dt
