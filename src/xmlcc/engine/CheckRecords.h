// What the checkers found, kept as records for the result viewer: a CMeetInfo2 per meeting record,
// a COthrsInfo per other document (grouped per sub-folder in the 03 family), a CPlanInfo per
// construction plan, a CFacilityInfo per facility document and a COrgFileInfo2 per original file.
// The drawings' records are in CheckDrawingRecords.h.
// Plain records with the texts as read; they check nothing themselves.
#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace dt::xmlcc {

// An ordered list whose entries may carry a key (compared without regard to letter case);
// positions count from 1, an absent entry is nullptr.
template <typename T>
class KeyedRecords
{
public:
    T *Item(int position) const
    {
        return position >= 1 && position <= Count() ? records_[std::size_t(position - 1)].get() : nullptr;
    }
    T *Item(const QString &key) const { return keys_.value(key.toLower(), nullptr); }
    int Count() const { return int(records_.size()); }
    void Remove(int position)
    {
        if (T *record = Item(position))
            erase(record);
    }
    void Remove(const QString &key)
    {
        if (T *record = Item(key))
            erase(record);
    }
    void Clear()
    {
        records_.clear();
        keys_.clear();
    }
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }

protected:
    // Appends under the key (none when empty); nullptr, and nothing added, when the key is taken.
    T *append(const QString &key)
    {
        if (!key.isEmpty() && keys_.contains(key.toLower()))
            return nullptr;
        records_.push_back(std::make_unique<T>());
        T *record = records_.back().get();
        if (!key.isEmpty())
            keys_.insert(key.toLower(), record);
        return record;
    }

private:
    void erase(T *record)
    {
        for (auto it = keys_.begin(); it != keys_.end();)
            it = it.value() == record ? keys_.erase(it) : std::next(it);
        std::erase_if(records_, [record](const std::unique_ptr<T> &r) { return r.get() == record; });
    }

    std::vector<std::unique_ptr<T>> records_;
    QHash<QString, T *> keys_;
};

// One original file of a record.
struct COrgFileInfo2
{
    QString FileName;
    QString SoftwareName;
    QString Naiyo;
    QString FileNameJP;
    QString SerialNo;
};

class COrgFileInfo2s : public KeyedRecords<COrgFileInfo2>
{
public:
    // A new empty record under the key (without one for an empty key); nullptr when the key is taken.
    COrgFileInfo2 *Add(const QString &key) { return append(key); }
};

// One meeting record.
struct CMeetInfo2
{
    QString Key;
    std::int32_t MeetID = 0;
    QString SerialNo;
    QString UpSerialNo, LwSerialNo;
    QString MeetTypeName;
    QString MeetName;
    QString KanriKUbun;
    QString MeetNo;
    QString ReferZumen, ReferPhoto; // the references' texts joined with CR LF
    QString Maker;
    QString OrderName;
    QString IssueDate, AcceptDate, CompleteDate;
    COrgFileInfo2s OrgFileInfo;
    QString CompNote, OrderNote, Reserve;
};

// One other document.
struct COthrsInfo
{
    QString Key;
    std::int32_t OthrsID = 0;
    QString SerialNo;
    QString DataName;
    QString DataKind;
    QString FilePlace;
    COrgFileInfo2s OrgFileInfo;
    QString CompNote, OrderNote, Reserve;
};

// The records a list keeps under "K" + id.
QString RecordKey(std::int32_t id);

class COthrsInfos : public KeyedRecords<COthrsInfo>
{
public:
    // The new record under "K" + id; nullptr when that key is taken.
    COthrsInfo *Add(std::int32_t id);
};

// One construction plan.
struct CPlanInfo
{
    QString Key;
    std::int32_t PlanID = 0;
    QString SerialNo;
    QString PlanName;
    COrgFileInfo2s OrgFileInfo;
    QString CompNote, OrderNote, Reserve;
};

class CPlanInfos : public KeyedRecords<CPlanInfo>
{
public:
    CPlanInfo *Add(std::int32_t id);
};

// One facility document.
struct CFacilityInfo
{
    QString Key;
    std::int32_t FacilityID = 0;
    QString SerialNo;
    QString FacilityName;
    COrgFileInfo2s OrgFileInfo;
    QString CompNote, OrderNote, Reserve;
};

class CFacilityInfos : public KeyedRecords<CFacilityInfo>
{
public:
    CFacilityInfo *Add(std::int32_t id);
};

// One sub-folder of the other documents (03 family).
struct CSubFolderInfo
{
    QString Key;
    std::int32_t SubFolderID = 0;
    QString SubFolderName;
    QString SubFolderNameJP;
    COthrsInfos OthrsInfo;
};

class CMeetInfo2s : public KeyedRecords<CMeetInfo2>
{
public:
    CMeetInfo2 *Add(std::int32_t id);
};

class CSubFolderInfos : public KeyedRecords<CSubFolderInfo>
{
public:
    CSubFolderInfo *Add(std::int32_t id);
};

} // namespace dt::xmlcc
