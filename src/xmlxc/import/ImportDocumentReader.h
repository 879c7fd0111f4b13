// What the readers of the document files (plans, facilities, meetings, drawings, others) share beyond
// the contract: the root found and its version checked, child elements by name, rows added with
// bound values, and the original files listed for the driver's copy with their names kept inside
// their folder.
#pragma once

#include "xmlxc/import/ImportReader.h"

#include <QStringList>
#include <QVariantList>
#include <cstdint>

namespace dt {

using Elements = std::vector<const xml::Node *>;
Elements ChildElements(const xml::Node *node);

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
    // Sets fields of an existing row found by its key.
    void UpdateRow(const QString &table, const QString &keyField, const QVariant &key, const QStringList &fields,
                   const QVariantList &values);
    // The id of the table's last row plus one, or 1 for an empty table.
    std::int32_t NextAfterLast(const QString &table, const QString &idField);
    // The folder of the new project (the folder of DatabaseFile).
    QString ProjectFolder() const;
    // Lists a delivered file of the folder ("PLAN\ORG") for the copy; a name that would leave the
    // folder is refused with a finding and nothing is listed. False when refused.
    bool ListFile(const QString &folder, const QString &fileName, std::int32_t mediaNo = 1);
};

} // namespace dt
