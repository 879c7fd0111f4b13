// The row table is the one place that ties a label to an attribute; the window walks it to build
// its list and asks PropertyValue for each row.
#include "photo/frmPicInfoModel.h"

#include "photo/mdlPhotoDB.h"

#include <algorithm>
#include <cmath>

namespace dt::photo {

namespace {

// Turns a photo record and the saved settings into what the viewer shows, through functions that
// keep no state and touch no widget. Each table row carries a group and a mode: PropertyLabel
// builds the row's text, and PropertyValue picks the attribute by that mode number. The move
// functions work on 1-based positions in the browse list, and StockKeyId turns such a position
// into a record id. The layout functions read and write the placement text in twips.
constexpr const char16_t *kGroups[kPropertyGroups] = {u"写真ファイル情報", u"撮影工種区分", u"撮影情報", u"代表写真",
                                                       u"施工管理値情報", u"状況説明予備",   u"その他"};

// Array order is display order, and each mode must match its case in PropertyValue. An entry left
// out would not stop the build: the array would end in a zero-filled row with group 0, mode 0 and
// null texts.
constexpr std::array<PropertyRowDef, kPropertyRows> kRows = {{
    {0, -1, nullptr, nullptr},
    {0, 0, u"シリアル番号", u"◎"},
    {0, 1, u"写真ファイル名", u"◎"},
    {0, 2, u"写真ファイル日本語名", u"△"},
    {0, 3, u"メディア番号", u"◎"},
    {0, 4, u"写真MIME", u"◎"},
    {0, 5, u"写真ファイル情報予備", u"△"},
    {1, -1, nullptr, nullptr},
    {1, 6, u"写真-大分類", u"◎"},
    {1, 7, u"写真区分", u"○"},
    {1, 8, u"工種", u"○"},
    {1, 9, u"種別", u"○"},
    {1, 10, u"細別", u"○"},
    {1, 11, u"写真タイトル", u"◎"},
    {1, 12, u"工種区分予備", u"△"},
    {2, -1, nullptr, nullptr},
    {2, 13, u"撮影箇所", u"○"},
    {2, 14, u"撮影年月日", u"○"},
    {2, 15, u"撮影情報予備", u"△"},
    {3, -1, nullptr, nullptr},
    {3, 16, u"代表写真", u"○"},
    {4, -1, nullptr, nullptr},
    {4, 17, u"施工管理値", u"△"},
    {4, 18, u"施工管理値予備", u"△"},
    {5, -1, nullptr, nullptr},
    {5, 19, u"状況説明予備", u"△"},
    {6, -1, nullptr, nullptr},
    {6, 20, u"請負者説明文", u"△"},
    {6, 21, u"写真情報予備", u"－"},
}};

constexpr std::array<DrawingRowDef, 5> kDrawingRows = {{
    {u"参考図ファイル名", u"○"},
    {u"参考図ファイル日本語名", u"△"},
    {u"参考図タイトル", u"○"},
    {u"参考図MIME", u"○"},
    {u"付加情報予備", u"△"},
}};

QString lines(const CPicInfo2Lines &list)
{
    QStringList texts;
    for (const CPicInfo2Line &line : list)
        texts << line.Note;
    return texts.join(QStringLiteral("\r\n"));
}

double numberOr(const QStringList &parts, int i, double fallback)
{
    // A short setting simply has fewer parts. An empty one splits into a single empty part, which
    // fails the conversion below and takes the fallback too.
    if (i >= parts.size())
        return fallback;
    bool ok = false;
    const double v = parts[i].trimmed().toDouble(&ok);
    return ok ? v : fallback;
}

} // namespace

const std::array<PropertyRowDef, kPropertyRows> &PropertyRows() { return kRows; }

QString GroupName(int group)
{
    return group >= 0 && group < kPropertyGroups ? QString::fromUtf16(kGroups[group]) : QString();
}

QString PropertyLabel(const PropertyRowDef &row)
{
    // Group rows have a null label and mark, so their text comes from kGroups instead.
    if (row.mode < 0)
        return GroupName(row.group);
    return QString::fromUtf16(row.mark) + u' ' + QString::fromUtf16(row.label);
}

QString PropertyValue(const CPicInfo2 &r, int mode)
{
    switch (mode) {
    case 0: return r.SerialNo;
    case 1: return r.PicFileName;
    case 2: return r.PicFileNameJP;
    case 3: return r.MediaNo;
    case 4: return r.PicFileMIME;
    case 5: return r.PicFileNote;
    case 6: return r.Folder1;
    case 7: return r.Folder2;
    case 8: return r.Folder3;
    case 9: return r.Folder4;
    case 10: return r.Folder5;
    case 11: return r.PicFileTitle;
    case 12: return lines(r.FolderNote);
    case 13: return r.Place;
    case 14: return FormatShootDate(r.ShootDate);
    case 15: return lines(r.ShootNote);
    case 16: return r.PicKeyFlags;
    case 17: return r.ManagedVal;
    case 18: return lines(r.ManagedNote);
    case 19: return r.StateNote;
    case 20: return r.ContractorNote;
    case 21: return lines(r.PicInfoNote);
    default: return QString();
    }
}

const std::array<DrawingRowDef, 5> &DrawingRows() { return kDrawingRows; }

QStringList DrawingValues(const CPicInfo2Dra &d)
{
    return {d.DraFileName, d.DraFileNameJP, d.DraFileTitle, d.DraFileMIME, d.DraFileNote};
}

QString DrawingTabCaption(int n) { return QStringLiteral("参考図&") + QString::number(n); }
QString DrawingTabKey(int n) { return QStringLiteral("dra") + QString::number(n); }

int MovedPosition(MoveTool tool, int position, int count)
{
    // Without this, First would answer 1 and Last 0 for an empty list.
    if (count <= 0)
        return position;
    switch (tool) {
    case MoveTool::First: return 1;
    case MoveTool::Previous: return position > 1 ? position - 1 : position;
    case MoveTool::Next: return position < count ? position + 1 : position;
    case MoveTool::Last: return count;
    }
    return position;
}

MoveStates MoveToolStates(int position, int count)
{
    if (count <= 0)
        return {};
    // Only the exact ends switch tools off: a single photo at position 1 disables all four, while
    // position 0 in a filled list leaves all four on.
    const bool back = position != 1, on = position != count;
    return {back, back, on, on};
}

std::int32_t StockKeyId(const CString &keys, int position)
{
    if (position < 1 || position > keys.Count())
        return 0;
    bool ok = false;
    const std::int32_t id = keys.Item(position).trimmed().toInt(&ok);
    return ok ? id : 0;
}

TwipsRect RestoredFormRect(const QString &detailsForm, double screenWidth, double screenHeight)
{
    const QStringList parts = detailsForm.split(QLatin1Char(','));
    TwipsRect r;
    r.width = numberOr(parts, 2, kDefaultWidth);
    r.height = numberOr(parts, 3, kDefaultHeight);
    // The default place is worked out from the default size, not the restored one. On a 28800 by
    // 16200 screen it gives left 8400 and top 2730, a little above the middle.
    r.left = numberOr(parts, 0, std::trunc((screenWidth - kDefaultWidth) / 2));
    r.top = numberOr(parts, 1, std::trunc((screenHeight - kDefaultHeight) / 3));
    // A window may hang off either side to some extent: at width 12000 on a 28800 screen, a left
    // from about -13333 to 25920 is kept.
    if (r.left > 0.9 * screenWidth || r.left + r.width / 0.9 < 0)
        r.left = (screenWidth - r.width) / 2;
    if (r.top > 0.9 * screenHeight || r.top < 0)
        r.top = (screenHeight - r.height) / 2;
    return r;
}

QString DetailsFormText(const TwipsRect &r)
{
    // The order must match the part numbers RestoredFormRect reads: left, top, width, height.
    return QStringLiteral("%1,%2,%3,%4")
        .arg(qRound64(r.left))
        .arg(qRound64(r.top))
        .arg(qRound64(r.width))
        .arg(qRound64(r.height));
}

double ClampSplitter(double position, double windowWidth)
{
    // The minimum is applied last: in a window 3000 wide, position 500 is first raised to 2000 and
    // then cut to 1000.
    return std::min(std::max(position, kSplitterMargin), windowWidth - kSplitterMargin);
}

bool GroupCollapsed(const QString &detailsExpand, int group)
{
    // A group past the end of the text counts as expanded, so an empty setting opens them all.
    return group < detailsExpand.size() && detailsExpand.at(group) != u'0';
}

} // namespace dt::photo
