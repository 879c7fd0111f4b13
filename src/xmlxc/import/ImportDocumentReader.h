// What the readers of the document files (plans, facilities, meetings, drawings, others) share beyond
// the contract: the root found and its version checked, child elements by name, rows added with
// bound values, and the original files listed for the driver's copy with their names kept inside
// their folder. The civil readers of both families share their walk, software rows, original files
// and remarks on top of that.
#pragma once

#include "xmlxc/import/ImportReader.h"

#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <initializer_list>
#include <span>

namespace dt {

using Elements = std::vector<const xml::Node *>;
Elements ChildElements(const xml::Node *node);

// An element of a group and the field its value goes to.
struct ElementField
{
    const char16_t *element;
    const char16_t *field;
};
// The entry of the element's name in the table; nullptr when the table has none.
const ElementField *FindField(std::span<const ElementField> table, const QString &element);
// "ソフトウェア情報": the same five elements in every kind of delivered file.
std::span<const ElementField> SoftwareFields();

// The fields of a row being gathered, in the order first set; a later value of a field replaces
// the earlier one, as a repeated element does in the delivered file.
struct FieldRow
{
    QStringList fields;
    QVariantList values;
    void set(const QString &field, const QVariant &value);
    void remove(const QString &field);
};

class ImportDocumentReader : public ImportReader
{
public:
    bool ImportXML() override;

protected:
    // The management file, its root element's name and the versions this class reads.
    virtual QString ManagementFile() const = 0;
    virtual QString RootName() const = 0;
    virtual bool AcceptsVersion(const QString &version) const = 0;
    virtual QString VersionLabel() const = 0;
    // Walks the root into the database (inside the import's transaction).
    virtual void Walk(const xml::Node *root) = 0;

    // Adds a row with bound values; the id field, when given, gets the next free id (returned).
    std::int32_t AddRow(const QString &table, const QString &idField, const QStringList &fields,
                        const QVariantList &values);
    std::int32_t AddRow(const QString &table, const QString &idField, const FieldRow &row)
    {
        return AddRow(table, idField, row.fields, row.values);
    }
    // The cut values of the group's children of these names, in the order of the names: a later
    // occurrence replaces an earlier one, a name that does not occur gives an empty text.
    QVariantList ChildValues(const xml::Node *group, std::initializer_list<QStringView> names);
    // The reserve lines of a record, each a row of the table linked to it and numbered from 1.
    void AddReserveRows(const QString &table, const QString &linkField, std::int32_t linkId, const QStringList &reserves);
    // Sets fields of an existing row found by its key.
    void UpdateRow(const QString &table, const QString &keyField, const QVariant &key, const QStringList &fields,
                   const QVariantList &values);
    // The id of the table's last row plus one, or 1 for an empty table.
    std::int32_t NextAfterLast(const QString &table, const QString &idField);
    // The folder of the new project (the folder of DatabaseFile).
    QString ProjectFolder() const;
    // Lists a delivered file of the folder ("PLAN\ORG") for the copy; a name that would leave the
    // folder is refused (Refuse) and nothing is listed. False when refused.
    bool ListFile(const QString &folder, const QString &fileName, std::int32_t mediaNo = 1);
    // A name of the delivery that would lead out of its folder: the finding, and the reading ends
    // as a failure, as the building-works and the photo readers end on such a name. The caller
    // stores nothing of the name.
    void Refuse(const QString &finding);

private:
    bool refused_ = false;
};

// A civil document reader of the 03 family or of the family before it (DTD version "02", "01" for
// the facilities). Software rows sit under the root in both: the 03 family lists its maker tags
// there, the older one gives a "ソフトウェア情報" group per software; the walk takes them and hands
// every other child of the root to the reader.
class ImportCivilReader : public ImportDocumentReader
{
protected:
    explicit ImportCivilReader(bool family03, const char16_t *olderVersion = u"02")
        : family03_(family03), olderVersion_(olderVersion)
    {
    }
    bool AcceptsVersion(const QString &version) const override;
    QString VersionLabel() const override;
    void Walk(const xml::Node *root) final;

    // A child of the root that is no software row.
    virtual void ReadElement(const xml::Node *element) = 0;
    // The table of the software rows ("tMEET_SOFT").
    virtual QString SoftwareTable() const = 0;

    // A document's "オリジナルファイル情報". The element names carry the kind's prefix ("打合せ簿"
    // before "オリジナルファイル名"); the 03 family takes only values, the older one an empty value too.
    struct OriginalFile
    {
        QString serial, fileName, japanese, software, content;
        QStringList reserves;
        // Whether a row is worth adding: any value but the serial number.
        bool HasValues() const;
    };
    OriginalFile ReadOriginalFile(const xml::Node *element, const QString &prefix);
    // The original file's row linked to its document and numbered after the table's last row; the
    // 03 family keeps the Japanese name too. More fields of the kind may be given.
    void AddOriginalFileRow(const QString &table, const QString &linkField, std::int32_t linkId,
                            const OriginalFile &file, QStringList fields = {}, QVariantList values = {});
    // Both of the above for a document whose files lie in one folder of the delivery ("MEET\ORG"):
    // the row added when the group holds any value, and its file listed for the copy; a refused
    // name is left out of the row.
    void AddOriginalFile(const xml::Node *element, const QString &prefix, const QString &table,
                         const QString &linkField, std::int32_t linkId, const QString &folder);
    // A document's "その他": the notes with a value set on its row, the reserve lines added.
    void ReadRemarks(const xml::Node *element, const QString &table, const QString &idField, std::int32_t id,
                     const QString &reserveTable);

    const bool family03_;

private:
    void addSoftware(const xml::Node *element);

    const char16_t *olderVersion_;
};

} // namespace dt
