// The window makes one widget per row of its form's table and shows the model after every change;
// the guard keeps the window's own updates of a box from being taken for the user's click.
#include "xmlcc/viewer/frmCheckSetting.h"

#include "common/basMoveForm.h"
#include "common/basScreen.h"
#include "platform/ui/MessageSeam.h"
#include "xmlcc/viewer/SettingButtons.h"
#include "xmlcc/viewer/frmSetFileTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace dt::xmlcc::viewer {

namespace {

// Turns a stored state into what a box shows: 1 is checked, 2 is grey, and 0 or a value outside
// these is unchecked.
Qt::CheckState ToCheckState(int state)
{
    return state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked;
}

// The order is part of the stored value, since the constructor and showModel() treat the entry's
// index plus 1 as the state. A new format goes at the end, and the upper limit of 3 in showModel()
// has to grow with it.
const QStringList kNumberFormats = {QStringLiteral("1. 半角数字"), QStringLiteral("2. 半角英数大文字"),
                                    QStringLiteral("3. 半角英数字")};

} // namespace

// Walks the form's table once and makes the widgets for each item. items_ and companions_ run
// parallel to the model's item index, and the click handlers capture that same index, so the table
// must keep its order while the window lives.
frmCheckSetting::frmCheckSetting(SettingsForm form, QWidget *owner) : QDialog(owner), model_(form)
{
    const SettingsFormDef &def = model_.Form();
    setObjectName(QString::fromLatin1(def.className));
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::MSWindowsFixedSizeDialogHint);
    setFont(QFont(QStringLiteral("MS UI Gothic"), 10));

    auto *layout = new QVBoxLayout(this);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(QStringLiteral("適用要領 :"), this));
    txtStandardTypeName = new QLineEdit(this);
    txtStandardTypeName->setReadOnly(true);
    txtStandardTypeName->setFocusPolicy(Qt::NoFocus);
    txtStandardTypeName->setStyleSheet(QStringLiteral("background: palette(window);"));
    titleRow->addWidget(txtStandardTypeName, 1);
    layout->addLayout(titleRow);

    tabMain = new QTabWidget(this);
    std::vector<QVBoxLayout *> columns;
    for (const char *caption : def.tabs) {
        auto *page = new QWidget(tabMain);
        auto *column = new QVBoxLayout(page);
        column->setSpacing(4);
        columns.push_back(column);
        tabMain->addTab(page, QString::fromUtf8(caption));
    }

    // Sized before the loop so that each case can fill its own slot by index. A new item kind must
    // fill it too, because showModel() uses the pointer without testing it.
    items_.resize(std::size_t(model_.ItemCount()), nullptr);
    companions_.resize(items_.size());
    for (int i = 0; i < model_.ItemCount(); ++i) {
        const SettingItem &item = model_.Item(i);
        // The table counts tabs from 1 and the vector from 0, so an item of tab 1 lands in
        // columns[0]. item.tab must lie between 1 and the number of captions in def.tabs.
        QVBoxLayout *column = columns[std::size_t(item.tab - 1)];
        QWidget *page = column->parentWidget();
        auto &companions = companions_[std::size_t(i)];
        if (const QString note = model_.NoteAbove(i); !note.isEmpty()) {
            auto *label = new QLabel(note, page);
            column->addWidget(label);
            // The note counts as a companion, so it is hidden and greyed together with the item
            // below it.
            companions.push_back(label);
        }
        const QString caption = QString::fromUtf8(item.caption);
        switch (item.kind) {
        case ItemKind::Box: {
            auto *box = new QCheckBox(caption, page);
            box->setObjectName(QString::fromLatin1(item.name));
            column->addWidget(box);
            connect(box, &QCheckBox::clicked, this, [this, i](bool checked) {
                if (guard_)
                    return;
                // A click stores only 1 or 0. On a grey box (2) Qt's next state is checked, so the
                // first click stores 1 and the redraw then takes the third state away. The whole
                // window is redrawn because what other items show is asked of the model again.
                model_.setState(i, checked ? 1 : 0);
                showModel();
            });
            items_[std::size_t(i)] = box;
            break;
        }
        case ItemKind::NumberFormat: {
            auto *row = new QHBoxLayout;
            row->setContentsMargins(20, 0, 0, 0);
            auto *label = new QLabel(caption, page);
            cboNumber = new QComboBox(page);
            cboNumber->addItems(kNumberFormats);
            label->setBuddy(cboNumber);
            row->addWidget(label);
            row->addWidget(cboNumber);
            row->addStretch();
            column->addLayout(row);
            // Connected after addItems(), which makes the first entry current and would otherwise
            // store 1 before anything is loaded. This signal also fires when showModel() sets the
            // index, so the guard is needed here. Choosing "2." gives index 1 and stores 2.
            connect(cboNumber, &QComboBox::currentIndexChanged, this, [this, i](int index) {
                if (!guard_)
                    model_.setState(i, index + 1);
            });
            items_[std::size_t(i)] = cboNumber;
            companions.push_back(label);
            break;
        }
        case ItemKind::FileTypes: {
            auto *row = new QHBoxLayout;
            row->setContentsMargins(20, 0, 0, 0);
            auto *label = new QLabel(caption, page);
            txtFileType = new QLineEdit(page);
            txtFileType->setReadOnly(true);
            txtFileType->setStyleSheet(QStringLiteral("background: palette(window);"));
            cmdFileType = new QPushButton(QStringLiteral("変更(&A)..."), page);
            row->addWidget(label);
            row->addWidget(txtFileType, 1);
            row->addWidget(cmdFileType);
            column->addLayout(row);
            connect(cmdFileType, &QPushButton::clicked, this, &frmCheckSetting::changeFileTypes);
            items_[std::size_t(i)] = txtFileType;
            companions.push_back(label);
            // The button follows the field's visibility and enabled state, so the list cannot be
            // changed while its item is greyed.
            companions.push_back(cmdFileType);
            break;
        }
        }
    }
    // The stretch takes the spare height, so the items stay at the top of a tab that has few of
    // them.
    for (QVBoxLayout *column : columns)
        column->addStretch();

    layout->addWidget(tabMain);
    auto *resetRow = new QHBoxLayout;
    resetRow->addStretch();
    cmdReset = new QPushButton(QStringLiteral("リセット(&R)..."), this);
    resetRow->addWidget(cmdReset);
    layout->addLayout(resetRow);
    // Only OK writes: Cancel, Esc and the close box leave the stored settings as they were.
    const SettingButtons buttons = AddSettingButtons(this, layout, [this] { model_.Save(); }, &edit_);
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;

    connect(cmdReset, &QPushButton::clicked, this, &frmCheckSetting::resetTab);

    // The window's own size, grown where a caption needs more room on this screen; taken while
    // every item still shows, so that no later choice of family or document can crowd it.
    const QSize hint = sizeHint();
    setFixedSize(std::max(TwipsToPixelsX(def.widthTwips), hint.width()),
                 std::max(TwipsToPixelsY(def.heightTwips), hint.height()));
    showModel();
    CenterFormInWorkArea(this);
}

// Like the other two setters, this redraws everything, as the title, the tabs and the items are
// all asked of the model again.
void frmCheckSetting::setIsDrawingS(bool orderingDrawings)
{
    model_.setIsDrawingS(orderingDrawings);
    showModel();
}

void frmCheckSetting::setBuildType(std::int32_t kind)
{
    model_.setBuildType(kind);
    showModel();
}

void frmCheckSetting::LoadCheckSetting(std::int32_t code)
{
    model_.LoadCheckSetting(code);
    showModel();
}

// A name that belongs to the format choice or the file-type field is found by IndexOf() but fails
// the cast, so it gives nullptr just as an unknown name does.
QCheckBox *frmCheckSetting::Box(const QString &name) const
{
    const int i = model_.IndexOf(name);
    return i >= 0 ? qobject_cast<QCheckBox *>(items_[std::size_t(i)]) : nullptr;
}

// Copies the model into the widgets, one way only. The guard is a plain flag, so a return added
// before the last line would leave it set and the user's later clicks would be dropped.
void frmCheckSetting::showModel()
{
    guard_ = true;
    setWindowTitle(model_.Caption());
    txtStandardTypeName->setText(model_.StandardTypeName());
    // The tab widget counts from 0 and the model from 1.
    for (int t = 0; t < tabMain->count(); ++t)
        tabMain->setTabEnabled(t, model_.TabAvailable(t + 1));
    for (int i = 0; i < model_.ItemCount(); ++i) {
        QWidget *widget = items_[std::size_t(i)];
        const bool visible = model_.ItemVisible(i);
        const bool enabled = model_.ItemEnabled(i);
        widget->setVisible(visible);
        widget->setEnabled(enabled);
        for (QWidget *companion : companions_[std::size_t(i)]) {
            companion->setVisible(visible);
            companion->setEnabled(enabled);
        }
        const int state = model_.State(i);
        if (auto *box = qobject_cast<QCheckBox *>(widget)) {
            // A stored 2 shows grey; the user's clicks only check and clear.
            box->setTristate(state == 2);
            box->setCheckState(ToCheckState(state));
        } else if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            // States 1 to 3 become index 0 to 2. Another state, such as 0, leaves the choice
            // empty, and the guard keeps that -1 from being written back as a state.
            combo->setCurrentIndex(state >= 1 && state <= 3 ? state - 1 : -1);
        } else if (auto *text = qobject_cast<QLineEdit *>(widget)) {
            text->setText(CheckSettingModel::ShownFileTypes(model_.FileTypes()));
        }
    }
    guard_ = false;
}

// Resets the tab in front only, and only after the user agrees.
void frmCheckSetting::resetTab()
{
    const int tab = tabMain->currentIndex() + 1;
    // With no current tab the index is -1, which gives 0 here and leaves nothing to reset.
    if (tab < 1)
        return;
    if (ui::MsgBox(model_.ResetQuestion(tab), QStringLiteral("リセット"), ui::Icon::Information, ui::Buttons::OkCancel,
                   0, this)
        != ui::Answer::Ok)
        return;
    model_.ResetTab(tab);
    showModel();
}

void frmCheckSetting::changeFileTypes()
{
    frmSetFileTypes dialog(this);
    // The list window loads its own list when it is made, so this window's types have to be handed
    // over afterwards.
    dialog.setPermitFileTypes(model_.FileTypes());
    if (runFileTypes)
        runFileTypes(dialog);
    else
        dialog.exec();
    // The types are taken over only after OK there. They then go into this window's model, whose
    // Save() runs with this window's own OK.
    if (dialog.Edit()) {
        model_.setFileTypes(dialog.PermitFileTypes());
        showModel();
    }
}

} // namespace dt::xmlcc::viewer
