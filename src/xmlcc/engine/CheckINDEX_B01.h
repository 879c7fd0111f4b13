// The check of the index file INDEX_C.XML of a building-works delivery: its blocks and elements,
// the fixed folder names, the construction period the document checks test dates against, and the
// facility and building codes that the completion drawings must match.
#pragma once

#include "common/CString.h"
#include "xmlcc/engine/CheckerFrame.h"

#include <QHash>

namespace dt::xmlcc {

class CheckINDEX_B01 : public Checker
{
public:
    // False when the file is missing or cannot be read: the run stops there.
    bool Check() override;

    const CString &ShisetsuCodes() const { return shisetsuCodes_; }
    const CString &BuildingCodes() const { return buildingCodes_; }

    // A finding's place as one item code: the block tag and the element's sub-tag.
    static constexpr std::int32_t Item(std::int32_t tag, std::int32_t subTag) { return tag * 100 + subTag; }

protected:
    std::int32_t DocumentTag() const override { return 1; }
    const std::vector<ItemPlace> &ItemPlaces() const override;
    // Each element's number among all index elements, as the result window keeps it.
    std::int32_t InfoIdOf(std::int32_t item) const override;
    bool CheckSymbols() const override { return true; }
    void LoadFailure(LoadFault fault, const xml::ParseError &error) override;

private:
    void ReadCheckSettings();
    void CheckDocumentBody(const xml::Node *root);
    void CheckBasicInfo(const xml::Node *block);
    void CheckSoftwareInfo(const xml::Node *block);
    void CheckConstructionInfo(const xml::Node *block);
    void CheckOrdererInfo(const xml::Node *block, std::int32_t tag, const char *codeSwitch, const char *nameSwitch,
                          const QString &codeTag, const QString &nameTag, std::int32_t codeLength);
    void CheckFacilityBlock(const xml::Node *block);
    void CheckBuildingBlock(const xml::Node *block);
    // A code of a fixed number of characters, collected into the list whatever its findings.
    void CodeTest(const Tally &tally, const QString &tag, const char *requiredSwitch, int digits, std::int32_t subTag,
                  CString &codes);

    bool On(const char *name) const { return switches_.value(QLatin1String(name), false); }
    bool Master() const { return On("ICContentsCheck"); }

    QHash<QString, bool> switches_;
    std::int32_t numberType_ = 1;
    CString shisetsuCodes_, buildingCodes_;
};

} // namespace dt::xmlcc
