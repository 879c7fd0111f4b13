// The save choice opens with "what is shown" selected, as the focus on the first option selects it.
#include "xmlcc/viewer/frmSelectSave.h"

#include "xmlcc/viewer/SettingButtons.h"

#include <QFrame>
#include <QRadioButton>
#include <QVBoxLayout>

namespace dt::xmlcc::viewer {

frmSelectSave::frmSelectSave(QWidget *owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("チェック結果の保存方法を選択します"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *layout = new QVBoxLayout(this);
    optNowList = new QRadioButton(QStringLiteral("現在表示しているチェック結果を保存する(&S)"), this);
    optAllList = new QRadioButton(QStringLiteral("全項目のチェック結果を保存する(&A)"), this);
    optNowList->setChecked(true);
    layout->addWidget(optNowList);
    layout->addWidget(optAllList);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    AddSettingButtons(this, layout, [this] { saveType_ = optNowList->isChecked() ? 0 : 1; }, &edit_);
    optNowList->setFocus();
}

} // namespace dt::xmlcc::viewer
