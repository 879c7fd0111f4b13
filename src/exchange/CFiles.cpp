// The file record list: positions, keys and the two ways of adding.
#include "exchange/CFiles.h"

#include "exchange/mdlXMLBuild.h"

namespace dt {

QString CategoryFolder(std::int32_t category)
{
    static constexpr const char16_t *kCivil[] = {u"DRAWINGS", u"MEET", u"PLAN", u"DRAWINGF", u"PHOTO", u"OTHRS", u"FACILITY"};
    if (category >= category::Drawings && category <= category::Facility)
        return QString::fromUtf16(kCivil[category - 1]);
    return GetBuildKindFolder(category - category::Facility);
}

QString PathInsideMedium(std::int32_t category, const QString &target)
{
    QString path = target;
    path.replace(u'/', u'\\');
    const QString folder = CategoryFolder(category);
    if (folder.isEmpty())
        return path;
    // Looked for between separators, the name at either end included.
    const QString framed = u'\\' + path + u'\\';
    const qsizetype at = framed.lastIndexOf(u'\\' + folder + u'\\', -1, Qt::CaseInsensitive);
    return at < 0 ? path : path.mid(at);
}

QString CFiles::KeyOf(const QString &fileName, std::int32_t mediaNo)
{
    return fileName + u'#' + QString::number(mediaNo);
}

CFile &CFiles::insert(std::unique_ptr<CFile> record, int beforeId, const QString &key)
{
    CFile *raw = record.get();
    if (beforeId != 0 && !records_.empty()) {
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
    if (!fileName.isEmpty() && !keys_.contains(KeyOf(fileName, mediaNo)))
        key = KeyOf(fileName, mediaNo);
    return insert(std::move(record), beforeId, key);
}

CFile *CFiles::AddByName(const QString &fileName, std::int32_t mediaNo, std::int64_t fileLen)
{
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
