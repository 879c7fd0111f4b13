// The rules of the file-property dialog apart from its window: what it shows of a file (name, type,
// folder, size, size on disk, the three time stamps), the bounds of each date and time field with its
// range warning, and what OK writes. Only the last-write and last-access times can be set here; the
// creation time is shown as the file system keeps it and cannot be changed.
#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

namespace dt {

// 0 creation, 1 last write, 2 last access; fields year, month, day, hour, minute, second.
inline constexpr int kFileTimeRows = 3;
inline constexpr int kFileTimeFields = 6;

struct FileTimeField
{
    const char16_t *unit;   // "年" …
    const char16_t *range;  // start of the range warning ("西暦は ")
    int width, minimum, maximum;
};
const FileTimeField &FileTimeFieldOf(int field);

struct FileSheetFacts
{
    bool exists = false;
    QString name, type, folder, size, diskSize;
    std::array<QDateTime, kFileTimeRows> times; // local, whole seconds
};
// What the dialog shows of the file at the path.
FileSheetFacts ReadFileFacts(const QString &path);
// "1.15 MB (1,212,018 バイト)"; the number inside the brackets is empty for 0.
QString FileSizeText(qint64 bytes);

// A field left or confirmed with Enter: a text that is no number gives the spinner's value back with
// no message; a number within the bounds is taken; one outside gives the range warning and the
// spinner's value back.
struct FieldCheck
{
    int value = 0;
    QString warning;
};
FieldCheck CheckFileTimeField(int field, const QString &text, int spinnerValue);

// The date-time of six field values; nothing (and a message) for a day the month does not have.
std::optional<QDateTime> CombineFileTime(const std::array<int, kFileTimeFields> &fields, QString *refusal);

// Whether a row's time can be set on this system (the creation time cannot).
bool FileTimeSettable(int row);

// Writes the last-write and last-access times (milliseconds 0); false when the file could not be
// opened for writing.
bool WriteFileTimes(const QString &path, const std::array<QDateTime, kFileTimeRows> &times);

} // namespace dt
