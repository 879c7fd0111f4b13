// Reading DRAWINGS.XML and DRAWINGF.XML of both families. A drawing's number is its place in the
// file. Its file is copied from its sub-folder on the medium into the project's drawing folder, so
// both the file name and the sub-folder are checked before they become paths.
#include "xmlxc/import/ImportDRAWING.h"

#include "common/basFileIO.h"

#include <QDir>
#include <QFileInfo>

namespace dt {

namespace {

// An element that is in none of these tables, and that readDrawing does not name itself, is passed
// over. The sub-folder entry stands out: its value also becomes part of the source path.
constexpr ElementField kDrawing03[] = {
    {u"図面名", u"ZumenName"},   {u"作成者名", u"maker"},     {u"図面ファイル作成ソフトウェア名", u"SoftwareName"},
    {u"縮尺", u"ZumenSyakudo"}, {u"図面番号", u"ZumenNo"},   {u"対象工種-数値", u"TargetKosyu"},
    {u"格納サブフォルダ", u"SubFolder"},
};
// The scale has another element name here than in the 03 table but lands in the same field,
// ZumenSyakudo. With no sub-folder entry, the drawings of this family are looked for directly in
// the drawing folder.
constexpr ElementField kDrawing02[] = {
    {u"図面名", u"ZumenName"},       {u"作成者名", u"maker"},   {u"図面ファイル作成ソフトウェア名", u"SoftwareName"},
    {u"図面尺度", u"ZumenSyakudo"}, {u"図面番号", u"ZumenNo"},
};
constexpr ElementField kPlace02[] = {
    {u"起点側測点-n", u"PlacePSn"},   {u"起点側測点-m", u"PlacePSm"},   {u"終点側測点-n", u"PlacePEn"},
    {u"終点側測点-m", u"PlacePEm"},   {u"起点側距離標-n", u"PlaceMSn"}, {u"起点側距離標-m", u"PlaceMSm"},
    {u"終点側距離標-n", u"PlaceMEn"}, {u"終点側距離標-m", u"PlaceMEm"}, {u"西側境界座標経度", u"PlaceDW"},
    {u"東側境界座標経度", u"PlaceDE"}, {u"北側境界座標緯度", u"PlaceDN"}, {u"南側境界座標緯度", u"PlaceDS"},
    {u"平面直角座標系", u"PlaceF"},   {u"西側境界平面直角座標", u"PlaceFW"}, {u"東側境界平面直角座標", u"PlaceFE"},
    {u"北側境界平面直角座標", u"PlaceFN"}, {u"南側境界平面直角座標", u"PlaceFS"}, {u"詳細住所", u"PlaceAddr"},
};
// In this family the datum point is stored in the drawing's own row, so one drawing keeps one
// point. The 03 family gets separate coordinate rows instead, see readDatum.
constexpr ElementField kDatum02[] = {
    {u"基準点情報緯度", u"DatumLatitude"}, {u"基準点情報経度", u"DatumLongitude"},
    {u"基準点情報平面直角座標系番号", u"DatumFNo"}, {u"基準点情報平面直角座標X座標", u"DatumFX"},
    {u"基準点情報平面直角座標Y座標", u"DatumFY"},
};
// Image companions of a drawing, looked for in this order.
constexpr const char16_t *kCompanions[] = {u".TIF", u".JPG", u".JPE", u".BMP", u".DIB", u".GIF", u".PNG"};

} // namespace

// With finish_ set, "_SOFT" gives tDRAWING_F_SOFT and the empty suffix gives tDRAWING_F, the table
// of the drawings themselves. setTypeFinish must therefore be called before ImportXML.
QString ImportDrawingReader::table(const char *suffix) const
{
    return (finish_ ? QStringLiteral("tDRAWING_F") : QStringLiteral("tDRAWING_S")) + QLatin1String(suffix);
}

// The number is taken before the drawing is read, so a drawing whose file name is refused still
// uses up its number and the later ones keep their place in the file.
void ImportDrawingReader::ReadElement(const xml::Node *element)
{
    const QString name = element->nodeName();
    if (name == QStringLiteral("図面情報"))
        readDrawing(element, ++drawings_);
    else if (family03_ && name == QStringLiteral("共通情報"))
        readCommon(element);
}

// Work types and sub-folders are counted apart, each from 1, and the count serves as both id and
// vno.
void ImportDrawingReader::readCommon(const xml::Node *element)
{
    std::int32_t kinds = 0, folders = 0;
    for (const xml::Node *e : ChildElements(element)) {
        if (e->nodeName() == QStringLiteral("追加工種")) {
            ++kinds;
            // The empty id field keeps AddRow from fetching an id of its own. The two counts
            // followed by the two child values must match the four field names in order.
            AddRow(table("_KOSYU"), QString(), {QStringLiteral("AddKosyuID"), QStringLiteral("vno"), QStringLiteral("AddKosyuValue"), QStringLiteral("AddKosyuNote")},
                   QVariantList{kinds, kinds} + ChildValues(e, {u"追加対象工種-数値", u"追加対象工種-概要"}));
        } else if (e->nodeName() == QStringLiteral("サブフォルダ")) {
            ++folders;
            AddRow(table("_FOLDER"), QString(), {QStringLiteral("SubFolderID"), QStringLiteral("vno"), QStringLiteral("SubFolderName"), QStringLiteral("SubFolderNote")},
                   QVariantList{folders, folders} + ChildValues(e, {u"追加サブフォルダ名称", u"追加サブフォルダ名称の概要"}));
        }
    }
}

// The drawing's own row is gathered in memory and inserted last, while its coordinate, layer and
// reserve rows are inserted during the loop. They can link to it beforehand because n is already
// known.
void ImportDrawingReader::readDrawing(const xml::Node *element, std::int32_t n)
{
    FieldRow row;
    row.set(QStringLiteral("zumenID"), n);
    row.set(QStringLiteral("vno"), n);
    QString fileName, subFolder;
    for (const xml::Node *e : ChildElements(element)) {
        const QString name = e->nodeName();
        if (name == QStringLiteral("図面ファイル名")) {
            // One cut name serves both fields, the copy list and the search in the meetings'
            // links, so these agree with each other.
            fileName = CutName(ElementValue(e));
            row.set(QStringLiteral("ZumenFileName"), fileName);
            row.set(QStringLiteral("OutputFileName"), fileName);
        } else if (const ElementField *f = family03_ ? FindField(kDrawing03, name) : FindField(kDrawing02, name)) {
            // The sub-folder is cut as a file name is, because it too becomes part of a path. The
            // other values are plain texts.
            const QString v = name == QStringLiteral("格納サブフォルダ") ? CutName(ElementValue(e)) : Cut(ElementValue(e));
            row.set(QString::fromUtf16(f->field), v);
            if (name == QStringLiteral("格納サブフォルダ"))
                subFolder = v;
        } else if (family03_ && name == QStringLiteral("追加図面種類")) {
            for (const xml::Node *c : ChildElements(e)) {
                if (c->nodeName() == QStringLiteral("追加図面種類-略語"))
                    row.set(QStringLiteral("AddedZumenTypeMark"), Cut(ElementValue(c)));
                else if (c->nodeName() == QStringLiteral("追加図面種類-概要"))
                    row.set(QStringLiteral("AddedZumenTypeNote"), Cut(ElementValue(c)));
            }
        } else if (!family03_ && name == QStringLiteral("場所情報")) {
            for (const xml::Node *c : ChildElements(e))
                if (const ElementField *p = FindField(kPlace02, c->nodeName()))
                    row.set(QString::fromUtf16(p->field), Cut(ElementValue(c)));
        } else if (name == QStringLiteral("基準点情報")) {
            readDatum(e, n, row);
        } else if (name == QStringLiteral("その他")) {
            readOthers(e, n, row);
        }
    }
    // This waits until the loop is over because the file name and the sub-folder may come in
    // either order. A drawing without a file name lists nothing and is not refused; its row is
    // still added.
    if (!fileName.isEmpty() && !listDrawing(fileName, family03_ ? subFolder : QString())) {
        // A refused name is not kept in the project, nor its sub-folder.
        row.remove(QStringLiteral("ZumenFileName"));
        row.remove(QStringLiteral("OutputFileName"));
        row.remove(QStringLiteral("SubFolder"));
    } else if (!fileName.isEmpty()) {
        // Meeting rows that already hold this file name get the drawing's type and number; where
        // none matches, nothing changes. If two drawings share a file name, the later one's number
        // stays.
        db_->Execute(QStringLiteral("UPDATE tMEET_REFERRER_DRAW SET ZumenType=?, ZumenID=? WHERE FileName=?"),
                     {std::int16_t(finish_ ? 2 : 1), n, fileName});
    }
    // The id field is empty because zumenID is already in the row. A refused drawing also arrives
    // here, with its other values kept.
    AddRow(table(), QString(), row);
}

// Older family: values go into the drawing's row, a repeated element replacing the earlier value.
// 03 family: each point becomes a row of its own with LinkID n, and the two kinds of coordinates
// are numbered separately.
void ImportDrawingReader::readDatum(const xml::Node *element, std::int32_t n, FieldRow &row)
{
    std::int32_t bl = 0, xy = 0;
    for (const xml::Node *e : ChildElements(element)) {
        const QString name = e->nodeName();
        if (!family03_) {
            if (const ElementField *f = FindField(kDatum02, name))
                row.set(QString::fromUtf16(f->field), Cut(ElementValue(e)));
        } else if (name == QStringLiteral("測地系")) {
            row.set(QStringLiteral("Land"), Cut(ElementValue(e)));
        } else if (name == QStringLiteral("緯度経度")) {
            AddRow(table("_COORDINATEBL"), QStringLiteral("CoordinateBLID"),
                   {QStringLiteral("LinkID"), QStringLiteral("vno"), QStringLiteral("Latitude"), QStringLiteral("Longitude")},
                   QVariantList{n, ++bl} + ChildValues(e, {u"基準点情報緯度", u"基準点情報経度"}));
        } else if (name == QStringLiteral("平面直角座標")) {
            AddRow(table("_COORDINATEXY"), QStringLiteral("CoordinateXYID"),
                   {QStringLiteral("LinkID"), QStringLiteral("vno"), QStringLiteral("ZoneNo"), QStringLiteral("x"), QStringLiteral("y")},
                   QVariantList{n, ++xy}
                       + ChildValues(e, {u"基準点情報平面直角座標系番号", u"基準点情報平面直角座標X座標", u"基準点情報平面直角座標Y座標"}));
        }
    }
}

// Notes are set in the row even when empty, since the row has not been inserted yet. Layers are
// written at once, reserve lines after the loop.
void ImportDrawingReader::readOthers(const xml::Node *element, std::int32_t n, FieldRow &row)
{
    QStringList reserves;
    std::int32_t layers = 0;
    for (const xml::Node *e : ChildElements(element)) {
        const QString name = e->nodeName();
        if (name == QStringLiteral("受注者説明文"))
            row.set(QStringLiteral("CompNote"), Cut(ElementValue(e)));
        else if (name == QStringLiteral("発注者説明文"))
            row.set(QStringLiteral("ordernote"), Cut(ElementValue(e)));
        else if (!family03_ && name == QStringLiteral("成果品保存場所"))
            row.set(QStringLiteral("storage"), Cut(ElementValue(e)));
        else if (name == QStringLiteral("予備")) {
            const QString v = Cut(ElementValue(e));
            if (!v.isEmpty())
                reserves << v;
        } else if (family03_ && name == QStringLiteral("新規レイヤ")) {
            AddRow(table("_LAYER"), QStringLiteral("LayerID"), {QStringLiteral("LinkID"), QStringLiteral("vno"), QStringLiteral("LayerName"), QStringLiteral("LayerNote")},
                   QVariantList{n, ++layers} + ChildValues(e, {u"新規レイヤ-略語", u"新規レイヤ-概要"}));
        }
    }
    AddReserveRows(table("_RESERVE"), QStringLiteral("zumenID"), n, reserves);
}

// The set holds case-folded names, so the name asked for must be folded too: "plan1.tif" on the
// medium answers for "PLAN1.TIF". A folder that gives no entries is remembered as an empty set and
// not listed again.
bool ImportDrawingReader::mayHold(const QString &folder, const QString &name)
{
    auto listing = listings_.find(folder);
    if (listing == listings_.end()) {
        QSet<QString> names;
        // Qt leaves hidden and system files out unless asked, and an image with such an attribute
        // would then be missed.
        for (const QString &entry : QDir(NativePath(folder)).entryList(QDir::Files | QDir::Hidden | QDir::System))
            names.insert(entry.toCaseFolded());
        listing = listings_.insert(folder, names);
    }
    return listing->contains(name.toCaseFolded());
}

bool ImportDrawingReader::listDrawing(const QString &fileName, const QString &subFolder)
{
    // Both parts are checked before anything is added to the list, so a refusal leaves no
    // half-made entry behind.
    if (!IsNameInsideFolder(fileName) || (!subFolder.isEmpty() && !IsNameInsideFolder(subFolder))) {
        const QString refused = subFolder.isEmpty() ? fileName : subFolder + u'\\' + fileName;
        Refuse(QStringLiteral("%1 の図面ファイル「%2」は%3ため読み込みません。提出データを確認してください。")
                   .arg(QFileInfo(file_).fileName(), ShownName(refused), RefusedNameReason(refused)));
        return false;
    }
    CFile &drawing = Files().Add();
    drawing.FileName = ProjectFolder() + u'\\' + folder() + u'\\' + fileName;
    // The sub-folder appears on the source side alone: D1.P21 in sub-folder SUB of DRAWINGF comes
    // from \DRAWINGF\SUB\D1.P21 and goes to DRAWINGF\D1.P21 in the project.
    drawing.SrcFileName = u'\\' + folder() + u'\\' + (subFolder.isEmpty() ? QString() : subFolder + u'\\') + fileName;
    drawing.MediaNo = 1;
    const QString extension = GetExtensionPart(fileName).toUpper();
    // Companions are looked for beside P21 and SFC drawings only; for other files the drawing
    // itself is the whole entry.
    if (extension != QStringLiteral("P21") && extension != QStringLiteral("SFC"))
        return true;
    // The medium's root is two levels above the drawing file.
    const QString medium = QFileInfo(QFileInfo(file_).absolutePath()).absolutePath();
    // Cutting at the last dot keeps earlier dots of the name: "A.B.P21" gives "A.B", whose
    // companion would be "A.B.TIF".
    const QString sourceStem = drawing.SrcFileName.left(drawing.SrcFileName.lastIndexOf(u'.'));
    const QString targetStem = drawing.FileName.left(drawing.FileName.lastIndexOf(u'.'));
    const QString sourceFolder = GetParentPath(sourceStem);
    const QString baseName = GetFileNamePart(sourceStem);
    for (const char16_t *companion : kCompanions) {
        const QString ext = QString::fromUtf16(companion);
        // The remembered listing is asked first, so the costlier search on the medium runs just
        // for names that are really in the folder. Every companion found is listed, not merely the
        // first.
        if (!mayHold(medium + sourceFolder, baseName + ext) || FindDeliveredFile(medium, sourceStem + ext, nullptr, &mediumFolders_).isEmpty())
            continue;
        CFile &image = Files().Add();
        // The copy gets the extension as spelled in kCompanions, in capitals, whatever its case on
        // the medium.
        image.FileName = targetStem + ext;
        image.SrcFileName = sourceStem + ext;
        image.MediaNo = drawing.MediaNo;
    }
    return true;
}

} // namespace dt
