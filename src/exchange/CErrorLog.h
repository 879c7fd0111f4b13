// The findings and message lines that an export, import or check run collects for the user: one
// record type and one ordered collection, shared by the exchange and the check libraries. The check
// library's records carry one identifier more (ErrSubInfoID); here every record has it.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace dt {

// ErrType of a ready message line, whose text is ErrCustomMessage.
inline constexpr std::int32_t kMessageLine = 99;

class CErrorLog
{
public:
    std::int32_t ErrTagID() const { return tagId_; }
    void setErrTagID(std::int32_t value) { tagId_ = value; }
    std::int32_t ErrSubTagID() const { return subTagId_; }
    void setErrSubTagID(std::int32_t value) { subTagId_ = value; }
    std::int32_t ErrInfoID() const { return infoId_; }
    void setErrInfoID(std::int32_t value) { infoId_ = value; }
    // The sub-record a finding concerns (the document within a sub-folder of the other documents).
    std::int32_t ErrSubInfoID() const { return subInfoId_; }
    void setErrSubInfoID(std::int32_t value) { subInfoId_ = value; }
    std::int32_t ErrType() const { return type_; }
    void setErrType(std::int32_t value) { type_ = value; }
    QString ErrCustomMessage() const { return customMessage_; }
    void setErrCustomMessage(const QString &text) { customMessage_ = text; }
    QString ErrMessage() const { return message_; }
    void setErrMessage(const QString &text) { message_ = text; }

    // What every consumer shows: ErrCustomMessage for a message line, ErrMessage for any other type.
    QString DisplayText() const { return type_ == kMessageLine ? customMessage_ : message_; }

private:
    std::int32_t tagId_ = 0;
    std::int32_t subTagId_ = 0;
    std::int32_t infoId_ = 0;
    std::int32_t subInfoId_ = 0;
    std::int32_t type_ = 0;
    QString customMessage_;
    QString message_;
};

// Records in the order they were added; positions count from 1. A record handed out stays where it
// is for the life of the collection, so a caller may go on setting its members.
class CErrorLogs
{
public:
    // Appends a record with the four numbers and the text as its ErrCustomMessage.
    CErrorLog &AddErrorLog(std::int32_t tagId, std::int32_t subTagId, std::int32_t infoId, std::int32_t type,
                           const QString &message);
    // The usual call: a message line (0, 0, 0, 99).
    CErrorLog &AddMessage(const QString &message) { return AddErrorLog(0, 0, 0, kMessageLine, message); }
    // Copies of every record of another collection, appended in their order (a driver gathering
    // its writers' records).
    void AppendFrom(const CErrorLogs &other);

    // nullptr outside 1 to Count.
    CErrorLog *Item(int position) const;
    int Count() const { return int(records_.size()); }
    void Clear() { records_.clear(); }

    class const_iterator
    {
    public:
        using Inner = std::vector<std::unique_ptr<CErrorLog>>::const_iterator;
        explicit const_iterator(Inner it) : it_(it) {}
        const CErrorLog &operator*() const { return **it_; }
        const CErrorLog *operator->() const { return it_->get(); }
        const_iterator &operator++() { ++it_; return *this; }
        bool operator!=(const const_iterator &other) const { return it_ != other.it_; }
        bool operator==(const const_iterator &other) const { return it_ == other.it_; }

    private:
        Inner it_;
    };
    const_iterator begin() const { return const_iterator(records_.begin()); }
    const_iterator end() const { return const_iterator(records_.end()); }

private:
    std::vector<std::unique_ptr<CErrorLog>> records_;
};

} // namespace dt
