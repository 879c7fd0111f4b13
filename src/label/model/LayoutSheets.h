// The layout tree: a layout holds an ordered, name-keyed list of sheets (レイアウト: a CD-R label, a
// label seal, a case label); a sheet holds its pages; a page holds the six element lists. The
// designer edits it, the layout file is read into it and written from it, the renderer draws it.
#pragma once

#include "label/model/LabelCollection.h"
#include "label/model/LayoutElements.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace dt::label {

// The most members one element list or one sheet's page list may hold: the layout file counts them
// in 16 bits. Adding one more is refused with kElementLimitMessage.
inline constexpr std::int32_t kMaxListCount = 32767;
inline const QString kElementLimitMessage = QStringLiteral("これ以上追加できません");

using CLabelPrintStyles = LabelCollection<CLabelPrintStyle, Misses::Quiet, kMaxListCount>;
using CDataPrintStyles = LabelCollection<CDataPrintStyle, Misses::Quiet, kMaxListCount>;
using CLinePrintStyles = LabelCollection<CLinePrintStyle, Misses::Quiet, kMaxListCount>;
using CSquarePrintStyles = LabelCollection<CSquarePrintStyle, Misses::Quiet, kMaxListCount>;
using CPicPrintStyles = LabelCollection<CPicPrintStyle, Misses::Strict, kMaxListCount>;
using CCirPrintStyles = LabelCollection<CCirPrintStyle, Misses::Strict, kMaxListCount>;

class CDesignPage
{
public:
    CLabelPrintStyles &Labels() { return labels_; }
    const CLabelPrintStyles &Labels() const { return labels_; }
    CDataPrintStyles &Datas() { return datas_; }
    const CDataPrintStyles &Datas() const { return datas_; }
    CLinePrintStyles &Lines() { return lines_; }
    const CLinePrintStyles &Lines() const { return lines_; }
    CSquarePrintStyles &Squares() { return squares_; }
    const CSquarePrintStyles &Squares() const { return squares_; }
    CPicPrintStyles &Pics() { return pics_; }
    const CPicPrintStyles &Pics() const { return pics_; }
    CCirPrintStyles &Cirs() { return cirs_; }
    const CCirPrintStyles &Cirs() const { return cirs_; }

    // A new element of the kind, with the values every new element starts from, appended to its
    // list; nothing when the list is full (the caller says kElementLimitMessage).
    std::shared_ptr<LayoutElement> AddElement(ElementKind kind);
    // Whether the list of that kind can take one more element.
    bool CanAdd(ElementKind kind) const;

    // The page's background picture file (the picture itself is not kept in the layout file).
    const QString &PicFilePath() const { return picFilePath_; }
    void setPicFilePath(const QString &v);
    float PicFileZoom() const { return picFileZoom_; }
    void setPicFileZoom(float v) { picFileZoom_ = v; }
    std::int32_t PicFileOffX() const { return picFileOffX_; }
    void setPicFileOffX(std::int32_t v) { picFileOffX_ = v; }
    std::int32_t PicFileOffY() const { return picFileOffY_; }
    void setPicFileOffY(std::int32_t v) { picFileOffY_ = v; }
    // The background picture as loaded; never saved.
    const std::shared_ptr<LabelPicture> &BackPicture() const { return backPicture_; }
    void setBackPicture(std::shared_ptr<LabelPicture> v) { backPicture_ = std::move(v); }
    // Loads PicFilePath into BackPicture the first time it is asked for a path and keeps the
    // outcome: a file that is missing, refused or no picture is not opened again until the path
    // changes. `refusal` gets why, on the call that tried. Only files inside `allowedFolders` open.
    const std::shared_ptr<LabelPicture> &LoadBackPicture(const QStringList &allowedFolders, QString *refusal = nullptr);

    // Counters kept with the page and copied with it; nothing else reads them.
    std::int32_t LblNum() const { return lblNum_; }
    void setLblNum(std::int32_t v) { lblNum_ = v; }
    std::int32_t DtNum() const { return dtNum_; }
    void setDtNum(std::int32_t v) { dtNum_ = v; }
    std::int32_t LinNum() const { return linNum_; }
    void setLinNum(std::int32_t v) { linNum_ = v; }
    std::int32_t SquNum() const { return squNum_; }
    void setSquNum(std::int32_t v) { squNum_ = v; }
    std::int32_t PicNum() const { return picNum_; }
    void setPicNum(std::int32_t v) { picNum_ = v; }

private:
    CLabelPrintStyles labels_;
    CDataPrintStyles datas_;
    CLinePrintStyles lines_;
    CSquarePrintStyles squares_;
    CPicPrintStyles pics_;
    CCirPrintStyles cirs_;
    QString picFilePath_;
    float picFileZoom_ = 100.0f;
    std::int32_t picFileOffX_ = 0, picFileOffY_ = 0;
    std::shared_ptr<LabelPicture> backPicture_;
    QString backPictureTried_; // the path whose load was tried; "" none yet
    bool backPictureDone_ = false;
    std::int32_t lblNum_ = 0, dtNum_ = 0, linNum_ = 0, squNum_ = 0, picNum_ = 0;
};

using CDesignPages = LabelCollection<CDesignPage, Misses::Quiet, kMaxListCount>;

// Sheet kinds (shType).
enum SheetKind : std::int32_t { kSheetCdLabel = 0, kSheetCdSeal = 1, kSheetMoSeal = 2, kSheetCaseSeal = 3 };
// Print modes (PrtMode): 通常, 袋とじ印刷 (two label pages side by side on one paper), 割り付け.
enum PrintMode : std::int32_t { kPrintNormal = 0, kPrintTwoUp = 1, kPrintImposed = 2 };

class CDesignSheet
{
public:
    // A4 portrait with one empty page.
    CDesignSheet();

    const QString &Name() const { return name_; }
    void setName(const QString &v) { name_ = v; }
    const QString &Comment() const { return comment_; }
    void setComment(const QString &v) { comment_ = v; }
    // The Windows paper number; whoever changes it or Orientation also sets SIZE.
    std::int32_t SizeNo() const { return sizeNo_; }
    void setSizeNo(std::int32_t v) { sizeNo_ = v; }
    const CSize &SIZE() const { return size_; }
    CSize &SIZE() { return size_; }
    // 0 portrait (縦), 1 landscape (横).
    std::int32_t Orientation() const { return orientation_; }
    void setOrientation(std::int32_t v) { orientation_ = v; }
    std::int32_t shType() const { return shType_; }
    void setShType(std::int32_t v) { shType_ = v; }
    std::int32_t PrtMode() const { return prtMode_; }
    void setPrtMode(std::int32_t v) { prtMode_ = v; }
    // Offset of the second impression in two-up printing, twips.
    std::int32_t PrtPosiX() const { return prtPosiX_; }
    void setPrtPosiX(std::int32_t v) { prtPosiX_ = v; }
    std::int32_t PrtPosiY() const { return prtPosiY_; }
    void setPrtPosiY(std::int32_t v) { prtPosiY_ = v; }
    // The sheet's print offset (from its print position), twips.
    const CPoint &Margin() const { return margin_; }
    CPoint &Margin() { return margin_; }
    const QString &PosName() const { return posName_; }
    void setPosName(const QString &v) { posName_ = v; }
    std::int32_t MainShNo() const { return mainShNo_; }
    void setMainShNo(std::int32_t v) { mainShNo_ = v; }
    std::int32_t MaxPage() const { return maxPage_; }
    void setMaxPage(std::int32_t v) { maxPage_ = v; }
    // Rows per page of multi-row data items.
    std::int32_t PageRow() const { return pageRow_; }
    void setPageRow(std::int32_t v) { pageRow_ = v; }
    CDesignPages &DPages() { return pages_; }
    const CDesignPages &DPages() const { return pages_; }

private:
    QString name_, comment_, posName_;
    std::int32_t sizeNo_ = 9;
    CSize size_;
    std::int32_t orientation_ = 0, shType_ = 0, prtMode_ = 0, prtPosiX_ = 0, prtPosiY_ = 0;
    CPoint margin_;
    std::int32_t mainShNo_ = 0, maxPage_ = 1, pageRow_ = 1;
    CDesignPages pages_;
};

class CDesignSheets : public LabelCollection<CDesignSheet>
{
public:
    // A new sheet (objNewMember none) named `name`, or CreateName when that is empty; an existing
    // sheet gets `name` when it is not empty and is shared, not copied. Placed by the list rule.
    std::shared_ptr<CDesignSheet> Add(std::shared_ptr<CDesignSheet> objNewMember = nullptr, std::int32_t index = 0,
                                      const QString &key = QString(), const QString &name = QString());
    // "レイアウト1" for an empty list, else "レイアウト" and the smallest n >= 1 that no sheet's
    // Name equals without regard to letter case.
    QString CreateName() const;
    // True when a sheet has that Name, compared without regard to letter case.
    bool NameExists(const QString &name) const;
};

} // namespace dt::label
