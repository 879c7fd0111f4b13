// The sizes follow the shell's property sheet: the size with its unit and the exact byte count, and
// the size on disk rounded up to whole sectors of the file's drive (one sector for an empty file).
#include "dialogs/FilePropertyRules.h"

#include "common/basFileIO.h"
#include "common/mdlValueRules.h"

#include <QDir>
#include <QFileInfo>

namespace dt {

namespace {

constexpr FileTimeField kFields[kFileTimeFields] = {
    {u"年", u"西暦は ", 4, 100, 9999}, {u"月", u"月は ", 2, 1, 12}, {u"日", u"日は ", 2, 1, 31},
    {u"時", u"時は ", 2, 0, 23},       {u"分", u"分は ", 2, 0, 59}, {u"秒", u"秒は ", 2, 0, 59},
};

QString groupedNumber(qint64 n)
{
    if (n == 0)
        return QString();
    QString digits = QString::number(n);
    for (int i = int(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits; // "1,212,018"
}

} // namespace

const FileTimeField &FileTimeFieldOf(int field) { return kFields[field]; }

QString FileSizeText(qint64 bytes)
{
    return FormatByteSize(QVariant::fromValue(bytes)) + QStringLiteral(" (") + groupedNumber(bytes) + QStringLiteral(" バイト)");
}

FileSheetFacts ReadFileFacts(const QString &path)
{
    FileSheetFacts facts;
    facts.name = GetFileNamePart(path);
    facts.type = GetFileTypeName(path);
    facts.folder = GetParentPath(path);
    if (!FileExists(path))
        return facts;
    facts.exists = true;
    const QFileInfo info(NativePath(path));
    const qint64 length = info.size();
    facts.size = FileSizeText(length);
    int sector = GetBytesPerSector(GetRootPath(path));
    if (sector <= 0)
        sector = 512;
    facts.diskSize = FileSizeText(RoundUpToUnit(length, sector));
    QDateTime created, accessed, written;
    GetFileTimes(path, created, accessed, written);
    // The creation time where the file system keeps one; else the time the file was last written.
    const QDateTime birth = info.birthTime();
    if (birth.isValid())
        created = birth.toLocalTime().addMSecs(-birth.time().msec());
    facts.times = {created, written, accessed};
    return facts;
}

FieldCheck CheckFileTimeField(int field, const QString &text, int spinnerValue)
{
    const FileTimeField &f = kFields[field];
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        return {spinnerValue, QString()};
    if (n < f.minimum || n > f.maximum)
        return {spinnerValue, QString::fromUtf16(f.range) + QString::number(f.minimum) + QStringLiteral(" ～ ") +
                                  QString::number(f.maximum) + QStringLiteral(" の範囲にしてください。")};
    return {n, QString()};
}

std::optional<QDateTime> CombineFileTime(const std::array<int, kFileTimeFields> &v, QString *refusal)
{
    const QDate first(v[0], v[1], 1);
    const QTime time(v[3], v[4], v[5]);
    if (!first.isValid() || !time.isValid()) {
        if (refusal)
            *refusal = QStringLiteral("日時が正しくありません。正しい日時を入力して下さい。");
        return std::nullopt;
    }
    // A day beyond the month's end would silently become a day of the next month: refused instead.
    if (v[2] < 1 || v[2] > first.daysInMonth()) {
        if (refusal)
            *refusal = QStringLiteral("%1年%2月に %3日 はありません。正しい日付を入力して下さい。").arg(v[0]).arg(v[1]).arg(v[2]);
        return std::nullopt;
    }
    return QDateTime(QDate(v[0], v[1], v[2]), time);
}

bool FileTimeSettable(int row) { return row != 0; }

bool WriteFileTimes(const QString &path, const std::array<QDateTime, kFileTimeRows> &times)
{
    if (!FileExists(path))
        return false;
    return SetFileTimes(path, times[0], times[2], times[1]);
}

} // namespace dt
