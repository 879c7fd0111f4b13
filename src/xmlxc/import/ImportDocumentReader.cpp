// The document readers' common run: database, file, root and version checked, then the walk as one
// level of the import's transaction; and the steps the civil readers of both families take alike.
#include "xmlxc/import/ImportDocumentReader.h"

#include "common/basFileIO.h"
#include "database/mdlDTDB.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace dt {

namespace {

constexpr ElementField kSoftware[] = {
    {u"ソフトウェア名", u"SoftwareName"}, {u"バージョン情報", u"SoftwareVersion"}, {u"メーカ名", u"SoftMakerName"},
    {u"メーカ連絡先", u"SoftMakerAddr"},  {u"ソフトメーカ用TAG", u"SoftMakerTag"},
};

} // namespace

// The comparison is exact, including case. The pointer leads into the caller's table, so it is
// valid as long as that table is.
const ElementField *FindField(std::span<const ElementField> table, const QString &element)
{
    for (const ElementField &f : table)
        if (element == QStringView(f.element))
            return &f;
    return nullptr;
}

std::span<const ElementField> SoftwareFields() { return kSoftware; }

// A replaced value keeps its field's first position. The two lists run in parallel, and AddRow
// relies on a field and its value having the same index; setting A, B and then A again leaves the
// order A, B.
void FieldRow::set(const QString &field, const QVariant &value)
{
    if (const qsizetype at = fields.indexOf(field); at >= 0)
        values[at] = value;
    else {
        fields << field;
        values << value;
    }
}

// Both lists lose the same index, or the later values would slip to the wrong fields. A field that
// was not set is ignored.
void FieldRow::remove(const QString &field)
{
    if (const qsizetype at = fields.indexOf(field); at >= 0) {
        fields.removeAt(at);
        values.removeAt(at);
    }
}

// Text and comment nodes between the elements are skipped, and a null node gives an empty list.
// The pointers belong to the parsed document and must not outlive it.
Elements ChildElements(const xml::Node *node)
{
    Elements out;
    if (node)
        for (const xml::Node *child : node->childNodes())
            if (child->nodeType() == xml::NodeType::Element)
                out.push_back(child);
    return out;
}

// The database is open only for the length of this call, so the row helpers below can be used from
// within Walk but not after it.
bool ImportDocumentReader::ImportXML()
{
    if (!OpenDatabase())
        return false;
    bool missing = false;
    const auto doc = LoadManagementFile(ManagementFile(), RootName(), nullptr, VersionLabel(), &missing);
    // Without a document the result rests on this flag: a file reported as missing counts as
    // success with nothing to read, while one that could not be loaded counts as failure.
    bool ok = missing;
    if (doc) {
        const xml::Node *root = doc->documentElement();
        QString version;
        // The attribute's name is matched without regard to case. If it is absent, version stays
        // empty and AcceptsVersion decides; the civil readers turn an empty version down.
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
    // A refused name does not end the walk, so further ones in the same file are reported too. The
    // flag then turns an otherwise good run into a failure.
    return ok && !refused_;
}

// fields and values must have the same length and order. With id field "ID" and fields LinkID and
// vno, the statement becomes INSERT INTO t (ID,LinkID,vno) VALUES (?,?,?).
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
    // The marks are counted after the id was put in front, so it has its own. Table and field
    // names go into the statement as text and must come from the code; only values are bound.
    const QString marks = QStringList(names.size(), QStringLiteral("?")).join(u',');
    db_->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u','), marks), params);
    // Without an id field this is 0, not the id of the new row.
    return id;
}

// The result has one value per name even if the group is empty, so callers can append it to a
// fixed field list. Asked for latitude and longitude with only the longitude present, it gives an
// empty text and then the longitude.
QVariantList ImportDocumentReader::ChildValues(const xml::Node *group, std::initializer_list<QStringView> names)
{
    QVariantList values(qsizetype(names.size()), QString());
    for (const xml::Node *child : ChildElements(group)) {
        const QString name = child->nodeName();
        qsizetype at = 0;
        for (const QStringView wanted : names) {
            if (name == wanted) {
                values[at] = Cut(ElementValue(child));
                break;
            }
            ++at;
        }
    }
    return values;
}

// Each line gets a fresh ID, while vno is its place in the list: three lines are numbered 1, 2, 3
// for every record anew.
void ImportDocumentReader::AddReserveRows(const QString &table, const QString &linkField, std::int32_t linkId,
                                          const QStringList &reserves)
{
    for (qsizetype i = 0; i < reserves.size(); ++i)
        AddRow(table, QStringLiteral("ID"), {linkField, QStringLiteral("Reserve"), QStringLiteral("vno")},
               {linkId, reserves[i], std::int32_t(i + 1)});
}

void ImportDocumentReader::UpdateRow(const QString &table, const QString &keyField, const QVariant &key,
                                     const QStringList &fields, const QVariantList &values)
{
    // An empty field list would give a SET without assignments, which is no valid statement.
    if (fields.isEmpty())
        return;
    QStringList sets;
    for (const QString &f : fields)
        sets << f + QStringLiteral("=?");
    // The key is bound last because its mark stands last: fields A and B give SET A=?,B=? WHERE
    // key=?.
    db_->Execute(QStringLiteral("UPDATE %1 SET %2 WHERE %3=?").arg(table, sets.join(u','), keyField), values + QVariantList{key});
}

// Gaps are not filled: ids 1, 2 and 7 give 8.
std::int32_t ImportDocumentReader::NextAfterLast(const QString &table, const QString &idField)
{
    // Only the last id is wanted: the table's rows are not walked to reach it.
    auto rs = db_->OpenRecordset(QStringLiteral("SELECT TOP 1 %1 FROM %2 ORDER BY %1 DESC").arg(idField, table));
    if (rs->Eof())
        return 1;
    return DBLong(rs->Value(0)) + 1;
}

QString ImportDocumentReader::ProjectFolder() const { return GetParentPath(DatabaseFile()); }

// The file keeps the same place on both sides: "MEET\ORG" and A.DOC give \MEET\ORG\A.DOC on the
// medium and MEET\ORG\A.DOC under the project folder.
bool ImportDocumentReader::ListFile(const QString &folder, const QString &fileName, std::int32_t mediaNo)
{
    if (!IsNameInsideFolder(fileName)) {
        Refuse(QStringLiteral("%1 のファイル名「%2」は%3ため読み込みません。提出データを確認してください。")
                   .arg(QFileInfo(ManagementFile()).fileName(), ShownName(fileName), RefusedNameReason(fileName)));
        return false;
    }
    CFile &file = Files().Add();
    file.FileName = ProjectFolder() + u'\\' + folder + u'\\' + fileName;
    file.SrcFileName = u'\\' + folder + u'\\' + fileName;
    file.MediaNo = mediaNo;
    return true;
}

// Nothing here clears the flag again, so one refusal decides the result of ImportXML whatever is
// read afterwards.
void ImportDocumentReader::Refuse(const QString &finding)
{
    refused_ = true;
    AddFailure(finding);
}

// The text must match exactly: "3" is not taken for "03", nor is the other family's number
// accepted.
bool ImportCivilReader::AcceptsVersion(const QString &version) const
{
    return version == (family03_ ? QStringLiteral("03") : QString::fromUtf16(olderVersion_));
}

QString ImportCivilReader::VersionLabel() const
{
    return QStringLiteral("%1版").arg(family03_ ? QStringLiteral("03") : QString::fromUtf16(olderVersion_));
}

// Children are handled in file order, except that the 03 family's maker tags are held back and
// written after the loop, numbered from 1 without the empty ones.
void ImportCivilReader::Walk(const xml::Node *root)
{
    QStringList tags;
    for (const xml::Node *child : ChildElements(root)) {
        const QString name = child->nodeName();
        if (family03_ && name == QStringLiteral("ソフトメーカ用TAG")) {
            const QString v = Cut(ElementValue(child));
            if (!v.isEmpty())
                tags << v;
        } else if (!family03_ && name == QStringLiteral("ソフトウェア情報")) {
            addSoftware(child);
        } else {
            ReadElement(child);
        }
        // Window events run between two children of the root, while the import's transaction is
        // still open; a single large child is not interrupted here.
        QCoreApplication::processEvents();
    }
    for (qsizetype i = 0; i < tags.size(); ++i)
        AddRow(SoftwareTable(), QStringLiteral("ID"), {QStringLiteral("SoftMakerTag"), QStringLiteral("vno")},
               {tags[i], std::int32_t(i + 1)});
}

// Each group gives one row, with only those fields whose elements occur in it.
void ImportCivilReader::addSoftware(const xml::Node *element)
{
    FieldRow row;
    for (const xml::Node *e : ChildElements(element))
        if (const ElementField *f = FindField(SoftwareFields(), e->nodeName()))
            row.set(QString::fromUtf16(f->field), Cut(ElementValue(e)));
    // The software layout of the newer project keeps no maker address: that value has no field.
    if (row.fields.contains(QStringLiteral("SoftMakerAddr"))
        && !db_->GetTableDef(SoftwareTable())->GetField(QStringLiteral("SoftMakerAddr")))
        row.remove(QStringLiteral("SoftMakerAddr"));
    AddRow(SoftwareTable(), QStringLiteral("ID"), row);
}

// Reserve lines do not count either: a group holding nothing but a serial number and reserve lines
// gets no row from AddOriginalFile.
bool ImportCivilReader::OriginalFile::HasValues() const
{
    return !fileName.isEmpty() || !japanese.isEmpty() || !software.isEmpty() || !content.isEmpty();
}

// Only the file name, Japanese name and software elements carry the prefix; the content, serial
// number and reserve elements are matched without it.
ImportCivilReader::OriginalFile ImportCivilReader::ReadOriginalFile(const xml::Node *element, const QString &prefix)
{
    const QString nameElement = prefix + QStringLiteral("オリジナルファイル名");
    const QString japaneseElement = prefix + QStringLiteral("オリジナルファイル日本語名");
    const QString softwareElement = prefix + QStringLiteral("オリジナルファイル作成ソフトバージョン情報");
    OriginalFile file;
    for (const xml::Node *e : ChildElements(element)) {
        const QString name = e->nodeName();
        const QString v = name == nameElement ? CutName(ElementValue(e)) : Cut(ElementValue(e));
        // In the 03 family an empty repeat therefore leaves the earlier value standing, while in
        // the older one it replaces it.
        if (family03_ && v.isEmpty())
            continue;
        if (family03_ && name == QStringLiteral("シリアル番号"))
            file.serial = v;
        else if (name == nameElement)
            file.fileName = v;
        else if (family03_ && name == japaneseElement)
            file.japanese = v;
        else if (name == softwareElement)
            file.software = v;
        else if (name == QStringLiteral("オリジナルファイル内容"))
            file.content = v;
        else if (family03_ && name == QStringLiteral("予備"))
            file.reserves << v;
    }
    return file;
}

// The lists are taken by value, so a kind's extra fields come first and the common ones are
// appended behind them in the same order.
void ImportCivilReader::AddOriginalFileRow(const QString &table, const QString &linkField, std::int32_t linkId,
                                           const OriginalFile &file, QStringList fields, QVariantList values)
{
    fields << linkField << QStringLiteral("FileName") << QStringLiteral("SoftwareName") << QStringLiteral("Naiyo")
           << QStringLiteral("vno");
    // The number runs on through the whole table rather than per document: after a last ID of 4,
    // the next row gets vno 5 whichever document it links to.
    values << linkId << file.fileName << file.software << file.content << NextAfterLast(table, QStringLiteral("ID"));
    if (family03_) {
        fields << QStringLiteral("FileNameJP");
        values << file.japanese;
    }
    AddRow(table, QStringLiteral("ID"), fields, values);
}

// The name is listed before the row is written, so a refused one is cleared in time. If it was the
// only value, no row is added at all.
void ImportCivilReader::AddOriginalFile(const xml::Node *element, const QString &prefix, const QString &table,
                                        const QString &linkField, std::int32_t linkId, const QString &folder)
{
    OriginalFile file = ReadOriginalFile(element, prefix);
    if (!file.fileName.isEmpty() && !ListFile(folder, file.fileName))
        file.fileName.clear();
    if (file.HasValues())
        AddOriginalFileRow(table, linkField, linkId, file);
}

// The notes are written by UPDATE, so the document's row must already be in the table. Empty
// values are skipped and leave its fields as they are.
void ImportCivilReader::ReadRemarks(const xml::Node *element, const QString &table, const QString &idField,
                                    std::int32_t id, const QString &reserveTable)
{
    QStringList reserves;
    for (const xml::Node *e : ChildElements(element)) {
        const QString v = Cut(ElementValue(e));
        if (v.isEmpty())
            continue;
        if (e->nodeName() == QStringLiteral("請負者説明文"))
            UpdateRow(table, idField, id, {QStringLiteral("CompNote")}, {v});
        else if (e->nodeName() == QStringLiteral("発注者説明文"))
            UpdateRow(table, idField, id, {QStringLiteral("ordernote")}, {v});
        else if (e->nodeName() == QStringLiteral("予備"))
            reserves << v;
    }
    // The same field name serves as key of the document's table and as link in the reserve table,
    // so both must use it.
    AddReserveRows(reserveTable, idField, id, reserves);
}

} // namespace dt
