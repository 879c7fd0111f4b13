// The work-keyword pickers' rules (業務キーワードの選択), used by the design-work forms: the two-level
// TECRIS keyword tables of Tecris.dat, and the ministry's keyword tree of NNCode.dat, which has up to
// four levels and may end at any of them. Both return one keyword and find a given keyword again.
#pragma once

#include "info/construction/pickers/CodePickerModel.h"

namespace dt {

class KeywordPickerModel : public CodePickerModel
{
    Q_OBJECT

public:
    KeywordPickerModel(dao::WorkspacePtr workspace, int levelCount, QObject *parent);

    QString SelectKeyword() const { return keyword_; }
    // Stores the keyword and, when it is not empty, chooses the first second-level entry that reads
    // the same without regard to letter case (walking every first-level entry); when none does, the
    // first first-level entry. The walk runs one query per first-level entry: callers show the
    // hourglass around it.
    void setSelectKeyword(const QString &keyword);

protected:
    void ClearResults() override { keyword_.clear(); }
    QString MissingMessage(int level) const override;
    QString keyword_;
};

// Tecris.dat: tKeyword1, then tKeyword2 of the chosen first level.
class frmSelectKeywordModel : public KeywordPickerModel
{
    Q_OBJECT

public:
    explicit frmSelectKeywordModel(dao::WorkspacePtr workspace, QObject *parent = nullptr);

protected:
    QList<Entry> QueryLevel(int level) override;
    bool ComputeResults() override;
};

// NNCode.dat: up to four levels. A level the chosen branch does not reach lists "(なし)" greyed, and the
// keyword is taken from the deepest level that is not greyed.
class frmSelectNNKeywordModel : public KeywordPickerModel
{
    Q_OBJECT

public:
    explicit frmSelectNNKeywordModel(dao::WorkspacePtr workspace, QObject *parent = nullptr);

    static constexpr char16_t kAbsent[] = u"(なし)";

    bool ChoosesOnDoubleClick(int level) const override { return level >= 1; }
    // A keyword is chosen: an entry of a level that is not greyed, with every level below it greyed.
    bool IsKeywordChosen() const;

protected:
    QList<Entry> QueryLevel(int level) override;
    bool ComputeResults() override;
    QString RefusalMessage() const override;
    bool ComputeChooseEnabled() const override { return IsKeywordChosen(); }
    void FillBelow(int level) override;

private:
    int deepestEnabledLevel() const;
};

} // namespace dt
