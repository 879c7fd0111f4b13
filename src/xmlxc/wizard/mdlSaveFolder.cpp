// The checks in the order the user meets them: nothing typed, characters no folder name may hold,
// no valid folder, what an unfinished import left (offered for removal), a folder that is not empty,
// and only then the offer to make a missing folder.
#include "xmlxc/wizard/mdlSaveFolder.h"

#include "common/basFileIO.h"
#include "platform/ui/MessageSeam.h"
#include "xmlxc/import/mdlNewProjectDB.h"

#include <QDir>
#include <QLocale>

namespace dt {

// Decides whether a typed folder can take an import, and describes the drive and the free space
// behind a path. The check works on the text first and touches the disk only once the text has
// passed, so each later step can rely on an absolute native path. Every refusal ends in false,
// either after a warning or after the user's own No. The other two functions only read and format,
// and change nothing.
bool ValidateImportSaveFolder(const QString &input, const QString &caption, QString *made)
{
    // Returns false so that a check can warn and refuse in one statement.
    const auto warn = [&](const QString &text) {
        ui::MsgBox(text, caption, ui::Icon::Warning);
        return false;
    };
    QString path = input.trimmed();
    if (path.isEmpty())
        return warn(QStringLiteral("フォルダ名が入力されていません。"));
    // A colon may only follow a single drive letter: "C:\work" has it at 1 and passes, "CC:\work"
    // has it at 2 and is refused.
    const qsizetype colon = path.indexOf(u':');
    // The slash is refused only where it is not the platform's own separator.
    bool bad = path.contains(u'/') && QDir::separator() != u'/';
    bad = bad || (colon >= 0 && colon != 1);
    for (const QChar c : QStringLiteral(",;*\"<>|"))
        bad = bad || path.contains(c);
    if (bad)
        return warn(QStringLiteral("フォルダ名には次の文字は使えません。\n \\ / : , ; * \" < > |"));
    // Drops one trailing separator; the length test keeps a lone "/" from becoming empty.
    if (path.size() > 1 && (path.endsWith(u'\\') || path.endsWith(u'/')))
        path.chop(1);
    const QString native = NativePath(path);
    const QString shown = DisplayPath(path);
    if (!QDir::isAbsolutePath(native))
        return warn(shown + QStringLiteral(" は有効なフォルダではありません。"));
    const QDir dir(native);
    // Has to come before the emptiness checks, which would refuse the folder for the very files
    // offered for removal here.
    if (dir.exists()) {
        // What an import that never finished left here is no project: offered for removal.
        if (IsUnfinishedImport(native)) {
            if (ui::MsgBox(QStringLiteral("%1 には、中断された提出データの読み込みで作られたファイルが残っています。\n"
                                          "これらのファイルを削除して、このフォルダに読み込みますか？").arg(shown),
                           caption, ui::Icon::Question, ui::Buttons::YesNo)
                != ui::Answer::Yes)
                return false;
            if (!RemoveUnfinishedImport(native))
                return warn(QStringLiteral("%1 のファイルを削除できませんでした。").arg(shown));
            return true;
        }
        // Hidden and system files count as well, so a folder that merely looks empty is refused.
        if (!dir.entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty())
            return warn(shown + QStringLiteral(" にはファイルが存在しています。空のフォルダを選択してください。"));
        // Case is ignored, so "photo" passes like "PHOTO"; the first other subfolder refuses the
        // whole folder.
        for (const QString &sub : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
            if (sub.compare(QStringLiteral("PHOTO"), Qt::CaseInsensitive) != 0)
                return warn(shown + QStringLiteral(" にはフォルダが存在しています。空のフォルダを選択してください。"));
        return true;
    }
    if (ui::MsgBox(QStringLiteral("'%1' は存在しません。新しくフォルダを作成しますか？").arg(shown), caption, ui::Icon::Information,
                   ui::Buttons::YesNo)
        != ui::Answer::Yes)
        return false;
    if (!CreateFolderPath(native))
        return warn(QStringLiteral("フォルダを作成できませんでした。"));
    // Reached only for a folder created just now; on every other path *made keeps the caller's
    // value.
    if (made)
        *made = native;
    return true;
}

SaveFolderMedia GetSaveFolderMedia(const QString &path)
{
    SaveFolderMedia media;
    const auto drive = GetFileSystemObject().GetDrive(NativePath(path.trimmed()));
    if (!drive)
        return media;
    static const char16_t *const kKinds[] = {u"不明", u"リムーバブル ディスク", u"ハード ディスク", u"ネットワーク ドライブ",
                                             u"CD-ROM", u"RAM ディスク"};
    media.known = true;
    // The type indexes the table, so 3 gives "ネットワーク ドライブ"; a value outside 0 to 5 reads as
    // unknown instead of running past the end.
    media.kind = drive->DriveType >= 0 && drive->DriveType <= 5 ? QString::fromUtf16(kKinds[drive->DriveType]) : QStringLiteral("不明");
    // A drive that is not ready reports 0 bytes while known stays true.
    media.freeBytes = drive->IsReady ? drive->FreeSpace : 0;
    return media;
}

QString FormatSpaceText(qint64 bytes)
{
    // The English locale fixes the comma grouping, whatever the user's own locale is.
    const QString byteText = QLocale(QLocale::English).toString(bytes) + QStringLiteral(" バイト");
    const QString sized = FormatByteSize(bytes);
    return sized == byteText ? byteText : sized + QStringLiteral(" (") + byteText + u')';
}

} // namespace dt
