// The check of a civil delivery's index file (INDEX_C.XML, or INDEX_EC.XML for the electric and
// communication editions): what is missing, repeated, unknown or badly written, in one checker per
// guideline family. It also hands the driver the construction period the other checkers test by.
#pragma once

#include "xmlcc/engine/CheckerFrame.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace dt::xmlcc {

// What the two index checkers share: their settings, the item codes as ErrInfoID, the date and
// fixed-text tests and the handling of a document that cannot be read.
class IndexChecker : public Checker
{
public:
    bool Check() override;

    std::int32_t MediaMax() const { return mediaMax_; }

protected:
    struct Settings
    {
        QString key; // "xmlchk\INDEX_C03": its switches and their guideline values come with the key
    };
    virtual const Settings &CheckSettings() const = 0;
    virtual QString RootDtdVersion() const = 0; // empty: the version is not examined
    virtual void CheckDocumentBody(const xml::Node *root) = 0;

    std::int32_t DocumentTag() const override { return 1; }
    // The index checkers record the item code itself as ErrInfoID.
    std::int32_t InfoIdOf(std::int32_t item) const override { return item; }
    // Missing file, no parser, not well formed: listed under the index file, so the user sees it.
    void LoadFailure(LoadFault fault, const xml::ParseError &error) override;

    bool On(const char *name) const { return switches_.value(QLatin1String(name), false); }
    bool Master() const { return On("ICContentsCheck"); }
    bool AnyOn(std::initializer_list<const char *> names) const;
    std::int32_t NumberType() const { return numberType_; }

    // A folder name that must read exactly as the guideline fixes it.
    void FixedTextFinding(const Tally &tally, const QString &tag, const QString &fixed, std::int32_t item);
    // 工事名称 becomes the checked construction name ("(工事名称なし)" when blank).
    void TakeConstructionName(const Tally &tally);
    // The order of two boundary values (west and east, south and north): a finding when the first
    // is the larger; `skipUnset` leaves out a value of 99999999.
    void BoundaryOrderTest(const Tally &low, const Tally &high, const QString &lowTag, const QString &highTag,
                           std::int32_t item, bool skipUnset);

    std::int32_t mediaMax_ = kNoDateMax;

private:
    void ReadCheckSettings();

    QHash<QString, bool> switches_;
    std::int32_t numberType_ = 0;
};

class CheckINDEX_C03 : public IndexChecker
{
public:
    // "(案件番号)" for the agriculture ministry's editions (10 and 11), which call the number so.
    QString EN_KOJI2APPEND() const;

protected:
    const Settings &CheckSettings() const override;
    QString RootDtdVersion() const override { return QStringLiteral("03"); }
    const std::vector<ItemPlace> &ItemPlaces() const override;
    void CheckDocumentBody(const xml::Node *root) override;

private:
    void CheckBasicInfo(const xml::Node *block);
    void CheckOtherOrgFolderInfo(const xml::Node *block);
    void CheckConstructionInfo(const xml::Node *block);
    void CheckWorkTypeInfo(const xml::Node *block);
    void CheckAddressInfo(const xml::Node *block);
    void CheckLocationInfo(const xml::Node *block);
    void CheckRouteInfo(const xml::Node *block);
    void CheckStationInfo(const xml::Node *block);
    void CheckDistanceMarkInfo(const xml::Node *block);
    void CheckBoundaryInfo(const xml::Node *block);
    void CheckFacilityBlock(const xml::Node *block);
    void CheckOrdererInfo(const xml::Node *block);
    void CheckContractorInfo(const xml::Node *block);
    void FourOfFourTest(const QHash<QString, Tally> &found, const QString &block, const QStringList &tags,
                        std::int32_t item);
};

class CheckINDEX_C02 : public IndexChecker
{
protected:
    const Settings &CheckSettings() const override;
    QString RootDtdVersion() const override;
    const std::vector<ItemPlace> &ItemPlaces() const override;
    void CheckDocumentBody(const xml::Node *root) override;

private:
    void CheckBasicInfo(const xml::Node *block);
    void CheckConstructionInfo(const xml::Node *block);
    void CheckLocationInfo(const xml::Node *block);
    void CheckFacilityBlock(const xml::Node *block);
    void CheckOrdererInfo(const xml::Node *block);
    void CheckContractorInfo(const xml::Node *block);
};

} // namespace dt::xmlcc
