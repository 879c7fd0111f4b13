// The document readers' common run: database, file, root and version checked, then the walk as one
// level of the import's transaction.
#include "xmlxc/import/ImportDocumentReader.h"

#include "common/basFileIO.h"
#include "database/mdlDTDB.h"

#include <QFileInfo>

namespace dt {

Elements ChildElements(const xml::Node *node)
{
    Elements out;
    if (node)
        for (const xml::Node *child : node->childNodes())
            if (child->nodeType() == xml::NodeType::Element)
                out.push_back(child);
    return out;
}

bool ImportDocumentReader::ImportXML()
{
    if (!OpenDatabase())
        return false;
    bool missing = false;
    const auto doc = LoadManagementFile(ManagementFile(), RootName(), nullptr, VersionLabel(), &missing);
    bool ok = missing;
    if (doc) {
        const xml::Node *root = doc->documentElement();
        QString version;
        for (const xml::Node *attribute : root->attributes())
            if (attribute->nodeName().compare(QStringLiteral("DTD_version"), Qt::CaseInsensitive) == 0)
                version = attribute->nodeValue();
        if (!AcceptsVersion(version))
            AddFailure(QStringLiteral("%1 のDTDバージョン「%2」は%3として読み込めません。提出データを確認してください。")
                           .arg(QFileInfo(ManagementFile()).fileName(), version, VersionLabel()));
        else
            ok = InTransaction(QFileInfo(ManagementFile()).fileName(), [&] { Walk(root); });
    }
    db_.reset();
    return ok;
}

std::int32_t ImportDocumentReader::AddRow(const QString &table, const QString &idField, const QStringList &fields,
                                          const QVariantList &values)
{
    QStringList names = fields;
    QVariantList params = values;
    std::int32_t id = 0;
    if (!idField.isEmpty()) {
        id = GetNextID(db_, table, idField);
        names.prepend(idField);
        params.prepend(id);
    }
    const QString marks = QStringList(names.size(), QStringLiteral("?")).join(u',');
    db_->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks), params);
    return id;
}

void ImportDocumentReader::UpdateRow(const QString &table, const QString &keyField, const QVariant &key,
                                     const QStringList &fields, const QVariantList &values)
{
    if (fields.isEmpty())
        return;
    QStringList sets;
    for (const QString &f : fields)
        sets << f + QStringLiteral("=?");
    db_->Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3=?").arg(table, sets.join(u','), keyField), values + QVariantList{key});
}

std::int32_t ImportDocumentReader::NextAfterLast(const QString &table, const QString &idField)
{
    auto rs = db_->OpenRecordset(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(idField, table));
    if (rs->Eof())
        return 1;
    rs->MoveLast();
    return DBLong(rs->Value(0)) + 1;
}

QString ImportDocumentReader::ProjectFolder() const { return GetParentPath(DatabaseFile()); }

bool ImportDocumentReader::ListFile(const QString &folder, const QString &fileName, std::int32_t mediaNo)
{
    if (!IsNameInsideFolder(fileName)) {
        AddFailure(QStringLiteral("%1 のファイル名「%2」はフォルダの外を指しているため読み込みません。")
                       .arg(QFileInfo(ManagementFile()).fileName(), fileName));
        return false;
    }
    CFile &file = Files().Add();
    file.FileName = ProjectFolder() + u'\\' + folder + u'\\' + fileName;
    file.SrcFileName = u'\\' + folder + u'\\' + fileName;
    file.MediaNo = mediaNo;
    return true;
}

} // namespace dt
