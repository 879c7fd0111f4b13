// The delivery is outside input: a text file is read only when it is a plain file of a size such a
// file can have, so that nothing of the delivery makes us wait on a pipe or spend memory beyond its size.
#include "exchange/mdlBuildPhotoDelivery.h"

#include "exchange/mdlBuildPhotoFolder.h"
#include "platform/codepage/CodePage932.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace dt {

namespace {

// An information or list file is a few lines per photo; anything far larger is no such file.
constexpr qint64 kMaxTextBytes = 16 * 1024 * 1024;

} // namespace

bool ReadBuildPhotoText(const QString &path, QString *text, QString *failure)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QFileInfo info(path);
    if (info.isFile() && info.size() > kMaxTextBytes) {
        *failure = QStringLiteral("ファイル '%1' は大きすぎるため読み込みません。提出データを確認してください。").arg(shown);
        return false;
    }
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        *failure = QStringLiteral("ファイル '%1' を読み込めません。").arg(shown);
        return false;
    }
    bool lossy = false;
    // What the file holds, up to the most such a file holds: room for the most, made for each of
    // thousands of photos' few lines, would cost more than reading them.
    *text = codepage::FromCP932(file.read(std::min(file.size(), kMaxTextBytes)), &lossy);
    if (lossy) {
        *failure = QStringLiteral("ファイル '%1' には Shift_JIS として読めない文字があるため読み込みません。提出データを確認してください。").arg(shown);
        return false;
    }
    return true;
}

QString StripBuildPhotoMarks(const QString &text)
{
    if (text.size() >= 2
        && ((text.startsWith(u'"') && text.endsWith(u'"')) || (text.startsWith(u'<') && text.endsWith(u'>'))))
        return text.mid(1, text.size() - 2);
    return text;
}

BuildPhotoItems ParseBuildPhotoText(const QString &text, const QStringList &labels)
{
    BuildPhotoItems items;
    QString current;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        qsizetype separator = line.indexOf(u'\t');
        if (separator < 0)
            separator = line.indexOf(u',');
        QString label, value;
        if (separator >= 0) {
            label = StripBuildPhotoMarks(line.left(separator).trimmed());
            value = StripBuildPhotoMarks(line.mid(separator + 1).trimmed());
        } else {
            label = StripBuildPhotoMarks(line.trimmed());
        }
        if (labels.contains(label)) {
            current = label;
            if (!value.isEmpty())
                items.emplace_back(label, value);
        } else if (!current.isEmpty() && value.isEmpty() && !label.isEmpty()) {
            items.emplace_back(current, label);
        }
    }
    return items;
}

QString FindBuildPhotoFile(const QString &folder, const QStringList &names)
{
    return FindBuildPhotoFile(folder, fs::FolderEntries(folder).value_or(std::vector<fs::FolderEntry>()), names);
}

QString FindBuildPhotoFile(const QString &folder, const std::vector<fs::FolderEntry> &entries, const QStringList &names)
{
    QString found;
    for (const fs::FolderEntry &entry : entries)
        if (entry.kind != fs::FolderEntry::Kind::Folder && names.contains(entry.name))
            found = fs::EntryPath(folder, entry.name);
    return found;
}

QHash<QString, QString> ReadBuildPhotoProjectInfo(const QString &root)
{
    QHash<QString, QString> values;
    const QString file = FindBuildPhotoFile(root, GetBuildPhotoIndexFileNames());
    const QString rootReal = QFileInfo(root).canonicalFilePath(), fileReal = QFileInfo(file).canonicalFilePath();
    if (file.isEmpty() || rootReal.isEmpty() || !fileReal.startsWith(rootReal + u'/'))
        return values;
    QString text, failure;
    if (!ReadBuildPhotoText(file, &text, &failure))
        return values;
    for (const auto &[label, value] : ParseBuildPhotoText(text, GetBuildPhotoIndexLabels()))
        values.insert(label, value);
    return values;
}

} // namespace dt
