// The shared part of the index writers.
#include "xmlxc/export/IndexWriter.h"

#include "common/Guideline.h"
#include "common/basFileIO.h"
#include "common/mdlValueRules.h"
#include "database/mdlDTDB.h"
#include "exchange/basDOMDocument.h"
#include "exchange/mdlXmlText.h"
#include "xmlxc/export/ResStrings.h"

namespace dt {

// Builds the index document from the project database and keeps its media numbers up to date
// afterwards. CreateXMLDoc() opens the databases, makes the root and leaves the groups to
// buildGroups(), whose parts can use appendGroup() and the row helpers here. A bad value costs
// only its group at first, but any recorded fault makes the whole build fail. The driver can then
// change the media texts in the finished tree and save it repeatedly.
QString IndexWriter::deliveryFileName() const
{
    return Guideline::OfIndexC(StandardType()).IndexFileName();
}

// Looks below the root for the first group named by string 31001 and sets its child at the given
// position: 0 for the media number, 1 for the count. Without a document or such a group nothing
// happens.
void IndexWriter::setMediaText(int position, std::int32_t value)
{
    const xml::Node *root = doc_ ? doc_->documentElement() : nullptr;
    if (!root)
        return;
    for (xml::Node *group : root->childNodes()) {
        if (group->nodeName() != LoadResString(31001))
            continue;
        if (xml::Node *item = group->child(position))
            item->setText(QString::number(value));
        return;
    }
}

void IndexWriter::setMediaNo(std::int32_t no)
{
    // Kept in the field too, since before a build there is no text to change.
    mediaNo_ = no;
    setMediaText(0, no);
}

void IndexWriter::setNeedMediaCount(std::int32_t count)
{
    needMediaCount_ = count;
    setMediaText(1, count);
}

bool IndexWriter::CreateXMLDoc()
{
    if (!FileExists(DatabaseFile())) {
        ErrorLogs().AddMessage(QStringLiteral("プロジェクトのデータベース '") + DisplayPath(DatabaseFile()) +
                               QStringLiteral("' が見つからないため、") + deliveryFileName() +
                               QStringLiteral(" を作成できませんでした。"));
        return false;
    }
    const QString what = deliveryFileName() + QStringLiteral(" のデータ");
    dao::DatabasePtr db = openDatabase(DatabaseFile(), true, what);
    if (!db)
        return false;
    dao::DatabasePtr photoDb;
    if (readsPhotoDatabase()) {
        const QString photoPath = GetParentPath(DatabaseFile()) + QStringLiteral("\\photo.dt");
        if (!FileExists(photoPath)) {
            ErrorLogs().AddMessage(QStringLiteral("写真のデータベース '") + DisplayPath(photoPath) +
                                   QStringLiteral("' が見つからないため、") + deliveryFileName() +
                                   QStringLiteral(" を作成できませんでした。プロジェクトのフォルダーに photo.dt があるか確認して下さい。"));
            return false;
        }
        photoDb = openDatabase(photoPath, true, what);
        if (!photoDb)
            return false;
    }

    // Built apart from doc_, which is replaced only at the very end; a failed build leaves the
    // previous document as it was.
    auto doc = std::make_unique<xml::Document>();
    xml::Node *root = doc->appendChild(doc->createElement(QStringLiteral("constdata")));
    xml::Node *version = doc->createAttribute(QStringLiteral("DTD_version"));
    if (!root || !version)
        return false;
    version->setText(dtdVersion());
    root->setNamedItem(version);
    // Has to exist before buildGroups() converts any value, because tellSubstitutions() reports
    // what was logged meanwhile.
    SubstitutionLog substitutions;
    groupFaults_.clear();
    buildGroups(*doc, root, db, photoDb);
    tellSubstitutions(substitutions);
    if (!groupFaults_.isEmpty()) {
        for (const QString &fault : groupFaults_)
            ErrorLogs().AddMessage(deliveryFileName() + QStringLiteral(" を作成できませんでした。工事情報の値を確認して下さい。(") +
                                   fault + QStringLiteral(")"));
        return false;
    }
    doc_ = std::move(doc);
    return true;
}

// Catching faults per group lets the remaining groups still be built, so the user sees all bad
// values at once. A group that comes back null is left out without a fault.
void IndexWriter::appendGroup(xml::Node *root, const std::function<xml::Node *()> &build)
{
    try {
        if (xml::Node *group = build())
            root->appendChild(group);
    } catch (const RuntimeError &fault) {
        groupFaults_ << fault.Description;
    }
}

// Reads only the first record and gives nothing for an empty table. Column names are stored in
// lower case, and the lookups below lower theirs to match.
std::optional<IndexWriter::Row> IndexWriter::kojiRow(const dao::DatabasePtr &db)
{
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("tKOJI"));
    if (rs->Eof())
        return std::nullopt;
    Row row;
    for (int i = 0; i < rs->FieldCount(); ++i)
        row.insert(rs->Column(i).name.toLower(), rs->Value(i));
    return row;
}

QString IndexWriter::converted(const Row &row, const char *column)
{
    return ConvertedValue(row.value(QString::fromLatin1(column).toLower()));
}

QString IndexWriter::plain(const Row &row, const char *column)
{
    return PlainValue(row.value(QString::fromLatin1(column).toLower()));
}

// Only text of eight characters is taken as a date: "20240315" becomes "2024-03-15", while an
// empty or shorter text passes unchanged. Eight characters that form no date throw, which
// appendGroup() records as a fault of the group being built.
QString IndexWriter::date(const Row &row, const char *column)
{
    const QString text = converted(row, column);
    if (text.size() != 8)
        return text;
    const std::optional<QDate> day = DateFromCompactText(text);
    if (!day)
        throw RuntimeError(13, QStringLiteral("DTXCHG3"), QStringLiteral("日付 '") + text + QStringLiteral("' が正しくありません"));
    return day->toString(QStringLiteral("yyyy-MM-dd"));
}

void IndexWriter::always(xml::Document &doc, xml::Node *parent, int id, const QString &text)
{
    parent->appendChild(CreateTextElement(&doc, LoadResString(id), text));
}

void IndexWriter::whenNotEmpty(xml::Document &doc, xml::Node *parent, int id, const QString &text)
{
    if (!text.isEmpty())
        always(doc, parent, id, text);
}

// The group is returned even when the name is empty, and then has no name element.
xml::Node *IndexWriter::facilityGroup(xml::Document &doc, const Row &koji, int groupId, int nameId)
{
    xml::Node *group = doc.createElement(LoadResString(groupId));
    whenNotEmpty(doc, group, nameId, converted(koji, "ShisetsuName"));
    return group;
}

// The name element is written even when empty; the code element appears only when there is a code.
xml::Node *IndexWriter::contractorGroup(xml::Document &doc, const Row &koji, int groupId, int nameId, int codeId)
{
    xml::Node *group = doc.createElement(LoadResString(groupId));
    always(doc, group, nameId, converted(koji, "CompName"));
    whenNotEmpty(doc, group, codeId, converted(koji, "CompCode"));
    return group;
}

} // namespace dt
