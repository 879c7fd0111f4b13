// Reading a delivered PHOTO.XML, entry by entry as the parser reads it. Element names are data: one
// table maps every element of the three families to what it fills, so a family differs only in its
// rows. A photo that cannot be stored is left out and becomes a finding, and the reader then answers
// false: the import never reports success with photos left out.
#include "xmlxc/import/ImportPHOTO.h"

#include "xmlxc/import/ImportDocumentReader.h"

#include "common/HiddenControls.h"
#include "common/mdlValueRules.h"
#include "common/RuntimeError.h"
#include "database/mdlDTDB.h"
#include "exchange/mdlXMLDateFormat.h"
#include "platform/codepage/CodePage932.h"

#include <QDate>
#include <QFileInfo>
#include <tuple>

namespace dt {

namespace {

// Names what a value fills, independent of what the element is called. Several elements may share
// one target, as the three numbered reserve elements of 01 do with FolderNote.
enum class To {
    Serial, FileName, FileNameJP, MediaNo, Mime, FileNote, OldFlag, Folder1, Folder2, Folder3, Folder4, Folder5, Title,
    FolderNote, Drawing1, Drawing2, Drawing3, DraName, DraNameJP, DraTitle, DraMime, DraMime1, DraMime2, DraMime3,
    DraNote, FirstDraNote, Place, ShootDate, FilmNo, KomaNo, ShootNote, Managed, ManagedNote, StateNote,
    ContractorNote, OrderNote, PicInfoNote, KeyFlags
};

// One bit per family, so that a table row can serve several: F02 | F03 is 6, and 6 & F03 is not
// zero while 6 & F01 is.
constexpr int F01 = 1, F02 = 2, F03 = 4;

// One row of the table below. Group and name together form the key, because the same name may
// stand in a group in one family and directly below the photo in another.
struct PhotoElement
{
    const char16_t *group; // empty: a direct child of "写真情報"
    const char16_t *name;
    To to;
    int families;
};

// Every element of "写真情報" that any family reads. The groups of 02 and 03 hold their values below
// a sub-element; 01 has every value as a direct child.
constexpr PhotoElement kPhotoElements[] = {
    {u"写真ファイル情報", u"シリアル番号", To::Serial, F02 | F03},
    {u"写真ファイル情報", u"写真ファイル名", To::FileName, F02 | F03},
    {u"写真ファイル情報", u"写真ファイル日本語名", To::FileNameJP, F02 | F03},
    {u"写真ファイル情報", u"メディア番号", To::MediaNo, F02 | F03},
    {u"写真ファイル情報", u"写真MIME", To::Mime, F02},
    {u"写真ファイル情報", u"写真ファイル情報予備", To::FileNote, F02},
    {u"撮影工種区分", u"写真-大分類", To::Folder1, F02 | F03},
    {u"撮影工種区分", u"写真区分", To::Folder2, F02 | F03},
    {u"撮影工種区分", u"工種", To::Folder3, F02 | F03},
    {u"撮影工種区分", u"種別", To::Folder4, F02 | F03},
    {u"撮影工種区分", u"細別", To::Folder5, F02 | F03},
    {u"撮影工種区分", u"写真タイトル", To::Title, F02 | F03},
    {u"撮影工種区分", u"工種区分予備", To::FolderNote, F02 | F03},
    {u"付加情報", u"参考図ファイル名", To::DraName, F02 | F03},
    {u"付加情報", u"参考図ファイル日本語名", To::DraNameJP, F02 | F03},
    {u"付加情報", u"参考図タイトル", To::DraTitle, F02 | F03},
    {u"付加情報", u"参考図MIME", To::DraMime, F02},
    {u"付加情報", u"付加情報予備", To::DraNote, F02 | F03},
    {u"撮影情報", u"撮影箇所", To::Place, F02 | F03},
    {u"撮影情報", u"撮影年月日", To::ShootDate, F02 | F03},
    {u"撮影情報", u"撮影情報予備", To::ShootNote, F02},
    {u"施工管理値情報", u"施工管理値", To::Managed, F02},
    {u"施工管理値情報", u"施工管理値予備", To::ManagedNote, F02},
    {u"", u"施工管理値", To::Managed, F03 | F01},
    {u"", u"状況説明予備", To::StateNote, F02 | F01},
    {u"その他", u"請負者説明文", To::ContractorNote, F02},
    {u"その他", u"写真情報予備", To::PicInfoNote, F02},
    {u"", u"請負者説明文", To::ContractorNote, F03 | F01},
    {u"", u"代表写真", To::KeyFlags, F03},
    {u"", u"シリアル番号", To::Serial, F01},
    {u"", u"写真ファイル名", To::FileName, F01},
    {u"", u"メディア番号", To::MediaNo, F01},
    {u"", u"写真MIME", To::Mime, F01},
    {u"", u"写真ファイル情報予備", To::FileNote, F01},
    {u"", u"写真整理フラグ", To::OldFlag, F01},
    {u"", u"写真-大分類", To::Folder1, F01},
    {u"", u"写真区分", To::Folder2, F01},
    {u"", u"工種", To::Folder3, F01},
    {u"", u"種別", To::Folder4, F01},
    {u"", u"細別", To::Folder5, F01},
    {u"", u"写真タイトル", To::Title, F01},
    {u"", u"工種区分予備1", To::FolderNote, F01},
    {u"", u"工種区分予備2", To::FolderNote, F01},
    {u"", u"工種区分予備3", To::FolderNote, F01},
    {u"", u"参考図1", To::Drawing1, F01},
    {u"", u"参考図2", To::Drawing2, F01},
    {u"", u"参考図3", To::Drawing3, F01},
    {u"", u"参考図1-MIME", To::DraMime1, F01},
    {u"", u"参考図2-MIME", To::DraMime2, F01},
    {u"", u"参考図3-MIME", To::DraMime3, F01},
    {u"", u"付加情報予備", To::FirstDraNote, F01},
    {u"", u"撮影箇所", To::Place, F01},
    {u"", u"撮影年月日", To::ShootDate, F01},
    {u"", u"フィルム番号", To::FilmNo, F01},
    {u"", u"コマ番号", To::KomaNo, F01},
    {u"", u"撮影情報予備", To::ShootNote, F01},
    {u"", u"施工管理値予備", To::ManagedNote, F01},
    {u"", u"発注者説明文", To::OrderNote, F01},
    {u"", u"写真情報予備1", To::PicInfoNote, F01},
    {u"", u"写真情報予備2", To::PicInfoNote, F01},
    {u"", u"写真情報予備3", To::PicInfoNote, F01},
};

struct KojiElement
{
    // Three cases: a group name means the element lies one level deeper, an empty text means it is
    // a direct child of "工事情報", and null means that 02 does not read it at all.
    const char16_t *group02; // group below "工事情報" in 02
    const char16_t *name02;
    const char16_t *name01; // direct child in 01
    const char *field;
    bool date;
};

// The date rows go through dateValue, the others through CutTextBytes. The names of the two
// families are kept apart because they are not all equal: 河川-路線名等 in 02 is 河川路線名等 in 01.
constexpr KojiElement kKojiElements[] = {
    {u"工事件名等", u"発注年度", u"発注年度", "KojiNendo", false},
    {u"工事件名等", u"工事番号", u"工事番号", "KojiNo", false},
    {u"工事件名等", u"河川-路線名等", u"河川路線名等", "KojiRosen", false},
    {u"工事件名等", u"工事名称", u"工事名称", "KojiName", false},
    {u"工事件名等", u"工事箇所", u"工事箇所", "KojiPlace", false},
    {u"工事件名等", u"工期開始日", u"工期開始日", "KojiBegin", true},
    {u"工事件名等", u"工期終了日", u"工期終了日", "KojiEnd", true},
    {u"発注者情報", u"発注者-大分類", u"発注者-大分類", "OrderName1", false},
    {u"発注者情報", u"発注者-中分類", u"発注者-中分類", "OrderName2", false},
    {u"発注者情報", u"発注者-小分類", u"発注者-小分類", "OrderName3", false},
    {u"発注者情報", u"発注者コード", u"発注者コード", "OrderCode", false},
    {u"請負者情報", u"請負者名", u"請負者名", "CompName", false},
    {u"請負者情報", u"請負者コード", u"請負者コード", "CompCode", false},
    {nullptr, nullptr, u"発注者備考", "ordernote", false},
    {u"", u"請負者備考", u"請負者備考", "CompNote", false},
};

int FamilyBit(ImportPHOTO::Family family)
{
    switch (family) {
    case ImportPHOTO::Family::V01:
        return F01;
    case ImportPHOTO::Family::V02:
        return F02;
    case ImportPHOTO::Family::V03:
        return F03;
    }
    // Not reached for the three families; a zero bit would match no row of the table.
    return 0;
}

// The elements of one family by group and name, made once: every photo asks for each of its
// twenty-odd elements. The first row of the table wins, as it is the one the family reads.
class PhotoElements
{
public:
    // The keys are views and the values pointers into kPhotoElements, which lives as long as the
    // program, so nothing is copied. If the table is ever built at run time, it has to outlive
    // these maps.
    explicit PhotoElements(int bit)
    {
        for (const PhotoElement &e : kPhotoElements)
            if ((e.families & bit) && !byName_.contains({QStringView(e.group), QStringView(e.name)}))
                byName_.insert({QStringView(e.group), QStringView(e.name)}, &e);
    }
    // Null when the family does not read such an element; the callers use this to pass over what
    // they do not know.
    const PhotoElement *Find(QStringView group, QStringView name) const { return byName_.value({group, name}); }

private:
    QHash<std::pair<QStringView, QStringView>, const PhotoElement *> byName_;
};

const PhotoElements &ElementsOf(int bit)
{
    // All three maps are built at the first call and kept, so a photo costs lookups only.
    static const PhotoElements v01(F01), v02(F02), v03(F03);
    return bit == F01 ? v01 : bit == F02 ? v02 : v03;
}

// Takes the text of the first child node alone. A null element or one without children gives an
// empty text, which the callers treat as no value.
QString Value(const xml::Node *element)
{
    const xml::Node *first = element ? element->firstChild() : nullptr;
    return first ? first->text() : QString();
}

} // namespace

ImportPHOTO::ImportPHOTO(Family family) : family_(family) {}

// A high number below the low one means that no medium has been noted yet, and both ends then
// answer 0. With a low of 2 and a high of 4 they answer 2 and 4.
std::int32_t ImportPHOTO::StartMediaNo() const { return highMedia_ < lowMedia_ ? 0 : lowMedia_; }
std::int32_t ImportPHOTO::EndMediaNo() const { return highMedia_ < lowMedia_ ? 0 : highMedia_; }

// Limits a text to the 255 bytes it may take in code page 932, where a kanji counts as two. A text
// of exactly 255 bytes passes unchanged, one of 256 is cut. The hidden controls are made visible
// before measuring, as that can alter the length; asDelivered skips this step for names that are
// checked later. Trimming happens only after a cut.
QString ImportPHOTO::CutTextBytes(const QString &text, bool asDelivered)
{
    const QString value = asDelivered ? text : ShowHiddenControls(text);
    if (codepage::ByteLength(value) < 256)
        return value;
    setCutString();
    return codepage::CutToBytes(value, 255).trimmed();
}

// Brings a date into the form yyyyMMdd. A compact date passes as it is, and any other that can be
// parsed is rewritten, so 5 March 2004 becomes 20040305. Anything else gives an empty text and
// raises the same flag as a cut text; the callers then leave the field alone.
QString ImportPHOTO::dateValue(const QString &value)
{
    if (IsCompactDate(value))
        return value;
    if (const auto date = ParseDateText(value))
        return date->toString(QStringLiteral("yyyyMMdd"));
    setCutString();
    return QString();
}

// The number is read as a double and rounded, so "12.0" is accepted as 12. Text that is not a
// number, or one that does not fit, gives 0. SerialNo is written back from the number and not from
// the file, so "007" becomes "7" and the two members agree.
void ImportPHOTO::setSerial(CPicInfo2 &photo, const QString &value)
{
    bool ok = false;
    const double number = value.trimmed().toDouble(&ok);
    const std::int32_t n = ok ? CLngRound(number, &ok) : 0;
    photo.picid = ok ? n : 0;
    photo.SerialNo = QString::number(photo.picid);
}

// Answers true only when the user confirms the stop. Events are pumped first, since otherwise the
// request could not arrive while the import is running.
bool ImportPHOTO::askCancel()
{
    pumpEvents_();
    if (!cancel_)
        return false;
    // Cleared before the question, so that after a "No" the import goes on without asking again
    // until the next request.
    cancel_ = false;
    return told().message(QStringLiteral("読み込みを中断しますか?"), ImportErrorTitle(), ui::Icon::Warning, ui::Buttons::YesNo)
           == ui::Answer::Yes;
}

bool ImportPHOTO::ImportXML()
{
    // The reader may be used more than once, so what a previous run left behind is reset before
    // the database is opened.
    drawingCount_ = 0;
    cancel_ = false;
    setCutString(false);
    failedPhotos_ = 0;
    if (!OpenDatabase())
        return false;
    // A missing photo file is not an error: the answer is true and nothing is stored.
    if (!QFileInfo::exists(photoFile_)) {
        db_.reset();
        return true;
    }
    const bool ok = readPhotoFile();
    rowInserts_.clear(); // they hold the database open
    db_.reset();
    // Photos left out do not undo the file. Its level is already committed at this point and the
    // stored photos stay; only the answer turns false.
    return ok && failedPhotos_ == 0;
}

// Checks the root name and fetches the version. The upper-case root is accepted for 01 and 02 but
// not for 03. Without a DTD_version attribute the version stays as the caller set it, which is
// empty in readPhotoFile.
bool ImportPHOTO::rootFits(const xml::Node *root, QString *version) const
{
    const bool upperAccepted = family_ != Family::V03;
    if (!root || !(root->nodeName() == QStringLiteral("photodata")
                   || (upperAccepted && root->nodeName() == QStringLiteral("PHOTODATA"))))
        return false;
    for (const xml::Node *attribute : root->attributes())
        if (attribute->nodeName().compare(QStringLiteral("DTD_version"), Qt::CaseInsensitive) == 0)
            *version = attribute->nodeValue();
    return true;
}

// The 01 family takes any version, even an empty one. The 02 family wants exactly "02", and the 03
// family also reads "04".
bool ImportPHOTO::versionFits(const QString &version) const
{
    return family_ == Family::V01 || (family_ == Family::V02 && version == QStringLiteral("02"))
           || (family_ == Family::V03 && (version == QStringLiteral("03") || version == QStringLiteral("04")));
}

// A photo file holds thousands of entries, so it is walked entry by entry as the parser reads it,
// inside one level of the import's transaction. What decides whether the file is taken in at all
// (its parse, its bytes, its root and version, in that order) is only known at the end: a file
// refused then has its level undone, and the findings and files of its walk go with it, so the user
// sees the one reason the file was refused and no row of it stays.
bool ImportPHOTO::readPhotoFile()
{
    const QString label = QFileInfo(photoFile_).fileName();
    // The import may already have levels open. Remembering the depth lets the commit and the
    // rollback below touch only the level opened here.
    const int depth = workspace_->TransactionDepth();
    // Together with the media range, this is the state that a database rollback cannot restore, so
    // it is noted before the walk.
    const int filesBefore = Files().Count();
    const auto media = std::pair(lowMedia_, highMedia_);
    // The earlier findings are set aside and the walk writes into an empty log, so its findings
    // can be dropped without losing those from before.
    CErrorLogs earlier = std::move(errorLogs_);
    errorLogs_ = CErrorLogs();
    bool rootSeen = false, fits = false, walkFailed = false;
    QString version;

    xml::Document doc;
    xml::Document::EntryVisitor visitor;
    // Runs before the entries and settles rootSeen and fits. The first decides later which finding
    // a refused file gets, the second whether its entries are read.
    visitor.atRoot = [&](const xml::Node *root) {
        rootSeen = rootFits(root, &version);
        fits = rootSeen && versionFits(version);
        return true; // a foreign file is still parsed to its end: a fault in it is told first
    };
    visitor.each = [&](const xml::Node *entry, double shareRead) {
        if (!fits)
            return true;
        // Maps the share already read onto this file's part of the progress bar: with limits of 20
        // and 60, half the file shows 40.
        if (importOwner_)
            importOwner_->UpdateProgress(float(progressMin_ + (progressMax_ - progressMin_) * shareRead));
        try {
            readEntry(entry);
        } catch (const RuntimeError &error) {
            AddFailure(QStringLiteral("%1 をプロジェクトに書き込めません（%2）。").arg(label, error.Description));
            // Marks that the walk was stopped by a write error, because loadEntries returning
            // early would otherwise look like a parse failure below.
            walkFailed = true;
            return false;
        }
        return !askCancel();
    };
    bool parsed = false;
    // Opening the level can fail like any other write, so it stands inside the try with the walk.
    try {
        workspace_->BeginTrans();
        parsed = doc.loadEntries(photoFile_, visitor);
    } catch (const RuntimeError &error) {
        AddFailure(QStringLiteral("%1 をプロジェクトに書き込めません（%2）。").arg(label, error.Description));
        walkFailed = true;
    }
    // From here on errorLogs_ is the earlier log again, and the findings of the walk wait in
    // walkLogs until it is known whether they count.
    CErrorLogs walkLogs = std::move(errorLogs_);
    errorLogs_ = std::move(earlier);

    bool ok = false;
    // The order of these branches is the order in which a reason is told; the first that applies
    // is the only one. After a write error the walk's findings are kept, as the reason is among
    // them. The refusals below leave walkLogs unused.
    if (walkFailed) {
        errorLogs_.AppendFrom(walkLogs);
    } else if (!parsed) {
        AddFailure(ParseFailure(label, doc.parseError()));
    } else if (!CheckDeliveredBytes(doc, label)) {
    } else if (!rootSeen) {
        AddFailure(QStringLiteral("%1 は写真の管理ファイルではありません。提出データを確認してください。").arg(label));
    } else if (!fits) {
        AddFailure(QStringLiteral("%1 のDTDバージョン「%2」は写真の管理ファイルとして読み込めません。提出データを確認してください。")
                       .arg(label, version));
    } else {
        // The file is accepted, so the findings of its walk join the earlier ones. The software
        // tags are stored only now, still inside the open level, so that the commit below covers
        // them as well.
        errorLogs_.AppendFrom(walkLogs);
        if (family_ == Family::V03)
            storeSoftTags();
        ok = true;
    }
    softTags_.clear();
    // The commit comes before the undo block on purpose: when it fails, ok turns false and the
    // block below takes everything back.
    try {
        if (ok && workspace_->TransactionDepth() > depth)
            workspace_->CommitTrans();
    } catch (const RuntimeError &error) {
        AddFailure(QStringLiteral("%1 をプロジェクトに書き込めません（%2）。").arg(label, error.Description));
        ok = false;
    }
    // Takes the walk back in full. Levels are undone down to the remembered depth, even if more
    // than one is open.
    if (!ok) {
        while (workspace_->TransactionDepth() > depth)
            workspace_->Rollback();
        // Items are removed from the end, counting from 1, until just those from before the walk
        // are left.
        while (Files().Count() > filesBefore)
            Files().Remove(Files().Count());
        std::tie(lowMedia_, highMedia_) = media;
        // Whatever these notes say about photos of this walk no longer matches the tables after
        // the rollback, so they are dropped too.
        photosInFolder_.clear();
        forgetUndoneRows();
    }
    return ok;
}

// Sorts one direct child of the root to its reader. The construction data is read for 01 and 02
// only and the software tags for 03 only; unknown entries are passed over. An exception from a
// reader ends the walk in readPhotoFile.
void ImportPHOTO::readEntry(const xml::Node *child)
{
    const QString name = child->nodeName();
    if (name == QStringLiteral("基礎情報"))
        readBasicInfo(child);
    else if (name == QStringLiteral("工事情報") && family_ != Family::V03)
        readKojiInfo(child);
    else if (name == QStringLiteral("写真情報"))
        readPhotoInfo(child);
    else if (name == QStringLiteral("ソフトメーカ用TAG") && family_ == Family::V03) {
        const QString value = Value(child);
        // Kept in memory rather than written, because the file may still be refused at its end.
        if (!value.isEmpty())
            softTags_ << CutTextBytes(value);
    }
}

void ImportPHOTO::readBasicInfo(const xml::Node *group)
{
    // The element that names the applied standard is called differently in 03 and in 02.
    const QString element = family_ == Family::V03 ? QStringLiteral("適用要領基準") : QStringLiteral("適用基準");
    if (family_ == Family::V01)
        return; // every element of the 01 header is passed over
    for (const xml::Node *child : ChildElements(group))
        if (child->nodeName() == element) {
            const QString value = Value(child);
            // An empty element does not erase a name already read; of several filled ones the last
            // stays.
            if (!value.isEmpty())
                standardTypeName_ = value;
        }
}

// Gathers the construction data first and writes it as one edit of one row. Empty values are not
// gathered, so the columns they belong to keep what they held.
void ImportPHOTO::readKojiInfo(const xml::Node *group)
{
    QStringList fields;
    QVariantList values;
    auto put = [&](const KojiElement &k, const QString &value) {
        if (value.isEmpty())
            return;
        const QString field = QLatin1String(k.field);
        const QString v = k.date ? dateValue(value) : CutTextBytes(value);
        // dateValue gives an empty text for a date it cannot read; leaving it out here keeps such
        // a date from blanking the column.
        if (k.date && v.isEmpty())
            return;
        // An element that occurs twice replaces its earlier value, so a column appears once in the
        // list and the last value counts.
        const qsizetype at = fields.indexOf(field);
        if (at >= 0)
            values[at] = v;
        else {
            fields << field;
            values << v;
        }
    };
    for (const xml::Node *child : ChildElements(group)) {
        const QString name = child->nodeName();
        for (const KojiElement &k : kKojiElements) {
            if (family_ == Family::V01) {
                if (name == QStringView(k.name01))
                    put(k, Value(child));
            } else if (k.group02) {
                // The empty group is tested first because it means something else: the child
                // itself is the element, not a group to be searched.
                if (QStringView(k.group02).isEmpty()) {
                    if (name == QStringView(k.name02))
                        put(k, Value(child));
                } else if (name == QStringView(k.group02)) {
                    for (const xml::Node *e : ChildElements(child))
                        if (e->nodeName() == QStringView(k.name02))
                            put(k, Value(e));
                }
            }
        }
    }
    InTransaction(QStringLiteral("PHOTO.XML"), [&] {
        auto rs = db_->OpenRecordset(QStringLiteral("SELECT * FROM tManageInfo;"));
        // The table is used as a single row: it is created with ID 1 when there is none, otherwise
        // the first row is edited.
        if (rs->Eof()) {
            rs->AddNew();
            rs->SetValue(QStringLiteral("ID"), 1);
        } else {
            rs->Edit();
        }
        for (qsizetype i = 0; i < fields.size(); ++i)
            rs->SetValue(fields[i], values[i]);
        rs->Update();
    });
}

// Collects one photo in memory and stores it at the end. An element is looked up first as a direct
// child and then, for 02 and 03, below its group; apply puts the value where the table says.
void ImportPHOTO::readPhotoInfo(const xml::Node *group)
{
    CPicInfo2 photo;
    const PhotoElements &elements = ElementsOf(FamilyBit(family_));
    // The drawing that the group being read fills. It stays null for 01, which names its drawings
    // by number and reaches them through nthDrawing.
    CPicInfo2Dra *drawing = nullptr;
    auto apply = [&](const PhotoElement &e, const QString &raw) {
        if (raw.isEmpty() && e.to != To::Drawing1 && e.to != To::Drawing2 && e.to != To::Drawing3)
            return;
        if (raw.isEmpty())
            return;
        // Serial number and date leave early because they have conversions of their own and must
        // not be cut as text.
        if (e.to == To::Serial) {
            setSerial(photo, raw);
            return;
        }
        if (e.to == To::ShootDate) {
            const QString date = dateValue(raw);
            if (!date.isEmpty())
                photo.ShootDate = date;
            return;
        }
        // Names of files stay as delivered for the check that refuses them; other texts show what they hold.
        const bool fileName = e.to == To::FileName || e.to == To::Drawing1 || e.to == To::Drawing2 || e.to == To::Drawing3
                              || e.to == To::DraName;
        const QString v = CutTextBytes(raw, fileName);
        // Finds a drawing by its place among those added so far, counting from 1. When there is
        // none the callers drop the value, so a drawing has to be read before its MIME type or
        // note.
        auto nthDrawing = [&](int n) { return photo.DraFiles.Item(n); };
        switch (e.to) {
        case To::FileName: photo.PicFileName = v; break;
        case To::FileNameJP: photo.PicFileNameJP = v; break;
        case To::MediaNo: photo.MediaNo = v; break;
        case To::Mime: photo.PicFileMIME = v; break;
        case To::FileNote: photo.PicFileNote = v; break;
        case To::OldFlag: photo.OldFlag = v; break;
        case To::Folder1: photo.Folder1 = v; break;
        case To::Folder2: photo.Folder2 = v; break;
        case To::Folder3: photo.Folder3 = v; break;
        case To::Folder4: photo.Folder4 = v; break;
        case To::Folder5: photo.Folder5 = v; break;
        case To::Title: photo.PicFileTitle = v; break;
        // Notes are added, not replaced: three reserve elements with text give three notes. The
        // plain members around this case keep the last value instead.
        case To::FolderNote: photo.FolderNote.Add().Note = v; break;
        case To::Drawing1:
        case To::Drawing2:
        case To::Drawing3: photo.DraFiles.Add().DraFileName = v; break;
        case To::DraName: if (drawing) drawing->DraFileName = v; break;
        case To::DraNameJP: if (drawing) drawing->DraFileNameJP = v; break;
        case To::DraTitle: if (drawing) drawing->DraFileTitle = v; break;
        case To::DraMime: if (drawing) drawing->DraFileMIME = v; break;
        case To::DraMime1: if (auto *d = nthDrawing(1)) d->DraFileMIME = v; break;
        case To::DraMime2: if (auto *d = nthDrawing(2)) d->DraFileMIME = v; break;
        case To::DraMime3: if (auto *d = nthDrawing(3)) d->DraFileMIME = v; break;
        // Several notes of one drawing share one field, so they are joined by line breaks: "a" and
        // "b" are stored as "a", a line break and "b".
        case To::DraNote:
            if (drawing)
                drawing->DraFileNote = drawing->DraFileNote.isEmpty() ? v : drawing->DraFileNote + QStringLiteral("\r\n") + v;
            break;
        case To::FirstDraNote: if (auto *d = nthDrawing(1)) d->DraFileNote = v; break;
        case To::Place: photo.Place = v; break;
        case To::FilmNo: photo.OldFilmNo = v; break;
        case To::KomaNo: photo.OldKomaNo = v; break;
        case To::ShootNote: photo.ShootNote.Add().Note = v; break;
        case To::Managed: photo.ManagedVal = v; break;
        case To::ManagedNote: photo.ManagedNote.Add().Note = v; break;
        case To::StateNote: photo.StateNote = v; break;
        case To::ContractorNote: photo.ContractorNote = v; break;
        case To::OrderNote: photo.OldOrderNote = v; break;
        case To::PicInfoNote: photo.PicInfoNote.Add().Note = v; break;
        case To::KeyFlags: photo.PicKeyFlags = v; break;
        // Both were dealt with before the switch and are listed only so that it covers the whole
        // enumeration.
        case To::Serial:
        case To::ShootDate: break;
        }
    };
    for (const xml::Node *child : ChildElements(group)) {
        const QString name = child->nodeName();
        // The empty view matches the rows with an empty group. A group such as "撮影情報" has no such
        // row, so it falls through to the search below.
        if (const PhotoElement *e = elements.Find(QStringView(), name)) {
            apply(*e, Value(child));
            continue;
        }
        // In 01 every value is a direct child, so a child not found above is unknown and has
        // nothing below it to read.
        if (family_ == Family::V01)
            continue;
        const bool isDrawing = name == QStringLiteral("付加情報");
        if (isDrawing) {
            // Each "付加情報" opens a drawing of its own before its elements are read, and they all go
            // to that one until the next group begins. A new drawing starts with its three print
            // marks set.
            drawing = &photo.DraFiles.Add();
            drawing->DraFilePrint1 = drawing->DraFilePrint2 = drawing->DraFilePrint3 = 1;
        }
        for (const xml::Node *e : ChildElements(child))
            if (const PhotoElement *pe = elements.Find(name, e->nodeName()))
                apply(*pe, Value(e));
    }
    // Stored only after the last child, since the elements may come in any order and the record
    // needs all of them.
    StorePhotoRecord(photo);
}

// Writes the tags gathered by readEntry in file order. It is called only for an accepted file,
// inside the level that readPhotoFile opened.
void ImportPHOTO::storeSoftTags()
{
    if (softTags_.isEmpty())
        return;
    InTransaction(QStringLiteral("PHOTO.XML"), [&] {
        std::int32_t k = 0;
        for (const QString &tag : std::as_const(softTags_)) {
            // The id is fetched anew in each round because the row just inserted has used up the
            // previous one. The order number vno is separate and runs from 1 within this file.
            const std::int32_t id = nextId(QStringLiteral("tPicInfoSoft"), QStringLiteral("[id]"));
            db_->Execute(QStringLiteral("INSERT INTO tPicInfoSoft (ID, SoftMakerTag, vno) VALUES (?,?,?)"), {id, tag, ++k});
        }
    });
    softTags_.clear();
}

} // namespace dt
