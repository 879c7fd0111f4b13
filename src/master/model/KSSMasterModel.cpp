// The work-type folder rules. Every step that writes runs in a transaction level nested in the
// showing's, so that a fault undoes the whole step and nothing else.
#include "master/model/KSSMasterModel.h"

#include "common/PointerGuard.h"

namespace dt::master {

// Lists, adds, renames and deletes entries of a three-level folder tree kept in a database, and
// supplies the caption and kana pattern tables for it. The level and parent set beforehand choose
// which entries a step touches. Each database access goes through inStep, which turns a fault into
// a report and a false result. Begin must come before the steps: End does nothing without it, so
// it could not undo what they had committed.
const std::array<KanaTab, 11> &KanaTabs()
{
    static const std::array<KanaTab, 11> tabs = {{
        {u"あ", u"[ァ-オヴぁ-おゔｧ-ｫｱ-ｵ]*"},
        {u"か", u"[カ-ゴヵヶか-ごゕゖｶ-ｺ]*"},
        {u"さ", u"[サ-ゾさ-ぞｻ-ｿ]*"},
        {u"た", u"[タ-ドた-どｯﾀ-ﾄ]*"},
        {u"な", u"[ナ-ノな-のﾅ-ﾉ]*"},
        {u"は", u"[ハ-ポは-ぽﾊ-ﾎ]*"},
        {u"ま", u"[マ-モま-もﾏ-ﾓ]*"},
        {u"や", u"[ャ-ヨゃ-よｬ-ｮﾔ-ﾖ]*"},
        {u"ら", u"[ラ-ロら-ろﾗ-ﾛ]*"},
        {u"わ", u"[ヮ-ンヷ-ヺゎ-んｦﾜﾝ]*"},
        {u"全て", u"*"},
    }};
    return tabs;
}

const FolderLevel &FolderLevelOf(int level)
{
    static const std::array<FolderLevel, 3> levels = {{
        {u"工種", u"工種の編集", u"工種一覧(&K):", 4860},
        {u"種別", u"種別の編集", u"種別一覧(&S):", 5325},
        {u"細別", u"細別の編集", u"細別一覧(&S):", 5730},
    }};
    // An index outside the table falls back to the first row: level 3 or -1 gives 工種.
    return levels[std::size_t(level >= 0 && level <= 2 ? level : 0)];
}

KSSMasterModel::KSSMasterModel(dao::DatabasePtr db, Ask ask, Report report)
    : db_(std::move(db)), ask_(std::move(ask)), report_(std::move(report))
{
}

// A showing never ended keeps nothing.
KSSMasterModel::~KSSMasterModel()
{
    // After an earlier End this does nothing, because began_ is already false.
    End(false);
}

void KSSMasterModel::Begin()
{
    const dao::WorkspacePtr ws = db_ ? db_->GetWorkspace() : nullptr;
    // A second Begin is ignored, so that the single End matches the one level opened here.
    if (!ws || began_)
        return;
    ws->BeginTrans();
    began_ = true;
}

void KSSMasterModel::End(bool commit)
{
    const dao::WorkspacePtr ws = db_ ? db_->GetWorkspace() : nullptr;
    if (!ws || !began_)
        return;
    // Cleared before the commit is tried, so that after a failure the destructor does not try to
    // end the same transaction again.
    began_ = false;
    try {
        if (commit)
            ws->CommitTrans();
        else
            ws->Rollback();
    } catch (const RuntimeError &e) {
        // A commit that fails has rolled the showing back; the user is told so.
        if (report_)
            report_(e);
    }
}

void KSSMasterModel::SetLevel(int level)
{
    level_ = level >= 0 && level <= 2 ? level : 0;
}

ui::Answer KSSMasterModel::say(const QString &text, ui::Icon icon, ui::Buttons buttons, int defaultButton) const
{
    // With no one to ask, a question counts as refused: DeleteEntry then deletes nothing, and
    // AddEntry without a reading returns 2.
    if (!ask_)
        return buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::No;
    return ask_({text, Title(), icon, buttons, defaultButton});
}

template <typename Step>
bool KSSMasterModel::inStep(Step step)
{
    const dao::WorkspacePtr ws = db_ ? db_->GetWorkspace() : nullptr;
    if (!ws)
        return false;
    PointerHourglass hourglass;
    ws->BeginTrans();
    try {
        step();
    } catch (const RuntimeError &e) {
        ws->Rollback();
        if (report_)
            report_(e);
        return false;
    }
    // The commit has its own try, so that its failure is reported without reaching the Rollback
    // above, which belongs to a failed step.
    try {
        ws->CommitTrans();
    } catch (const RuntimeError &e) {
        if (report_)
            report_(e);
        return false;
    }
    return true;
}

QList<FolderEntry> KSSMasterModel::WorkTypes()
{
    QList<FolderEntry> entries;
    // The list is assigned when the read has returned, so a fault during the read leaves it empty.
    inStep([&] { entries = ReadWorkTypes(db_); });
    return entries;
}

QList<FolderEntry> KSSMasterModel::Kinds(int code1)
{
    QList<FolderEntry> entries;
    inStep([&] { entries = ReadKinds(db_, code1); });
    return entries;
}

QList<FolderEntry> KSSMasterModel::ListEntries(int tab)
{
    // Tabs 0 to 9 pass their kana pattern; tab 10 and numbers out of range pass a null string, not
    // the "*" of the table.
    const QString pattern = tab >= 0 && tab < kAllKanaTab ? QString::fromUtf16(KanaTabs()[std::size_t(tab)].pattern)
                                                          : QString();
    QList<FolderEntry> entries;
    inStep([&] { entries = ListFolderEntries(db_, level_, parent_, pattern); });
    return entries;
}

bool KSSMasterModel::isReservedName(const QString &name) const
{
    // The whole name is compared, and at level 0 only: "Photo" is refused, "photo2" is accepted.
    return level_ == 0
           && (name.compare(u"doc", Qt::CaseInsensitive) == 0 || name.compare(u"photo", Qt::CaseInsensitive) == 0);
}

int KSSMasterModel::AddEntry(const QString &name, const QString &kana, FolderEntry *added)
{
    if (name.trimmed().isEmpty()) {
        say(QStringLiteral("名前を入力してください。名前は必ず入力する必要があります。"), ui::Icon::Warning);
        return 1;
    }
    if (kana.trimmed().isEmpty()
        && say(QStringLiteral("フリガナが入力されていません。このまま追加しますか?"), ui::Icon::Question, ui::Buttons::YesNo, 1)
               != ui::Answer::Yes)
        return 2;
    if (isReservedName(name)) {
        say(QStringLiteral("指定した工種名は使用できません。他の名前に変更してください。"), ui::Icon::Warning);
        return 1;
    }
    FolderEntry entry{0, name, kana};
    bool duplicate = false;
    const bool done = inStep([&] {
        // The code is obtained in the same transaction as the insert that uses it.
        entry.code = NextFolderCode(db_, level_, parent_);
        if (FolderNameExists(db_, level_, parent_, name)) {
            duplicate = true;
            return;
        }
        InsertFolderEntry(db_, level_, parent_, entry);
    });
    // Tested before done, because a step that stops at a duplicate returns normally and inStep
    // gives true. The message waits until the step's transaction has ended.
    if (duplicate) {
        say(QStringLiteral("同じ名前が既に存在しています。"), ui::Icon::Warning);
        return 1;
    }
    if (!done)
        return 1;
    if (added)
        *added = entry;
    return 0;
}

int KSSMasterModel::RenameEntry(const QString &oldName, const QString &newName, const QString &kana)
{
    if (isReservedName(newName)) {
        say(QStringLiteral("指定した工種名は使用できません。他の名前に変更してください。"), ui::Icon::Warning);
        return 1;
    }
    bool duplicate = false;
    const bool done = inStep([&] {
        // When the name stays the same or differs only in case ("abc" to "ABC"), the check is
        // skipped, as the entry could be found as its own duplicate. This lets the reading be
        // changed alone.
        if (newName.compare(oldName, Qt::CaseInsensitive) != 0 && FolderNameExists(db_, level_, parent_, newName)) {
            duplicate = true;
            return;
        }
        RenameFolderEntry(db_, level_, parent_, oldName, newName, kana);
    });
    if (duplicate) {
        say(QStringLiteral("同じ名前が既に存在しています。"), ui::Icon::Warning);
        return 1;
    }
    // A fault also gives 1, so the dialog stays open after inStep has reported it.
    return done ? 0 : 1;
}

bool KSSMasterModel::DeleteEntry(const QString &name)
{
    if (say(QStringLiteral("'") + name + QStringLiteral("' を削除します。よろしいですか?"), ui::Icon::Warning,
            ui::Buttons::YesNo, 1)
        != ui::Answer::Yes)
        return false;
    // Levels 0 and 1 need a second confirmation; level 2 has nothing below it, so the null pointer
    // skips that question.
    const char16_t *below = level_ == 0 ? u"この工種に含まれる種別、細別も一緒に削除されます。よろしいですか?"
                            : level_ == 1 ? u"この種別に含まれる細別も一緒に削除されます。よろしいですか?"
                                          : nullptr;
    if (below && say(QString::fromUtf16(below), ui::Icon::Warning, ui::Buttons::YesNo, 1) != ui::Answer::Yes)
        return false;
    // Reached after all the answers are in, so the step's transaction is not held open while the
    // user decides.
    return inStep([&] { DeleteFolderEntry(db_, level_, parent_, name); });
}

} // namespace dt::master
