// The window shows the model and hands every click to it; the guard keeps the window's own updates
// of the boxes from being taken for the user's clicks.
#include "xmlcc/viewer/frmCheckOption.h"

#include "common/Guideline.h"
#include "common/mdlStandardVersion.h"
#include "xmlcc/viewer/SettingButtons.h"
#include "xmlcc/viewer/frmCheckSetting.h"

#include <algorithm>

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dt::xmlcc::viewer {

namespace {

// A value other than Checked or Grayed shows as a cleared box.
Qt::CheckState ToCheckState(int state)
{
    return state == Checked ? Qt::Checked : state == Grayed ? Qt::PartiallyChecked : Qt::Unchecked;
}

int FromCheckState(Qt::CheckState state)
{
    return state == Qt::Checked ? Checked : state == Qt::PartiallyChecked ? Grayed : Unchecked;
}

const QString kPhotoNote = QStringLiteral("※写真管理のデータチェックは Lumenark でおこなってください。");

} // namespace

// Builds the rows group by group, connects them, and only then loads the model and shows it. The
// four row vectors are indexed by model row, which works because the groups list their rows in
// ascending order from 0 without gaps: 0 to 10 for building works, 0 to 7 for civil works. A
// changed range must still give every row of the model its widgets, or the connecting loop reads
// past the vectors.
frmCheckOption::frmCheckOption(bool building, QWidget *owner) : QDialog(owner), model_(building)
{
    setWindowTitle(QStringLiteral("データチェック設定"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Each group holds its first and last row, both inclusive; -1 stands for a group with a title
    // but no rows. The setters below address the titles by position in this list, so a group that
    // is moved or inserted needs their indexes changed too.
    groups_ = building ? std::vector<Group>{{"工事管理等:", 0, 9}, {"完成図:", 10, 10}, {"写真管理:", -1, -1}}
                       : std::vector<Group>{{"工事管理等:", 0, 4}, {"発注図:", 5, 5}, {"完成図:", 6, 6},
                                            {"写真管理:", 7, 7}};

    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("<b>データチェック内容の設定</b><br>"
                                              "[要領(案)に準拠]、[基準(案)に準拠] にチェックをつけると、適用中の要領・基準(案)に"
                                              "従って標準的なデータチェックをおこないます。項目毎にチェック内容を変更することもできます。"),
                               this);
    heading->setWordWrap(true);
    heading->setAutoFillBackground(true);
    heading->setStyleSheet(QStringLiteral("background: white; padding: 6px;"));
    layout->addWidget(heading);
    chkSelectAll = new QCheckBox(QStringLiteral("すべての項目で要領・基準(案)に準拠した標準チェックをおこなう(&A)"), this);
    layout->addWidget(chkSelectAll);
    auto *everyRow = new QHBoxLayout;
    chkEveryCheck = new QCheckBox(QStringLiteral("データチェックする項目を毎回選択する(&C)"), this);
    cmdStandardSelect = new QPushButton(QStringLiteral("適用する要領・基準(案)の選択(&R)"), this);
    everyRow->addWidget(chkEveryCheck);
    everyRow->addStretch();
    everyRow->addWidget(cmdStandardSelect);
    layout->addLayout(everyRow);

    auto *grid = new QGridLayout;
    int line = 0;
    for (Group &group : groups_) {
        grid->addWidget(new QLabel(QString::fromUtf8(group.caption), this), line, 0);
        group.title = new QLabel(this);
        grid->addWidget(group.title, line++, 1, 1, 3);
        // A firstRow of -1 fails the first test at once, so such a group gets its caption line and
        // no rows.
        for (int r = group.firstRow; r >= 0 && r <= group.lastRow; ++r) {
            const OptionRowDef &def = model_.Row(r);
            lblRule.push_back(new QLabel(QString::fromUtf8(def.label), this));
            chkCheck.push_back(new QCheckBox(QStringLiteral("チェックする"), this));
            chkRule.push_back(new QCheckBox(QString::fromUtf8(def.ruleCaption), this));
            cmdUserSetting.push_back(new QPushButton(QStringLiteral("ユーザー設定..."), this));
            // The buddy makes the label's '&' key active, and the event filter then takes the key
            // over before the label can pass it to the check box.
            lblRule.back()->setBuddy(chkCheck.back());
            lblRule.back()->installEventFilter(this);
            grid->addWidget(lblRule.back(), line, 0);
            grid->addWidget(chkCheck.back(), line, 1);
            grid->addWidget(chkRule.back(), line, 2);
            grid->addWidget(cmdUserSetting.back(), line++, 3);
        }
        if (QString::fromUtf8(group.caption) == QStringLiteral("写真管理:")) {
            auto *note = new QLabel(kPhotoNote, this);
            note->setStyleSheet(QStringLiteral("color: rgb(128, 0, 0);"));
            grid->addWidget(note, line++, 0, 1, 4);
        }
    }
    layout->addLayout(grid);
    // The model is saved only through this callback, so Cancel leaves the stored settings as they
    // were.
    const SettingButtons buttons = AddSettingButtons(this, layout, [this] { model_.Save(); });
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;

    for (int r = 0; r < model_.RowCount(); ++r) {
        connect(chkRule[std::size_t(r)], &QCheckBox::stateChanged, this, [this, r](int value) {
            if (!guard_) {
                model_.setRule(r, FromCheckState(Qt::CheckState(value)));
                // The rule's change is followed by a full redraw, since the other boxes' states
                // and what is enabled are also read from the model.
                showModel();
            }
        });
        connect(cmdUserSetting[std::size_t(r)], &QPushButton::clicked, this, [this, r] { openUserSetting(r); });
        connect(chkCheck[std::size_t(r)], &QCheckBox::stateChanged, this, [this, r](int value) {
            if (!guard_)
                model_.setCheck(r, FromCheckState(Qt::CheckState(value)));
        });
    }
    connect(chkSelectAll, &QCheckBox::stateChanged, this, [this](int value) {
        if (guard_)
            return;
        // A click on the grayed box always means "follow the guideline everywhere".
        model_.setSelectAll(model_.SelectAll() == Grayed ? int(Checked) : FromCheckState(Qt::CheckState(value)));
        showModel();
    });
    connect(chkEveryCheck, &QCheckBox::stateChanged, this, [this](int value) {
        if (guard_)
            return;
        model_.setEveryCheck(value == Qt::Checked ? Checked : Unchecked);
        showModel();
    });
    connect(cmdStandardSelect, &QPushButton::clicked, this, &frmCheckOption::standardSelect);

    // Loading comes after the connections; showModel raises the guard, so the loaded states do not
    // come back to the model as clicks.
    model_.Load();
    showModel();
}

// Copies the model's whole state into the boxes. setCheckState emits stateChanged before it
// returns, so the guard has to stay up until the last box is set. Every change to the model that
// affects other boxes ends here.
void frmCheckOption::showModel()
{
    guard_ = true;
    // From grayed the box's next state is checked: the grayed state is the model's to set.
    chkSelectAll->setTristate(model_.SelectAll() == Grayed);
    chkSelectAll->setCheckState(ToCheckState(model_.SelectAll()));
    chkEveryCheck->setCheckState(model_.EveryCheck() == Checked ? Qt::Checked : Qt::Unchecked);
    for (int r = 0; r < model_.RowCount(); ++r) {
        const std::size_t i = std::size_t(r);
        const bool enabled = model_.RowEnabled(r);
        lblRule[i]->setEnabled(enabled);
        chkRule[i]->setEnabled(enabled);
        // A stored 2 shows grayed; the user's clicks only check and clear.
        chkRule[i]->setTristate(model_.Rule(r) == Grayed);
        chkRule[i]->setCheckState(ToCheckState(model_.Rule(r)));
        chkCheck[i]->setTristate(model_.Check(r) == Grayed);
        chkCheck[i]->setCheckState(ToCheckState(model_.Check(r)));
        // The check box and the settings button have their own conditions, so either can be
        // disabled in a row whose label and rule box are enabled.
        chkCheck[i]->setEnabled(model_.CheckBoxEnabled(r));
        cmdUserSetting[i]->setEnabled(model_.UserSettingEnabled(r));
    }
    guard_ = false;
}

// The label's position in lblRule is also the row number. If the row's check box is disabled and
// its rule box enabled, the rule box gets the focus.
bool frmCheckOption::eventFilter(QObject *watched, QEvent *event)
{
    // A row's key moves to the row's first control that takes the focus and clicks nothing, as a
    // caption's key does: Qt would click the box, and the box is disabled while the documents are
    // chosen at each check.
    const auto label = event->type() == QEvent::Shortcut ? std::find(lblRule.begin(), lblRule.end(), watched)
                                                           : lblRule.end();
    if (label == lblRule.end())
        return QDialog::eventFilter(watched, event);
    const std::size_t r = std::size_t(label - lblRule.begin());
    for (QWidget *control : {static_cast<QWidget *>(chkCheck[r]), static_cast<QWidget *>(chkRule[r]),
                             static_cast<QWidget *>(cmdUserSetting[r])})
        if (control->isEnabled()) {
            control->setFocus(Qt::ShortcutFocusReason);
            // Tells the style that the keyboard moved the focus, so that it can draw the focus
            // frame.
            setAttribute(Qt::WA_KeyboardFocusChange);
            break;
        }
    // The key is consumed even if the row has no enabled control; passing it on would let the
    // label act on its buddy.
    return true;
}

// A group index outside the list is ignored.
void frmCheckOption::setTitle(int group, const QString &title)
{
    if (group >= 0 && group < int(groups_.size()) && groups_[std::size_t(group)].title)
        groups_[std::size_t(group)].title->setText(title);
}

// Unlike the other three codes, this one also goes to the model, and it must be there before
// showModel asks for the rows' states.
void frmCheckOption::setStandardTypeIndexC(std::int32_t code)
{
    indexC_ = code;
    setTitle(0, GetDeliveryGuidelineName(code));
    model_.setIndexC(code);
    showModel();
}

// The building window has no title for this standard, but the code is kept so that the getter
// answers the same in both windows.
void frmCheckOption::setStandardTypeDrawingS(std::int32_t code)
{
    drawingS_ = code;
    if (!model_.Building())
        setTitle(1, GetCadStandardName(code));
}

void frmCheckOption::setStandardTypeDrawingF(std::int32_t code)
{
    drawingF_ = code;
    // The final drawing group is second in the building window and third in the civil one.
    setTitle(model_.Building() ? 1 : 2, GetCadStandardName(code));
}

void frmCheckOption::setStandardTypePhoto(std::int32_t code)
{
    photo_ = code;
    setTitle(model_.Building() ? 2 : 3, GetPhotoStandardName(code));
}

// The receiver writes its answer through pointers to these locals, so it must be connected
// directly and finish before the emit returns.
void frmCheckOption::standardSelect()
{
    int indexC = 0, drawingS = 0, drawingF = 0, photo = 0;
    emit SelectStandard(&indexC, &drawingS, &drawingF, &photo);
    if (indexC == 0)
        return;
    // In the civil window a building-works code gives false != true, so the family changes; a
    // civil code gives false != false and the window stays open.
    const bool otherFamily = model_.Building() != Guideline::OfIndexC(indexC).IsBuildingWorks();
    if (otherFamily) {
        // The window of the other family takes over; nothing changed here is stored.
        restart_ = true;
        // The codes are stored without the setters, so this window's titles and model stay
        // untouched while the caller can read the choice from the getters after Restart() turns
        // true.
        indexC_ = indexC;
        drawingS_ = drawingS;
        drawingF_ = drawingF;
        photo_ = photo;
        reject();
        return;
    }
    setStandardTypeIndexC(indexC);
    setStandardTypeDrawingS(drawingS);
    setStandardTypeDrawingF(drawingF);
    setStandardTypePhoto(photo);
}

// The family, the row and the applied guideline together decide which settings form opens; a row
// without a target opens nothing.
void frmCheckOption::openUserSetting(int row)
{
    const std::optional<UserSettingTarget> target = UserSettingTargetOf(model_.Building(), row, indexC_);
    if (!target)
        return;
    // The dialog lives only for this call, so a replacement for runUserSetting must not keep the
    // reference.
    frmCheckSetting dialog(target->form, this);
    if (target->form == SettingsForm::Drawing03)
        dialog.setIsDrawingS(target->isDrawingS);
    if (target->form == SettingsForm::Build01)
        dialog.setBuildType(target->buildType);
    // The target names which of this window's codes applies; anything but the two drawing codes
    // falls back to the guideline's.
    const std::int32_t code = target->code == OptionCode::DrawingS   ? drawingS_
                              : target->code == OptionCode::DrawingF ? drawingF_
                                                                     : indexC_;
    dialog.LoadCheckSetting(code);
    if (runUserSetting)
        runUserSetting(dialog);
    else
        dialog.exec();
    update();
}

} // namespace dt::xmlcc::viewer
