// The file record list: positions, keys and the two ways of adding; and the folder of a category and
// the part of a listed target that lies inside its medium.
#include "exchange/CFiles.h"

#include "exchange/mdlXMLBuild.h"

#include <array>

namespace dt {

namespace {

// The folders by category, made once: the file list asks for one per entry.
const QString &folderOf(std::int32_t category)
{
    // Slots 0 to 17 are indexed by the category code itself; slot 0 is not filled and stays empty,
    // as code 0 is no category.
    static const std::array<QString, 18> folders = [] {
        std::array<QString, 18> f;
        const char16_t *civil[] = {u"DRAWINGS", u"MEET", u"PLAN", u"DRAWINGF", u"PHOTO", u"OTHRS", u"FACILITY"};
        // The civil codes start at 1 and the name array at 0, hence c - 1: Meet, code 2, takes
        // civil[1].
        for (std::int32_t c = category::Drawings; c <= category::Facility; ++c)
            f[std::size_t(c)] = QString::fromUtf16(civil[c - 1]);
        // The folder id is used as an index without a check, so each building kind must have an id
        // below 18.
        for (int kind = 1; kind <= kBuildKindCount; ++kind)
            f[std::size_t(GetBuildKindFolderId(kind))] = GetBuildKindFolder(kind);
        return f;
    }();
    // Static because the function returns a reference, which must stay valid after the call.
    static const QString none;
    return category >= 0 && category < std::int32_t(folders.size()) ? folders[std::size_t(category)] : none;
}

bool isSeparator(QChar c) { return c == u'\\' || c == u'/'; }

} // namespace

QString CategoryFolder(std::int32_t category) { return folderOf(category); }

QString PathInsideMedium(std::int32_t category, const QString &target)
{
    const QString &folder = folderOf(category);
    qsizetype at = -1;
    if (!folder.isEmpty()) {
        // The levels from the last one back; the first that is the folder is where the medium's part begins.
        qsizetype end = target.size();
        // In "X/MEET/A.PDF" with category Meet, the first pass compares "A.PDF" (start 7) and the
        // second "MEET" (start 2), giving "MEET\A.PDF".
        while (end > 0 && at < 0) {
            qsizetype start = end;
            while (start > 0 && !isSeparator(target[start - 1]))
                --start;
            if (QStringView(target).sliced(start, end - start).compare(folder, Qt::CaseInsensitive) == 0)
                at = start;
            // Steps over the separator. At the first level start is 0, end becomes -1 and the loop
            // stops.
            end = start - 1;
        }
    }
    QString path = at < 0 ? target : target.sliced(at);
    path.replace(u'/', u'\\');
    return path;
}

QString CFiles::KeyOf(const QString &fileName, std::int32_t mediaNo)
{
    return fileName + u'#' + QString::number(mediaNo);
}

// Common end of both ways of adding. The list owns the record and the key table only points to it,
// so the raw pointer is taken before ownership moves.
CFile &CFiles::insert(std::unique_ptr<CFile> record, int beforeId, const QString &key)
{
    CFile *raw = record.get();
    if (beforeId != 0 && !records_.empty()) {
        // Out-of-range positions are pulled in: with 3 records, 9 becomes index 3, which is the
        // end, and a negative value becomes index 0.
        const int at = std::clamp(beforeId, 1, Count() + 1) - 1;
        records_.insert(records_.begin() + at, std::move(record));
    } else {
        records_.push_back(std::move(record));
    }
    if (!key.isEmpty())
        keys_.insert(key, raw);
    return *raw;
}

CFile &CFiles::Add(const QString &fileName, std::int32_t mediaNo, std::int64_t fileLen, std::int32_t serialNo,
                   const QString &srcFileName, std::int32_t category, int beforeId)
{
    auto record = std::make_unique<CFile>();
    record->FileName = fileName;
    record->MediaNo = mediaNo;
    record->FileLen = fileLen;
    record->SerialNo = serialNo;
    record->SrcFileName = srcFileName;
    record->Category = category;
    QString key;
    // The first holder keeps the key. A later duplicate can be reached only by position or
    // iteration.
    if (!fileName.isEmpty() && !keys_.contains(KeyOf(fileName, mediaNo)))
        key = KeyOf(fileName, mediaNo);
    return insert(std::move(record), beforeId, key);
}

CFile *CFiles::AddByName(const QString &fileName, std::int32_t mediaNo, std::int64_t fileLen)
{
    // The key here has no medium number, so the same name on another medium is refused too.
    if (!fileName.isEmpty() && keys_.contains(fileName))
        return nullptr;
    auto record = std::make_unique<CFile>();
    record->FileName = fileName;
    record->MediaNo = mediaNo;
    record->FileLen = fileLen;
    return &insert(std::move(record), 0, fileName);
}

CFile *CFiles::Item(int position) const
{
    return position >= 1 && position <= Count() ? records_[size_t(position - 1)].get() : nullptr;
}

CFile *CFiles::Item(const QString &key) const { return keys_.value(key, nullptr); }

void CFiles::Remove(int position)
{
    CFile *record = Item(position);
    if (!record)
        return;
    // The key is searched by pointer, not rebuilt from FileName, since the members are open to
    // change and a record may have no key. This comes before the erase that destroys the record.
    for (auto it = keys_.begin(); it != keys_.end(); ++it) {
        if (it.value() == record) {
            keys_.erase(it);
            break;
        }
    }
    records_.erase(records_.begin() + (position - 1));
}

void CFiles::Remove(const QString &key)
{
    CFile *record = Item(key);
    if (!record)
        return;
    // The table entry goes together with the record, or it would point to a destroyed object.
    keys_.remove(key);
    for (auto it = records_.begin(); it != records_.end(); ++it) {
        if (it->get() == record) {
            records_.erase(it);
            break;
        }
    }
}

void CFiles::Clear()
{
    keys_.clear();
    records_.clear();
}

} // namespace dt
