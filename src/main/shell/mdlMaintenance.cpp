// Compaction runs on a closed file: the engine writes a compacted copy beside it, the old file steps
// aside under a work name (where the file system can, it keeps its own name too until the copy
// replaces it in one step), the copy takes its name and the old file goes. Should any step fail, the
// steps done are undone, so that the project's database always stands under its own name.
#include "shell/mdlMaintenance.h"

#include "common/Guideline.h"
#include "common/RuntimeError.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "database/mdlDTDB.h"
#include "platform/dao/Dao.h"
#include "platform/dao/DaoFiles.h"
#include "platform/fs/FileOps.h"
#include "platform/shell/Desktop.h"
#include "platform/ui/MessageSeam.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace dt {

namespace {

const QString kCompactTitle = QStringLiteral("データの最適化/修復");

QString WorkName(const QString &folder, int number, const char *extension)
{
    return QDir(folder).filePath(QStringLiteral("~dt") + QString::number(number) + QLatin1String(extension));
}

[[noreturn]] void Fail(long number, const QString &description)
{
    throw RuntimeError(number, QStringLiteral("CompactProjectData"), description);
}

// A database whose write-ahead log or journal is still there is held by another program: swapping
// the file under it would pair the new file with the old one's log.
void RequireUnheld(const QString &path)
{
    for (const char *companion : {"-wal", "-journal"}) {
        if (QFileInfo::exists(path + QLatin1String(companion)))
            Fail(err::FileRefused, QStringLiteral("「%1」は他のプログラムで使用中です。使用しているプログラムを終了してから、もう一度実行してください。")
                                       .arg(QDir::toNativeSeparators(path)));
    }
}

} // namespace

QString CompactRefusal(const QString &target)
{
    // The compacted copy is written beside the database and the two swap names: both the folder
    // and the file must take writing, as they are judged when a project is opened read-only.
    const QString folder = QFileInfo(target).absolutePath();
    if (dao::IsReadOnlyFolder(folder))
        return QStringLiteral("フォルダー「%1」は読み取り専用のため、データの最適化/修復を行なえません。"
                              "フォルダーに書き込みできるようにしてから、もう一度操作してください。")
            .arg(DisplayPath(folder));
    if (dao::IsReadOnlyFile(target))
        return QStringLiteral("データベース「%1」は読み取り専用のため、データの最適化/修復を行なえません。"
                              "ファイルの読み取り専用属性を外してから、もう一度操作してください。")
            .arg(DisplayPath(target));
    return {};
}

CompactWorkNames ChooseCompactWorkNames(const QString &folder)
{
    int n = 1;
    while (QFileInfo::exists(WorkName(folder, n, ".bak")))
        ++n;
    int m = n + 1;
    while (QFileInfo::exists(WorkName(folder, m, ".tmp")))
        ++m;
    return {WorkName(folder, n, ".bak"), WorkName(folder, m, ".tmp")};
}

CompactFileOps DefaultCompactFileOps()
{
    CompactFileOps ops;
    ops.compact = [](const QString &source, const QString &destination) {
        dao::CompactDatabase(source, destination);
    };
    ops.rename = [](const QString &from, const QString &to) {
        if (!fs::ReplaceFileByRename(from, to))
            Fail(err::FileRefused, QStringLiteral("「%1」の名前を「%2」に変更できませんでした。")
                                       .arg(QDir::toNativeSeparators(from), QFileInfo(to).fileName()));
    };
    ops.keepAside = fs::LinkFile;
    ops.freeBytes = GetDiskFreeBytes;
    ops.remove = [](const QString &path) {
        if (!QFile::remove(path))
            Fail(err::FileRefused, QStringLiteral("「%1」を削除できませんでした。").arg(QDir::toNativeSeparators(path)));
    };
    return ops;
}

void CompactDatabaseFile(const QString &target, const CompactWorkNames &names, const CompactFileOps &ops)
{
    const auto quietly = [](const std::function<void()> &step) { Ignoring(step); };
    try {
        ops.compact(target, names.bak);
    } catch (...) {
        quietly([&] { QFile::remove(names.bak); });
        throw;
    }
    bool linked = false;
    try {
        RequireUnheld(target);
        linked = ops.keepAside && ops.keepAside(target, names.tmp);
        if (!linked)
            ops.rename(target, names.tmp);
    } catch (...) {
        quietly([&] { QFile::remove(names.bak); });
        throw;
    }
    try {
        ops.rename(names.bak, target);
    } catch (...) {
        // The old file goes back under its name (where it had left it); the compacted copy is not
        // needed any more.
        if (!QFileInfo::exists(target))
            quietly([&] { QFile::rename(names.tmp, target); });
        else if (linked)
            quietly([&] { QFile::remove(names.tmp); });
        quietly([&] { QFile::remove(names.bak); });
        throw;
    }
    // The compacted file now stands under the name; the old one is only a leftover.
    ops.remove(names.tmp);
}

QString ChooseCompactTarget(QWidget *owner)
{
    ui::FileRequest request;
    request.kind = ui::FileRequest::Open;
    request.filter = QStringLiteral("工事データファイル (index.dt photo.dt);;すべてのデータファイル (*.dt *.lkg);;"
                                    "すべてのファイル (*)");
    const ui::FileAnswer chosen = ui::answerer().file(owner, request);
    if (chosen.isEmpty() || !FileExists(chosen.first()))
        return {};
    return chosen.first();
}

void CompactProjectData(const MaintenanceHost &host)
{
    const bool wasOpen = host.projectOpen && host.projectOpen();
    QString target;
    QString folder;
    if (!wasOpen) {
        const QString chosen = ChooseCompactTarget(host.owner);
        if (chosen.isEmpty())
            return;
        const QString upper = chosen.toUpper();
        if (!upper.endsWith(QLatin1String("DT")) && !upper.endsWith(QLatin1String("LKG"))) {
            ui::MsgBox(DisplayPath(chosen) + QStringLiteral(" :\n\n選択されたファイルを認識できませんでした。作業を中断します。"),
                       kCompactTitle, ui::Icon::Warning, ui::Buttons::Ok, 0, host.owner);
            return;
        }
        target = NativePath(chosen);
        folder = QFileInfo(target).absolutePath();
    } else {
        if (ui::MsgBox(QStringLiteral("この作業には時間がかかることがあります。\n\n最適化/修復を開始しますか?"), kCompactTitle,
                       ui::Icon::Question, ui::Buttons::YesNo, 0, host.owner) != ui::Answer::Yes)
            return;
        folder = NativePath(GetProjectFolder());
        target = NativePath(GetProjectDBPath());
    }

    // Refused while the project is still open, so that it stays open; before the room is looked at,
    // for a disc or a read-only image reports no free space at all.
    if (const QString refusal = CompactRefusal(target); !refusal.isEmpty()) {
        ui::MsgBox(refusal, kCompactTitle, ui::Icon::Warning, ui::Buttons::Ok, 0, host.owner);
        return;
    }
    if (QFileInfo(target).size() >= host.ops.freeBytes(folder)) {
        ui::MsgBox(QStringLiteral("最適化/修復を行なうための十分な空き容量がありません。"), kCompactTitle, ui::Icon::Warning,
                   ui::Buttons::Ok, 0, host.owner);
        if (host.repaint)
            host.repaint();
        return;
    }
    if (wasOpen && host.closeProject)
        host.closeProject();

    try {
        CompactDatabaseFile(target, ChooseCompactWorkNames(folder), host.ops);
    } catch (const RuntimeError &error) {
        // The project stays closed: its database stands under its name, and the user opens it
        // again when the cause is removed.
        ReportRuntimeError(error);
        return;
    }
    ui::MsgBox(QStringLiteral("データの最適化/修復が完了しました。"), kCompactTitle, ui::Icon::Information,
               ui::Buttons::Ok, 0, host.owner);
    if (wasOpen && host.openProject)
        host.openProject(folder);
    if (host.repaint)
        host.repaint();
}

QString DiskCheckProgram(int indexRule)
{
    const Guideline guideline = Guideline::OfIndexC(indexRule);
    if (guideline.IsFamily02())
        return guideline.IsElectricEdition() ? QStringLiteral("xmlckc2e.exe") : QStringLiteral("xmlckc2.exe");
    if (guideline.IsFamily03() || guideline.IsBuildingWorks())
        return QStringLiteral("xmlckc3.exe");
    return {};
}

void RunVirusCheck(QWidget *owner, const std::function<void(const QString &page)> &showOptions)
{
    const auto text = [](const char *name) {
        return ReadAppSetting(QStringLiteral("Options"), QString::fromLatin1(name), QString()).toString();
    };
    const QString command = text("VirusChkCommand");
    const QString options = text("VirusChkOption");
    const QString folder = text("VirusChkPath");
    if (command.isEmpty() || !FileExists(command)) {
        const QString first = command.isEmpty() ? QStringLiteral("ウイルスチェックの設定が行なわれていません。")
                                                : QStringLiteral("ウイルスチェックに必要なファイルが見つかりません。");
        if (ui::MsgBox(first + QStringLiteral("\n設定を行ないますか?"), QStringLiteral("ウイルスチェック"), ui::Icon::Warning,
                       ui::Buttons::YesNo, 0, owner) == ui::Answer::Yes &&
            showOptions)
            showOptions(QStringLiteral("VirusCheck"));
        return;
    }
    // The arguments are split as a command line is, and handed over as a list: nothing in them
    // reaches a shell.
    shell::desktop().startDetached(NativePath(command), QProcess::splitCommand(options),
                                   folder.isEmpty() ? QString() : NativePath(folder));
}

void RunDiskCheck(QWidget *owner, int indexRule)
{
    const QString program = DiskCheckProgram(indexRule);
    const QString path = program.isEmpty() ? QString() : RemoveTrailingBackslash(GetAppPath()) + u'\\' + program;
    if (path.isEmpty() || !FileExists(path)) {
        ui::MsgBox(QStringLiteral("納品ディスクチェックに必要なファイルが見つかりません。"), QStringLiteral("納品ディスクチェック"),
                   ui::Icon::Warning, ui::Buttons::Ok, 0, owner);
        return;
    }
    shell::desktop().startDetached(NativePath(path), {}, {});
}

} // namespace dt
