// The file operation: copies write through a temporary file that replaces the target only when
// complete, so a full disk never leaves a half-written file in place of a good one; deletions
// that allow undo go to the trash, and an entry the trash cannot take is deleted for good only
// after the user agrees, even when the caller asked for no questions.
#include "platform/shell/FileOperation.h"

#include "platform/fs/SaveFile.h"
#include "platform/shell/Trash.h"
#include "platform/ui/MessageSeam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dt::shell {

namespace {

// Copies or deletes a list of paths and returns one result code, 0 or the first failure.
// RunFileOperation chooses where questions go and hands over to runCopy or runDelete. runCopy
// works out each target and gives the pair to Copier, whose copy recurses through copyFolder until
// copyFile handles single files. runDelete checks and asks about the whole list first, then
// removes entry by entry. Nothing is rolled back: entries finished before a failure stay copied or
// removed.
const QString kCrLf = QStringLiteral("\r\n");

QString titleOf(const FileOperation &op, const QString &fallback)
{
    return op.progressTitle.isEmpty() ? fallback : op.progressTitle;
}

bool exists(const QString &path)
{
    // QFileInfo::exists follows a link and is false when its target is gone, so isSymLink keeps a
    // dangling link counting as present.
    const QFileInfo fi(path);
    return fi.exists() || fi.isSymLink();
}

class Copier
{
public:
    Copier(const FileOperation &op, ui::Feedback &asked) : op_(op), asked_(asked) {}

    // 0, or the result code that stopped the copy.
    int copy(const QString &source, const QString &target)
    {
        const QFileInfo src(source);
        if (!src.exists())
            return foresult::FileNotFound;
        // canonicalFilePath resolves links and is empty for a missing path, so the target's
        // existence is checked first. Copying /a/x onto a link that leads to /a/x gives SameFile.
        if (QFileInfo(target).exists() && src.canonicalFilePath() == QFileInfo(target).canonicalFilePath())
            return foresult::SameFile;
        if (src.isDir())
            return copyFolder(source, target);
        return copyFile(source, target);
    }

private:
    int copyFolder(const QString &source, const QString &target)
    {
        if (QFileInfo(target).exists() && !QFileInfo(target).isDir())
            return foresult::AccessDenied;
        // The added slash limits the match to what lies inside: source /a/b refuses /a/b/c but not
        // /a/bc. The check comes before mkpath, so a refused target is not created.
        if (QFileInfo(target).absoluteFilePath().startsWith(QFileInfo(source).canonicalFilePath() + u'/'))
            return foresult::BadTargets; // a folder into itself would never end
        if (!QDir().mkpath(target))
            return foresult::AccessDenied;
        const QFileInfoList entries =
            QDir(source).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo &e : entries)
            if (const int r = copy(e.filePath(), target + u'/' + e.fileName()))
                return r;
        return 0;
    }

    int copyFile(const QString &source, const QString &target)
    {
        if (exists(target)) {
            if (QFileInfo(target).isDir())
                return foresult::AccessDenied;
            if (!(op_.flags & fof::NoConfirmation)) {
                const ui::Answer a = asked_.message(QStringLiteral("'") + QDir::toNativeSeparators(target)
                                                        + QStringLiteral("' は既に存在します。") + kCrLf
                                                        + QStringLiteral("置き換えますか?"),
                                                    titleOf(op_, QStringLiteral("ファイルの置換の確認")), ui::Icon::Question,
                                                    ui::Buttons::YesNoCancel, 0);
                // No skips this one file and counts as success, so a folder or list copy goes on;
                // an answer other than Yes or No stops the whole run.
                if (a == ui::Answer::No)
                    return 0;
                if (a != ui::Answer::Yes)
                    return foresult::Cancelled;
            }
        }
        const QString parent = QFileInfo(target).absolutePath();
        if (!QDir().mkpath(parent))
            return foresult::AccessDenied;

        QFile in(source);
        if (!in.open(QIODevice::ReadOnly))
            return foresult::AccessDenied;
        fs::SaveFile out(target);
        if (!out.open(QIODevice::WriteOnly))
            return foresult::AccessDenied;
        char buffer[64 * 1024];
        for (;;) {
            const qint64 n = in.read(buffer, sizeof buffer);
            if (n < 0) {
                out.cancelWriting();
                out.commit();
                return foresult::AccessDenied;
            }
            if (n == 0)
                break;
            if (out.write(buffer, n) != n)
                break;
        }
        // The error is looked at before and after commit, so that a resource failure in either the
        // writing or the commit comes back as DiskFull rather than AccessDenied.
        const bool full = out.error() == QFileDevice::ResourceError;
        if (!out.commit())
            return full || out.error() == QFileDevice::ResourceError ? foresult::DiskFull : foresult::AccessDenied;
        // A copy keeps its source's last-write time and permissions, as on the desktop.
        QFile copied(target);
        if (copied.open(QIODevice::ReadWrite)) {
            copied.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
            copied.close();
        }
        // Permissions come after the time: those of a read-only source would make the target
        // read-only, and the ReadWrite open that setFileTime needs would then fail.
        QFile::setPermissions(target, in.permissions());
        return 0;
    }

    const FileOperation &op_;
    ui::Feedback &asked_;
};

int runCopy(const FileOperation &op, ui::Feedback &asked)
{
    if (op.from.isEmpty())
        return foresult::FileNotFound;
    Copier copier(op, asked);
    if (op.flags & fof::MultiDestFiles) {
        if (op.to.size() != op.from.size())
            return foresult::BadTargets;
        for (int i = 0; i < op.from.size(); ++i)
            if (const int r = copier.copy(op.from[i], op.to[i]))
                return r;
        return 0;
    }
    if (op.to.size() != 1 || op.to.front().isEmpty())
        return foresult::BadTargets;
    const QString dest = op.to.front();
    // With one source and an existing folder, a.txt to /b gives /b/a.txt; if /b does not exist, it
    // becomes the name of the copy itself. Several sources need a folder, which is made if
    // missing.
    const bool intoFolder = op.from.size() > 1 || QFileInfo(dest).isDir();
    if (intoFolder && !QDir().mkpath(dest))
        return foresult::AccessDenied;
    for (const QString &source : op.from) {
        const QString target = intoFolder ? QDir(dest).filePath(QFileInfo(source).fileName()) : dest;
        if (const int r = copier.copy(source, target))
            return r;
    }
    return 0;
}

bool removeForGood(const QString &path)
{
    // isDir follows links, so a link to a folder is singled out: QFile::remove takes away the link
    // itself, and the recursive removal is kept for real folders.
    const QFileInfo fi(path);
    if (fi.isDir() && !fi.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

int runDelete(const FileOperation &op, ui::Feedback &asked)
{
    if (op.from.isEmpty())
        return foresult::FileNotFound;
    // The whole list is checked before the question and before the first removal, so one path
    // missing here means nothing is deleted.
    for (const QString &path : op.from)
        if (!exists(path))
            return foresult::FileNotFound;

    const bool toTrash = op.flags & fof::AllowUndo;
    const QString title = titleOf(op, QStringLiteral("ファイルの削除"));
    if (!(op.flags & fof::NoConfirmation)) {
        const QString what = op.from.size() == 1
            ? QStringLiteral("'") + QFileInfo(op.from.front()).fileName() + QStringLiteral("' を")
            : QStringLiteral("%1 個の項目を").arg(op.from.size());
        const QString text = what + (toTrash ? QStringLiteral("ごみ箱に移しますか?") : QStringLiteral("完全に削除しますか?"));
        if (asked.message(text, title, ui::Icon::Warning, ui::Buttons::YesNo, 0) != ui::Answer::Yes)
            return foresult::Cancelled;
    }
    for (const QString &path : op.from) {
        if (toTrash) {
            if (MoveToTrash(path))
                continue;
            const QString text = QStringLiteral("'") + QDir::toNativeSeparators(path)
                + QStringLiteral("' はごみ箱に移動できません。") + kCrLf + QStringLiteral("完全に削除しますか?");
            // Default button 1 is No, so the default answer keeps the entry. Refusing ends the
            // run, and later paths are not touched.
            if (asked.message(text, title, ui::Icon::Warning, ui::Buttons::YesNo, 1) != ui::Answer::Yes)
                return foresult::Cancelled;
        }
        if (!removeForGood(path))
            return foresult::AccessDenied;
    }
    return 0;
}

} // namespace

int RunFileOperation(const FileOperation &op)
{
    // Built even when op.feedback is given, because asked may refer to it and it has to live until
    // the run returns.
    ui::SeamFeedback overOwner(op.owner);
    ui::Feedback &asked = op.feedback ? *op.feedback : overOwner;
    return op.function == FileFunction::Copy ? runCopy(op, asked) : runDelete(op, asked);
}

} // namespace dt::shell
