// The windows pass their members on to the models.
#include "info/construction/pickerforms/frmSelectKeyword.h"

#include "common/PointerGuard.h"
#include "info/construction/pickers/frmSelectKeywordModel.h"

namespace dt {

// Connects the two keyword pickers to their models. Reading and setting the keyword go straight to
// the model, whose signals then redraw the lists through CodePickerForm. The base class also owns
// the model that each constructor creates.
KeywordPickerForm::KeywordPickerForm(KeywordPickerModel *model, const Layout &layout, QWidget *owner)
    : CodePickerForm(model, layout, owner), model_(model)
{
}

QString KeywordPickerForm::SelectKeyword() const { return model_->SelectKeyword(); }

void KeywordPickerForm::setSelectKeyword(const QString &keyword)
{
    // The local object keeps the hourglass up until the model has finished and the method returns.
    PointerHourglass hourglass;
    model_->setSelectKeyword(keyword);
}

// Empty labels and an empty instruction leave just the lists and the two buttons.
frmSelectKeyword::frmSelectKeyword(dao::WorkspacePtr workspace, QWidget *owner)
    : KeywordPickerForm(new frmSelectKeywordModel(std::move(workspace)), {QStringLiteral("業務キーワードの選択"), {}, {}, 220}, owner)
{
    setObjectName(QStringLiteral("frmSelectKeyword"));
}

frmSelectNNKeyword::frmSelectNNKeyword(dao::WorkspacePtr workspace, QWidget *owner)
    : KeywordPickerForm(new frmSelectNNKeywordModel(std::move(workspace)),
                        {QStringLiteral("業務キーワードの選択"),
                         {QStringLiteral("キーワード区分(&D):"), QStringLiteral("大分類(&L):"), QStringLiteral("中分類(&M):"),
                          QStringLiteral("小分類(&S):")},
                         QStringLiteral("大分類、中分類、小分類、細分類を順に選択してください"),
                         160},
                        owner)
{
    setObjectName(QStringLiteral("frmSelectNNKeyword"));
}

} // namespace dt
