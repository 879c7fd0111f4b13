// Reading OTHRS.XML of both families. The 03 file's documents sit in sub-folders whose names become
// part of the source path on the medium, so a sub-folder name is checked like a file name.
#include "xmlxc/import/ImportOTHRS.h"

#include "common/basFileIO.h"
#include "database/mdlOthrsKind.h"

#include <utility>

namespace dt {

// The two families nest differently: 03 has documents inside sub-folders, the older one has them
// directly below the root. A sub-folder in an older file, or a document outside a sub-folder in a
// 03 file, is passed over.
void ImportOthrsReader::ReadElement(const xml::Node *element)
{
    const QString name = element->nodeName();
    if (family03_ && name == QStringLiteral("サブフォルダ情報"))
        readSubFolder(element, ++count_);
    else if (!family03_ && name == QStringLiteral("その他資料情報"))
        readDocument(element, ++count_, nullptr);
}

void ImportOthrsReader::readSubFolder(const xml::Node *element, std::int32_t n)
{
    // The first sub-folder of the file clears the table, so the rows come from this file alone. A
    // file without any sub-folder does not get here and leaves the table as it was.
    if (n == 1)
        db_->Execute(QStringLiteral("DELETE * FROM tOTHRS_SUBFOLDER"));
    SubFolder folder;
    // The row is made before its names are known, because the documents read in the loop need its
    // id. The names follow in the update after the loop.
    folder.id = AddRow(QStringLiteral("tOTHRS_SUBFOLDER"), QStringLiteral("FolderID"), {QStringLiteral("vno")}, {n});
    std::int32_t k = 0;
    // Children are taken in file order, and a document copies the folder as it has been read so
    // far. The two name elements therefore have to come before the documents for the names to
    // reach their rows and source paths.
    for (const xml::Node *e : ChildElements(element)) {
        const QString name = e->nodeName();
        if (name == QStringLiteral("その他サブフォルダ名")) {
            folder.name = CutName(ElementValue(e));
            // The name becomes one step of the source path in readOriginal, so it is tested before
            // anything uses it. An empty name is not reported here; readOriginal does that for
            // each file it affects.
            if (!folder.name.isEmpty() && !IsNameInsideFolder(folder.name)) {
                Refuse(QStringLiteral("OTHRS.XML のサブフォルダ名「%1」は%2ため読み込みません。提出データを確認してください。")
                           .arg(ShownName(folder.name), RefusedNameReason(folder.name)));
                // Empties the name and keeps its displayable form in one step. The rows then hold
                // no name, while a non-empty refused tells readOriginal why the files of this
                // folder are left out.
                folder.refused = ShownName(std::exchange(folder.name, QString()));
            }
        }
        else if (name == QStringLiteral("その他サブフォルダ日本語名"))
            folder.nameJP = Cut(ElementValue(e));
        else if (name == QStringLiteral("その他資料情報"))
            readDocument(e, ++k, &folder);
    }
    UpdateRow(QStringLiteral("tOTHRS_SUBFOLDER"), QStringLiteral("FolderID"), folder.id,
              {QStringLiteral("FolderName"), QStringLiteral("FolderNameJP")}, {folder.name, folder.nameJP});
    // Only a folder with an accepted name enters the list, so an unnamed or refused one does not
    // count when CheckSubFolders compares the numbers.
    if (!folder.name.isEmpty())
        folders_.Add(folder.name, folder.nameJP);
}

void ImportOthrsReader::readDocument(const xml::Node *element, std::int32_t k, const SubFolder *folder)
{
    const QString table = QStringLiteral("tOTHRS"), key = QStringLiteral("OthrsID");
    std::int32_t id = 0;
    // A document of a sub-folder takes its kind from the sub-folder, as one registered in the project does.
    if (folder)
        id = AddRow(table, key,
                    {QStringLiteral("SubFolderID"), QStringLiteral("SubFolderName"), QStringLiteral("SubFolderNameJP"),
                     QStringLiteral("othrstypename"), QStringLiteral("vno")},
                    {folder->id, folder->name, folder->nameJP, OthrsKindOfSubFolder(folder->nameJP), k});
    else
        id = AddRow(table, key, {QStringLiteral("vno")}, {k});
    // The row already exists with its id, so the elements may come in any order and each updates
    // just its own columns.
    for (const xml::Node *e : ChildElements(element)) {
        const QString name = e->nodeName();
        const QString v = Cut(ElementValue(e));
        if (name == QStringLiteral("資料名")) {
            // In the 03 family the serial number is not taken from the file: the row's own id
            // serves, so the document with id 12 gets the serial "12".
            if (family03_)
                UpdateRow(table, key, id, {QStringLiteral("othrsname"), QStringLiteral("SerialNo")}, {v, QString::number(id)});
            else
                UpdateRow(table, key, id, {QStringLiteral("othrsname")}, {v});
        } else if (!family03_ && name == QStringLiteral("シリアル番号")) {
            UpdateRow(table, key, id, {QStringLiteral("SerialNo")}, {v});
        } else if (!family03_ && name == QStringLiteral("その他資料種類")) {
            UpdateRow(table, key, id, {QStringLiteral("othrstypename")}, {v});
            // The older family has no sub-folders, so one is chosen by the kind: 1 for 工事履行報告書, 2
            // for 段階確認書, 3 for any other text. An empty kind leaves SubFolderID unset.
            if (!v.isEmpty())
                UpdateRow(table, key, id, {QStringLiteral("SubFolderID")},
                          {v == QStringLiteral("工事履行報告書") ? 1 : v == QStringLiteral("段階確認書") ? 2 : 3});
        } else if (!family03_ && name == QStringLiteral("保管場所")) {
            UpdateRow(table, key, id, {QStringLiteral("storage")}, {v});
        } else if (name == QStringLiteral("オリジナルファイル情報")) {
            readOriginal(e, id, folder);
        } else if (name == QStringLiteral("その他")) {
            QStringList reserves;
            for (const xml::Node *c : ChildElements(e)) {
                const QString r = Cut(ElementValue(c));
                // The families differ on empty remarks: 03 skips them, the older one writes the
                // empty text. Reserve lines are gathered for the older family alone, so the list
                // stays empty for 03.
                if (c->nodeName() == QStringLiteral("請負者説明文") && (!family03_ || !r.isEmpty()))
                    UpdateRow(table, key, id, {QStringLiteral("CompNote")}, {r});
                else if (c->nodeName() == QStringLiteral("発注者説明文") && (!family03_ || !r.isEmpty()))
                    UpdateRow(table, key, id, {QStringLiteral("ordernote")}, {r});
                else if (!family03_ && c->nodeName() == QStringLiteral("予備") && !r.isEmpty())
                    reserves << r;
            }
            AddReserveRows(QStringLiteral("tOTHRS_RESERVE"), key, id, reserves);
        }
    }
}

// Settles whether the file can be taken in, then writes its row, in that order, because a refusal
// clears the name the row would hold. For 03 the source path is set on the last item of Files(),
// which is the one ListFile has just added: folder "ORG001" and file "A.PDF" give
// \OTHRS\ORG001\A.PDF. Nothing may be listed between those two steps. The folder pointer is null
// for the older family, so it is used in the 03 branches only.
void ImportOthrsReader::readOriginal(const xml::Node *element, std::int32_t othrsId, const SubFolder *folder)
{
    OriginalFile file = ReadOriginalFile(element, family03_ ? QString() : QStringLiteral("その他資料"));
    // Listed first: a refused name is left out of the row.
    if (!file.fileName.isEmpty()) {
        if (!family03_) {
            if (!ListFile(QStringLiteral("OTHRS\\ORG"), file.fileName))
                file.fileName.clear();
        } else if (!folder->refused.isEmpty()) {
            // The folder name was already reported once in readSubFolder; this finding adds which
            // file is lost because of it.
            Refuse(QStringLiteral("OTHRS.XML のサブフォルダ名「%1」は読み込まないため、ファイル「%2」を読み込みません。")
                       .arg(folder->refused, ShownName(file.fileName)));
            file.fileName.clear();
        } else if (!IsNameInsideFolder(folder->name)) {
            // A sub-folder without a name: its files cannot be found, and no row names them.
            AddFailure(QStringLiteral("OTHRS.XML のサブフォルダ名「%1」はフォルダの外を指しているため、ファイル「%2」を読み込みません。")
                           .arg(ShownName(folder->name), ShownName(file.fileName)));
            file.fileName.clear();
        } else if (ListFile(QStringLiteral("OTHRS\\ORG"), file.fileName)) {
            // Every sub-folder delivers into the project's one ORG folder; on the medium the file is in its sub-folder.
            Files().Item(Files().Count())->SrcFileName = QStringLiteral("\\OTHRS\\%1\\%2").arg(folder->name, file.fileName);
        } else {
            file.fileName.clear();
        }
    }
    // A cleared file name does not by itself drop the row: a serial number or another value is
    // enough to keep it. The 03 family stores the serial in a column of its own.
    if (!file.serial.isEmpty() || file.HasValues()) {
        if (family03_)
            AddOriginalFileRow(QStringLiteral("tOTHRS_ORGFILES"), QStringLiteral("OthrsID"), othrsId, file,
                               {QStringLiteral("SerialNo")}, {file.serial});
        else
            AddOriginalFileRow(QStringLiteral("tOTHRS_ORGFILES"), QStringLiteral("OthrsID"), othrsId, file);
    }
    // Reserve lines hang on the document's id, not on the file row, so they are written even when
    // no file row was.
    AddReserveRows(QStringLiteral("tOTHRS_ORGFILES_RESERVE"), QStringLiteral("LinkID"), othrsId, file.reserves);
}

bool ImportOTHRS03::ImportXML()
{
    const bool ok = ImportOthrsReader::ImportXML();
    // The comparison needs the complete folder list, so it waits for a successful read.
    if (ok && indexFolders_)
        CheckSubFolders();
    return ok;
}

void ImportOTHRS03::CheckSubFolders()
{
    // Findings from this check are only messages and do not change what ImportXML answers.
    if (indexFolders_->Count() != folders_.Count())
        errorLogs_.AddMessage(QStringLiteral("工事管理項目の「その他オリジナルフォルダ情報」の数とその他資料管理項目の「サブフォルダ情報」の数が一致していません。"));
    // Goes from this file's folders to those of the index, not the other way round. With A and B
    // in the index and A and C here the counts agree and only C is reported; B shows up in no
    // message.
    for (const auto &folder : folders_) {
        const OrgFolder *match = nullptr;
        for (const auto &candidate : *indexFolders_)
            if (candidate->FolderName() == folder->FolderName()) {
                match = candidate.get();
                break;
            }
        // A missing folder and a differing Japanese name exclude each other, so a folder gets at
        // most one of the two messages. Folder names have to match exactly, including upper and
        // lower case.
        if (!match)
            errorLogs_.AddMessage(QStringLiteral("その他資料管理項目の \"%1\" サブフォルダ情報が工事管理項目の「その他オリジナルフォルダ情報」に含まれていません。")
                                      .arg(folder->FolderName()));
        else if (match->FolderNameJP() != folder->FolderNameJP())
            errorLogs_.AddMessage(QStringLiteral("工事管理項目の「その他オリジナルフォルダ情報」の %1 フォルダの日本語名とその他資料管理項目の %1 フォルダの日本語名が一致していません。")
                                      .arg(folder->FolderName()));
    }
}

} // namespace dt
