// The property grid of a building-works item: nine rows for a document, thirteen for a completion
// drawing, the drop-down list of a row, and the write of one edited row into the item's record or
// its reserve lines, with the entered name offered to the kind's master list.
#include "categories/BuildKinds.h"
#include "categories/CategoryRecords.h"
#include "categories/GridRowDefs.h"
#include "common/basErrTrap.h"
#include "database/mdlDTDB.h"

namespace dt {

namespace {

// The record fields of the value rows, in grid order; the last row (reserve lines) has none.
const char *const kDocumentFields[] = {"DataGroup1", "DataGroup2", "DataName", "CreateDate",
                                       "DataSubName", "DataFileName", "SoftwareName", "CompNote"};
const char *const kDrawfFields[] = {"DataName",     "ZumenType",    "Floor",    "ZumenCount",
                                    "ZumenNo",      "ZumenSyakudo", "ShisetsuCode", "BuildingCode",
                                    "KojiType",     "MediaType",    "DataFileName", "CompNote"};

constexpr int kDocumentFileRow = 5, kDrawfFileRow = 10;

int fieldRowCount(bool drawf) { return drawf ? int(std::size(kDrawfFields)) : int(std::size(kDocumentFields)); }
const char *fieldOfRow(bool drawf, int row) { return drawf ? kDrawfFields[row] : kDocumentFields[row]; }

const QString kArchitectureTypes = QStringLiteral(
    "|配置図及び案内図\t敷地及び建築物等の面積表、屋外排水系統図|各階平面図\t室名、室面積、耐震壁|各立面図\t外壁仕上げ"
    "|断面図\t階高、天井高等を表示し、2 面以上作成|仕上表\t屋外、屋内の仕上げ|施工図\t構造躯体及びカーテンウォール");
const QString kServicesTypes =
    QStringLiteral("|表紙|図面目録|仕様書|機器表・器具表|案内図|配置図|断面図|系統図|平面図|詳細図|設備|その他");
const QString kMediaList = QStringLiteral("|1\t電子納品|0\t紙による納品");

// The candidate list and cache of a row that feeds one, by kind.
struct RowList
{
    int listCode;
    std::optional<BuildCache> cache;
};

RowList rowList(const QString &kind, int row)
{
    if (IsBuildDrawfKind(kind)) {
        if (row == 0)
            return {GetBuildNameListCode(kind), BuildCache::Name};
        if (row == 5)
            return {GetBuildScaleListCode(kind), BuildCache::Scale};
        return {0, std::nullopt};
    }
    switch (row) {
    case 0: return {GetBuildGroup1ListCode(kind), BuildCache::Group1};
    case 1: return {GetBuildGroup2ListCode(kind), BuildCache::Group2};
    case 2: return {GetBuildNameListCode(kind), BuildCache::Name};
    case 4: return {GetBuildSubNameListCode(kind), BuildCache::SubName};
    case 6: return {GetBuildSoftwareListCode(kind), BuildCache::Software};
    default: return {0, std::nullopt};
    }
}

} // namespace

GridContent FillBuildDataGrid(const QString &kind, std::int32_t dataId)
{
    const bool drawf = IsBuildDrawfKind(kind);
    GridContent content;
    content.base = BuildDataGridBlock(kind);
    try {
        auto rs = build::Find(kind) ? build::ReadItem(kind, dataId) : nullptr;
        content.exists = rs && !rs->Eof();
        if (content.exists) {
            for (int row = 0; row < fieldRowCount(drawf); ++row)
                content.values << DBText(rs->Value(QLatin1String(fieldOfRow(drawf, row))));
        }
    } catch (const RuntimeError &) {
        content.exists = false;
        content.values.clear();
    }
    if (content.exists)
        content.values << ReadReserveLines(GetBuildReserveTableCode(kind), QStringLiteral("DataID"), dataId);
    LoadBuildCandidateLists(kind);
    return content;
}

QString BuildGridComboText(const QString &kind, int row, std::int32_t photoRule)
{
    if (IsBuildDrawfKind(kind)) {
        switch (row) {
        case 0: return BuildCandidateCache(BuildCache::Name);
        case 1:
            if (photoRule == 7)
                return kArchitectureTypes;
            if (photoRule == 8)
                return kServicesTypes;
            return kArchitectureTypes + kServicesTypes;
        case 2: return QStringLiteral("...");
        case 5: return BuildCandidateCache(BuildCache::Scale);
        case 6:
        case 7: return QStringLiteral("|");
        case 8: return QStringLiteral("...");
        case 9: return kMediaList;
        case 10: return QStringLiteral("...");
        default: return QString();
        }
    }
    switch (row) {
    case 0: return BuildCandidateCache(BuildCache::Group1);
    case 1: return BuildCandidateCache(BuildCache::Group2);
    case 2: return BuildCandidateCache(BuildCache::Name);
    case 3: return QStringLiteral("...");
    case 4: return BuildCandidateCache(BuildCache::SubName);
    case 5: return QStringLiteral("...");
    case 6: return BuildCandidateCache(BuildCache::Software);
    default: return QString();
    }
}

QString SetBuildDataGridComboList(const QString &kind, int row)
{
    // The drawing types differ by the photo standard only; other rows do not read it.
    std::int32_t photoRule = 0;
    if (IsBuildDrawfKind(kind) && row == 1) {
        Ignoring([&] {
            photoRule = GetPhotoRule();
        });
    }
    return BuildGridComboText(kind, row, photoRule);
}

namespace {

// Whether the list or the tree shows what the row holds: the name, the subtitle, the file.
bool rowIsShown(bool drawf, int row)
{
    if (row < 0 || row >= fieldRowCount(drawf))
        return false;
    const QLatin1String field(fieldOfRow(drawf, row));
    return field == u"DataName" || field == u"DataSubName" || field == u"DataFileName";
}

GridSave announced(const QString &kind, std::int32_t dataId, GridSave saved)
{
    RecordEvents::Announce(build::ItemChange(RecordChange::Kind::Edited, kind, dataId));
    return saved;
}

} // namespace

GridSave SaveBuildDataGrid(ui::Feedback &feedback, const QString &kind, std::int32_t dataId, int row, const QString &text, const ConfirmStep &confirm)
{
    if (!build::Find(kind))
        return GridSave{false, text, {}};
    const bool drawf = IsBuildDrawfKind(kind);
    const int fileRow = drawf ? kDrawfFileRow : kDocumentFileRow;
    if (row == fileRow && text.isEmpty()) {
        // The clearing asks first and checks inside its own level that the item is still the one it
        // asked about; this makes sure that one is the item the user emptied the cell of.
        if (confirm) {
            try {
                confirm();
            } catch (const RuntimeError &e) {
                ReportCategoryError(feedback, e);
                return GridSave{true, text, {}};
            }
        }
        if (!ClearBuildDataFile(feedback, kind, dataId))
            return GridSave{true, text, {}};
        // The software row follows the file out of the grid; the record keeps its name.
        GridSave cleared{false, QString(), {}};
        if (!drawf)
            cleared.otherRows.emplace_back(6, QString());
        return announced(kind, dataId, cleared);
    }
    const GridBlock *block = FindGridBlock(BuildDataGridBlock(kind));
    const GridRowDef *def = block && row >= 0 && row < block->count ? &block->rows[row] : nullptr;
    const int bytes = def ? def->bytes : 0;
    const int type = def ? def->type : 0;
    const int reserveRow = fieldRowCount(drawf);
    QString value = text;
    bool stored = false;
    try {
        ProjectTransaction trans;
        if (confirm)
            confirm();
        if (row >= 0 && row < reserveRow) {
            value = build::Convert(value, type, bytes);
            // The file row names a file of the data folder only through the file operations.
            if (row != fileRow) {
                auto rs = build::ReadItem(kind, dataId);
                if (rs && !rs->Eof()) {
                    rs->Edit();
                } else {
                    rs->AddNew();
                    rs->SetValue(QStringLiteral("DataID"), dataId);
                    rs->SetValue(QStringLiteral("vno"), dataId);
                }
                rs->SetValue(QLatin1String(fieldOfRow(drawf, row)), value);
                rs->Update();
                stored = true;
            }
        } else if (row == reserveRow) {
            WriteReserveLines(GetBuildReserveTableCode(kind), QStringLiteral("DataID"), dataId, value, type, bytes);
        }
        trans.Commit();
    } catch (const RuntimeError &e) {
        ReportCategoryError(feedback, e);
        return GridSave{true, text, {}};
    }
    if (!stored)
        return GridSave{false, value, {}};
    const RowList list = rowList(kind, row);
    build::OfferCandidate(list.listCode, value, list.cache);
    if (!rowIsShown(drawf, row))
        return GridSave{false, value, {}};
    return announced(kind, dataId, GridSave{false, value, {}});
}

} // namespace dt
