// The layout file operations the designer calls: the header check with its three messages, and
// opening, importing and saving whole files. A file is read whole into a new layout, which takes the
// place of the open one only when it is complete; a save is whole or leaves the old file, and what a
// stopped save left beside a file goes when the file is opened next.
#include "label/model/LayoutFile.h"

#include "common/basFileIO.h"
#include "platform/codepage/CodePage932.h"
#include "platform/fs/SaveFile.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace dt::label {

namespace {

const QString kSource = QStringLiteral("DTLABEL3");

LayoutFileResult Fault(long number, const QString &text)
{
    return {LayoutFileResult::Fault, text, number, kSource};
}

LayoutFileResult Warning(const QString &text)
{
    return {LayoutFileResult::Warning, text, 0, QString()};
}

// The whole file, or the fault that kept it from being read.
LayoutFileResult ReadWhole(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!QFileInfo(path).isFile())
        return Fault(53, QStringLiteral("ファイルが見つかりません。"));
    if (!file.open(QIODevice::ReadOnly))
        return Fault(75, QStringLiteral("%1 を開けません。\r\n%2").arg(DisplayPath(path), file.errorString()));
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Fault(75, QStringLiteral("%1 を読み込めません。\r\n%2").arg(DisplayPath(path), file.errorString()));
    return {};
}

LayoutFileResult ReadContent(const QString &path, LayoutContent &content)
{
    fs::RemoveAbandonedSaves(QFileInfo(path).absolutePath());
    QByteArray bytes;
    const LayoutFileResult read = ReadWhole(path, bytes);
    if (!read.ok())
        return read;
    return ParseLayout(bytes, path, content);
}

} // namespace

LayoutFileResult CheckLayoutFileHeader(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {LayoutFileResult::Silent, QString(), 0, QString()};
    if (path.right(4).compare(QStringLiteral(".tvd"), Qt::CaseInsensitive) != 0)
        return {LayoutFileResult::Silent, QString(), 0, QString()};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Fault(75, QStringLiteral("%1 を開けません。\r\n%2").arg(DisplayPath(path), file.errorString()));
    // The magic's byte count, the magic, the major and the minor version: at most 65541 bytes.
    const QByteArray head = file.read(2);
    const qsizetype magicBytes = head.size() == 2 ? qsizetype(qFromLittleEndian<std::uint16_t>(head.constData())) : -1;
    const QByteArray rest = magicBytes >= 0 ? file.read(magicBytes + 4) : QByteArray();
    if (magicBytes < 0 || rest.size() < magicBytes + 4)
        return Fault(62, QStringLiteral("%1 は途中で終わっているため読み込めません。").arg(DisplayPath(path)));
    const QString magic = codepage::FromCP932(rest.left(magicBytes));
    if (magic.left(6).compare(QString::fromLatin1(kLayoutMagic), Qt::CaseInsensitive) != 0)
        return Warning(DisplayPath(path) + QStringLiteral("はスタイルファイルではありません。"));
    const auto major = qFromLittleEndian<std::int16_t>(rest.constData() + magicBytes);
    const auto minor = qFromLittleEndian<std::int16_t>(rest.constData() + magicBytes + 2);
    if (major == kLayoutMajorVersion && minor == kLayoutMinorVersion)
        return {};
    if (major <= 0 || (major == kLayoutMajorVersion && minor < 0))
        return Warning(QStringLiteral("このファイルは、現在使用しているシステムより古いシステムで作成されているので読み込めません。"));
    return Warning(QStringLiteral("このファイルは、現在使用しているシステムより新しいシステムで作成されているので読み込めません。"));
}

LayoutFileResult LoadLayoutFile(DesignerState &state, const QString &path)
{
    LayoutContent content;
    const LayoutFileResult result = ReadContent(path, content);
    if (!result.ok())
        return result;
    state.LayoutSheets = std::move(content.Sheets);
    state.LabelData = std::move(content.Data);
    return result;
}

LayoutFileResult LoadSheetsForImport(DesignerState &state, const QString &path)
{
    LayoutContent content;
    const LayoutFileResult result = ReadContent(path, content);
    if (!result.ok())
        return result;
    state.ImportSheets = std::move(content.Sheets);
    return result;
}

LayoutFileResult SaveLayoutFile(const DesignerState &state, const QString &path)
{
    QByteArray bytes;
    const LayoutFileResult made = SerializeLayout(state.LayoutSheets, state.LabelData, state.ShowType, bytes);
    if (!made.ok())
        return made;
    fs::SaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        const long number = file.error() == QFileDevice::ResourceError ? 57 : 75;
        return Fault(number, QStringLiteral("%1 に保存できませんでした。\r\n%2").arg(DisplayPath(path), file.errorString()));
    }
    WriteVirusSoftName(state.LabelData.Disc.VirusSoft);
    return {};
}

} // namespace dt::label
