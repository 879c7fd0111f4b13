// The page walk is the same line for both wizards: a page is left forward only when its check
// passes, and nothing leads away from the run or back from the finish.
#include "xmlxc/wizard/ImportWizardFlow.h"

#include "common/basFileIO.h"
#include "common/mdlRegConst.h"
#include "common/mdlStringConv.h"
#include "database/mdlMasterDB.h"
#include "xmlxc/import/mdlNewProjectDB.h"
#include "xmlxc/wizard/mdlSaveFolder.h"

#include <QDir>
#include <algorithm>
#include <cmath>

namespace dt {

ImportWizardFlow::ImportWizardFlow(QObject *parent) : QObject(parent) {}
ImportWizardFlow::~ImportWizardFlow() = default;

ImportWizardFlow::Page ImportWizardFlow::next()
{
    if (page_ == Page::Finish || page_ == Page::Progress || !leave(page_))
        return page_;
    page_ = Page(int(page_) + 1);
    return page_;
}

ImportWizardFlow::Page ImportWizardFlow::back()
{
    if (page_ != Page::Welcome && page_ != Page::Progress && page_ != Page::Finish)
        page_ = Page(int(page_) - 1);
    return page_;
}

bool ImportWizardFlow::backVisible() const
{
    return page_ == Page::Source || page_ == Page::SaveTo || page_ == Page::Confirm;
}

bool ImportWizardFlow::nextVisible() const { return backVisible() || page_ == Page::Welcome; }

QString ImportWizardFlow::cancelCaption() const
{
    return page_ == Page::Finish ? QStringLiteral("完了(&F)") : QStringLiteral("キャンセル");
}

bool ImportWizardFlow::ValidateSaveFolder(const QString &path)
{
    QString made;
    const bool valid = ValidateImportSaveFolder(path, WizardCaption(), &made);
    if (!made.isEmpty())
        madeSaveFolder_ = QDir::cleanPath(made);
    return valid;
}

void ImportWizardFlow::NoteRunTarget(const QString &target)
{
    made_.Keep();
    made_.NoteMadeBefore(madeSaveFolder_, NativePath(RemoveTrailingBackslash(target.trimmed())));
}

void ImportWizardFlow::TakeBackRun()
{
    made_.TakeBack();
}

QString ImportWizardFlow::proposeSaveFolder(const QString &kojiName)
{
    QString base = ReadAppSetting(QStringLiteral("Recentc"), QStringLiteral("Folder1"), QString()).toString();
    if (base.isEmpty() || !IsExistingFolder(base))
        base = GetDataRootFolder(true);
    QString name = ConvertText(kojiName, ConvertTypeOption::WindowsFileNameString, 0, ConvertStringFlags(0), true);
    if (name.isEmpty())
        name = QStringLiteral("工事");
    const QString stem = RemoveTrailingBackslash(base) + u'\\' + name;
    QString folder = stem;
    // The folder an unfinished import of this project left is proposed again: taking it offers its removal.
    for (int n = 1; NativeFileInfo(folder).exists() && !IsUnfinishedImport(NativePath(folder)); ++n)
        folder = stem + QString::number(n);
    setSaveTo(DisplayPath(folder));
    ShowSaveFolderMedia(saveTo_);
    return saveTo_;
}

QString ImportWizardFlow::FinishText(const QString &kind, bool failed, bool cut, const QString &log)
{
    if (failed) {
        // One empty line parts the head from the lines, as in the export's log: a log that starts
        // with a break of its own, or holds none but breaks, would leave more of them under the head.
        QStringView lines(log);
        while (lines.startsWith(u'\n') || lines.startsWith(u'\r'))
            lines = lines.mid(1);
        const QString head = kind + QStringLiteral("の読み込み中にエラーが発生しました。");
        return lines.isEmpty() ? head : head + QStringLiteral("\n\n") + lines.toString();
    }
    if (!cut)
        return kind + QStringLiteral("の読み込みは正常に終了しました。\n") + log;
    return log;
}

void ImportWizardFlow::finish(bool openThisFile)
{
    finished_ = true;
    WriteAppSetting(QStringLiteral("Import"), QStringLiteral("OpenFile"), openThisFile);
}

void ImportWizardFlow::UpdateProgress(float percent)
{
    progress_ = int(std::clamp(std::nearbyint(double(percent)), 0.0, 100.0)); // halves to even
    emit progressChanged();
}

void ImportWizardFlow::UpdateStatus(const QString &status1, const QString &status2)
{
    if (!status1.isEmpty())
        status1_ = status1;
    if (!status2.isEmpty())
        status2_ = status2;
    emit progressChanged();
}

} // namespace dt
