// The civil index file reader: the project record of INDEX_C.XML (or INDEX_EC.XML) into the tKOJI
// row and its child tables of a new project, and the medium's number, count and folder names for
// the driver. One class per family of the guideline: 03, and the earlier 02/01.
#pragma once

#include "xmlxc/import/ImportReader.h"

#include <QStringList>
#include <cstdint>

namespace dt {

class ImportINDEX_C : public ImportReader
{
public:
    QString RootFile() const { return rootFile_; }
    void setRootFile(const QString &path) { rootFile_ = path; }

    std::int32_t MediaNo() const { return mediaNo_; }
    std::int32_t MediaCnt() const { return mediaCnt_; }
    QString KojiName() const { return kojiName_; }
    QString DirDrawingS() const { return dirDrawingS_; }
    QString DirDrawingSSpec() const { return dirDrawingSSpec_; }
    QString DirMeet() const { return dirMeet_; }
    QString DirMeetOrg() const { return dirMeetOrg_; }
    QString DirPlan() const { return dirPlan_; }
    QString DirPlanOrg() const { return dirPlanOrg_; }
    QString DirDrawingF() const { return dirDrawingF_; }
    QString DirPhoto() const { return dirPhoto_; }
    QString DirOthrs() const { return dirOthrs_; }
    QString DirFacility() const { return dirFacility_; }
    QString DirFacilityOrg() const { return dirFacilityOrg_; }

    bool ImportXML() override;
    // Reads the medium's number, folder names and project name only. False when the file exists but
    // cannot be read as an index file of this family (the finding says why).
    bool GetMediaInfo();

protected:
    // Walks one "基礎情報": the members above.
    virtual void ReadBasics(const xml::Node *group) = 0;
    // Walks one "constdata" into the open tKOJI row and the child tables.
    virtual void WalkConstdata(const xml::Node *root) = 0;
    virtual bool AcceptsVersion(const QString &version) const = 0;
    virtual QString FamilyLabel() const = 0;
    virtual QString KojiGroupName() const = 0;

    // One basic element: a number member, a folder member, or neither (false).
    bool ReadBasic(const QString &name, const QString &value, const QString &drawingS, const QString &drawingF);

    // Field of the new tKOJI row.
    void SetKoji(const QString &field, const QString &value);
    // The running number of a child table's first new row: 1 when the table is empty, else the id of
    // its last row plus one.
    std::int32_t FirstRunning(const QString &table, const QString &idField);
    // One child row; the id field gets the next free id when given.
    void AddRow(const QString &table, const QString &idField, const QStringList &fields, const QVariantList &values);
    // Rows of parallel lists (kind/method, code/address) numbered from the running number.
    void AddPairRows(const QString &table, const QString &first, const QString &second, const QStringList &a,
                     const QStringList &b);
    // A date written yyyy-mm-dd becomes yyyymmdd; other lengths stay.
    static QString DateValue(const QString &value);

    QString rootFile_;
    std::int32_t mediaNo_ = 0;
    std::int32_t mediaCnt_ = 0;
    QString kojiName_;
    QString dirDrawingS_, dirDrawingSSpec_, dirMeet_, dirMeetOrg_, dirPlan_, dirPlanOrg_, dirDrawingF_, dirPhoto_,
        dirOthrs_, dirFacility_, dirFacilityOrg_;
    dao::RecordsetPtr koji_;

private:
    bool events();
};

class ImportINDEX_C03 : public ImportINDEX_C
{
public:
    QString StandardTypeName() const { return standardTypeName_; }
    OrgFolders &DirOthrsOrg() { return dirOthrsOrg_; }

protected:
    void ReadBasics(const xml::Node *group) override;
    void WalkConstdata(const xml::Node *root) override;
    bool AcceptsVersion(const QString &version) const override { return IsVersion03(version); }
    QString FamilyLabel() const override { return QStringLiteral("03版"); }
    QString KojiGroupName() const override { return QStringLiteral("工事件名等"); }

private:
    void ReadKoji(const xml::Node *group);
    void ReadPlace(const xml::Node *group);
    void ReadRoute(const xml::Node *group, std::int32_t g);
    void ReadRanges(const xml::Node *group, std::int32_t g, std::int32_t k, bool stations);

    QString standardTypeName_;
    OrgFolders dirOthrsOrg_;
};

class ImportINDEX_C02 : public ImportINDEX_C
{
public:
    QString DirOthrsOrg() const { return dirOthrsOrgText_; }

protected:
    void ReadBasics(const xml::Node *group) override;
    void WalkConstdata(const xml::Node *root) override;
    bool AcceptsVersion(const QString &version) const override { return IsVersionBefore03(version); }
    QString FamilyLabel() const override { return QStringLiteral("02版以前"); }
    QString KojiGroupName() const override { return QStringLiteral("工事件名等"); }

private:
    void ReadKoji(const xml::Node *group);
    void ReadPlace(const xml::Node *group);

    QString dirOthrsOrgText_;
};

} // namespace dt
