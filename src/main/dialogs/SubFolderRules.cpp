// Sub-folders are numbered by their place in the list at every save. Drawing records name their
// sub-folder by its name and need nothing; other documents keep its number and a copy of its names,
// which follow the sub-folder to its new number.
#include "dialogs/SubFolderRules.h"

#include "categories/mdlSubListDB.h"
#include "common/RuntimeError.h"
#include "common/mdlStringConv.h"
#include "common/mdlValueRules.h"
#include "dialogs/SubListTables.h"

#include <map>

namespace dt {

namespace {

// Pads to at least three digits and cuts nothing: 7 gives "007", 42 gives "042", and 1000 would
// stay "1000".
QString threeDigits(std::int32_t n) { return QString::number(n).rightJustified(3, QLatin1Char('0')); }

} // namespace

// ---- Drawing sub-folders -------------------------------------------------------------------------

std::int32_t DrawFolderCandidateList(int folderType) { return folderType == 0 ? 36 : 40; }

// The three functions stored in the description copy the folder type, so they still work after
// this call has returned. Column 0 is the name and column 1 the description, the order
// SaveDrawFolders relies on when it picks the values out again.
SubListSpec DrawFolderListSpec(int folderType)
{
    SubListSpec spec;
    spec.caption = folderType == 0 ? QStringLiteral("発注図サブフォルダ") : QStringLiteral("完成図サブフォルダ");
    spec.listLabel = QStringLiteral("サブフォルダ一覧(&L):");
    spec.notSelected = QStringLiteral("サブフォルダが選択されていません。");
    spec.helpId = 200;
    spec.columns = {{QStringLiteral("サブフォルダ名称"), 1.0 / 3}, {QStringLiteral("概要"), 2.0 / 3}};
    spec.unique = {{0, QStringLiteral("フォルダ名には重複しない内容を記入して下さい。")}};
    spec.load = [folderType] {
        std::vector<SubListRow> rows;
        // The id goes along as the row's tag. The reference is non-const because the values are
        // moved out of the record instead of copied.
        for (StoredListRow &folder : ReadDrawFolders(folderType))
            rows.push_back(SubListRow{std::move(folder.values), folder.id});
        return rows;
    };
    spec.save = [folderType](const std::vector<SubListRow> &rows) { return SaveDrawFolders(folderType, rows); };
    // A drawing names its sub-folder by name: deleting a sub-folder that drawings name would leave
    // them in a folder the delivery does not have.
    spec.deleteGuard = [folderType](const SubListRow &row) {
        const QString name = row.column(0).trimmed();
        bool used = false;
        try {
            // Both sides are trimmed before the comparison, so stray blanks do not hide a use. An
            // empty name matches nothing; otherwise a nameless row would count as used by the
            // drawings that have no sub-folder.
            for (const QString &named : ReadDrawingSubFolderNames(folderType))
                used = used || (!name.isEmpty() && named.trimmed() == name);
        } catch (const RuntimeError &) {
            used = false;
        }
        return used ? QStringLiteral("選択されたサブフォルダに標題が登録されているため削除できません。\r\n"
                                     "標題を別のサブフォルダに移動するか削除してからおこなってください。")
                    : QString();
    };
    return spec;
}

// Only the two columns go to the writer. The tags are dropped, because no drawing refers to a
// sub-folder by number and nothing has to follow a moved row.
bool SaveDrawFolders(int folderType, const std::vector<SubListRow> &rows)
{
    std::vector<QStringList> folders;
    for (const SubListRow &row : rows)
        folders.push_back({row.column(0), row.column(1)});
    return WriteInOneTransaction([&] { WriteDrawFolders(folderType, folders); });
}

// ---- Other-document sub-folders ------------------------------------------------------------------

QStringList OthrsNewFolderRow(const QString &nameJP, const QString &name)
{
    // The values must stand in the order of othrs_column, where the folder digits come before the
    // separator: mode "1", leading "ORG", folder digits "2", separator "_", file digits "2".
    return {nameJP, name, QStringLiteral("1"), QStringLiteral("ORG"), QStringLiteral("2"), QStringLiteral("_"), QStringLiteral("2")};
}

SubListSpec OthrsFolderListSpec()
{
    SubListSpec spec;
    spec.caption = QStringLiteral("その他サブフォルダ");
    spec.listLabel = QStringLiteral("サブフォルダ一覧(&L):");
    spec.notSelected = QStringLiteral("サブフォルダが選択されていません。");
    spec.helpId = 204;
    spec.columns = {{QStringLiteral("サブフォルダ日本語名"), 3.0 / 5}, {QStringLiteral("サブフォルダ名（ORGnnn）"), 2.0 / 5},
                    {QStringLiteral("ファイル名の自動・手動"), 0},      {QStringLiteral("先頭文字"), 0},
                    {QStringLiteral("フォルダ番号桁"), 0},              {QStringLiteral("( _ )の有無"), 0},
                    {QStringLiteral("ファイル連番桁"), 0}};
    // Accept checks these in order and stops at the first clash, so a row that repeats both the
    // name and the Japanese name gets the message about the number.
    spec.unique = {{othrs_column::Name, QStringLiteral("サブフォルダ名の連番部分には重複しない内容を記入して下さい。")},
                   {othrs_column::NameJP, QStringLiteral("サブフォルダ日本名には重複しない内容を記入して下さい。")}};
    spec.load = [] {
        std::vector<SubListRow> rows;
        for (const OthrsFolderRecord &folder : ReadOthrsFolders()) {
            const std::int32_t mode = ValLong(folder.mode);
            // Each row starts with the automatic rule. The stored settings replace it only when
            // the stored mode is above 0; with mode 0 they are ignored and the row shows mode "1"
            // with the default settings.
            QStringList columns = OthrsNewFolderRow(folder.nameJP, folder.name);
            if (mode > 0) {
                columns[othrs_column::Mode] = QString::number(mode);
                columns[othrs_column::Str1] = folder.leading;
                columns[othrs_column::Str2] = folder.separator;
                columns[othrs_column::FolderNo] = QString::number(folder.folderDigits);
                columns[othrs_column::FileNo] = QString::number(folder.fileDigits);
            }
            rows.push_back(SubListRow{columns, folder.id});
        }
        return rows;
    };
    spec.save = [](const std::vector<SubListRow> &rows) { return SaveOthrsFolders(rows); };
    // The guideline wants every other document in a sub-folder.
    spec.deleteGuard = [](const SubListRow &row) {
        // A row added since loading has tag 0: no stored number that documents could refer to, so
        // it may go without a count.
        if (row.tag <= 0)
            return QString();
        if (CountOthrsInSubFolder(row.tag) <= 0)
            return QString();
        return QStringLiteral("選択されたサブフォルダに標題が含まれているため削除できません。\r\n"
                              "その他資料は必ずサブフォルダに含めるように定められています。\r\n"
                              "このサブフォルダを削除する前に、含まれている標題を別のサブフォルダに移動するか削除してください。");
    };
    return spec;
}

// The tags still hold the numbers from loading, while the place in the list gives the new ones;
// comparing the two tells which documents must follow. With stored rows 1, 2, 3 and the first
// deleted, the rows tagged 2 and 3 now stand at 1 and 2, so the map holds 2→1 and 3→2. New rows
// (tag 0) and rows that kept their place are left out.
bool SaveOthrsFolders(const std::vector<SubListRow> &rows)
{
    std::map<std::int32_t, int> moved; // stored number → new position, where it changes
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[std::size_t(i)].tag > 0 && rows[std::size_t(i)].tag != i + 1)
            moved.emplace(rows[std::size_t(i)].tag, i + 1);
    std::vector<OthrsFolderRecord> folders;
    for (const SubListRow &row : rows) {
        OthrsFolderRecord folder;
        folder.name = row.column(othrs_column::Name);
        folder.nameJP = row.column(othrs_column::NameJP);
        folder.mode = row.column(othrs_column::Mode);
        folder.leading = row.column(othrs_column::Str1);
        folder.separator = row.column(othrs_column::Str2);
        folder.folderDigits = ValLong(row.column(othrs_column::FolderNo));
        folder.fileDigits = ValLong(row.column(othrs_column::FileNo));
        folders.push_back(std::move(folder));
    }
    // The sub-folders and the documents that point to them change in the same transaction, so a
    // failure cannot leave documents with numbers of a list that was not stored. The early return
    // is no failure: the rewritten sub-folders are still committed.
    return WriteInOneTransaction([&] {
        WriteOthrsFolders(folders);
        if (moved.empty())
            return;
        // The new positions are worked out from the old numbers before the first document is
        // written, so each document moves once. When 1 and 2 swap, a document taken from 1 to 2 is
        // not picked up again by the rule 2→1.
        std::vector<std::pair<std::int32_t, int>> documents; // OthrsID, new position
        for (const auto &[othrsId, subFolderId] : ReadOthrsSubFolderIds()) {
            const auto it = moved.find(subFolderId);
            if (it != moved.end())
                documents.emplace_back(othrsId, it->second);
        }
        for (const auto &[id, position] : documents) {
            // Positions count from 1, the vector from 0. The names come from the rows being saved,
            // so the document's copy agrees with the sub-folder just written.
            const OthrsFolderRecord &folder = folders[std::size_t(position - 1)];
            WriteOthrsSubFolder(id, position, folder.name, folder.nameJP);
        }
    });
}

// Gaps are filled first: with ORG001 and ORG003 in the list the result is ORG002. It looks at the
// working rows, so names not saved yet count as taken and those of deleted rows are free again.
QString NextFreeOthrsFolderName(const std::vector<SubListRow> &rows)
{
    for (int n = 1; n <= 999; ++n) {
        const QString name = QStringLiteral("ORG") + threeDigits(n);
        bool taken = false;
        for (const SubListRow &row : rows)
            taken = taken || row.column(othrs_column::Name).trimmed() == name;
        if (!taken)
            return name;
    }
    return {};
}

// Changes the name column of the working copy only. The tags stay, so a later save can still find
// the documents by their old numbers.
void RenumberOthrsFolderNames(SubListModel &model)
{
    for (int i = 0; i < model.count(); ++i)
        model.SetColumn(i, othrs_column::Name, QStringLiteral("ORG") + threeDigits(i + 1));
}

// "ORG012" gives "012" and "ORG7" gives "007". The prefix is compared with its case, so "org012"
// gives an empty text.
QString OthrsFolderDigits(const QString &name)
{
    if (!name.startsWith(QLatin1String("ORG")))
        return {};
    return threeDigits(ValLong(name.mid(3, 3)));
}

QString OthrsDigitsOnLeave(const QString &text)
{
    QString digits = ConvertText(text, ConvertTypeOption::NumberString, 3, ConvertStringFlags::rsNormal);
    // Zero-filling applies only to a number above 0: "7" becomes "007", while "0" is not turned
    // into "000".
    if (digits.size() <= 3 && ValLong(digits) > 0)
        digits = threeDigits(ValLong(digits));
    return digits;
}

// For "AB", 3 folder digits, separated and 2 file digits this gives "AB001_01.（拡張子）".
QString OthrsFileNamePreview(const QString &str1, int folderDigits, bool separated, int fileDigits)
{
    static const char *const samples[] = {"", "1", "01", "001"};
    // Clamping keeps the index inside the four samples: a negative count shows none and a count
    // above 3 shows "001".
    const auto sample = [](int digits) { return QString::fromLatin1(samples[std::clamp(digits, 0, 3)]); };
    return str1 + sample(folderDigits) + (separated ? QStringLiteral("_") : QString()) + sample(fileDigits) +
           QStringLiteral(".（拡張子）");
}

// Adds the digit counts as given, without the preview's clamping, so the two agree for counts from
// 0 to 3: "AB", 3, separated, 2 gives 2 + 3 + 1 + 2 = 8.
int OthrsFileNameLength(const QString &str1, int folderDigits, bool separated, int fileDigits)
{
    return int(str1.size()) + folderDigits + (separated ? 1 : 0) + fileDigits;
}

char16_t OthrsLeadingKey(char16_t key)
{
    if (key >= u'a' && key <= u'z')
        return char16_t(key - u'a' + u'A');
    if ((key >= u'A' && key <= u'Z') || (key >= u'0' && key <= u'9') || key == u'-' || key == u'_' || key == 8)
        return key;
    return 0;
}

} // namespace dt
