// Reading OTHRS.XML of both families. The 03 file's documents sit in sub-folders whose names become
// part of the source path on the medium, so a sub-folder name is checked like a file name.
#include "xmlxc/import/ImportOTHRS.h"

#include "common/basFileIO.h"

#include <QCoreApplication>

namespace dt {

bool ImportOthrsReader::AcceptsVersion(const QString &version) const
{
    return version == (family03_ ? QStringLiteral("03") : QStringLiteral("02"));
}

QString ImportOthrsReader::VersionLabel() const { return family03_ ? QStringLiteral("03版") : QStringLiteral("02版"); }

void ImportOthrsReader::Walk(const xml::Node *root)
{
    QStringList tags;
    std::int32_t n = 0;
    for (const xml::Node *child : ChildElements(root)) {
        const QString name = child->nodeName();
        if (family03_ && name == QStringLiteral("サブフォルダ情報")) {
            readSubFolder(child, ++n);
        } else if (family03_ && name == QStringLiteral("ソフトメーカ用TAG")) {
            const QString v = Cut(ElementValue(child));
            if (!v.isEmpty())
                tags << v;
        } else if (!family03_ && name == QStringLiteral("ソフトウェア情報")) {
            readSoftware(child);
        } else if (!family03_ && name == QStringLiteral("その他資料情報")) {
            readDocument(child, ++n, nullptr);
        }
        QCoreApplication::processEvents();
    }
    for (qsizetype i = 0; i < tags.size(); ++i)
        AddRow(QStringLiteral("tOTHRS_SOFT"), QStringLiteral("ID"), {QStringLiteral("SoftMakerTag"), QStringLiteral("vno")},
               {tags[i], std::int32_t(i + 1)});
}

void ImportOthrsReader::readSoftware(const xml::Node *element)
{
    static const std::pair<const char16_t *, const char16_t *> kSoft[] = {
        {u"ソフトウェア名", u"SoftwareName"}, {u"バージョン情報", u"SoftwareVersion"}, {u"メーカ名", u"SoftMakerName"},
        {u"メーカ連絡先", u"SoftMakerAddr"},  {u"ソフトメーカ用TAG", u"SoftMakerTag"},
    };
    QStringList fields;
    QVariantList values;
    for (const xml::Node *e : ChildElements(element))
        for (const auto &[elementName, field] : kSoft)
            if (e->nodeName() == QStringView(elementName)) {
                const QString f = QString::fromUtf16(field);
                const QString v = Cut(ElementValue(e));
                if (const qsizetype at = fields.indexOf(f); at >= 0)
                    values[at] = v;
                else {
                    fields << f;
                    values << v;
                }
            }
    if (const qsizetype at = fields.indexOf(QStringLiteral("SoftMakerAddr"));
        at >= 0 && !db_->GetTableDef(QStringLiteral("tOTHRS_SOFT"))->GetField(QStringLiteral("SoftMakerAddr"))) {
        fields.removeAt(at);
        values.removeAt(at);
    }
    AddRow(QStringLiteral("tOTHRS_SOFT"), QStringLiteral("ID"), fields, values);
}

void ImportOthrsReader::readSubFolder(const xml::Node *element, std::int32_t n)
{
    if (n == 1)
        db_->Execute(QStringLiteral("DELETE * FROM tOTHRS_SUBFOLDER"));
    SubFolder folder;
    folder.id = AddRow(QStringLiteral("tOTHRS_SUBFOLDER"), QStringLiteral("FolderID"), {QStringLiteral("vno")}, {n});
    std::int32_t k = 0;
    for (const xml::Node *e : ChildElements(element)) {
        const QString name = e->nodeName();
        if (name == QStringLiteral("その他サブフォルダ名"))
            folder.name = Cut(ElementValue(e));
        else if (name == QStringLiteral("その他サブフォルダ日本語名"))
            folder.nameJP = Cut(ElementValue(e));
        else if (name == QStringLiteral("その他資料情報"))
            readDocument(e, ++k, &folder);
    }
    UpdateRow(QStringLiteral("tOTHRS_SUBFOLDER"), QStringLiteral("FolderID"), folder.id,
              {QStringLiteral("FolderName"), QStringLiteral("FolderNameJP")}, {folder.name, folder.nameJP});
    if (!folder.name.isEmpty())
        folders_.Add(folder.name, folder.nameJP);
}

void ImportOthrsReader::readDocument(const xml::Node *element, std::int32_t k, const SubFolder *folder)
{
    const QString table = QStringLiteral("tOTHRS"), key = QStringLiteral("OthrsID");
    std::int32_t id = 0;
    if (folder)
        id = AddRow(table, key, {QStringLiteral("SubFolderID"), QStringLiteral("SubFolderName"), QStringLiteral("SubFolderNameJP"), QStringLiteral("vno")},
                    {folder->id, folder->name, folder->nameJP, k});
    else
        id = AddRow(table, key, {QStringLiteral("vno")}, {k});
    for (const xml::Node *e : ChildElements(element)) {
        const QString name = e->nodeName();
        const QString v = Cut(ElementValue(e));
        if (name == QStringLiteral("資料名")) {
            if (family03_)
                UpdateRow(table, key, id, {QStringLiteral("othrsname"), QStringLiteral("SerialNo")}, {v, QString::number(id)});
            else
                UpdateRow(table, key, id, {QStringLiteral("othrsname")}, {v});
        } else if (!family03_ && name == QStringLiteral("シリアル番号")) {
            UpdateRow(table, key, id, {QStringLiteral("SerialNo")}, {v});
        } else if (!family03_ && name == QStringLiteral("その他資料種類")) {
            UpdateRow(table, key, id, {QStringLiteral("othrstypename")}, {v});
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
                if (c->nodeName() == QStringLiteral("請負者説明文") && (!family03_ || !r.isEmpty()))
                    UpdateRow(table, key, id, {QStringLiteral("CompNote")}, {r});
                else if (c->nodeName() == QStringLiteral("発注者説明文") && (!family03_ || !r.isEmpty()))
                    UpdateRow(table, key, id, {QStringLiteral("ordernote")}, {r});
                else if (!family03_ && c->nodeName() == QStringLiteral("予備") && !r.isEmpty())
                    reserves << r;
            }
            for (qsizetype i = 0; i < reserves.size(); ++i)
                AddRow(QStringLiteral("tOTHRS_RESERVE"), QStringLiteral("ID"), {key, QStringLiteral("Reserve"), QStringLiteral("vno")},
                       {id, reserves[i], std::int32_t(i + 1)});
        }
    }
}

void ImportOthrsReader::readOriginal(const xml::Node *element, std::int32_t othrsId, const SubFolder *folder)
{
    const QString prefix = family03_ ? QString() : QStringLiteral("その他資料");
    QString serial, fileName, japanese, software, content;
    QStringList reserves;
    for (const xml::Node *e : ChildElements(element)) {
        const QString name = e->nodeName();
        const QString v = Cut(ElementValue(e));
        if (family03_ && v.isEmpty())
            continue;
        if (family03_ && name == QStringLiteral("シリアル番号"))
            serial = v;
        else if (name == prefix + QStringLiteral("オリジナルファイル名"))
            fileName = v;
        else if (family03_ && name == QStringLiteral("オリジナルファイル日本語名"))
            japanese = v;
        else if (name == prefix + QStringLiteral("オリジナルファイル作成ソフトバージョン情報"))
            software = v;
        else if (name == QStringLiteral("オリジナルファイル内容"))
            content = v;
        else if (family03_ && name == QStringLiteral("予備"))
            reserves << v;
    }
    const std::int32_t v = NextAfterLast(QStringLiteral("tOTHRS_ORGFILES"), QStringLiteral("ID"));
    if (!serial.isEmpty() || !fileName.isEmpty() || !japanese.isEmpty() || !software.isEmpty() || !content.isEmpty()) {
        QStringList fields = {QStringLiteral("OthrsID"), QStringLiteral("FileName"), QStringLiteral("SoftwareName"),
                              QStringLiteral("Naiyo"), QStringLiteral("vno")};
        QVariantList values = {othrsId, fileName, software, content, v};
        if (family03_) {
            fields << QStringLiteral("SerialNo") << QStringLiteral("FileNameJP");
            values << serial << japanese;
        }
        AddRow(QStringLiteral("tOTHRS_ORGFILES"), QStringLiteral("ID"), fields, values);
    }
    if (!fileName.isEmpty()) {
        if (!family03_) {
            ListFile(QStringLiteral("OTHRS\\ORG"), fileName);
        } else if (!IsNameInsideFolder(folder->name)) {
            AddFailure(QStringLiteral("OTHRS.XML のサブフォルダ名「%1」はフォルダの外を指しているため、ファイル「%2」を読み込みません。")
                           .arg(folder->name, fileName));
        } else if (ListFile(QStringLiteral("OTHRS\\ORG"), fileName)) {
            // Every sub-folder delivers into the project's one ORG folder; on the medium the file is in its sub-folder.
            Files().Item(Files().Count())->SrcFileName = QStringLiteral("\\OTHRS\\%1\\%2").arg(folder->name, fileName);
        }
    }
    for (qsizetype i = 0; i < reserves.size(); ++i)
        AddRow(QStringLiteral("tOTHRS_ORGFILES_RESERVE"), QStringLiteral("ID"), {QStringLiteral("LinkID"), QStringLiteral("Reserve"), QStringLiteral("vno")},
               {othrsId, reserves[i], std::int32_t(i + 1)});
}

bool ImportOTHRS03::ImportXML()
{
    const bool ok = ImportOthrsReader::ImportXML();
    if (ok && indexFolders_)
        CheckSubFolders();
    return ok;
}

void ImportOTHRS03::CheckSubFolders()
{
    if (indexFolders_->Count() != folders_.Count())
        errorLogs_.AddMessage(QStringLiteral("工事管理項目の「その他オリジナルフォルダ情報」の数とその他資料管理項目の「サブフォルダ情報」の数が一致していません。"));
    for (const auto &folder : folders_) {
        const OrgFolder *match = nullptr;
        for (const auto &candidate : *indexFolders_)
            if (candidate->FolderName() == folder->FolderName()) {
                match = candidate.get();
                break;
            }
        if (!match)
            errorLogs_.AddMessage(QStringLiteral("その他資料管理項目の \"%1\" サブフォルダ情報が工事管理項目の「その他オリジナルフォルダ情報」に含まれていません。")
                                      .arg(folder->FolderName()));
        else if (match->FolderNameJP() != folder->FolderNameJP())
            errorLogs_.AddMessage(QStringLiteral("工事管理項目の「その他オリジナルフォルダ情報」の %1 フォルダの日本語名とその他資料管理項目の %1 フォルダの日本語名が一致していません。")
                                      .arg(folder->FolderName()));
    }
}

} // namespace dt
