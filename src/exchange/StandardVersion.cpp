// Reading the top of a delivery's XML files and deciding the standard codes. Files are looked up by
// name without regard to letter case (media are written on Windows in upper case); a file that is
// missing or not well formed simply contributes nothing (of a photo or drawing list only its head is
// read, up to the first entry).
#include "exchange/StandardVersion.h"

#include "common/Guideline.h"
#include "common/basFileIO.h"
#include "common/mdlValueRules.h"
#include "exchange/mdlChangeDate.h"
#include "platform/xml/XmlDom.h"

#include <QDir>
#include <functional>
#include <iterator>

namespace dt {

namespace {

// GetVersion tries these in this order and takes the first that exists as the index, so a folder
// holding both INDEX_C.XML and PHOTO_JH.XML is read by INDEX_C.XML.
constexpr const char16_t *kIndexFiles[] = {u"INDEX_C.XML", u"INDEX_EC.XML", u"INDEX_D.XML", u"INDEX_ED.XML", u"PHOTO_JH.XML"};

// Compared with a folder's whole name. That keeps 屋外・土工事, an equipment kind, from also counting as
// 土工事 here.
constexpr const char16_t *kBuildingWorkKinds[] = {
    u"仮設工事", u"土工事", u"地業工事", u"鉄筋工事", u"コンクリート工事", u"鉄骨工事", u"コンクリートブロック工事",
    u"ALCパネル工事", u"押出成形セメント板工事", u"防水工事", u"石工事", u"タイル工事", u"木工事", u"屋根及びとい工事",
    u"金属工事", u"左官工事", u"建具工事", u"塗装工事", u"内装工事", u"カーテンウォール工事", u"ユニット工事", u"舗装工事",
    u"排水工事", u"植栽工事", u"工作物"};

constexpr const char16_t *kBuildingEquipmentKinds[] = {
    u"配管工事", u"配線工事", u"電灯設備", u"動力設備", u"受変電設備", u"自家発電設備", u"避雷設備", u"構内交換設備",
    u"電気時計設備", u"拡声設備", u"表示設備", u"インターホン設備", u"テレビ共同受信設備", u"火災報知設備", u"構内配電線路",
    u"構内通信線路", u"総合調製", u"スリーブ・インサート工事", u"ダクト工事", u"保温・塗装工事", u"機器基礎工事",
    u"搬入据付工事", u"自動制御設備工事", u"ガス設備工事", u"昇降機設備工事", u"屋外・土工事", u"さく井設備工事",
    u"し尿浄化槽設備工事"};

// Points a drawing kind of a building drawing list adds to the architecture and the equipment
// score: the first row whose text occurs in the kind counts.
struct KindScore
{
    const char16_t *text;
    int architecture, equipment;
};
// The order matters because the first hit ends the search: a longer text must stand before the
// shorter ones it contains. 各階平面図 scores 2 and 0 by its own row; if 平面図 came first it would score
// 1 and 2.
constexpr KindScore kKindScores[] = {
    {u"配置図及び案内図", 2, 0}, {u"各階平面図", 2, 0}, {u"各立面図", 2, 0}, {u"断面図", 2, 2}, {u"仕上表", 2, 0},
    {u"施工図", 2, 0},           {u"表紙", 0, 2},       {u"図面目録", 0, 2}, {u"仕様書", 0, 2}, {u"機器表・器具表", 0, 2},
    {u"案内図", 1, 2},           {u"配置図", 1, 2},     {u"系統図", 0, 2},   {u"平面図", 1, 2}, {u"詳細図", 0, 2},
    {u"設備", 0, 2},             {u"その他", 0, 2},     {u"機器表", 0, 1},   {u"器具表", 0, 1},
};

// The rows of the decision that look at the index document's type alone (and whether its guideline
// is one of the agriculture ministry's). A default above 0 stands for the code decided from that
// document with this default; 0 is a plain 0.
enum class Agri { Any, No, Yes };
struct IndexRow
{
    // Both texts are compared exactly with what read stored, so a row must give the root in lower
    // case and the DTD name in upper case.
    const char16_t *root;
    const char16_t *dtd;
    Agri agri;
    // The index, survey and boring codes are taken over as they stand; the photo and drawing
    // columns are the fallbacks handed to decidePhotoCode and decideDrawingCode.
    std::int32_t indexC, indexD, photo, drawing, drawingS, drawingF, survey, boring;
};
// No two rows can fit the same index, since rows that share a DTD differ in Agri::No and
// Agri::Yes; a new row must keep that or its place in the table starts to matter. Example:
// constdata with INDE_C03.DTD and no agriculture guideline gives index code 6; without a photo
// list the photo code stays 9, while a list declaring PHOTO.DTD makes it 1.
constexpr IndexRow kIndexRows[] = {
    {u"constdata", u"INDE_C03.DTD", Agri::No, 6, 0, 9, 0, 5, 5, 0, 0},
    {u"constdata", u"IND_EC03.DTD", Agri::No, 7, 0, 9, 0, 6, 6, 0, 0},
    {u"constdata", u"INDE_C02.DTD", Agri::Any, 1, 0, 2, 0, 2, 2, 0, 0},
    {u"constdata", u"INDE_C01.DTD", Agri::Any, 2, 0, 2, 0, 3, 3, 0, 0},
    {u"gyomudata", u"INDE_D03.DTD", Agri::No, 0, 4, 9, 5, 0, 0, 2, 2},
    {u"gyomudata", u"IND_ED03.DTD", Agri::No, 0, 5, 9, 6, 0, 0, 2, 2},
    {u"gyomudata", u"INDE_D02.DTD", Agri::Any, 0, 1, 2, 2, 0, 0, 1, 1},
    {u"constdata", u"INDE_C03.DTD", Agri::Yes, 10, 0, 11, 0, 7, 7, 0, 0},
    {u"constdata", u"IND_EC03.DTD", Agri::Yes, 11, 0, 11, 0, 8, 8, 0, 0},
    {u"gyomudata", u"INDE_D03.DTD", Agri::Yes, 0, 10, 11, 7, 0, 0, 0, 0},
    {u"gyomudata", u"IND_ED03.DTD", Agri::Yes, 0, 11, 11, 8, 0, 0, 0, 0},
};

// The rows that look at the photo document (photo-only deliveries, and indexes no row above knew).
enum class Telecom { Any, No, Yes };
struct PhotoRow
{
    const char16_t *dtd;
    Telecom telecom; // the photo guideline names the telecommunication facilities
    Agri agri;
    std::int32_t indexC, photo, drawingS, drawingF;
};
// As in the index table, at most one row fits a document. A PHOTO.DTD list gives index code 8 and
// photo code 1 whatever its guideline says.
constexpr PhotoRow kPhotoRows[] = {
    {u"PHOTO03.DTD", Telecom::No, Agri::No, 6, 9, 5, 5},   {u"PHOTO03.DTD", Telecom::Yes, Agri::No, 7, 9, 6, 6},
    {u"PHOTO02.DTD", Telecom::Any, Agri::Any, 9, 2, 0, 0}, {u"PHOTO.DTD", Telecom::Any, Agri::Any, 8, 1, 0, 0},
    {u"PHOTO03.DTD", Telecom::No, Agri::Yes, 10, 11, 7, 7}, {u"PHOTO03.DTD", Telecom::Yes, Agri::Yes, 11, 11, 8, 8},
};

// The photo standard of a PHOTO02 photo file under the highway companies' index codes: 日本道路公団's
// two (工事編, 施設編) and 東・中・西日本高速道路's.
constexpr std::pair<std::int32_t, std::int32_t> kHighwayPhotoCodes[] = {{4, 3}, {5, 4}, {15, 10}};

// Any accepts both cases; otherwise the row's Yes or No has to equal the flag, so No fits only
// when agri is false.
bool Fits(Agri rule, bool agri) { return rule == Agri::Any || (rule == Agri::Yes) == agri; }

bool NameIn(const QString &name, const auto &table)
{
    // Whole names only, with letter case and character width counting as written.
    for (const char16_t *entry : table) {
        if (name == QString::fromUtf16(entry))
            return true;
    }
    return false;
}

// The text of an element as the readers take it: that of its first child.
QString TextOf(const xml::Node *element)
{
    // An element without children gives an empty text, which SetOnce treats as not given.
    const xml::Node *first = element->firstChild();
    return first ? first->text() : QString();
}

// The first text that is not empty wins, and an empty one leaves the slot open for a later element
// or file. The order in which files are read therefore decides whose value is kept.
void SetOnce(QString &slot, const QString &value)
{
    if (slot.isEmpty())
        slot = value;
}

// The name may itself lead through a subfolder, as PHOTO\PHOTO.XML does.
QString Child(const QString &folder, const char16_t *name) { return folder + u'\\' + QString::fromUtf16(name); }

QString NormalizedDate(const QString &text)
{
    // Text that yields no date becomes an empty string, so callers get either the yyyy/MM/dd form
    // or nothing, never the raw text.
    const std::optional<QDate> date = ParseDateText(ToHyphenDate(text));
    return date ? date->toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

QStringList SubfoldersOf(const QString &folder)
{
    // Sorted by name so that the picture search, which stops at its first find, goes the same way
    // each time. The dot entries must stay out, or the recursion would enter the same folder again
    // and climb to its parent.
    return QDir(NativePath(folder)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

bool StandardVersion::IsBuildingWorkKind(const QString &folderName) { return NameIn(folderName, kBuildingWorkKinds); }

bool StandardVersion::IsBuildingEquipmentKind(const QString &folderName)
{
    return NameIn(folderName, kBuildingEquipmentKinds);
}

void StandardVersion::clear() { *this = StandardVersion(); }

// The date is kept as the file wrote it and is brought into form only when asked for.
QString StandardVersion::GetXmlBeginDate() const { return NormalizedDate(beginDate_); }

QString StandardVersion::GetXmlEndDate() const { return NormalizedDate(endDate_); }

// Finds the index or photo list of a delivery, reads the documents that go with it and decides the
// codes from them; with no such file it judges the folder tree instead. True after the XML branch
// means that a file was found, not that it loaded or that its type was recognised.
bool StandardVersion::GetVersion(const QString &path)
{
    // SetOnce does not overwrite and the scores add up, so without this a second call would mix in
    // the values of the first delivery.
    clear();
    QString folder = RemoveTrailingBackslash(path);
    if (!PathExists(folder))
        return false;
    // When the PHOTO folder itself was chosen, the work goes on from its parent, where an index
    // may lie: D:\A\PHOTO becomes D:\A, and the list is then found again as PHOTO\PHOTO.XML. A
    // folder merely named PHOTO, without the list in it, stays as it is.
    if (GetFileNamePart(folder).toUpper() == QStringLiteral("PHOTO") && FileExists(Child(folder, u"PHOTO.XML")))
        folder = GetParentPath(folder);

    QString indexFile;
    for (const char16_t *name : kIndexFiles) {
        if (FileExists(Child(folder, name))) {
            indexFile = Child(folder, name);
            break;
        }
    }
    QString photoOnly;
    if (indexFile.isEmpty()) {
        // Looked for only without an index: first directly in the folder, then in its PHOTO
        // subfolder.
        for (const QString &candidate : {Child(folder, u"PHOTO.XML"), Child(folder, u"PHOTO\\PHOTO.XML")}) {
            if (FileExists(candidate)) {
                photoOnly = candidate;
                break;
            }
        }
    }
    // Only a delivery with neither file is judged by its folder names. The path may also name a
    // file, which has no subfolders to search.
    if (indexFile.isEmpty() && photoOnly.isEmpty())
        return IsExistingFolder(folder) && isBuildingPhotoFolder(folder);

    xml::Document doc;
    if (!photoOnly.isEmpty()) {
        photoPath_ = photoOnly;
        read(doc, photoOnly, Reader::Photo, photo_);
    } else {
        // The index is read before the photo list, so its construction name, number, dates and
        // software name take precedence and the photo list only fills the gaps.
        read(doc, indexFile, Reader::Index, index_);
        const QString photoFile = Child(folder, u"PHOTO\\PHOTO.XML");
        if (FileExists(photoFile) && read(doc, photoFile, Reader::Photo, photo_))
            photoPath_ = photoFile;
        // The root element tells which drawing lists belong to the delivery: two for construction,
        // one for design work. An index that did not load leaves the root empty, and no drawing
        // list is read.
        if (index_.root == QStringLiteral("constdata")) {
            read(doc, Child(folder, u"DRAWINGS\\DRAWINGS.XML"), Reader::DrawingS, drawingS_);
            read(doc, Child(folder, u"DRAWINGF\\DRAWINGF.XML"), Reader::DrawingF, drawingF_);
        } else if (index_.root == QStringLiteral("gyomudata")) {
            read(doc, Child(folder, u"DRAWING\\DRAWING.XML"), Reader::Drawing, drawing_);
        }
    }
    // Has to come last: it uses the types and guidelines of all documents read above, and the
    // scores gathered from the DRAWINGF list.
    decideStandardTypes();
    return true;
}

// Loads one file and reads its document type and the header elements of its kind; false when it is
// missing or its head does not load. Of a photo or drawing list only the head before its first entry
// is parsed: a delivery holds tens of thousands of photos, and the entries decide no code. Only a
// building drawing list is walked on, entry by entry, for the kinds of its drawings.
bool StandardVersion::read(xml::Document &doc, const QString &path, Reader reader, DocumentType &type)
{
    if (!FileExists(path))
        return false;
    const QString file = NativePath(path);
    bool loaded = false;
    switch (reader) {
    case Reader::Index:
        // The index is loaded whole, as readIndex goes through all its groups; the lists below are
        // cut off at the name of their entry element.
        loaded = doc.load(file);
        break;
    case Reader::Photo:
        loaded = doc.loadHead(file, QStringLiteral("写真情報"));
        break;
    default:
        loaded = doc.loadHead(file, QStringLiteral("図面情報"));
        break;
    }
    if (!loaded)
        return false;
    bool typeRead = false;
    for (const xml::Node *node : doc.childNodes()) {
        if (node->nodeType() == xml::NodeType::DocumentType && !typeRead) {
            typeRead = true;
            // The type is taken only when it carries exactly one identifier. With none or several
            // it stays empty, and the decisions then see an unknown document. A constdata type
            // with the system identifier INDE_C03.DTD gives root constdata, kind SYSTEM and that
            // DTD name.
            const auto ids = node->attributes();
            const auto id = ids.begin();
            if (id != ids.end() && std::next(id) == ids.end()) {
                // Brought to one letter case here, because every later comparison with the tables
                // and literals is exact.
                type.root = node->nodeName().toLower();
                type.kind = (*id)->nodeName().toUpper();
                type.dtd = (*id)->nodeValue().toUpper();
            }
        } else if (node->nodeType() == xml::NodeType::Element) {
            // A drawing list gives nothing but its document type here; its elements are not looked
            // at.
            if (reader == Reader::Index)
                readIndex(node);
            else if (reader == Reader::Photo)
                readPhoto(node);
        }
    }
    // Needs the DTD name just read, so it follows the loop. The scores serve only to choose the
    // default photo code of a building delivery.
    if (reader == Reader::DrawingF && type.dtd == QStringLiteral("DRAW_B01.DTD"))
        scoreBuildingDrawings(doc, file);
    return true;
}

void StandardVersion::readIndex(const xml::Node *root)
{
    for (const xml::Node *group : root->childNodes()) {
        const QString name = group->nodeName();
        // Both group names lead to the same reader: the four values lie directly in the group or
        // one level down in it.
        if (name == QStringLiteral("工事件名等") || name == QStringLiteral("工事情報")) {
            readConstruction(group, false);
            continue;
        }
        for (const xml::Node *item : group->childNodes()) {
            const QString itemName = item->nodeName();
            if (name == QStringLiteral("基礎情報") && itemName == QStringLiteral("適用要領基準"))
                SetOnce(indexGuideline_, TextOf(item));
            else if (name == QStringLiteral("ソフトウェア情報") && itemName == QStringLiteral("ソフトウェア名"))
                SetOnce(softwareName_, TextOf(item));
            else if (name == QStringLiteral("業務件名等")) {
                // A design-work index names these elements differently, but they fill the same
                // four members as a construction index, so the getters need not know which kind
                // was read.
                if (itemName == QStringLiteral("設計書コード"))
                    SetOnce(kojiNumber_, TextOf(item));
                else if (itemName == QStringLiteral("業務名称"))
                    SetOnce(kojiName_, TextOf(item));
                else if (itemName == QStringLiteral("履行期間-着手"))
                    SetOnce(beginDate_, TextOf(item));
                else if (itemName == QStringLiteral("履行期間-完了"))
                    SetOnce(endDate_, TextOf(item));
            }
        }
    }
}

// Shared by the index and the photo list. 工事情報 may wrap a 工事件名等 group that holds the values; the
// nested flag lets the reader go down into it once and no further.
void StandardVersion::readConstruction(const xml::Node *group, bool nested)
{
    for (const xml::Node *item : group->childNodes()) {
        const QString name = item->nodeName();
        if (name == QStringLiteral("工事番号"))
            SetOnce(kojiNumber_, TextOf(item));
        else if (name == QStringLiteral("工事名称"))
            SetOnce(kojiName_, TextOf(item));
        else if (name == QStringLiteral("工期開始日"))
            SetOnce(beginDate_, TextOf(item));
        else if (name == QStringLiteral("工期終了日"))
            SetOnce(endDate_, TextOf(item));
        else if (name == QStringLiteral("工事件名等") && !nested)
            readConstruction(item, true);
    }
}

void StandardVersion::readPhoto(const xml::Node *root)
{
    for (const xml::Node *group : root->childNodes()) {
        const QString name = group->nodeName();
        // The groups with the header data are expected before the first entry; what follows it is
        // not read.
        if (name == QStringLiteral("写真情報"))
            return; // the photo entries themselves are never walked
        if (name == QStringLiteral("工事情報")) {
            readConstruction(group, false);
            continue;
        }
        for (const xml::Node *item : group->childNodes()) {
            const QString itemName = item->nodeName();
            if (name == QStringLiteral("基礎情報")) {
                // Photo lists name their guideline by either element; the first one with text is
                // kept.
                if (itemName == QStringLiteral("適用基準") || itemName == QStringLiteral("適用要領基準"))
                    SetOnce(photoGuideline_, TextOf(item));
                else if (itemName == QStringLiteral("媒体情報予備"))
                    SetOnce(mediaReserve_, TextOf(item));
            } else if (name == QStringLiteral("ソフトウェア情報") && itemName == QStringLiteral("ソフトウェア名")) {
                // Takes effect only when the index gave no software name.
                SetOnce(softwareName_, TextOf(item));
            }
        }
    }
}

// The kinds of a building drawing list's drawings, scored for architecture and equipment. A list
// that breaks off somewhere scores nothing, as one whose head does not load.
void StandardVersion::scoreBuildingDrawings(xml::Document &doc, const QString &file)
{
    // Summed locally and added to the members only after the whole list was read, so a list that
    // breaks off halfway leaves no partial score behind.
    int architecture = 0, equipment = 0;
    xml::Document::EntryVisitor visitor;
    visitor.each = [&](const xml::Node *drawing, double) {
        if (drawing->nodeName() != QStringLiteral("図面情報"))
            return true;
        // Each 図面種類 element scores by itself, so a drawing with two kinds counts for both.
        for (const xml::Node *item : drawing->childNodes()) {
            if (item->nodeName() != QStringLiteral("図面種類"))
                continue;
            const QString kind = TextOf(item);
            if (kind.isEmpty())
                continue;
            // Example: a list with the kinds 各階平面図 and 1階平面図 adds 2 and 0 for the first, then 1
            // and 2 by the 平面図 row for the second, which makes 3 for architecture against 2 for
            // equipment.
            for (const KindScore &score : kKindScores) {
                if (kind.contains(QString::fromUtf16(score.text))) {
                    architecture += score.architecture;
                    equipment += score.equipment;
                    break;
                }
            }
        }
        return true;
    };
    if (!doc.loadEntries(file, visitor))
        return;
    architectureScore_ += architecture;
    equipmentScore_ += equipment;
}

// Recognises a building photo delivery without any XML by finding a picture below it, and takes
// architecture or equipment from the folder names met on the way. On false the codes stay as clear
// left them.
bool StandardVersion::isBuildingPhotoFolder(const QString &path)
{
    QString root = path;
    const QString ownName = GetFileNamePart(path);
    // Such a folder is taken as a wrapper: if it holds exactly one subfolder, the search starts
    // inside that one, whose name then also serves as the construction name. With several or none
    // it is itself the root.
    if (ownName.contains(QStringLiteral("提出")) || ownName.contains(QStringLiteral("dtchk"))) {
        const QStringList subs = SubfoldersOf(path);
        if (subs.size() == 1)
            root = path + u'\\' + subs.front();
    }

    // The root's direct subfolders are level 1, so level 10 is still searched and nothing below
    // it.
    constexpr int kDeepestLevel = 10;
    // The count is compared before a folder is entered, so the walk goes on while no more than 100
    // have been entered. This keeps a wrongly chosen drive or large tree from being searched to
    // its end.
    constexpr int kMostFolders = 100;
    int entered = 0;
    bool found = false;
    // Depth first, a folder's own files before its subfolders; the search ends at the first picture.
    std::function<void(const QString &, int)> search = [&](const QString &folder, int level) {
        ++entered;
        const QString name = GetFileNamePart(folder);
        // Kind names count only in the upper three levels. This comes before the look at the files
        // so that the folder holding the first picture still counts.
        if (level <= 3) {
            workFolders_ += IsBuildingWorkKind(name) ? 1 : 0;
            equipmentFolders_ += IsBuildingEquipmentKind(name) ? 1 : 0;
        }
        const QStringList files = QDir(NativePath(folder)).entryList(QDir::Files, QDir::Name);
        for (const QString &file : files) {
            // Upper-casing lets photo.jpg count too; a name ending in .jpeg does not.
            if (file.toUpper().endsWith(QStringLiteral(".JPG"))) {
                found = true;
                return;
            }
        }
        for (const QString &sub : SubfoldersOf(folder)) {
            // Checked before every subfolder, so that a picture found deeper down also ends the
            // loops of all levels above.
            if (found || level + 1 > kDeepestLevel || entered > kMostFolders)
                return;
            search(folder + u'\\' + sub, level + 1);
        }
    };
    for (const QString &sub : SubfoldersOf(root)) {
        if (found || entered > kMostFolders)
            break;
        search(root + u'\\' + sub, 1);
    }
    if (!found)
        return false;

    // A tie goes to architecture, also when no folder name was recognised at all. A first picture
    // in 配管工事, with no other kind met, gives 1 against 0 and so codes 13 and 8; one in 土工事 gives
    // 12 and 7.
    const bool equipment = equipmentFolders_ > workFolders_;
    codes_ = StandardTypes{};
    codes_[standard::IndexC] = equipment ? 13 : 12;
    codes_[standard::Photo] = equipment ? 8 : 7;
    SetOnce(kojiName_, GetFileNamePart(root));
    return true;
}

// The photo list's own DTD decides; the index codes only tell whose edition of it applies. The
// fallback comes back when no list was read, when its type is not a photodata SYSTEM one, or when
// the DTD is not known here.
std::int32_t StandardVersion::decidePhotoCode(std::int32_t indexC, std::int32_t indexD, std::int32_t fallback) const
{
    if (photo_.root != QStringLiteral("photodata") || photo_.kind != QStringLiteral("SYSTEM"))
        return fallback;
    const QString &dtd = photo_.dtd;
    if (dtd == QStringLiteral("PHOTO.DTD"))
        return 1;
    const Guideline guideline = Guideline::Of(indexC, indexD);
    // Under index code 15 this DTD gives 10, under index code 6, which is not in the highway
    // table, it gives 2.
    if (dtd == QStringLiteral("PHOTO02.DTD")) {
        // The highway companies' guidelines name their own photo standard.
        for (const auto &[index, photo] : kHighwayPhotoCodes)
            if (index == indexC)
                return photo;
        return 2;
    }
    if (dtd == QStringLiteral("PHOTO03.DTD"))
        return guideline.IsAgricultural() || guideline.IsAgriculturalDesignWork() ? 6 : 5;
    if (dtd == QStringLiteral("PHOTO04.DTD"))
        return 9;
    return fallback;
}

// Translates a drawing list's DTD into its code, with the index code or the design-work code
// telling whose edition it is. A list that was not read has an empty root and so gets the
// fallback.
std::int32_t StandardVersion::decideDrawingCode(const DocumentType &doc, std::int32_t indexC, std::int32_t indexD,
                                                std::int32_t fallback)
{
    if (doc.root != QStringLiteral("drawingdata") || doc.kind != QStringLiteral("SYSTEM"))
        return fallback;
    // What the index standard (or the design-work standard) says of the drawings: whose, and
    // whether of the electric-communication edition. Each of the two codes speaks for itself.
    const Guideline c = Guideline::OfIndexC(indexC), d = Guideline::OfIndexD(indexD);
    // The callers pass 0 for one of the two codes, so in each of these four flags it is the other
    // one that is meant to answer.
    const bool landCivil = (c.IsCivilWorks() && !c.IsElectricEdition() && !c.IsAgricultural()) ||
                           (d.IsDesignWork() && !d.IsElectricDesignWork() && !d.IsAgriculturalDesignWork());
    const bool landElectric = (c.IsElectricEdition() && !c.IsAgricultural()) ||
                              (d.IsElectricDesignWork() && !d.IsAgriculturalDesignWork());
    const bool agricultureCivil = (c.IsAgricultural() && !c.IsElectricEdition()) ||
                                  (d.IsAgriculturalDesignWork() && !d.IsElectricDesignWork());
    const bool agricultureElectric = (c.IsAgricultural() && c.IsElectricEdition()) ||
                                     (d.IsAgriculturalDesignWork() && d.IsElectricDesignWork());
    // This DTD has codes only for the two land editions; under an agricultural guideline the
    // caller's default stands.
    if (doc.dtd == QStringLiteral("DRAW02.DTD")) {
        if (landCivil)
            return 2;
        if (landElectric)
            return 3;
        return fallback;
    }
    // Here everything that is not the agricultural civil edition gets 5, so the fallback is not
    // used; the next DTD works the same way with 8 and 6.
    if (doc.dtd == QStringLiteral("DRAW03.DTD"))
        return agricultureCivil ? 7 : 5;
    if (doc.dtd == QStringLiteral("DRAW_E03.DTD"))
        return agricultureElectric ? 8 : 6;
    if (doc.dtd == QStringLiteral("DRAW_B01.DTD"))
        return 9;
    return fallback;
}

// Tries the index first and returns at the first fit; an index that is unknown or has no SYSTEM
// type falls through to the photo list's rows. All documents must have been read before.
void StandardVersion::decideStandardTypes()
{
    // Taken from the index's guideline, and used for the photo rows further down as well.
    const bool agri = indexGuideline_.contains(QStringLiteral("農村振興"));
    const bool indexIsSystem = index_.kind == QStringLiteral("SYSTEM");
    auto set = [this](std::int32_t indexC, std::int32_t indexD, std::int32_t photo, std::int32_t drawing,
                      std::int32_t drawingS, std::int32_t drawingF, std::int32_t survey, std::int32_t boring) {
        // Filled by position, so the parameters must keep the order of the positions that the
        // standard constants name.
        codes_ = {indexC, indexD, photo, drawing, drawingS, drawingF, survey, boring};
    };

    if (indexIsSystem) {
        for (const IndexRow &row : kIndexRows) {
            if (index_.root != QString::fromUtf16(row.root) || index_.dtd != QString::fromUtf16(row.dtd) || !Fits(row.agri, agri))
                continue;
            set(row.indexC, row.indexD, decidePhotoCode(row.indexC, row.indexD, row.photo),
                row.drawing ? decideDrawingCode(drawing_, row.indexC, row.indexD, row.drawing) : 0,
                row.drawingS ? decideDrawingCode(drawingS_, row.indexC, row.indexD, row.drawingS) : 0,
                row.drawingF ? decideDrawingCode(drawingF_, row.indexC, row.indexD, row.drawingF) : 0, row.survey, row.boring);
            return;
        }
        // The highway index has one DTD for several standards, so the photo list's guideline tells
        // them apart. Without a photo list that text is empty and the last case applies, index
        // code 15 with photo default 10.
        if (index_.root == QStringLiteral("constdata") && index_.dtd == QStringLiteral("PHOT_JH1.DTD")) {
            if (photoGuideline_.contains(QStringLiteral("施設編"))) {
                set(5, 0, decidePhotoCode(5, 0, 4), 0, 0, 0, 0, 0);
            } else {
                // The defaults 3 and 10 equal the entries for 4 and 15 in kHighwayPhotoCodes, so a
                // PHOTO02 list and a missing one lead to the same photo code.
                const bool publicCorporation = photoGuideline_.contains(QStringLiteral("平成14年"));
                const std::int32_t indexC = publicCorporation ? 4 : 15;
                set(indexC, 0, decidePhotoCode(indexC, 0, publicCorporation ? 3 : 10), 0, 0, 0, 0, 0);
            }
            return;
        }
        if (index_.root == QStringLiteral("constdata") && index_.dtd == QStringLiteral("IDXC_B01.DTD")) {
            // Equal scores count as architecture, which includes 0 against 0 when no drawing list
            // was scored. The 3 against 2 of the example above gives 7.
            const std::int32_t photoDefault = architectureScore_ >= equipmentScore_ ? 7 : 8;
            set(14, 0, decidePhotoCode(14, 0, photoDefault), 0, 0, decideDrawingCode(drawingF_, 14, 0, 9), 0, 0);
            return;
        }
    }

    const bool telecom = photoGuideline_.contains(QStringLiteral("電通"));
    // In a photo-only delivery the drawing lists were never read, so decideDrawingCode hands back
    // the row's own drawing defaults.
    for (const PhotoRow &row : kPhotoRows) {
        if (photo_.dtd != QString::fromUtf16(row.dtd) || !Fits(row.agri, agri))
            continue;
        // The telecommunication flag separates only the PHOTO03 rows; the older DTDs carry Any and
        // pass here.
        if (row.telecom != Telecom::Any && (row.telecom == Telecom::Yes) != telecom)
            continue;
        set(row.indexC, 0, decidePhotoCode(row.indexC, 0, row.photo), 0,
            row.drawingS ? decideDrawingCode(drawingS_, row.indexC, 0, row.drawingS) : 0,
            row.drawingF ? decideDrawingCode(drawingF_, row.indexC, 0, row.drawingF) : 0, 0, 0);
        return;
    }
    // No row knew the documents: the codes go back to their defaults, though GetVersion still
    // returns true.
    codes_ = StandardTypes{};
}

} // namespace dt
