// The property window: its grid, its one editor at a time, its picture button and its placement.
#include "label/forms/frmProperty.h"

#include "common/basIMEMode.h"
#include "common/basMoveForm.h"
#include "common/basRegCtrl2.h"
#include "common/basScreen.h"
#include "label/forms/DesignerMessages.h"
#include "label/model/DesignerState.h"
#include "platform/ui/MessageSeam.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace dt::label {

namespace {

// restorePlacement and savePlacement share this section and the value names left, top, width and
// height; a changed name here would lose the kept placement.
const QString kPlacementSection = QStringLiteral("Label\\Property");

// Reads one placement value as text and parses it. The fallback stands in both for a missing value
// and for one that is no number, so one damaged entry does not spoil the other three.
double StoredTwips(const char *name, double fallback)
{
    bool ok = false;
    const double v =
        GetRegistryValue(kLabelEditorKey, kPlacementSection, QString::fromLatin1(name), fallback).toString().toDouble(&ok);
    return ok ? v : fallback;
}

} // namespace

frmProperty::frmProperty(PropertyHost &host, QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), host_(host)
{
    setObjectName(QStringLiteral("frmProperty"));
    setWindowTitle(QStringLiteral("プロパティ"));
    setAttribute(Qt::WA_DeleteOnClose);
    QFont font(DrawnFaceName(QStringLiteral("ＭＳ ゴシック")));
    font.setPointSize(9);
    setFont(font);
    // The installed faces are listed once per window and handed to PropertyEditorFor at each edit.
    fontNames_ = QFontDatabase::families();

    grid_ = new QTableWidget(0, 3, this);
    grid_->setObjectName(QStringLiteral("faProperty"));
    // Column 0 is hidden and holds the property's code, by which RowOf, BeginEdit and the input
    // mode find the row's property. Column 1 shows the name and column 2 the value.
    grid_->setColumnHidden(0, true);
    grid_->horizontalHeader()->setVisible(false);
    grid_->verticalHeader()->setVisible(false);
    grid_->horizontalHeader()->setStretchLastSection(true);
    // The table's own editing is off, because BeginEdit puts this class's editor into the cell and
    // CommitEdit checks the value before anything changes.
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setWordWrap(true);
    grid_->installEventFilter(this);
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == 2)
            ClickValue(row);
        else
            grid_->setCurrentCell(row, 2);
    });
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        // The current cell is kept in the value column. This call enters the handler once more
        // with column 2, where the test fails, so it does not go on repeating. Row -1, for an
        // empty grid, is left alone.
        if (row >= 0 && column != 2)
            grid_->setCurrentCell(row, 2);
        // Japanese entry only on the label's text.
        const auto *code = row >= 0 ? grid_->item(row, 0) : nullptr;
        SetImeMode(grid_, code && code->text() == u"ID0102" ? ImeHiragana : ImeOff);
    });

    // A child of the viewport and not of the grid, because visualRect in placePictureButton gives
    // viewport coordinates.
    cmdPicture_ = new QToolButton(grid_->viewport());
    cmdPicture_->setObjectName(QStringLiteral("cmdPicture"));
    cmdPicture_->setText(QStringLiteral("..."));
    cmdPicture_->hide();
    connect(cmdPicture_, &QToolButton::clicked, this, &frmProperty::choosePicture);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    restorePlacement();
}

frmProperty::~frmProperty() = default;

// Starts from a default rectangle, places it by the work area if that is known, and then lets each
// stored value replace its own part.
void frmProperty::restorePlacement()
{
    TwipsRect rect{0, 0, 3700, 6800};
    double workWidth = 0, workHeight = 0;
    if (GetWorkAreaSize(workWidth, workHeight))
        rect = CenteredFormRect(workWidth, workHeight, rect, 2, 2.8);
    rect.left = StoredTwips("left", rect.left);
    rect.top = StoredTwips("top", rect.top);
    rect.width = StoredTwips("width", rect.width);
    rect.height = StoredTwips("height", rect.height);
    // Keeps the window's corner at least 2000 twips inside the right and bottom edges, for
    // instance after a change to a smaller screen. On a screen 28800 twips wide, a stored left of
    // 28000 becomes 26800.
    rect.left = std::min(rect.left, GetScreenWidthTwips() - 2000);
    rect.top = std::min(rect.top, GetScreenHeightTwips() - 2000);
    SetFormRectTwips(this, rect);
    // The size kept is the outer one: once shown and framed, the frame comes off the inner size.
    outerSize_ = rect;
    // A null frame size means the window has no frame yet, so the correction is left to
    // fitOuterSize.
    outerSizePending_ = FrameExtraPixels(this).isNull();
}

// Called from event() again and again until the frame's size is known, then it corrects the inner
// size once. After that it does nothing, so it does not undo the user's own resizing.
void frmProperty::fitOuterSize()
{
    if (!outerSizePending_ || !isVisible())
        return;
    const QSize frameExtra = FrameExtraPixels(this);
    if (frameExtra.isNull())
        return;
    // Cleared before the resize, because the resize event comes back here through event().
    outerSizePending_ = false;
    resize(InnerPixelsOfOuterTwips(outerSize_, frameExtra));
}

void frmProperty::savePlacement()
{
    const TwipsRect rect = FormRectTwips(this);
    SetRegistryValue(kLabelEditorKey, kPlacementSection, QStringLiteral("left"), rect.left);
    SetRegistryValue(kLabelEditorKey, kPlacementSection, QStringLiteral("top"), rect.top);
    SetRegistryValue(kLabelEditorKey, kPlacementSection, QStringLiteral("width"), rect.width);
    SetRegistryValue(kLabelEditorKey, kPlacementSection, QStringLiteral("height"), rect.height);
}

// Rebuilds the whole grid from the host's current target. An open editor is closed without
// applying its text, so CommitEdit calls this after the value has been stored.
void frmProperty::ShowProperty()
{
    closeEditor();
    cmdPicture_->hide();
    target_ = host_.CurrentTarget();
    setWindowTitle(target_.State ? PropertyCaption(target_.Kind()) : QStringLiteral("プロパティ"));
    const auto rows = target_.State ? PropertyRows(target_) : std::vector<PropertyRow>{};
    // The row is read before the rows are replaced, so the user stays on about the same line after
    // a rebuild. Row 9 with just 5 new rows becomes row 4, and -1 becomes row 0.
    const int current = grid_->currentRow();
    grid_->clearContents();
    grid_->setRowCount(int(rows.size()));
    const QFontMetrics metrics(grid_->font());
    int nameWidth = 0;
    for (int r = 0; r < int(rows.size()); ++r) {
        const PropertyRow &row = rows[size_t(r)];
        grid_->setItem(r, 0, new QTableWidgetItem(row.Code));
        grid_->setItem(r, 1, new QTableWidgetItem(row.Name));
        grid_->setItem(r, 2, new QTableWidgetItem(row.Value));
        nameWidth = std::max(nameWidth, metrics.horizontalAdvance(row.Name));
        // The row is as high as its value has lines: a text with two line breaks gets three lines.
        // An empty value still gets one.
        const int lines = std::max<qsizetype>(1, row.Value.count(u'\n') + 1);
        grid_->setRowHeight(r, metrics.height() * int(lines) + TwipsToPixelsY(100));
    }
    grid_->setColumnWidth(1, nameWidth + TwipsToPixelsX(100));
    if (!rows.empty())
        grid_->setCurrentCell(std::clamp(current, 0, int(rows.size()) - 1), 2);
    // Comes after the row heights and column widths are set, since the button's place is taken
    // from the cell's rectangle.
    placePictureButton();
    host_.SheetMnuSts();
}

// Puts the user straight into the first value if that is ID0001. With another property in the
// first row, the row is just selected.
void frmProperty::EditGrid_LayoutName()
{
    if (grid_->rowCount() == 0)
        return;
    grid_->setCurrentCell(0, 2);
    if (grid_->item(0, 0)->text() == u"ID0001")
        BeginEdit(0);
}

// Refreshes one value without rebuilding the grid. The row being edited is passed over, so the
// text under the editor stays the one the edit began with.
void frmProperty::ChangePropertyDt(const QString &code)
{
    const int row = RowOf(code);
    if (row < 0 || row == editRow_)
        return;
    grid_->item(row, 2)->setText(PropertyValueText(target_, code));
}

// Gives -1 when the current target has no such property; callers must test for it before using the
// row.
int frmProperty::RowOf(const QString &code) const
{
    for (int r = 0; r < grid_->rowCount(); ++r)
        if (grid_->item(r, 0) && grid_->item(r, 0)->text() == code)
            return r;
    return -1;
}

void frmProperty::placePictureButton()
{
    const int row = RowOf(QStringLiteral("ID0701"));
    if (row < 0) {
        cmdPicture_->hide();
        return;
    }
    const QRect cell = grid_->visualRect(grid_->model()->index(row, 2));
    // A square at the right end of the cell. QRect::right() is the last pixel inside, hence the +
    // 1: a cell from x 100 to 299 and 20 high puts the button at 280 to 299.
    cmdPicture_->setGeometry(cell.right() - cell.height() + 1, cell.top(), cell.height(), cell.height());
    cmdPicture_->show();
}

// The first click on a value selects its row and a second click on the same row opens the editor.
// lastClickRow_ is needed because the grid has already made the row current when the click
// arrives.
void frmProperty::ClickValue(int row)
{
    if (row == lastClickRow_ && grid_->currentRow() == row && !editor_)
        BeginEdit(row);
    lastClickRow_ = row;
}

void frmProperty::BeginEdit(int row)
{
    if (row < 0 || row >= grid_->rowCount())
        return;
    // An editor still open elsewhere is dropped without applying its text, as there is room for
    // just one.
    closeEditor();
    const QString code = grid_->item(row, 0)->text();
    const PropertyEditor kind = PropertyEditorFor(target_, code, fontNames_);
    if (kind.kind == PropertyEditor::ReadOnly) {
        DesignerWarning(kReadOnlyPropertyMessage, this, kDesignerTitle);
        takeKeysBack();
        return;
    }
    if (kind.kind == PropertyEditor::Picture) {
        choosePicture();
        return;
    }
    // These four fields describe the edit until it ends: where it is, which property it changes,
    // the text to compare with, and whether the user has typed.
    editRow_ = row;
    editCode_ = code;
    before_ = grid_->item(row, 2)->text();
    typed_ = false;
    QLineEdit *line = nullptr;
    if (kind.kind == PropertyEditor::Text) {
        line = new QLineEdit(grid_);
        line->setText(before_);
        editor_ = line;
    } else {
        auto *combo = new QComboBox(grid_);
        combo->setEditable(kind.kind == PropertyEditor::EditableList);
        combo->addItems(kind.Items);
        const int at = combo->findText(before_);
        if (at >= 0)
            combo->setCurrentIndex(at);
        else if (combo->isEditable())
            combo->setEditText(before_);
        else
            combo->setCurrentIndex(-1); // a value the list lacks (a face not installed) stays until a pick
        // A pick from the list is applied at once. typed_ is set first, so that CommitEdit knows
        // the value came from the user.
        connect(combo, &QComboBox::activated, this, [this] {
            typed_ = true;
            CommitEdit();
        });
        // Null for a combo box that is not editable, hence the tests of line below.
        line = combo->lineEdit();
        editor_ = combo;
    }
    editor_->setObjectName(QStringLiteral("PropertyEditor"));
    if (line)
        connect(line, &QLineEdit::textEdited, this, [this] { typed_ = true; });
    editor_->installEventFilter(this);
    // In an editable combo box the keys go to the inner line edit, so it needs the filter as well.
    // For a plain text editor this is the same object, and Qt keeps a single installation of a
    // filter.
    if (line)
        line->installEventFilter(this);
    // The grid takes ownership of the editor here, and removeCellWidget in closeEditor disposes of
    // it.
    grid_->setCellWidget(row, 2, editor_);
    SetImeMode(editor_, code == u"ID0102" ? ImeHiragana : ImeOff);
    editor_->setFocus();
}

QString frmProperty::editorText() const
{
    // A fixed list with nothing selected reports the old text, so leaving it without a pick counts
    // as no change and does not blank the property.
    if (auto *combo = qobject_cast<QComboBox *>(editor_))
        return !combo->isEditable() && combo->currentIndex() < 0 ? before_ : combo->currentText();
    if (auto *line = qobject_cast<QLineEdit *>(editor_))
        return line->text();
    return QString();
}

bool frmProperty::editorHasFocus() const
{
    if (QApplication::activePopupWidget())
        return true; // the combo box's list is open
    // The focus in the editor, its line edit or its list (a window of its own, but the editor's child).
    for (const QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (w == editor_)
            return true;
    return false;
}

// Used for the key that opened the editor: the character replaces the old value. A fixed list
// takes it just if an entry has exactly that text. typed_ is set by hand, since setText does not
// send textEdited.
void frmProperty::TypeIntoEditor(const QString &text)
{
    if (auto *combo = qobject_cast<QComboBox *>(editor_)) {
        const int at = combo->findText(text);
        if (at >= 0)
            combo->setCurrentIndex(at);
        else if (combo->isEditable())
            combo->setEditText(text);
    } else if (auto *line = qobject_cast<QLineEdit *>(editor_)) {
        line->setText(text);
    }
    typed_ = true;
}

void frmProperty::closeEditor()
{
    if (!editor_)
        return;
    QWidget *editor = editor_;
    // editor_ is cleared and the filter removed before the widget goes, because its removal can
    // send a FocusOut that would otherwise lead to another commit. editRow_ is reset last, as the
    // removal still needs it.
    editor_ = nullptr;
    editor->removeEventFilter(this);
    grid_->removeCellWidget(editRow_, 2);
    editRow_ = -1;
}

// No value has to be put back: the cell's item keeps its old text while the editor lies over it.
void frmProperty::CancelEdit()
{
    closeEditor();
    grid_->setFocus();
}

// Returns true when no editor is left open, either because there was none or because the edit
// ended. A refused value, or a call during a running commit, gives false.
bool frmProperty::CommitEdit()
{
    if (!editor_ || committing_)
        return !editor_;
    // Applying a value can show a message box, whose event loop may deliver another request to
    // commit. The flag keeps such a request from applying the value twice.
    committing_ = true;
    const QString after = editorText();
    if (!PropertyEditChanged(before_, after, typed_)) {
        committing_ = false;
        CancelEdit();
        return true;
    }
    const PropertyChange change = ApplyPropertyValue(target_, editCode_, after);
    if (change.outcome == PropertyChange::Fault) {
        ShowTrappedError(change.Number, QStringLiteral("DTLABEL3"), change.Message, this);
    } else if (change.outcome == PropertyChange::Refused) {
        if (!change.Message.isEmpty())
            DesignerWarning(change.Message, this, kDesignerTitle);
    }
    if (!change.ok()) {
        // The editor stays open with what the user typed.
        committing_ = false;
        takeKeysBack();
        return false;
    }
    // Read now, because ShowProperty below replaces target_.
    const bool textBox = target_.Kind() == int(ElementKind::Label) || target_.Kind() == int(ElementKind::Data);
    // Closed before the host is told, so that a host call leading back into this window finds no
    // open edit.
    closeEditor();
    if (change.Renamed)
        host_.SetDsgnFormName();
    if (change.Resized)
        host_.SetSize();
    if (change.ArcResized)
        host_.SetGrabPos();
    if (textBox)
        host_.SetTlbFont();
    committing_ = false;
    host_.Refresh();
    ShowProperty();
    return true;
}

void frmProperty::takeKeysBack()
{
    // A window manager hands the keys to the designer once a message box over this tool window has
    // closed, where a Delete would remove the selection; they belong to the open editor.
    activateWindow();
    if (editor_)
        editor_->setFocus(Qt::OtherFocusReason);
    else
        grid_->setFocus(Qt::OtherFocusReason);
}

void frmProperty::choosePicture()
{
    if (target_.Kind() != int(ElementKind::Picture))
        return;
    const QString path = host_.OpenPictureFile();
    if (path.isEmpty())
        return;
    const auto page = target_.Page();
    // The layout is marked as changed just if the picture was really set. The grid and the page
    // are refreshed in either case.
    if (page && target_.State && SetSelectionPicture(*page, path))
        target_.State->LayoutChanged = true;
    ShowProperty();
    host_.Refresh();
}

bool frmProperty::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == grid_ && !editor_) {
            const int row = grid_->currentRow();
            const bool starts = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_F2 ||
                                (!key->text().isEmpty() && key->text().at(0).isPrint());
            if (row >= 0 && starts) {
                BeginEdit(row);
                // Return and Enter carry no printable text, so they open the editor with the old
                // value, while a letter also replaces it. editor_ is tested because a read-only or
                // picture row opens none.
                if (editor_ && !key->text().isEmpty() && key->text().at(0).isPrint()) {
                    TypeIntoEditor(key->text());
                }
                // The key is used up here; otherwise the grid would handle it too, for instance as
                // a search for a cell.
                return true;
            }
        } else if (editor_ && (watched == editor_ || watched->parent() == editor_)) {
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                CommitEdit();
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                CancelEdit();
                return true;
            }
            // Keys that only open the list or move the caret change nothing.
            if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
                (!key->text().isEmpty() && key->text().at(0).isPrint()))
                typed_ = true;
        }
    } else if (event->type() == QEvent::FocusOut && editor_ && (watched == editor_ || watched->parent() == editor_)) {
        auto *focus = static_cast<QFocusEvent *>(event);
        // Leaving the editor for the window's own parts validates it; a message box does not, nor does
        // the list of a combo box, which takes the focus into a popup window of its own.
        if (focus->reason() != Qt::PopupFocusReason && focus->reason() != Qt::ActiveWindowFocusReason && !committing_)
            QMetaObject::invokeMethod(this, [this] {
                if (editor_ && !editorHasFocus())
                    CommitEdit();
            }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

bool frmProperty::event(QEvent *event)
{
    // The base class handles the event first, so fitOuterSize sees the window's new state.
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::WindowActivate:
    case QEvent::UpdateRequest:
        fitOuterSize();
        break;
    default:
        break;
    }
    return handled;
}

void frmProperty::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The value column stretches with the window, so the button at its right end has to move
    // along.
    placePictureButton();
}

void frmProperty::closeEvent(QCloseEvent *event)
{
    // The placement is taken while the window is still up with its frame and position.
    savePlacement();
    host_.PropertyWindowClosed();
    QWidget::closeEvent(event);
}

} // namespace dt::label
