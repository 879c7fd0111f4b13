// The bytes are split at line ends before they are decoded: in the system code page a CR, an LF or a
// comma is never the second byte of a character, so a split never cuts one.
#include "info/construction/readers/RegistrationText.h"

#include "common/RuntimeError.h"
#include "common/basFileIO.h"
#include "platform/codepage/CodePage932.h"

#include <QFileInfo>

namespace dt {

std::optional<QDate> RegistrationDate(const QString &value)
{
    for (const char *format : {"yyyy/MM/dd", "yyyy/M/d"}) {
        const QDate date = QDate::fromString(value.trimmed(), QLatin1String(format));
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

namespace {
constexpr qsizetype kChunk = 64 * 1024;
}

RegistrationText::RegistrationText(const QString &path, const QString &source) : source_(source)
{
    const QFileInfo info = NativeFileInfo(path);
    if (!info.exists())
        throw RuntimeError(err::FileNotFound, source, QStringLiteral("ファイル「%1」が見つかりません。").arg(DisplayPath(path)));
    // A folder, a pipe or a device is no registration file (and a pipe would keep the read waiting).
    if (!info.isFile())
        throw RuntimeError(kRegistrationFileRefused, source, QStringLiteral("「%1」はファイルではありません。").arg(DisplayPath(path)));
    file_.setFileName(info.filePath());
    if (!file_.open(QIODevice::ReadOnly))
        throw RuntimeError(kRegistrationFileRefused, source, QStringLiteral("ファイル「%1」を開けません。").arg(DisplayPath(path)));
}

bool RegistrationText::fill()
{
    if (atEnd_)
        return false;
    if (pos_ > 0) {
        buffer_.remove(0, pos_);
        pos_ = 0;
    }
    const QByteArray more = file_.read(kChunk);
    if (more.isEmpty()) {
        atEnd_ = true;
        return false;
    }
    buffer_ += more;
    return true;
}

bool RegistrationText::next(QString &line)
{
    qsizetype end = -1;
    qsizetype scanned = pos_;
    for (;;) {
        for (qsizetype i = scanned; i < buffer_.size(); ++i) {
            if (buffer_[i] == '\r' || buffer_[i] == '\n') {
                end = i;
                break;
            }
        }
        if (end >= 0)
            break;
        scanned = buffer_.size();
        if (scanned - pos_ > kMaxRegistrationLineBytes)
            break;
        const qsizetype before = pos_;
        if (!fill())
            break;
        scanned -= before;
    }
    const qsizetype stop = end >= 0 ? end : buffer_.size();
    if (stop == pos_ && end < 0)
        return false; // nothing left
    ++lineNumber_;
    if (stop - pos_ > kMaxRegistrationLineBytes)
        throw RuntimeError(kRegistrationFormatError, source_,
                           QStringLiteral("%1 行目が長すぎます（%2 バイトを超えています）。登録データのファイルではありません。")
                               .arg(lineNumber_)
                               .arg(kMaxRegistrationLineBytes));
    const QByteArray bytes = buffer_.mid(pos_, stop - pos_);
    pos_ = stop;
    if (end >= 0) {
        ++pos_;
        // CR LF is one line end.
        if (buffer_[end] == '\r') {
            if (pos_ >= buffer_.size())
                fill();
            if (pos_ < buffer_.size() && buffer_[pos_] == '\n')
                ++pos_;
        }
    }
    bool lossy = false;
    line = codepage::FromCP932(bytes, &lossy);
    if (lossy)
        throw RuntimeError(kRegistrationFormatError, source_,
                           QStringLiteral("%1 行目に Shift_JIS として読めない文字があります。").arg(lineNumber_));
    return true;
}

} // namespace dt
