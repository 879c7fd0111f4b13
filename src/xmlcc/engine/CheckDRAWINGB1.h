// The check of the completion-drawing file DRAWINGF.XML of a building-works delivery: each 図面情報
// record's leaves, its facility and building codes against those of the index file, its drawing
// file and original files, and the two layer-list files that FileList.log names. The records are
// kept as CDrawBInfo for the result window.
#pragma once

#include "common/CString.h"
#include "xmlcc/engine/BuildChecker.h"
#include "xmlcc/engine/BuildRecords.h"

namespace dt::xmlcc {

class CheckDRAWINGB1 : public BuildChecker
{
public:
    CheckDRAWINGB1() : BuildChecker(8) {}

    void setIndexShisetsuCodes(const CString &codes) { indexShisetsu_ = codes; }
    void setIndexBuildingCodes(const CString &codes) { indexBuilding_ = codes; }
    const CDrawBInfos &DrawBInfos() const { return infos_; }

protected:
    QString RecordElement() const override { return QStringLiteral("図面情報"); }
    std::int32_t DtdStandardCode() const override { return 9; }
    void ReadTextSettings(bool guideline) override;
    void CheckRecord(const xml::Node *record) override;
    std::int32_t DataFileSubTag() const override { return 11; }
    std::int32_t OrgFileSubTag() const override { return 14; }
    std::int32_t CompNoteSubTag() const override { return 16; }
    std::int32_t ReserveSubTag() const override { return 17; }
    void AfterWalk() override { CheckLayerLists(); }

private:
    // 階数 and 工事種別: at least one non-empty text while required, each text's character test.
    QString CheckTextList(const Tally &tally, const QString &tag, bool required, std::int32_t charClass,
                          std::int32_t length, std::int32_t subTag);
    // 施設識別コード and 建築物識別コード: the digit count, the index file's codes and the characters.
    void CheckCode(const Tally &code, const QString &tag, bool required, int digits, const CString &index,
                   std::int32_t subTag);
    void CheckDrawingFile(const Tally &file, const QString &mediaType);
    void CheckDrawingOrgFileInfo(const xml::Node *element, CDrawBInfo &info, int ordinal);
    void CheckLayerLists();

    CDrawBInfos infos_;
    CString indexShisetsu_, indexBuilding_;
    QString fileTypes_;
};

} // namespace dt::xmlcc
