// What the three readers of a building-works delivery share: the run of ImportXML (the project
// database and the management file checked, the walk as one level of the import's transaction),
// the groups of elements read into named slots, the cut of texts to 255 bytes of their Shift_JIS
// form, the software information of tKOJI_SOFT, and the delivered files listed for the copy with
// their names kept inside their folder.
#pragma once

#include "xmlxc/import/ImportDocumentReader.h"

#include <QMap>

namespace dt {

// The values of a group by field; every field of the group's table is there, empty when its
// element did not occur.
using FieldValues = QMap<QString, QString>;

class ImportBuildReader : public ImportDocumentReader
{
public:
    QString MessageTitle() const { return messageTitle_; }
    void setMessageTitle(const QString &title) { messageTitle_ = title; }
    QString ImportFile() const { return importFile_; }
    void setImportFile(const QString &path) { importFile_ = path; }

    // False when the database or the management file is missing (a message box says which), when
    // the file cannot be read or taken in (a finding says why), when a name it gives for a
    // delivered file would leave its folder, or when the reader was asked to stop.
    bool ImportXML() override;

    // A text whose Shift_JIS form is 256 bytes or longer: its first 255 bytes (a double-byte
    // character the cut would split is dropped) without leading and trailing blanks. *cut is set.
    static QString CutToByteLimit(const QString &text, bool *cut);

protected:
    QString ManagementFile() const override { return importFile_; }
    bool AcceptsVersion(const QString &) const override { return true; }
    QString VersionLabel() const override { return QStringLiteral("建築工事"); }
    QString BoxTitle() const override { return messageTitle_; }
    // After a whole walk that was not stopped, still inside the transaction.
    virtual void AfterWalk() {}

    // Lets pending window events run; false once the reader was asked to stop.
    bool Events();
    // The children of the group into their slots (a later occurrence replaces an earlier one).
    FieldValues ReadGroup(const xml::Node *group, std::span<const ElementField> table);
    // The text cut for the database; a cut marks CutString.
    QString CutBytes(const QString &text);
    // The fields of the table in its order, with their values read and cut for the database.
    void CutColumns(std::span<const ElementField> table, const FieldValues &read, QStringList &fields,
                    QVariantList &values);
    // The first row of the table in id order gets the values; an empty table gets a row with the
    // next free id.
    void EditFirstRow(const QString &table, const QString &idField, const QStringList &fields, const QVariantList &values);
    // "ソフトウェア情報": its five values cut into the first tKOJI_SOFT row.
    void WriteKojiSoftRecord(const xml::Node *group);
    // A delivered file for the copy: from the delivery folder on the medium ("PLAN\ORG") into the
    // project's folder ("B_PLAN\ORG"). A name that is no plain file name is refused with a finding
    // and makes ImportXML fail.
    void ListBuildFile(const QString &projectFolder, const QString &deliveryFolder, const QString &fileName);

private:
    QString messageTitle_;
    QString importFile_;
    bool refused_ = false;
};

} // namespace dt
