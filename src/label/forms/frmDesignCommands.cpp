// The designer window's commands: its menus, popup and toolbars built from the command table, the one
// dispatch from a command's key to what it does, the toolbar's boxes (font, size, zoom, position),
// and what the window does when the canvas controller asks (repaint, switch commands, follow the
// current element, edit a label in place).
#include "label/forms/frmDesign.h"

#include "common/PointerGuard.h"
#include "common/basFileIO.h"
#include "common/basScreen.h"
#include "common/mdlDTHelp.h"
#include "label/forms/DesignCanvas.h"
#include "label/forms/DesignerDialogs.h"
#include "label/forms/DesignerMessages.h"
#include "label/forms/frmFukusha.h"
#include "label/forms/frmMoveBar.h"
#include "label/forms/frmViewZoom.h"
#include "label/model/DesignerState.h"
#include "label/model/LabelPicture.h"
#include "label/model/SelectionFont.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QToolBar>
#include <QWidgetAction>
#include <cmath>

namespace dt::label {

namespace {

// What each command does; a key without a row does nothing.
struct CommandAction
{
    // Compared character for character with the command's object name, so a renamed key in the
    // command table needs the same change here.
    const char *Key;
    // A plain function pointer: the lambdas below capture nothing and get the window as their
    // argument, so one constant table can serve any designer window.
    void (*Run)(frmDesign &);
};

// Searched from top to bottom by runCommand. The insert tools have no row because runCommand
// handles them before it looks here, and the toolbar toggles and value boxes have none because
// they are connected directly where they are built. The Edit menu and the popup use separate keys
// for cut, copy, paste and delete, so each action can be enabled on its own while both run the
// same method.
const CommandAction kCommandActions[] = {
    {"IDM_MNUFILENEW", [](frmDesign &w) { w.mnuFileNew_Click(); }},
    {"IDM_MNUFILEOPEN", [](frmDesign &w) { w.mnuSelectLayout_Click(); }},
    {"IDM_MNUFILEOVWRITE", [](frmDesign &w) { w.mnuStyleOverWrite_Click(); }},
    {"IDM_MNUFILEREFER", [](frmDesign &w) { w.mnuFileRefer_Click(); }},
    {"IDM_MNUFILEPRTPOS", [](frmDesign &w) { w.mnuFilePrtPos_Click(); }},
    {"IDM_MNUFILEPREV", [](frmDesign &w) { w.mnuFilePreview_Click(); }},
    {"IDM_MNUFILEPRINT", [](frmDesign &w) { w.mnuFilePrint_Click(); }},
    {"IDM_MNUFILEEXIT", [](frmDesign &w) { w.mnuFileExit_Click(); }},
    {"IDM_MNUEDITUNDO", [](frmDesign &w) { w.fncUndo(); }},
    {"IDM_MNUEDITCUT", [](frmDesign &w) { w.fncCut(); }},
    {"IDM_MNUPOPCUT", [](frmDesign &w) { w.fncCut(); }},
    {"IDM_MNUEDITCOPY", [](frmDesign &w) { w.fncCopy(); }},
    {"IDM_MNUPOPCOPY", [](frmDesign &w) { w.fncCopy(); }},
    {"IDM_MNUEDITPASTE", [](frmDesign &w) { w.fncPaste(); }},
    {"IDM_MNUPOPPASTE", [](frmDesign &w) { w.fncPaste(); }},
    {"IDM_MNUEDITDEL", [](frmDesign &w) { w.mnuEditDelete_Click(); }},
    {"IDM_MNUPOPDEL", [](frmDesign &w) { w.mnuEditDelete_Click(); }},
    {"IDM_MNUEDITFUKUSHA", [](frmDesign &w) { w.mnuEditFukusha_Click(); }},
    {"IDM_MNUEDITSHEET", [](frmDesign &w) { w.mnuEditSheet_Click(); }},
    {"IDM_MNUEDITALL", [](frmDesign &w) { w.SelectAll(); }},
    {"IDM_MNUVIEWPRO", [](frmDesign &w) { w.ShowPropertyWindow(); }},
    {"IDM_MNUVIEWMOVETOOL", [](frmDesign &w) { w.mnuViewMoveTool_Click(); }},
    {"IDM_MNUVIEWZOOM", [](frmDesign &w) { w.mnuViewZoom_Click(); }},
    {"IDM_MNUFMTVIEWPIC", [](frmDesign &w) { w.mnuFormatViewPicture_Click(); }},
    {"IDM_MNUVIEWTLBC", [](frmDesign &w) { w.mnuViewToolbarCaptions_Click(); }},
    {"IDM_MNUINSBACKGR", [](frmDesign &w) { w.InsertBackgroundPicture(); }},
    {"IDM_MNUALIGNL", [](frmDesign &w) { w.mnuAlignLeft_Click(); }},
    {"IDM_MNUALIGNR", [](frmDesign &w) { w.mnuAlignRight_Click(); }},
    {"IDM_MNUALIGNT", [](frmDesign &w) { w.mnuAlignTop_Click(); }},
    {"IDM_MNUALIGNB", [](frmDesign &w) { w.mnuAlignBottom_Click(); }},
    {"IDM_MNUORDERFRONT", [](frmDesign &w) { w.mnuOrderBringToFront_Click(); }},
    {"IDM_MNUORDERBACK", [](frmDesign &w) { w.mnuOrderSendToBack_Click(); }},
    {"IDM_MNUFMTLABEL", [](frmDesign &w) { w.mnuFormatLabelEdit_Click(); }},
    {"IDM_MNUFMTPIC", [](frmDesign &w) { w.mnuFormatPicture_Click(); }},
    {"IDM_MNUFMTROCK", [](frmDesign &w) { w.mnuFormatLockControl_Click(); }},
    {"IDM_MNUFONTZOOM0", [](frmDesign &w) { w.mnuFontZoom(1); }},
    {"IDM_MNUFONTZOOM1", [](frmDesign &w) { w.mnuFontZoom(-1); }},
    {"IDM_BOLD", [](frmDesign &w) { w.ToggleFontBold(); }},
    {"IDM_ITALIC", [](frmDesign &w) { w.ToggleFontItalic(); }},
    {"IDM_UNDERLINE", [](frmDesign &w) { w.ToggleFontUnderline(); }},
    {"IDM_MNUTOOLKOJI", [](frmDesign &w) { w.mnuToolKoji_Click(); }},
    {"IDM_MNUTOOLOPT", [](frmDesign &w) { w.mnuToolOption_Click(); }},
    {"IDM_MNUHELPTOPIC", [](frmDesign &w) { w.mnuHelpTopic_Click(); }},
};

// The caption without its access key, for a message.
QString PlainCaption(const QString &caption)
{
    // Dots go first, then everything from "(&" on. "Open(&O)..." becomes "Open(&O)" and then
    // "Open". An ampersand without the bracket before it is left in the text.
    QString plain = caption;
    plain.remove(QStringLiteral("..."));
    const qsizetype amp = plain.indexOf(QStringLiteral("(&"));
    if (amp >= 0)
        plain = plain.left(amp);
    return plain;
}

// The keys the toolbar's value boxes take: digits, "%", "-" and "."; a font name is picked from its
// list.
QValidator *ValueBoxKeys(QObject *parent)
{
    // This filters characters, not numbers: "1-2" and an empty box pass too. That is why Enter
    // still reaches the handlers, which parse the text themselves and can answer with a message.
    // The validator belongs to the parent and goes away with it.
    return new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.%\\-]*")), parent);
}

// A number as the toolbar's boxes read it; nothing when the text is none.
std::optional<double> NumberOf(const QString &text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// The font box's entry for a font's stored name: the face it is drawn with, under the name the font
// list gives it; -1 when that face is not installed.
int FontBoxEntry(const QComboBox &box, const QString &storedName)
{
    // The stored name is translated first because the list holds the names of installed faces,
    // which may differ from the name kept in the layout.
    return box.findText(ShownFaceName(storedName), Qt::MatchExactly | Qt::MatchCaseSensitive);
}

} // namespace

// ---- Building ---------------------------------------------------------------------------------------------

QAction *frmDesign::makeCommand(const DesignCommand &c)
{
    // Turns one row of the command table into an action owned by the window. Combo and Text rows
    // become a small widget wrapped in a QWidgetAction, so a toolbar can take them like any other
    // command; the other rows become plain actions whose trigger goes to runCommand.
    const QString key = QString::fromLatin1(c.Key);
    const QString caption = QString::fromUtf8(c.Caption);
    QAction *action = nullptr;
    if (c.Kind == CommandKind::Combo || c.Kind == CommandKind::Text) {
        auto *widgetAction = new QWidgetAction(this);
        auto *box = new QWidget(this);
        auto *row = new QHBoxLayout(box);
        row->setContentsMargins(2, 0, 2, 0);
        if (c.Kind == CommandKind::Text) {
            // The last letter of the key chooses the slot: a key ending in "Y" gives 1, one ending
            // in "H" gives 3. A Text row's key must therefore end in X, Y, W or H, or there is no
            // valid index.
            const int i = int(QStringLiteral("XYWH").indexOf(key.back()));
            posCaptions_[std::size_t(i)] = new QLabel(caption, box);
            posEdits_[std::size_t(i)] = new QLineEdit(box);
            posEdits_[std::size_t(i)]->setObjectName(key);
            posEdits_[std::size_t(i)]->setAlignment(Qt::AlignRight);
            posEdits_[std::size_t(i)]->setFixedWidth(60);
            posEdits_[std::size_t(i)]->setValidator(ValueBoxKeys(box));
            row->addWidget(posCaptions_[std::size_t(i)]);
            row->addWidget(posEdits_[std::size_t(i)]);
            // The slot number is captured by value and travels on through applyPositionField to
            // the canvas controller, so the order X, Y, W, H has to stay the same in all three
            // places.
            connect(posEdits_[std::size_t(i)], &QLineEdit::returnPressed, this, [this, i] { applyPositionField(i); });
        } else {
            auto *combo = new QComboBox(box);
            combo->setObjectName(key);
            row->addWidget(combo);
            // The key decides which member the combo is kept in. A Combo row with neither font key
            // is taken for the zoom box, so a new kind of combo needs its own branch before that
            // last one.
            if (key == u"IDM_FONT") {
                fontBox_ = combo;
                combo->addItems(QFontDatabase::families());
                // Reads the toolbar font from the canvas controller, which must exist before the
                // commands are built. FontBoxEntry's -1 for a missing face is raised to 0, so the
                // box starts on the first installed family instead of being blank.
                combo->setCurrentIndex(std::max(0, FontBoxEntry(*combo, canvas_->ToolbarFont().Name())));
                combo->setMinimumWidth(140);
                // The activated signal comes from a user's choice, not from setCurrentIndex, so
                // SetTlbFont can move this box without applying a font.
                connect(combo, &QComboBox::activated, this, [this](int i) { ApplyFontName(fontBox_->itemText(i)); });
            } else if (key == u"IDM_FONTSIZE") {
                fontSizeBox_ = combo;
                combo->setEditable(true);
                combo->setValidator(ValueBoxKeys(combo));
                for (const char *size : FontSizeEntries())
                    combo->addItem(QString::fromLatin1(size));
                combo->setCurrentText(QString::fromLatin1(kFontSizeAtFirst));
                connect(combo, &QComboBox::activated, this, [this](int i) { ApplyFontSize(fontSizeBox_->itemText(i)); });
                connect(combo->lineEdit(), &QLineEdit::returnPressed, this, [this] { applyFontSizeText(); });
                // The filter is what lets eventFilter see the box lose its focus before the box
                // itself reacts.
                combo->installEventFilter(this);
            } else {
                zoomBox_ = combo;
                combo->setEditable(true);
                combo->setValidator(ValueBoxKeys(combo));
                for (const char *zoom : ZoomEntries())
                    combo->addItem(QString::fromLatin1(zoom));
                combo->setCurrentText(QString::fromLatin1(kZoomAtFirst));
                // A zoom picked from the list is a view of the layout, not a change of it.
                connect(combo, &QComboBox::activated, this, [this](int i) {
                    // Adding 0.5 before the cut to int rounds to the nearest percent: a factor of
                    // 0.75 gives 75.5 and then 75. Without it a factor stored slightly below its
                    // true value would lose a whole percent.
                    ViewZoom(int(ZoomFactorFromText(zoomBox_->itemText(i)) * 100 + 0.5f));
                });
                connect(combo->lineEdit(), &QLineEdit::returnPressed, this, [this] { applyZoomText(); });
                combo->installEventFilter(this);
            }
        }
        // The action takes ownership of the box here. A default widget can sit in one place at a
        // time, so such a command belongs in a single toolbar.
        widgetAction->setDefaultWidget(box);
        action = widgetAction;
        action->setText(caption);
    } else {
        action = new QAction(caption, this);
        // The key is copied into the lambda because the local string is gone when the command is
        // used. For a checkable action Qt changes the check mark before it emits triggered, so the
        // command methods read the new state with isChecked().
        connect(action, &QAction::triggered, this, [this, key] { runCommand(key); });
    }
    action->setObjectName(key);
    action->setToolTip(QString::fromUtf8(c.Tip));
    action->setStatusTip(QString::fromUtf8(c.Tip));
    // Setting the first check mark runs no command: setChecked emits toggled, and the commands
    // listen to triggered.
    if (c.Kind == CommandKind::Check || c.Kind == CommandKind::Group) {
        action->setCheckable(true);
        action->setChecked(c.CheckedAtFirst);
    }
    return action;
}

// Fills a menu in the order of its entries. A null entry is a separator, and a key with neither a
// menu nor an action is passed over. The menu pointer must not be null.
void frmDesign::fillMenu(QMenu *menu, std::span<const CommandEntry> entries)
{
    for (const CommandEntry entry : entries) {
        if (!entry) {
            menu->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(entry);
        // Menus are looked up before actions because buildCommands files a submenu's own action
        // under the same key in commands_.
        if (QMenu *sub = menus_.value(key))
            menu->addMenu(sub);
        else if (QAction *action = commands_.value(key))
            menu->addAction(action);
    }
}

// Works in stages that depend on each other: first every action and empty menu is created, then
// the menus are filled, and the toolbars come last. Filling looks keys up in menus_ and commands_
// and skips those it cannot find, so filling earlier would silently drop entries.
void frmDesign::buildCommands()
{
    auto *insertTools = new QActionGroup(this);
    insertTools->setExclusive(true);
    for (const DesignCommand &c : DesignCommands()) {
        const QString key = QString::fromLatin1(c.Key);
        if (c.Kind == CommandKind::Menu) {
            auto *menu = new QMenu(QString::fromUtf8(c.Caption), this);
            menu->setObjectName(key);
            menus_.insert(key, menu);
            // With the menu's action stored as a command, SwitchCommands can enable or disable a
            // whole submenu through its key.
            commands_.insert(key, menu->menuAction());
            continue;
        }
        QAction *action = makeCommand(c);
        // The exclusive group keeps one insert tool checked at a time; InsertToolReset relies on
        // this to clear the previous tool by checking another.
        if (c.Kind == CommandKind::Group)
            insertTools->addAction(action);
        commands_.insert(key, action);
    }
    // These texts depend on whether the window is doing design work, so they replace the table's
    // fixed caption and tip once the action exists.
    const ProjectInfoTexts koji = ProjectInfoCommandTexts(state_.IsDesignWork());
    if (QAction *action = commands_.value(QStringLiteral("IDM_MNUTOOLKOJI"))) {
        action->setText(koji.Caption);
        action->setToolTip(koji.Tip);
        // Tool buttons show an action's icon text, while menus show its text, which lets the
        // toolbar carry a different caption from the menu.
        action->setIconText(koji.ToolbarCaption);
    }
    for (const CommandMenu &m : DesignSubmenus())
        fillMenu(menus_.value(QString::fromLatin1(m.Key)), m.Entries);
    for (const CommandMenu &m : DesignMenus()) {
        QMenu *menu = menus_.value(QString::fromLatin1(m.Key));
        fillMenu(menu, m.Entries);
        menuBar()->addMenu(menu);
    }
    buildToolbars();
}

// Each toolbar is filed under the key of the command that shows and hides it. commands_ must
// already be complete: an entry without an action is skipped, and the toggle action is used below
// without a null test.
void frmDesign::buildToolbars()
{
    for (const CommandToolbar &t : DesignToolbars()) {
        auto *bar = new QToolBar(QString::fromUtf8(t.Name), this);
        const QString toggle = QString::fromLatin1(t.ToggleKey);
        // The name is formed from the toggle key, for example "tlbIDM_MNUTLB4", so it stays unique
        // as long as the toggle keys are.
        bar->setObjectName(QStringLiteral("tlb") + toggle);
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        for (const CommandEntry entry : t.Entries) {
            if (!entry)
                bar->addSeparator();
            else if (QAction *action = commands_.value(QString::fromLatin1(entry)))
                bar->addAction(action);
        }
        // The boxes' toolbars (位置, フォント) take a row of their own, so that the command
        // toolbars leave them room.
        if (toggle == u"IDM_MNUTLB4")
            addToolBarBreak(Qt::TopToolBarArea);
        addToolBar(Qt::TopToolBarArea, bar);
        bar->setVisible(t.VisibleAtFirst);
        toolbars_.insert(toggle, bar);
        QAction *toggleAction = commands_.value(toggle);
        // Keeps the check mark right when the bar is shown or hidden by something other than its
        // command. It asks isHidden() instead of trusting the signal's value, because a bar also
        // stops being visible when the whole window is hidden, though nobody switched the bar off.
        // setChecked does not emit triggered, so this does not loop back into the toggle below.
        connect(bar, &QToolBar::visibilityChanged, toggleAction, [toggleAction, bar] {
            if (!bar->isHidden() != toggleAction->isChecked())
                toggleAction->setChecked(!bar->isHidden());
        });
    }
    // The toggles of the two toolbars that are not shipped only change their check mark.
    for (int i = 0; i < 8; ++i) {
        // Covers IDM_MNUTLB0 to IDM_MNUTLB7, each of which needs an action in commands_. The bar
        // is looked up when the command is used, so a key without a bar does nothing more.
        const QString key = QStringLiteral("IDM_MNUTLB%1").arg(i);
        connect(commands_.value(key), &QAction::triggered, this, [this, key](bool on) {
            if (QToolBar *bar = toolbars_.value(key))
                bar->setVisible(on);
        });
    }
}

// ---- Dispatch ----------------------------------------------------------------------------------------------

bool frmDesign::runCommand(const QString &key)
{
    // Insert tools come first and only set the kind the canvas will insert. Kind 0 is a valid
    // tool, so a negative number alone means that the key is no insert command.
    if (const int kind = InsertKindOfCommand(key); kind >= 0) {
        canvas_->setInsertKind(kind);
        return true;
    }
    for (const CommandAction &a : kCommandActions)
        if (key == QLatin1StringView(a.Key)) {
            a.Run(*this);
            return true;
        }
    // Not necessarily an error: a toolbar toggle also arrives here through makeCommand, while its
    // work is done by the connection made in buildToolbars.
    return false;
}

void frmDesign::mnuFileNew_Click() { NewLayoutCommand(*this); }
void frmDesign::mnuFileRefer_Click() { ImportLayoutCommand(*this); }
void frmDesign::mnuEditSheet_Click() { RenameSheetCommand(*this); }
// The namespace is needed because inside the class the bare name finds this member, which takes no
// argument, and hides the free function.
void frmDesign::ShowPropertyWindow() { dt::label::ShowPropertyWindow(*this); }

void frmDesign::InsertBackgroundPicture()
{
    // An empty name means that nothing was chosen. The layout counts as changed only after
    // setBackPicture has accepted the file, so a refused picture leaves the flag as it was.
    const QString chosen = ChoosePictureFile(this);
    if (!chosen.isEmpty() && setBackPicture(chosen))
        state_.LayoutChanged = true;
}

// Returns true only when the page has taken the new picture. Without a page it fails silently;
// with a refused file it warns. In both cases the present background stays.
bool frmDesign::setBackPicture(const QString &chosen)
{
    CDesignPage *page = canvas_->Page();
    if (!page)
        return false;
    BackgroundPictureChoice choice;
    {
        // The inner block ends the hourglass before any warning opens, so the message is not shown
        // under a waiting pointer.
        PointerHourglass hourglass;
        choice = PlaceBackgroundPicture(chosen, GetParentPath(state_.CurrentLayoutFile), PictureFolders());
    }
    if (!choice.Picture) {
        DesignerWarning(choice.Refusal, this, PlainCaption(command(QStringLiteral("IDM_MNUINSBACKGR"))->text()));
        return false;
    }
    // The window's copy of the path, the page's path and the picture are replaced together, after
    // the last point of refusal, so they cannot disagree.
    backPicture_ = choice.StoredPath;
    page->setPicFilePath(choice.StoredPath);
    page->setBackPicture(choice.Picture);
    Form_Paint();
    return true;
}

void frmDesign::mnuFormatPicture_Click()
{
    ShowPicturePropertyDialog(*this);
    Form_Paint();
}
void frmDesign::mnuToolKoji_Click()
{
    ShowProjectInfoDialog(*this);
    // Brings the designer window back to the front once the dialog call returns.
    activateWindow();
}

void frmDesign::mnuEditFukusha_Click()
{
    // open() returns at once while the dialog stays on screen, so the dialog has to live on the
    // heap; WA_DeleteOnClose then frees it when it is closed. A local object would vanish at the
    // end of this method.
    auto *dialog = new frmFukusha(*this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void frmDesign::mnuViewZoom_Click()
{
    auto *dialog = new frmViewZoom(*this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

void frmDesign::mnuViewMoveTool_Click()
{
    // Made on first use and reused afterwards, so a second call only shows the same bar again and
    // lifts it above the other windows.
    if (!moveBar_)
        moveBar_ = new frmMoveBar(*this);
    moveBar_->show();
    moveBar_->raise();
}

// ---- Editing commands ---------------------------------------------------------------------------------------

void frmDesign::fncCut() { canvas_->Cut(); }
void frmDesign::fncCopy() { canvas_->Copy(); }
void frmDesign::fncPaste() { canvas_->Paste(); }
void frmDesign::mnuEditDelete_Click() { canvas_->DeleteSelection(); }
void frmDesign::SelectAll() { canvas_->SelectAll(); }
void frmDesign::mnuAlignLeft_Click() { canvas_->Align(CanvasController::Edge::Left); }
void frmDesign::mnuAlignRight_Click() { canvas_->Align(CanvasController::Edge::Right); }
void frmDesign::mnuAlignTop_Click() { canvas_->Align(CanvasController::Edge::Top); }
void frmDesign::mnuAlignBottom_Click() { canvas_->Align(CanvasController::Edge::Bottom); }
void frmDesign::mnuOrderBringToFront_Click() { canvas_->ChangeZOrder(0); }
void frmDesign::mnuOrderSendToBack_Click() { canvas_->ChangeZOrder(1); }
// Goes through the window's normal close handling, the same as its close button, so a close event
// can still refuse.
void frmDesign::mnuFileExit_Click() { close(); }
void frmDesign::mnuHelpTopic_Click() { ShowHelpContents(this); }

void frmDesign::fncUndo()
{
    canvas_->Undo();
    // The command goes off after each undo and stays off until something enables it again, as the
    // canvas controller can through SwitchCommands.
    command(QStringLiteral("IDM_MNUEDITUNDO"))->setEnabled(false);
}

void frmDesign::mnuFormatLockControl_Click()
{
    canvas_->setControlsLocked(command(QStringLiteral("IDM_MNUFMTROCK"))->isChecked());
    Form_Paint();
}

void frmDesign::mnuFormatLabelEdit_Click()
{
    // The menu's check mark is the source; labeledit_ and the canvas controller are brought into
    // line with it.
    const bool on = command(QStringLiteral("IDM_MNUFMTLABEL"))->isChecked();
    labeledit_->setChecked(on);
    canvas_->setDirectLabelEdit(on);
    // Switching the mode off while a label is being edited closes the editor too, as it would
    // otherwise stay open in a mode that no longer allows it.
    if (!on && txtLabelEdit_->isVisible())
        EndLabelEdit();
}

void frmDesign::mnuFormatViewPicture_Click()
{
    // Set before the repaint so that the drawing already finds the new state.
    picview_->setChecked(command(QStringLiteral("IDM_MNUFMTVIEWPIC"))->isChecked());
    Form_Paint();
}

void frmDesign::mnuViewToolbarCaptions_Click()
{
    // Applies to every toolbar at once, hidden ones included, so a bar shown later has the same
    // style as the rest.
    const bool on = command(QStringLiteral("IDM_MNUVIEWTLBC"))->isChecked();
    for (QToolBar *bar : std::as_const(toolbars_))
        bar->setToolButtonStyle(on ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
}

void frmDesign::mnuFontZoom(int step)
{
    // Only the sign of step counts. The size is cut to a whole number, so 10.5 goes up to 11 and
    // down to 9. Going up stops at 72, even from a larger size such as 100, and going down stops
    // at 2. Text that is no number counts as 0, which gives 1 going up and 2 going down.
    const int n = int(NumberOf(fontSizeBox_->currentText()).value_or(0));
    const int next = step > 0 ? (n > 71 ? 72 : n + 1) : std::max(n - 1, 2);
    fontSizeBox_->setCurrentText(QString::number(next));
    // Changing the text from code does not emit activated, so the size has to be applied
    // explicitly.
    ApplyFontSize(fontSizeBox_->currentText());
}

void frmDesign::fontChanged(bool layoutChanged)
{
    // Without a selected label or data box only the toolbar's font for new ones changed.
    if (layoutChanged)
        state_.LayoutChanged = true;
    // Everything below runs whatever the argument was, and the changed flag is only ever raised
    // here, never cleared.
    Form_Paint();
    for (const char *row : {"ID0112", "ID0113", "ID0114", "ID0115", "ID0116"})
        ChangePropertyDt(*this, QString::fromLatin1(row));
}

void frmDesign::ApplyFontName(const QString &name)
{
    // SetTlbFont raises this flag while it loads the tools from the current element; applying then
    // would write a half-loaded font back to the selection.
    if (fontToolsUpdating_)
        return;
    // A stand-in face is stored under the Windows name it stands for, as layouts are shared.
    const QString stored = StoredFaceName(name);
    canvas_->ToolbarFont().setName(stored);
    CDesignPage *page = canvas_->Page();
    // The short circuit covers a missing page: the selection function is not called, fontChanged
    // gets false, and the toolbar's own font has still been set.
    fontChanged(page && SetSelectionFontName(*page, stored));
}

void frmDesign::ApplyFontSize(const QString &text)
{
    // Text that is no number is ignored without a message; applyFontSizeText, which handles typed
    // input, warns before it would get this far.
    const std::optional<double> size = NumberOf(text);
    if (!size)
        return;
    canvas_->ToolbarFont().setSIZE(CheckedFontSize(*size));
    CDesignPage *page = canvas_->Page();
    fontChanged(page && SetSelectionFontSize(*page, *size));
}

void frmDesign::applyFontSizeText()
{
    // Only the first six characters count, so "10.2575" is read as 10.257.
    const std::optional<double> size = NumberOf(fontSizeBox_->currentText().trimmed().left(6));
    if (!size) {
        DesignerWarning(kNumberWantedMessage, this, QStringLiteral("フォントサイズ"));
        // The toolbar font still holds the last accepted size, so the box goes back to that.
        fontSizeBox_->setCurrentText(QString::number(double(canvas_->ToolbarFont().SIZE())));
        return;
    }
    // The checked size is written to the box first and then applied from there, so what the user
    // sees is what the font gets.
    fontSizeBox_->setCurrentText(QString::number(double(CheckedFontSize(*size))));
    ApplyFontSize(fontSizeBox_->currentText());
}

void frmDesign::ToggleFontBold()
{
    if (fontToolsUpdating_)
        return;
    // The check mark has already changed when this runs, so it holds the wanted state and nothing
    // needs inverting. The selection is set to that state as a whole; labels that differed before
    // end up alike.
    const std::int16_t n = command(QStringLiteral("IDM_BOLD"))->isChecked() ? 1 : 0;
    canvas_->ToolbarFont().setBold(n);
    CDesignPage *page = canvas_->Page();
    fontChanged(page && SetSelectionFontBold(*page, n != 0));
}

void frmDesign::ToggleFontItalic()
{
    if (fontToolsUpdating_)
        return;
    const std::int16_t n = command(QStringLiteral("IDM_ITALIC"))->isChecked() ? 1 : 0;
    canvas_->ToolbarFont().setItalic(n);
    CDesignPage *page = canvas_->Page();
    fontChanged(page && SetSelectionFontItalic(*page, n != 0));
}

void frmDesign::ToggleFontUnderline()
{
    if (fontToolsUpdating_)
        return;
    const std::int16_t n = command(QStringLiteral("IDM_UNDERLINE"))->isChecked() ? 1 : 0;
    canvas_->ToolbarFont().setUnderline(n);
    CDesignPage *page = canvas_->Page();
    fontChanged(page && SetSelectionFontUnderline(*page, n != 0));
}

// Takes whole percent: 150 becomes a factor of 1.5. The factor and the canvas are updated before
// SetSize and the repaint. The zoom box and the changed flag are left alone, so each caller
// decides about those.
void frmDesign::ViewZoom(int percent)
{
    zoomFactor_ = percent / 100.0;
    canvas_->ViewZoom(float(percent));
    SetSize();
    Form_Paint();
}

void frmDesign::applyZoomText()
{
    const QString text = zoomBox_->currentText().trimmed();
    const ZoomEntry entry = ReadZoomEntry(text);
    // An entry without a percent carries the reason for its refusal, which becomes the message.
    if (!entry.Percent) {
        DesignerWarning(entry.Refusal, this, QStringLiteral("ズーム"));
        // Rounding matters because the factor is a fraction: 115 percent is kept as 1.15, and 1.15
        // * 100 can come out slightly below 115. The "%1" is replaced and the last "%" stays,
        // giving "115%".
        zoomBox_->setCurrentText(QStringLiteral("%1%").arg(qRound(zoomFactor_ * 100)));
        return;
    }
    // A bare number gets its sign added, so "75" is shown as "75%" like the entries of the list.
    if (!text.endsWith(u'%'))
        zoomBox_->setCurrentText(text + u'%');
    ViewZoom(*entry.Percent);
    state_.LayoutChanged = true;
}

// ---- Toolbar following the current element -----------------------------------------------------------------

void frmDesign::SetTlbFont()
{
    // The cast gives null both when there is no current element and when it holds no text, so in
    // either case the tools keep their last font.
    const auto *text = dynamic_cast<const TextBoxElement *>(canvas_->CurrentElement().get());
    if (!text)
        return;
    // Guards the font methods while the tools are loaded. There must be no early return between
    // here and the reset at the end, or the name, bold, italic and underline tools would stop
    // working.
    fontToolsUpdating_ = true;
    const CFont &font = text->Font();
    canvas_->ToolbarFont() = font;
    fontSizeBox_->setCurrentText(QString::number(double(font.SIZE())));
    const int at = FontBoxEntry(*fontBox_, font.Name());
    // When the face is not installed the box keeps its old entry, though the toolbar font already
    // carries the element's name.
    if (at >= 0)
        fontBox_->setCurrentIndex(at);
    command(QStringLiteral("IDM_BOLD"))->setChecked(font.Bold() != 0);
    command(QStringLiteral("IDM_ITALIC"))->setChecked(font.Italic() != 0);
    command(QStringLiteral("IDM_UNDERLINE"))->setChecked(font.Underline() != 0);
    fontToolsUpdating_ = false;
}

void frmDesign::SetTlbXYWidthHeight()
{
    // Kind 0 stands for no current element; PositionFieldsFor then gets null and decides how empty
    // boxes look.
    const LayoutElement *current = canvas_->CurrentElementKind() != 0 ? canvas_->CurrentElement().get() : nullptr;
    const PositionFields fields = PositionFieldsFor(current);
    for (std::size_t i = 0; i < 4; ++i) {
        posEdits_[i]->setEnabled(fields.Enabled);
        // Captions and texts are optional: where PositionFieldsFor gives none, the boxes keep what
        // they show.
        if (fields.Captions)
            posCaptions_[i]->setText((*fields.Captions)[i]);
        if (fields.Texts)
            posEdits_[i]->setText((*fields.Texts)[i]);
    }
}

void frmDesign::applyPositionField(int field)
{
    // The caption is taken first, as the title of a possible warning.
    const QString title = posCaptions_[std::size_t(field)]->text();
    if (!canvas_->Page())
        return;
    const bool line = canvas_->CurrentElementKind() == int(ElementKind::Line);
    const std::optional<double> number = NumberOf(posEdits_[std::size_t(field)]->text());
    // Stays empty as long as all goes well, and so doubles as the success flag for the steps
    // below.
    QString refusal;
    if (!number)
        refusal = kNumberWantedMessage;
    else if (!canvas_->SetSelectionPosition(field, *number * 567))
        refusal = line && field == 2 ? QStringLiteral("シートをはみ出すコントロールが在るので変更できません")
                                     : QStringLiteral("入力した値が不正です。適切な値を入力してください");
    if (!refusal.isEmpty())
        DesignerWarning(refusal, this, title);
    // Reads the boxes back from the element whether or not the value was taken, so refused input
    // is replaced by the real position and accepted input is shown as stored.
    SetTlbXYWidthHeight();
    // The property window's place and size rows show what the box set.
    if (refusal.isEmpty())
        for (const char *row : line ? std::array{"ID0301", "ID0302", "ID0303", "ID0304"}
                                    : std::array{"ID0103", "ID0104", "ID0105", "ID0106"})
            ChangePropertyDt(*this, QString::fromLatin1(row));
}

// ---- What the canvas asks -----------------------------------------------------------------------------------

void frmDesign::Repaint() { Form_Paint(); }

// A key without an action is skipped, so the controller may name commands that this window does
// not have.
void frmDesign::SwitchCommands(const std::vector<CommandEnabling> &states)
{
    for (const CommandEnabling &s : states)
        if (QAction *action = commands_.value(QString::fromLatin1(s.Key)))
            action->setEnabled(s.Enabled);
}

void frmDesign::CurrentElementChanged()
{
    // The property window and the position boxes follow every change. The font tools follow only a
    // label or data box and otherwise keep the last font.
    RefreshPropertyWindow(*this);
    const int kind = canvas_->CurrentElementKind();
    if (kind == int(ElementKind::Label) || kind == int(ElementKind::Data))
        SetTlbFont();
    SetTlbXYWidthHeight();
}

// Checking this action clears the other insert tools through their exclusive group. No triggered
// signal is sent, so the canvas controller that asked for the reset is not called back.
void frmDesign::InsertToolReset() { command(QStringLiteral("IDM_MNUINSCTRL0"))->setChecked(true); }

void frmDesign::ShowPopup(float x, float y)
{
    QMenu *popup = menus_.value(QStringLiteral("IDM_MNUPOPUP1"));
    // The controller gives twips and Qt wants pixels: at 15 twips per pixel, 1500 becomes 100. The
    // point is then mapped from the canvas to the screen, which is what popup() expects.
    const QPoint at(int(x / TwipsPerPixelX()), int(y / TwipsPerPixelY()));
    popup->popup(picEdit_->mapToGlobal(at));
}

void frmDesign::Warn(const QString &text) { DesignerWarning(text, this); }

// ---- In-place label editing ---------------------------------------------------------------------------------

void frmDesign::BeginLabelEdit(CLabelPrintStyle &label)
{
    txtLabelEdit_->move(0, 0);
    Form_Paint();
    // The editor uses the face the label is drawn with, which may differ from the stored name, so
    // the text looks alike in both.
    QFont font(DrawnFaceName(label.Font().Name()));
    // Qt accepts only point sizes above zero, hence the lower limit of 1.
    font.setPointSizeF(std::max(1.0, double(label.Font().SIZE())));
    font.setBold(label.Font().Bold() != 0);
    font.setItalic(label.Font().Italic() != 0);
    font.setUnderline(label.Font().Underline() != 0);
    txtLabelEdit_->setFont(font);
    // The zoom factor goes into the box, so the editor covers the label at the size it has on
    // screen.
    const LabelEditBox box = LabelEditBoxFor(label, float(zoomFactor_));
    // Twips become pixels here, and each side is at least 8 pixels, so an empty or very small
    // label still gives an editor that can be seen and typed in.
    txtLabelEdit_->setGeometry(TwipsToPixelsX(box.Left), TwipsToPixelsY(box.Top), std::max(TwipsToPixelsX(box.Width), 8),
                               std::max(TwipsToPixelsY(box.Height), 8));
    canvas_->setLabelEditing(true);
    // Loading the label's text is no typing, so the change signal it would send is held back.
    txtLabelEdit_->blockSignals(true);
    txtLabelEdit_->setPlainText(label.Text());
    txtLabelEdit_->blockSignals(false);
    // Shown before it is given the focus, because a hidden widget cannot hold it; selecting
    // everything then lets the first key replace the old text.
    txtLabelEdit_->show();
    txtLabelEdit_->setFocus(Qt::OtherFocusReason);
    txtLabelEdit_->selectAll();
}

void frmDesign::EndLabelEdit()
{
    // The focus moves to the canvas first, as hiding a focused widget would let Qt pass it on to
    // some other one. If the editor had the focus, its FocusOut reaches eventFilter during this
    // call and closes the editor there; the steps below then repeat that harmlessly, and do the
    // work themselves when the editor had no focus.
    picEdit_->setFocus(Qt::OtherFocusReason);
    txtLabelEdit_->hide();
    canvas_->setLabelEditing(false);
    Form_Paint();
    RefreshPropertyWindow(*this);
}

// Sees events before the watched widget does. Returning true swallows the event; everything else,
// focus changes included, goes on to the base class and then to the widget.
bool frmDesign::eventFilter(QObject *watched, QEvent *event)
{
    // An editable box whose text names an entry other than its current one takes that entry as
    // picked when it loses the focus, which every dialog, the hidden window of a preview and a click
    // elsewhere bring. Only a pick from the list or Enter applies a box: its current entry follows
    // its text before it is left.
    if (event->type() == QEvent::FocusOut)
        for (QComboBox *box : {zoomBox_, fontSizeBox_})
            if (box && watched == box) {
                const int named = box->findText(box->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
                if (named >= 0 && named != box->currentIndex()) {
                    // Moves the entry without announcing it. With 100% current and a listed 150%
                    // typed but not entered, the index moves to 150% while the zoom itself stays
                    // as it was.
                    const QSignalBlocker quiet(box);
                    box->setCurrentIndex(named);
                }
            }
    // A press on the canvas may change the selection: the property window's open edit is for the
    // selection before it. A value refused there keeps its editor open with the keys on it, and the
    // press then selects nothing that would close the editor and lose what was typed.
    if (watched == picEdit_ && event->type() == QEvent::MouseButtonPress && !CommitPropertyEdit(*this))
        return true;
    if (watched == txtLabelEdit_) {
        if (event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Ctrl+Enter breaks the line; a plain Enter ends the editing. The Enter that confirms
                // an input method's conversion is the input method's and never arrives here.
                if (key->modifiers() == Qt::ControlModifier)
                    txtLabelEdit_->insertPlainText(QStringLiteral("\n"));
                else
                    EndLabelEdit();
                // Swallowed in both cases, or the editor would handle the key as well and add a
                // line break of its own.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && txtLabelEdit_->isVisible()) {
            // The focus has already gone elsewhere, so unlike EndLabelEdit this leaves it where
            // the user put it. The visibility test above keeps the closing from running again once
            // the editor is hidden.
            txtLabelEdit_->hide();
            canvas_->setLabelEditing(false);
            Form_Paint();
            RefreshPropertyWindow(*this);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace dt::label
