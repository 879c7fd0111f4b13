// The drawing lists of the 02 family: the software block, and the drawing blocks with the works'
// location (stations, distance marks, boundary coordinates, address) and the flat base point.
#include "xmlcc/engine/CheckDRAWING.h"

namespace dt::xmlcc {

namespace {

using P = CheckDRAWING;

// The location block's elements in the order they are tested: required switch, class, length, item.
struct LocationRow
{
    // The tag is a char16_t literal so that the table can be constexpr; CheckLocationInfo turns it
    // into a QString at run time.
    const char16_t *tag;
    // Looked up through Switch, which answers false for a name it does not hold, so a misspelt
    // name here quietly makes the element optional.
    const char *requiredSwitch;
    std::int32_t charClass, length, item;
};
// Row order matters: kBoundaryLatLong and kBoundaryPlane point into this table by position, so
// inserting or moving a row means renumbering them. The -n and -m halves of a station or distance
// mark share one switch and one item code.
constexpr LocationRow kLocation[] = {
    {u"起点側測点-n", "DRBasyoSS", 3, 4, 20},          {u"起点側測点-m", "DRBasyoSS", 3, 3, 20},
    {u"終点側測点-n", "DRBasyoSE", 3, 4, 21},          {u"終点側測点-m", "DRBasyoSE", 3, 3, 21},
    {u"起点側距離標-n", "DRBasyoKS", 3, 3, 23},        {u"起点側距離標-m", "DRBasyoKS", 3, 3, 23},
    {u"終点側距離標-n", "DRBasyoKE", 3, 3, 23},        {u"終点側距離標-m", "DRBasyoKE", 3, 3, 23},
    {u"西側境界座標経度", "DRBasyoWest", 3, 7, 24},    {u"東側境界座標経度", "DRBasyoEast", 3, 7, 25},
    {u"北側境界座標緯度", "DRBasyoNorth", 3, 7, 26},   {u"南側境界座標緯度", "DRBasyoSouth", 3, 7, 27},
    {u"平面直角座標系", "DRPointDimension", 3, 2, 28}, {u"西側境界平面直角座標", "DRPointWest", 3, 11, 29},
    {u"東側境界平面直角座標", "DRPointEast", 3, 11, 30}, {u"北側境界平面直角座標", "DRPointNorth", 3, 11, 31},
    {u"南側境界平面直角座標", "DRPointSouth", 3, 11, 32}, {u"詳細住所", "DRAddress", 6, 128, 33},
};
// Positions in kLocation of the boundary latitudes/longitudes and of the zone with the plane boundaries.
constexpr int kBoundaryLatLong[] = {8, 9, 10, 11};
// The zone has to stay first, because CheckLocationInfo finds the row for ZoneTest through
// kBoundaryPlane[0].
constexpr int kBoundaryPlane[] = {12, 13, 14, 15, 16};

// Builds the item table from which setIsS derives the tags of the chosen list. A code used by a
// test of this class needs an entry here; the numbering has gaps, such as 14 to 17, that the tests
// do not use.
std::vector<P::ItemRow> Rows02()
{
    std::vector<P::ItemRow> rows = {{0, P::Place::Document, 0}};
    // Sub-tags count from zero inside the software block: code 1, the block itself, takes 0 and
    // code 6 takes 5.
    for (int i = 1; i <= 6; ++i)
        rows.push_back({i, P::Place::Software, i - 1});
    // The count starts again for the drawing block, so code 7 takes 0 and code 13, the drawing
    // number, takes 6.
    for (int i = 7; i <= 13; ++i)
        rows.push_back({i, P::Place::Drawing, i - 7});
    // The location block and its leaves share sub-tag 7, so only the item code and the message
    // tell their errors apart. The base point does the same with 8 and the other block with 9.
    for (int code : {18, 20, 21, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33})
        rows.push_back({code, P::Place::Drawing, 7});
    for (int code : {34, 36, 37, 38, 39, 40})
        rows.push_back({code, P::Place::Drawing, 8});
    for (int code : {41, 42, 43, 44, 45})
        rows.push_back({code, P::Place::Drawing, 9});
    return rows;
}

} // namespace

// The false selects the settings key ending in 02. The base constructor also calls setIsS(true),
// so a new checker stands on the ordering drawings until setIsS(false) rebuilds the places for the
// completion list.
CheckDRAWING02::CheckDRAWING02() : CheckDRAWING(false, Rows02()) {}

void CheckDRAWING02::CheckDTDVersion(const xml::Node *root)
{
    DTDVersionTest(root, {2, 3}, QStringLiteral("02"));
}

void CheckDRAWING02::CheckDocumentBody(const xml::Node *root)
{
    const QString software = QStringLiteral("ソフトウェア情報"), drawing = QStringLiteral("図面情報");
    const std::int32_t softwareItems[5] = {2, 3, 4, 5, 6};
    // The blocks are examined during the walk; only their counts are judged afterwards, so a
    // repeated software block is still tested leaf by leaf before the repetition is reported.
    const auto found =
        Walk(root, {},
             {{software, [this, &softwareItems](const xml::Node *e) { CheckSoftwareInfo(e, softwareItems, 256, Master()); }},
              {drawing, [this](const xml::Node *e) { CheckDrawingRecord(e); }}});
    const int softwareCount = found.value(software).count;
    if (softwareCount == 0)
        AddItemError(kMessageLine, Missing(software), 1);
    else if (softwareCount > 1)
        AddItemError(kMessageLine, Repeated(software), 1);
    if (found.value(drawing).count == 0)
        AddItemError(kMessageLine, Missing(drawing), 7);
}

void CheckDRAWING02::CheckDrawingRecord(const xml::Node *element)
{
    if (!element->hasChildNodes())
        return;
    // NewDrawing advances the record id even when it returns nullptr, and CheckDrawingFileName
    // files the drawing under that id. The spare record then takes the texts, so the tests below
    // run without a null check.
    CDrawingInfo2 *drawing = NewDrawing();
    CDrawingInfo2 spare;
    CDrawingInfo2 *record = drawing ? drawing : &spare;

    const QString name = QStringLiteral("図面名"), file = QStringLiteral("図面ファイル名"), maker = QStringLiteral("作成者名"),
                  software = QStringLiteral("図面ファイル作成ソフトウェア名"), ratio = QStringLiteral("図面尺度"),
                  number = QStringLiteral("図面番号"), location = QStringLiteral("場所情報"),
                  basePoint = QStringLiteral("基準点情報"), other = QStringLiteral("その他");
    // The two coordinate handlers leave their results in the boundary and base flags, which the
    // CoordinatesBlock calls below read once the walk is over.
    const auto found = Walk(element, {name, file, maker, software, ratio, number},
                            {{location, [this](const xml::Node *e) { CheckLocationInfo(e); }},
                             {basePoint, [this](const xml::Node *e) { CheckBasePointInfo(e); }},
                             {other, [this](const xml::Node *e) { CheckDrawingOtherInfo(e); }}});

    record->ZumenName = found.value(name).text;
    FieldTest(found.value(name), name, Switch("DRZumenName"), Master(), 6, 40, 8);
    record->ZumenFileName = found.value(file).text;
    // This family names no sub-folder, hence the empty argument. The call must come before the
    // CoordinatesBlock tests, since it sets locationDrawing_: a name whose third and fourth
    // characters are PL makes the coordinates necessary.
    CheckDrawingFileName(found.value(file), QString(), 9);
    record->Maker = found.value(maker).text;
    FieldTest(found.value(maker), maker, Switch("DRMaker"), Master(), 6, 60, 10);
    record->SoftwareName = found.value(software).text;
    FieldTest(found.value(software), software, Switch("DRSoftwareName"), Master(), 6, 128, 11);
    record->ZumenRatio = found.value(ratio).text;
    FieldTest(found.value(ratio), ratio, Switch("DRZumenRatio"), Master(), 3, 10, 12);
    record->ZumenNo = found.value(number).text;
    CheckDrawingNumber(found.value(number), 13);

    // Flags left by an earlier drawing do no harm: without a location block the count of 0 already
    // decides, and with one CheckLocationInfo has just set both flags anew.
    CoordinatesBlock(found.value(location).count, location, locationDrawing_ && Switch("DRBasyoNecessary"),
                     boundaryLatLong_ || boundaryPlane_,
                     QStringLiteral("「位置図」「平面図」「一般図」の場合、境界座標関連事項、又は平面直角座標関連事項のどちらか片方は全項目必須記入となります。"),
                     18);
    CoordinatesBlock(found.value(basePoint).count, basePoint, locationDrawing_ && Switch("DRBaseNecessary"),
                     baseLatLong_ || basePlane_,
                     QStringLiteral("「位置図」「平面図」「一般図」の場合、緯度･経度、又は平面直角座標関連事項のどちらか片方は全項目必須記入となります。"),
                     34);
    // The leaf tests of CheckDrawingOtherInfo do not run when the block is absent, so a required
    // note or storage place has to be reported here, on the block itself.
    const int others = found.value(other).count;
    if (others == 0 && (Switch("DRCompNote") || Switch("DROrderNote") || Switch("DRFilePlace")))
        AddItemError(kMessageLine, Missing(other), 41);
    else if (others >= 2)
        AddItemError(kMessageLine, Repeated(other), 41);
}

void CheckDRAWING02::CheckLocationInfo(const xml::Node *element)
{
    QStringList tags;
    for (const LocationRow &row : kLocation)
        tags << QString::fromUtf16(row.tag);
    const auto found = Walk(element, tags);
    // One index serves both lists, as tags was filled from kLocation in order. Errors therefore
    // follow the table and not the order of the elements in the document.
    for (qsizetype i = 0; i < tags.size(); ++i) {
        const LocationRow &row = kLocation[i];
        FieldTest(found.value(tags[i]), tags[i], Switch(row.requiredSwitch), Master(), row.charClass, row.length, row.item);
        if (i == kBoundaryPlane[0])
            ZoneTest(found.value(tags[i]), tags[i], row.item);
    }
    // Asks only whether a text was entered; a malformed value counts too, its fault being reported
    // by FieldTest or ZoneTest.
    auto allEntered = [&](const auto &positions) {
        for (int i : positions)
            if (found.value(tags[i]).text.isEmpty())
                return false;
        return true;
    };
    // Either group satisfies a location drawing. With four latitudes and longitudes but no zone,
    // the first flag is true and the second false, which is enough; three of the four with an
    // empty plane group is not.
    boundaryLatLong_ = allEntered(kBoundaryLatLong);
    boundaryPlane_ = allEntered(kBoundaryPlane);
}

void CheckDRAWING02::CheckBasePointInfo(const xml::Node *element)
{
    const QString lat = QStringLiteral("基準点情報緯度"), lon = QStringLiteral("基準点情報経度"),
                  zone = QStringLiteral("基準点情報平面直角座標系番号"), x = QStringLiteral("基準点情報平面直角座標X座標"),
                  y = QStringLiteral("基準点情報平面直角座標Y座標");
    const auto found = Walk(element, {lat, lon, zone, x, y});
    FieldTest(found.value(lat), lat, Switch("DRBasePointLatitude"), Master(), 3, 7, 36);
    FieldTest(found.value(lon), lon, Switch("DRBasePointLongitude"), Master(), 3, 7, 37);
    FieldTest(found.value(zone), zone, Switch("DRBasePointNo"), Master(), 3, 2, 38);
    ZoneTest(found.value(zone), zone, 38);
    FieldTest(found.value(x), x, Switch("DRBasePointX"), Master(), 3, 11, 39);
    FieldTest(found.value(y), y, Switch("DRBasePointY"), Master(), 3, 11, 40);
    // Both flags are assigned whatever was found, so no reset is needed between drawings. A zone
    // and an X without a Y leave basePlane_ false.
    baseLatLong_ = !found.value(lat).text.isEmpty() && !found.value(lon).text.isEmpty();
    basePlane_ = !found.value(zone).text.isEmpty() && !found.value(x).text.isEmpty() && !found.value(y).text.isEmpty();
}

void CheckDRAWING02::CheckDrawingOtherInfo(const xml::Node *element)
{
    const QString comp = QStringLiteral("受注者説明文"), order = QStringLiteral("発注者説明文"),
                  place = QStringLiteral("成果品保存場所"), reserve = QStringLiteral("予備");
    const auto found = Walk(element, {comp, order, place, reserve});
    FieldTest(found.value(comp), comp, Switch("DRCompNote"), Master(), 6, 256, 42);
    FieldTest(found.value(order), order, Switch("DROrderNote"), Master(), 6, 256, 43);
    FieldTest(found.value(place), place, Switch("DRFilePlace"), Master(), 6, 80, 44);
    ListTest(found.value(reserve), reserve, Switch("DRReserve"), Master(), 6, 128, 45, 45, false);
}

} // namespace dt::xmlcc
