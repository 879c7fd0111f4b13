// The wizard's rules. Databases are only read here, with bound parameters; the export itself runs
// in the civil driver, with this model as its owner.
#include "xmlxc/wizard/ExportWizardModel.h"

#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "common/mdlStringConv.h"
#include "common/mdlUserData.h"
#include "common/mdlValueRules.h"
#include "database/ProjectRecord.h"
#include "exchange/mdlExchangeDB.h"
#include "exchange/mdlXMLBuild.h"
#include "platform/codepage/CodePage932.h"
#include "platform/fs/MadeRecord.h"
#include "platform/fs/SaveFile.h"
#include "platform/ui/MessageSeam.h"
#include "xmlxc/export/ExportUnitB.h"
#include "xmlxc/export/XMLExportUnitC.h"
#include "xmlxc/export/mdlExportSourceDB.h"
#include "xmlxc/wizard/PreDataCheck.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QHash>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <cmath>

namespace dt {

namespace {

// Holds the state of the delivery wizard and decides when it may move on. LoadProjectInfo reads
// the chosen project and its standards, and from these follow the kinds offered, their captions
// and whether the civil or the building branch is taken. next() lets a page go only when its check
// passes, and enterPage() prepares the page reached, going forward or back. On the Progress page
// RunExport hands the choices to the civil or building exporter, which calls back here for
// progress and cancelling, and what it leaves in delivered_ and detailText feeds finishText and
// Finish.
const std::array<ExportWizardModel::Preset, 10> kPresets = {{
    {u"CD-R (650MB) 形式", 640, 2048},  {u"CD-R (700MB) 形式", 685, 2048}, {u"DVD-R (4.7GB) 形式", 4600, 2048},
    {u"DVD-R (9.4GB) 形式", 9200, 2048}, {u"MO (1.3GB) 形式", 1280, 2048},  {u"MO (640MB) 形式", 620, 2048},
    {u"MO (540MB) 形式", 520, 512},      {u"MO (230MB) 形式", 220, 512},    {u"MO (128MB) 形式", 120, 512},
    {u"カスタマイズ", 0, 0},
}};

// Indexed by the kind numbers, so the order has to match them; an ampersand marks the access key.
// kindCaption replaces the Spec entry in every case and the Facility entry when the project's
// standards have that kind.
const char16_t *const kKindCaptions[ExportWizardModel::KindCount] = {
    u"工事情報 < &INDEX_C.XML >", u"打合せ簿 < &MEET.XML >", u"施工計画書 < P&LAN.XML >",
    u"その他資料 < &OTHRS.XML >", u"設備図書 < F&ACILITY.XML >", u"発注図 < DRAWING&S.XML >",
    u"特記仕様書", u"完成図 < DRAWING&F.XML >", u"写真管理 < &PHOTO.XML >",
};

void tell(const QString &text, ui::Icon icon = ui::Icon::Warning)
{
    ui::MsgBox(text, ExportWizardModel::Caption, icon);
}

} // namespace

const std::array<ExportWizardModel::Preset, 10> &ExportWizardModel::Presets() { return kPresets; }

int ExportWizardModel::DivideFieldValue(const QString &text, const DivideField &field)
{
    // Held near the range before rounding, so that no typed number overflows the whole numbers.
    const double number = std::clamp(Val(text), double(field.minimum) - 1, double(field.maximum) + 1);
    // The second clamp cuts off the margin of one left above. With a range of 1 to 100, a typed
    // 99999999999 is held at 101 and ends as 100, and -5 is held at 0 and ends as 1.
    return std::clamp(int(CLngRound(number)), field.minimum, field.maximum);
}

ExportWizardModel::ExportWizardModel()
{
    selectPreset(0);
    const QVariant open = ReadAppSetting(QStringLiteral("Common"), QStringLiteral("ExportFolderOpen"), QStringLiteral("1"));
    bool number = false;
    const double value = open.toString().trimmed().toDouble(&number);
    // Just a text that reads as the number zero turns the folder opening off; an empty or
    // unreadable setting leaves it on.
    folderOpen = !(number && value == 0);
    // Disabled entries are skipped by setKind, setBuildingKind and both include-all calls, so
    // these three keep their state whatever the user clicks.
    kinds[Index].enabled = false;
    buildingKinds[0].enabled = false;
    buildingKinds[11].enabled = false;
    setStyleSheet(true);
}

// ---- The project ----------------------------------------------------------------------------

bool ExportWizardModel::HasFacilityKind() const
{
    return Guideline(standards_).HasFacility();
}

bool ExportWizardModel::StyleSheetsAllowed() const
{
    return Guideline(standards_).IsFamily03();
}

// Where this is false, next() empties the media text before the export gets it.
bool ExportWizardModel::MediaInfoUsed() const
{
    const std::int32_t p = standards_[standard::Photo];
    return p >= 1 && p <= 4;
}

QString ExportWizardModel::SpecKindName() const
{
    return Guideline(standards_).IsAgricultural() ? QStringLiteral("特別仕様書") : QStringLiteral("特記仕様書");
}

QString ExportWizardModel::FacilityKindName() const
{
    const Guideline guideline(standards_);
    return guideline.IsAgricultural() && guideline.IsElectricEdition() ? QStringLiteral("完成図書") : QStringLiteral("設備図書");
}

// Turns "20070401" into "2007/04/01". A text of another length gives an empty string, while eight
// characters that form no date, such as "20070231", give today's date.
QString ExportWizardModel::FormatProjectDate(const QString &stored)
{
    if (stored.size() != 8)
        return QString();
    bool y = false, m = false, d = false;
    const QDate date(stored.left(4).toInt(&y), stored.mid(4, 2).toInt(&m), stored.mid(6, 2).toInt(&d));
    return (y && m && d && date.isValid() ? date : QDate::currentDate()).toString(QStringLiteral("yyyy/MM/dd"));
}

// Follows the loaded file, and is empty once that file no longer exists; the size estimates then
// return 0.
QString ExportWizardModel::projectFolder() const
{
    return FileExists(selectedFile_) ? GetParentPath(selectedFile_) : QString();
}

// Emptying selectedFile_ is what disables Next on the project page. The standards and the chosen
// kinds keep the values of the project loaded before.
void ExportWizardModel::clearProjectInfo()
{
    projectName.clear();
    placeText.clear();
    beginText.clear();
    endText.clear();
    selectedFile_.clear();
}

// Reads everything before it takes over the file and its standards, so a project that fails
// halfway never becomes the selected one. Each failure leaves the project texts empty and returns
// false without a message; telling the user is left to the caller.
bool ExportWizardModel::LoadProjectInfo(const QString &path)
{
    if (!FileExists(path)) {
        clearProjectInfo();
        return false;
    }
    const StandardTypes codes = ReadProjectStandardTypes(GetParentPath(path), ui::Seam());
    const Guideline guideline(codes);
    const bool building = guideline.IsBuildingWorks();
    // Standards that are neither civil nor building works have no exporter to go to, so the
    // project is refused before its database is opened.
    if (!guideline.IsCivilWorks() && !building) {
        clearProjectInfo();
        return false;
    }
    try {
        const ReadOnlyDatabase opened = OpenReadOnly(path);
        const dao::DatabasePtr db = opened.db;
        // The faults raised in this block are caught at its end, which gives a refused version, a
        // missing record and a failed read the same outcome.
        if (!db)
            throw RuntimeError(3024, QString(), QString());
        const std::optional<ProgramRecord> info = ReadProgramRecord(db);
        if (!info || info->appName != u"Dovetrace" || info->major != u"1" || info->minor != u"0")
            throw RuntimeError(3024, QString(), QString());
        const std::optional<ProjectRecord> koji = ReadProjectRecord(db);
        if (!koji)
            throw RuntimeError(3021, QString(), QString());
        placeLabel = building ? QStringLiteral("施設名称:") : QStringLiteral("路線水系名:");
        projectName = koji->name;
        placeText = building ? QString() : koji->place;
        beginText = FormatProjectDate(koji->begin);
        endText = FormatProjectDate(koji->end);
        // Building projects show their first facility in the place line. A fault here still
        // refuses the whole project, since the texts already set are cleared in the handler.
        if (building)
            placeText = ReadFirstFacilityName(db);
    } catch (const RuntimeError &) {
        clearProjectInfo();
        return false;
    }
    // From here on nothing can refuse the project, and the kinds and options below are set from
    // its standards.
    selectedFile_ = path;
    standards_ = codes;

    const bool facility = HasFacilityKind();
    // Every load sets this kind and the style sheet options anew. As entering the project page
    // loads the project again, going back there discards the user's choices for them, while the
    // other kinds keep theirs.
    kinds[Facility] = {facility, facility};
    if (StyleSheetsAllowed()) {
        styleSheet = {true, true};
        styleSheetEx = {false, true};
        styleSheetNoteVisible = false;
    } else {
        styleSheet = {false, false};
        styleSheetEx = {false, false};
        styleSheetNoteVisible = true;
    }
    return true;
}

bool ExportWizardModel::Initialize()
{
    // While this is set, selectProjectOption just records the option, so a page reacting to the
    // option being set does not load the project a second time.
    initialising_ = true;
    bool result = true;
    // In this mode the current project is the one choice, and the result tells whether it could be
    // loaded. Otherwise a current project that does not load is no failure: the wizard starts with
    // the option of choosing a file, and the result is true.
    if (Portal != 0) {
        currentEnabled_ = true;
        chosenEnabled_ = false;
        projectOption_ = 0;
        result = LoadProjectInfo(CurrentEditDTFile);
    } else if (LoadProjectInfo(CurrentEditDTFile)) {
        currentEnabled_ = chosenEnabled_ = true;
        projectOption_ = 0;
    } else {
        currentEnabled_ = false;
        chosenEnabled_ = true;
        projectOption_ = 1;
    }
    initialising_ = false;
    return result;
}

bool ExportWizardModel::selectProjectOption(int option)
{
    projectOption_ = option;
    if (initialising_)
        return !selectedFile_.isEmpty();
    // Option 1 loads the file selected last, which is still the current project until another file
    // has been chosen.
    return option == 0 ? LoadProjectInfo(CurrentEditDTFile) : LoadProjectInfo(selectedFile_);
}

bool ExportWizardModel::chooseProjectFile(const QString &path)
{
    // A path that does not exist leaves the loaded project as it is. One that exists but is
    // refused clears it, and then the message follows.
    if (!FileExists(path))
        return false;
    if (LoadProjectInfo(path))
        return true;
    tell(QStringLiteral("ファイルを正しく読み込めません。製品バージョンが異なるかファイルが破損している可能性があります。"));
    return false;
}

// ---- Pages ----------------------------------------------------------------------------------

bool ExportWizardModel::nextEnabled() const
{
    switch (page_) {
    case Page::SelData: return !selectedFile_.isEmpty();
    case Page::SaveTo: return !saveToText.isEmpty();
    case Page::Progress:
    // Progress is left by RunExport, which sets the Finish page itself, so Next has nothing to do
    // on these two.
    case Page::Finish: return false;
    default: return true;
    }
}

// Runs for steps forward and back alike, so what a page derives from earlier choices is worked out
// again at each visit.
void ExportWizardModel::enterPage(Page page)
{
    page_ = page;
    switch (page) {
    case Page::SelData:
        selectProjectOption(projectOption_);
        break;
    case Page::SaveTo: {
        photo04Visible = kinds[Photo].checked && standards_[standard::Photo] == 9;
        if (photo04Visible) {
            const QDate begin = QDate::fromString(beginText, QStringLiteral("yyyy/MM/dd"));
            // Preset from the project's begin date: 2007/04/01 ticks the box, 2007/03/31 or an
            // empty date does not. A choice made by hand lasts until this page is entered again.
            photo04Checked = begin.isValid() && begin >= QDate(2007, 4, 1);
        }
        // Needs the kinds chosen on the page before, which is why the size is worked out on entry
        // and not when the project is loaded.
        ShowNeededSize();
        ProposeSaveTarget();
        break;
    }
    case Page::Divide:
        // Division is offered for a fixed drive alone; for any other target an earlier choice to
        // divide is dropped, so that confirmText does not announce it.
        divideEnabled = GetDriveTypeCode(saveToText) == drive::Fixed;
        if (!divideEnabled)
            divideOption = 0;
        break;
    case Page::Confirm:
        // Settled here and not on the Divide page, because the option can still change there.
        // targetFolder reads it, so the target check made when leaving this page already follows
        // the final choice.
        userDivide = GetDriveTypeCode(saveToText) == drive::Fixed && divideOption == 1;
        break;
    default:
        break;
    }
}

// Gives back the page now shown. When a check fails or the user declines, that is the page it was
// called on, which is how a caller can tell that nothing moved.
ExportWizardModel::Page ExportWizardModel::next()
{
    switch (page_) {
    case Page::Introduction: enterPage(Page::SelData); break;
    case Page::SelData: enterPage(IsBuildingProject() ? Page::IncludeB : Page::IncludeC); break;
    case Page::IncludeC:
        if (CheckCivilData(confirmDialog))
            enterPage(Page::SaveTo);
        break;
    case Page::IncludeB:
        if (CheckBuildingData(ignoreDialog))
            enterPage(Page::SaveTo);
        break;
    case Page::SaveTo:
        // Not quiet, so this check tells what is wrong and may create the folder after asking.
        if (!CheckSaveTarget(saveToText, false))
            break;
        SaveFolder = saveToText;
        ShowTargetDriveInfo(saveToText);
        // Converted for standards that use the media text and emptied for the others, so that a
        // text typed for an earlier project is not handed to the export.
        mediaInfoText = MediaInfoUsed()
                            ? ConvertText(mediaInfoText, ConvertTypeOption::WideCharAlphabetNumber, 128, ConvertStringFlags::rsNormal).trimmed()
                            : QString();
        enterPage(Page::Divide);
        break;
    case Page::Divide: enterPage(Page::Confirm); break;
    case Page::Confirm:
        // Checked a second time because the folder may have been filled or removed since the
        // target page, and because userDivide now has its final value, which can change the folder
        // meant.
        if (!CheckSaveTarget(saveToText, false))
            break;
        SaveFolder = saveToText;
        ShowTargetDriveInfo(saveToText);
        // Entering the page does not start the export; RunExport has to be called for that.
        enterPage(Page::Progress);
        break;
    case Page::Progress:
    case Page::Finish: break;
    }
    return page_;
}

ExportWizardModel::Page ExportWizardModel::back()
{
    switch (page_) {
    case Page::SelData: enterPage(Page::Introduction); break;
    case Page::IncludeC:
    case Page::IncludeB: enterPage(Page::SelData); break;
    case Page::SaveTo: enterPage(IsBuildingProject() ? Page::IncludeB : Page::IncludeC); break;
    case Page::Divide: enterPage(Page::SaveTo); break;
    case Page::Confirm: enterPage(Page::Divide); break;
    // The first page has nothing before it, and Progress and Finish cannot be left backwards.
    default: break;
    }
    return page_;
}

// ---- Kinds ----------------------------------------------------------------------------------

void ExportWizardModel::setKind(int index, bool checked)
{
    // Out-of-range numbers, the Index entry and disabled kinds are ignored without a message.
    if (index <= Index || index >= KindCount || !kinds[index].enabled)
        return;
    kinds[index].checked = checked;
    // Ticking the drawings ticks the specification with them. It works in this direction only:
    // clearing the drawings leaves the specification ticked, and it can be cleared on its own.
    if (index == DrawingS && checked && kinds[Spec].enabled)
        kinds[Spec].checked = true;
}

void ExportWizardModel::setStyleSheet(bool checked)
{
    styleSheet.checked = checked;
    // The tick of the dependent option is kept while it is disabled, so the export has to ask for
    // both ticked and enabled.
    styleSheetEx.enabled = checked && styleSheet.enabled;
}

// Writes the ticks directly instead of through setKind. The tie between drawings and specification
// needs no care here, as both get the same value when enabled.
void ExportWizardModel::includeAll(bool checked)
{
    for (int i = Meet; i < KindCount; ++i)
        if (kinds[i].enabled)
            kinds[i].checked = checked;
}

void ExportWizardModel::setBuildingKind(int index, bool checked)
{
    if (index > 0 && index < int(buildingKinds.size()) && buildingKinds[std::size_t(index)].enabled)
        buildingKinds[std::size_t(index)].checked = checked;
}

void ExportWizardModel::includeAllBuilding(bool checked)
{
    // Goes through setBuildingKind, which leaves the disabled last entry alone although the loop
    // reaches it.
    for (int i = 1; i < int(buildingKinds.size()); ++i)
        setBuildingKind(i, checked);
}

QString ExportWizardModel::buildingKindCaption(int index)
{
    static constexpr const char16_t *kCaptions[] = {
        u"工事情報 < &INDEX_C.XML >", u"施工計画書 < P&LAN.XML >", u"工程表 < &SCHEDULE.XML >", u"打合せ簿 < &MEET.XML >",
        u"機材関係資料 < M&ATERIAL.XML >", u"施工関係資料 < P&ROCESS.XML >", u"検査関係資料 < I&NSPECT.XML >",
        u"発生材関係資料 < SAL&VAGE.XML >", u"完成図 < DRAWING&F.XML >", u"保全に関する資料 < MAIN&T.XML >",
        u"その他資料 < &OTHRS.XML >", u"写真管理(&P)",
    };
    // A number outside the table gives an empty caption.
    return index >= 0 && index < int(std::size(kCaptions)) ? QString::fromUtf16(kCaptions[index]) : QString();
}

// The index is not checked and has to be a kind below KindCount.
QString ExportWizardModel::kindCaption(int index) const
{
    if (index == Facility && HasFacilityKind())
        return FacilityKindName() + QStringLiteral(" < F&ACILITY.XML >");
    if (index == Spec)
        return SpecKindName();
    return QString::fromUtf16(kKindCaptions[index]);
}

// ---- Save target ----------------------------------------------------------------------------

QString ExportWizardModel::targetFolder(const QString &path) const
{
    // Finds the folder the delivery goes into. A typed " /data/PHOTO/ " loses its blanks and its
    // last slash and, when the delivery is not divided by the user, its PHOTO part in any letter
    // case, which leaves "/data". With userDivide set it stays "/data/PHOTO".
    QString folder = RemoveTrailingBackslash(path.trimmed()).trimmed();
    // The length test keeps the root "/" from becoming an empty path.
    if (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    if (!userDivide && GetFileNamePart(folder).compare(QStringLiteral("PHOTO"), Qt::CaseInsensitive) == 0)
        folder = GetParentPath(folder);
    return folder;
}

// Tests the form of the path first, then the disk. With quiet set it shows nothing and creates
// nothing, and a folder that does not exist yet counts as usable; ProposeSaveTarget relies on that
// to look without disturbing the user.
bool ExportWizardModel::CheckSaveTarget(const QString &path, bool quiet)
{
    auto fail = [&](const QString &text) {
        if (!quiet)
            tell(text);
        return false;
    };
    if (path.trimmed().isEmpty())
        return fail(QStringLiteral("フォルダ名が入力されていません。"));
    // On this system a folder is written with slashes; the characters a delivery folder cannot hold
    // are refused as on any system.
    static const QString refused = QStringLiteral(",;*\"<>|");
    // Looks at the text as typed, before targetFolder shortens it, so a refused character in a
    // part that would be cut off is still told.
    for (QChar c : path) {
        if (refused.contains(c))
            return fail(QStringLiteral("フォルダ名には次の文字は使えません。\r\n \\ / : , ; * \" < > |"));
    }
    const QString folder = targetFolder(path);
    if (GetRootPath(folder).isEmpty())
        return fail(DisplayPath(folder) + QStringLiteral(" は有効なフォルダではありません。"));
    const QString photo = folder + QStringLiteral("/PHOTO");
    // Of the target's contents just the PHOTO folder is examined. It has to be empty, and hidden
    // and system entries count too; other files in the target do not hinder the export.
    if (IsExistingFolder(photo)) {
        if (!IsDriveReady(photo))
            return fail(QStringLiteral("ドライブの準備ができていません。"));
        if (!QDir(NativePath(photo)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty())
            return fail(DisplayPath(photo) + QStringLiteral(" にはファイル/フォルダが存在しています。\r\nフォルダの中は空でないといけません。"));
    }
    // A folder that takes no files would let the run fail at its first copy.
    if (PathExists(folder) || IsRootPath(folder))
        return IsFolderWritable(folder) ||
               fail(QStringLiteral("'") + DisplayPath(folder) +
                    QStringLiteral("' には書き込めません。\r\n書き込みのできるフォルダを保存先に指定してください。"));
    // Reached only when the folder does not exist, since an existing one has returned above.
    if (quiet)
        return true;
    const QString question = QStringLiteral("'") + DisplayPath(folder) + QStringLiteral("' は存在しません。\r\n\r\n新しくフォルダを作成しますか?");
    if (ui::MsgBox(question, Caption, ui::Icon::Information, ui::Buttons::YesNo) != ui::Answer::Yes)
        return false;
    if (!CreateFolderPath(folder)) {
        tell(QStringLiteral("フォルダを作成できませんでした。"));
        return false;
    }
    // Remembered for RunExport, which removes the folder again when the run delivers nothing.
    madeSaveFolder_ = NativePath(folder);
    return true;
}

void ExportWizardModel::ProposeSaveTarget()
{
    // A target that still passes, typed or proposed earlier, is left untouched.
    if (CheckSaveTarget(saveToText, true))
        return;
    QString base = saveToText;
    // The first folder that takes files: the documents folder, else the home, where the user finds
    // the delivery again; the install folder (read-only while the program runs) is never offered.
    for (const QString &candidate : {GetSpecialFolderPath(csidl::Personal), GetSpecialFolderPath(csidl::Profile), GetTempFolder()}) {
        // Tests the folder held so far before the next candidate replaces it. An existing,
        // writable folder typed by the user therefore stays the base, and the temporary folder, as
        // the last candidate, is taken without a test.
        if (IsExistingFolder(base) && IsFolderWritable(base))
            break;
        base = candidate;
    }
    base = RemoveTrailingBackslash(base);
    if (base.size() > 1 && base.endsWith(u'/'))
        base.chop(1);
    // On a removable drive the base itself is proposed; elsewhere a new subfolder is, so that the
    // delivery does not mix with other files.
    if (GetDriveTypeCode(base) != drive::Removable) {
        const QString stem = base + QStringLiteral("/提出データ");
        QString proposal = stem;
        // Tries the plain name, then the name with 1, 2 and so on. The search ends at 100, whether
        // that name is free or not.
        for (int n = 1; PathExists(proposal) && n <= 100; ++n)
            proposal = stem + QString::number(n);
        base = proposal;
    }
    saveToText = base;
    ShowTargetDriveInfo(base);
}

void ExportWizardModel::ShowTargetDriveInfo(const QString &path)
{
    // Without a root there is no drive to ask, and the texts shown so far stay.
    if (GetRootPath(path).isEmpty())
        return;
    mediaTypeText = GetDriveTypeName(path);
    if (mediaTypeText == u"(不明)")
        mediaTypeText = QStringLiteral("不明");
    // A drive that is not ready is shown with 0 bytes instead of being asked for its space.
    const std::int64_t free = IsDriveReady(path) ? GetDiskFreeBytes(path) : 0;
    const QString exact = QLocale(QLocale::Japanese).toString(qlonglong(free)) + QStringLiteral(" バイト");
    const QString rounded = FormatByteSize(QVariant::fromValue(qlonglong(free)));
    // For small amounts the rounded form may already be the exact one, which is then shown once
    // and not repeated in brackets.
    freeSpaceText = rounded == exact ? exact : rounded + QStringLiteral(" (") + exact + QStringLiteral(")");
}

namespace {

// Adds the files a read names below one folder of the project, each inside its folder and on the
// disk counted in whole units; a table that cannot be read adds nothing.
void addNamedFiles(std::int64_t &total, const QString &projectFolder, const QString &sub, const std::function<QStringList()> &read)
{
    QStringList names;
    // Caught here so that one unreadable table costs its own share and not the whole estimate.
    try {
        names = read();
    } catch (const RuntimeError &) {
        return;
    }
    for (const QString &name : names) {
        // Names come from the database; one that would lead out of the folder is passed over and
        // not looked up on the disk.
        if (name.isEmpty() || !IsNameInsideFolder(name))
            continue;
        const QFileInfo info = NativeFileInfo(projectFolder + u'\\' + sub + u'\\' + name);
        // Rounded up file by file: 1 byte counts as 5120 and 5121 bytes as 10240. A name listed
        // twice is counted twice.
        if (info.isFile())
            total += RoundUpToUnit(info.size(), 5120);
    }
}

} // namespace

void ExportWizardModel::ShowPhoto04Notice() const
{
    tell(QStringLiteral("［PHOTO04.DTD］ファイルにつきましては、平成19年4月以降契約の直轄工事･業務から適用します。　\r\n\r\n"
                        "【 重 要 】\r\n"
                        "平成19年4月以降契約の直轄工事・業務の場合や、発注機関より［PHOTO04.DTD］ファイルの提出が　\r\n"
                        "求められた場合は、チェックをつけてください。\r\n\r\n"
                        "※チェックをつけなければ、［PHOTO03.DTD］で作成されます。"),
         ui::Icon::Information);
}

void ExportWizardModel::ShowNeededSize()
{
    const std::int64_t need = IsBuildingProject() ? EstimateBuildingSize() : EstimateCivilSize();
    neededSizeText = QStringLiteral("約 ") + FormatByteSize(QVariant::fromValue(qlonglong(need)));
}

// Adds up the files named by the tables of the ticked kinds. The result is 0 without a loaded
// project or when index.dt gives no database; the XML files the export writes are not part of it.
std::int64_t ExportWizardModel::EstimateCivilSize() const
{
    const QString folder = projectFolder();
    if (folder.isEmpty())
        return 0;
    const ReadOnlyDatabase opened = OpenReadOnly(folder + QStringLiteral("\\index.dt"));
    const dao::DatabasePtr db = opened.db;
    if (!db)
        return 0;
    std::int64_t total = 0;
    struct Source
    {
        int kind;
        const char *table, *folder;
        bool drawings; // ZumenFileName of a drawing table, else FileName of a file table
    };
    // Each row ties a kind to the table naming its files and to the folder holding them. A kind
    // missing here adds nothing to the estimate, apart from the photos, which are handled after
    // the loop.
    static const Source sources[] = {
        {DrawingS, "tDRAWING_S", "DRAWINGS", true},          {Spec, "tDRAWING_S_SPECFILES", "DRAWINGS\\SPEC", false},
        {Meet, "tMEET_ORGFILES", "MEET\\ORG", false},        {Plan, "tPLAN_ORGFILES", "PLAN\\ORG", false},
        {DrawingF, "tDRAWING_F", "DRAWINGF", true},          {Othrs, "tOTHRS_ORGFILES", "OTHRS\\ORG", false},
        {Facility, "tFACILITY_ORGFILES", "FACILITY\\ORG", false},
    };
    for (const Source &s : sources) {
        // The facility kind is tested against the standards as well, so that its tick alone does
        // not count files the project cannot deliver.
        if (!kinds[s.kind].checked || (s.kind == Facility && !HasFacilityKind()))
            continue;
        const QString table = QString::fromLatin1(s.table);
        addNamedFiles(total, folder, QString::fromLatin1(s.folder),
                      [&] { return s.drawings ? ReadDrawingFileNames(db, table) : ReadStoredFileNames(db, table); });
    }
    if (kinds[Photo].checked) {
        // Photos have a database of their own; when it cannot be had, the total stays at what the
        // other kinds gave.
        const ReadOnlyDatabase photoOpened = OpenReadOnly(folder + QStringLiteral("\\photo.dt"));
        if (const dao::DatabasePtr photo = photoOpened.db) {
            addNamedFiles(total, folder, QStringLiteral("PHOTO\\PIC"), [&] { return ReadExportedPictureNames(photo); });
            addNamedFiles(total, folder, QStringLiteral("PHOTO\\DRA"), [&] { return ReadExportedPhotoDrawingNames(photo); });
        }
    }
    return total;
}

std::int64_t ExportWizardModel::EstimateBuildingSize() const
{
    const QString folder = projectFolder();
    if (folder.isEmpty())
        return 0;
    const ReadOnlyDatabase project = OpenReadOnly(folder + QStringLiteral("\\index.dt"));
    const ReadOnlyDatabase photo = OpenReadOnly(folder + QStringLiteral("\\photo.dt"));
    // Both databases have to be there, otherwise no estimate is made and 0 is shown.
    if (!project.db || !photo.db)
        return 0;
    std::int64_t total = 0;
    // Each chosen kind: its documents in its work folder, its original files in that folder's ORG.
    for (int kind = 1; kind <= kBuildKindCount; ++kind) {
        if (!buildingKinds[std::size_t(kind)].checked)
            continue;
        // The reading happens inside addNamedFiles, so a fault in this table is caught there and
        // the loop goes on with the original files and the next kind.
        addNamedFiles(total, folder, GetBuildKindWorkFolder(kind), [&] {
            QStringList names;
            for (const BuildRecordFile &row : ReadBuildRecordFiles(project.db, kind))
                names << row.file;
            return names;
        });
        addNamedFiles(total, folder, GetBuildKindWorkOrgFolder(kind),
                      [&] { return ReadStoredFileNames(project.db, GetBuildKindOrgFilesTable(kind)); });
    }
    return total;
}

void ExportWizardModel::selectPreset(int index)
{
    if (index < 0 || index >= int(kPresets.size()))
        return;
    preset_ = index;
    // The last entry has size 0 and leaves both numbers alone: after the 700MB entry, choosing it
    // keeps 685 and 2048 as the values to start from.
    if (kPresets[index].size > 0) {
        divisionSize = kPresets[index].size;
        sectorSize = kPresets[index].sectorSize;
    }
}

QString ExportWizardModel::confirmText() const
{
    QStringList lines{QStringLiteral("工事名称 : ") + projectName, QStringLiteral("工事箇所 : ") + placeText,
                      QStringLiteral("保存先 : ") + saveToText};
    if (divideOption == 0) {
        lines << QStringLiteral("データ分割: しない");
    } else {
        lines << QStringLiteral("データ分割: する")
              << QStringLiteral("データ分割方式: ") + QString::fromUtf16(kPresets[preset_].name);
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// ---- The run --------------------------------------------------------------------------------

std::int32_t ExportWizardModel::DiskSize() const
{
    // Held at the largest 32-bit number, since a plain cast of a bigger size would change its
    // value: 3000000000 is given as 2147483647.
    return std::int32_t(std::min<std::int64_t>(DiskSizeFix(), 2147483647));
}

void ExportWizardModel::UpdateProgress(float percentage)
{
    // Rounded and kept within 0 to 100 before it is stored, so 99.6 is shown as 100 and a value
    // past the end does no harm to the display.
    progress_ = std::clamp(int(std::lround(percentage)), 0, 100);
    if (showProgress)
        showProgress(progress_);
}

void ExportWizardModel::UpdateStatus(const QString &status1, const QString &status2)
{
    if (showStatus)
        showStatus(status1, status2);
}

// Asked from time to time while the export runs; true means it has to stop. A press on the cancel
// button is just a flag until this call lets it through and puts the question.
bool ExportWizardModel::QuestionCancel()
{
    // Handles waiting events first, as a cancel press can only set the flag while events are being
    // handled.
    pumpEvents_();
    if (!canceled_)
        return false;
    // Cleared before the question, so that answering No lets the run continue and one press asks
    // once.
    canceled_ = false;
    const QString question = Caption + QStringLiteral("は完了していません。中断した場合は作成をやり直す必要があります。\r\n\r\n"
                                                      "提出データのコピーを中断しますか?");
    if (ui::MsgBox(question, Caption, ui::Icon::Question, ui::Buttons::YesNo, 1) != ui::Answer::Yes)
        return false;
    // Replaces the details gathered so far; a text here also keeps finishText from announcing
    // success.
    detailText = QStringLiteral("ユーザーにより提出データの作成が中断されました。");
    return true;
}

bool ExportWizardModel::RunCivilExport()
{
    ExportUnitC unit(ui::Seam());
    unit.setOwner(this);
    unit.setDrive(drive);
    unit.setConfirmDialog(confirmDialog);
    unit.setKojiFolder(projectFolder());
    unit.setSaveFolder(SaveFolder);
    // A kind counts when it is ticked and enabled, as a disabled one can still carry its tick.
    auto on = [&](int k) { return kinds[k].checked && kinds[k].enabled; };
    unit.setExportMeet(on(Meet));
    unit.setExportPlan(on(Plan));
    unit.setExportOthrs(on(Othrs));
    unit.setExportFacility(on(Facility));
    unit.setExportDrawingS(on(DrawingS));
    unit.setExportSpec(on(Spec));
    unit.setExportDrawingF(on(DrawingF));
    unit.setExportPhoto(on(Photo));
    unit.setExportStyleSheet(styleSheet.checked && styleSheet.enabled);
    unit.setExportStyleSheetEx(styleSheetEx.checked && styleSheetEx.enabled);
    // Asks for the option being visible too, because its tick may be left from a visit when it was
    // still offered.
    unit.setExportPhoto04DTD(photo04Visible && photo04Checked ? 1 : 0);
    unit.setMediaInfo(mediaInfoText);
    // The answer given in CheckCivilData before the export goes along with the run.
    unit.setMissingFilesIgnored(missingIgnored_);
    const bool result = unit.ExportXML();
    // For civil works a delivery exists exactly when the export succeeded; the building export
    // decides this separately.
    delivered_ = result;
    // Log lines are added after a successful run as well, and finishText then shows its error
    // heading above them. The break put in front of the first line is stripped there.
    for (const CErrorLog &record : unit.ErrorLogs())
        detailText += QStringLiteral("\r\n") + record.DisplayText();
    return result;
}

bool ExportWizardModel::RunBuildingExport()
{
    ExportUnitB unit(ui::Seam());
    unit.setOwner(this);
    unit.setDrive(drive);
    unit.setConfirmDialog(confirmDialog);
    unit.setKojiFolder(projectFolder());
    unit.setSaveFolder(SaveFolder);
    // Entries 0 and 11, which the user cannot change, are not handed over.
    for (int kind = 1; kind <= 10; ++kind)
        unit.setExportKind(kind, buildingKinds[std::size_t(kind)].checked);
    const bool result = unit.ExportXML_B();
    // Taken from the exporter and not from its result, so a run that ended with an error can still
    // count as delivered; its folder is then kept and may be opened at the end.
    delivered_ = unit.MediaWritten();
    for (const CErrorLog &record : unit.ErrorLogs())
        detailText += QStringLiteral("\r\n") + record.DisplayText();
    return result;
}

void ExportWizardModel::RunExport()
{
    // Reset first, so that a run stopped before it begins does not inherit the delivery of an
    // earlier one.
    delivered_ = false;
    // The target the target page made for this run goes again when the run fails or is stopped
    // with nothing delivered and nothing else put into it, so that the next run proposes its name.
    fs::MadeRecord made;
    made.NoteMadeBefore(madeSaveFolder_, NativePath(targetFolder(SaveFolder)));
    // Lets the progress page draw itself before the long work begins; skipped when no application
    // object exists.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    bool result = false;
    // A cancel pressed before the start is answered here, and no exporter is created then.
    if (!QuestionCancel()) {
        result = IsBuildingProject() ? RunBuildingExport() : RunCivilExport();
        if (result)
            AppendExportLog();
    }
    // A delivery keeps the folder even when the run reported a failure. In the other cases the
    // folder made for this run is taken back.
    if (result || delivered_)
        made.Keep();
    else
        made.TakeBack();
    // Set directly because next() does not move on from the progress page; success, failure and
    // stopping end here alike.
    page_ = Page::Finish;
}

QString ExportWizardModel::finishText() const
{
    // A failed run says so even when no line explains it.
    if (detailText.isEmpty())
        return QStringLiteral("提出データの作成は正常に終了しました。");
    QString text = detailText;
    // Every log line was added with a break in front of it, so the text may begin with one or
    // more; without this the heading would be followed by empty lines.
    while (text.startsWith(QStringLiteral("\r\n")))
        text.remove(0, 2);
    const QString head = QStringLiteral("提出データの作成中にエラーが発生しました。");
    return text.isEmpty() ? head : head + QStringLiteral("\r\n\r\n") + text;
}

void ExportWizardModel::Finish(const std::function<void(const QString &)> &openFolder)
{
    // Stored whether or not anything was delivered; the constructor reads it for the next wizard.
    // The folder itself is opened only after a delivery.
    WriteAppSetting(QStringLiteral("Common"), QStringLiteral("ExportFolderOpen"), folderOpen ? QStringLiteral("1") : QStringLiteral("0"));
    if (folderOpen && delivered_ && openFolder)
        openFolder(saveToText);
}

QString ExportWizardModel::ExportLogPath() { return GetUserDataFile(QStringLiteral("ExportLog.log")); }

// Rewrites the list of the latest deliveries: the number of entries on the first line, then one
// entry per line, oldest first. False when there is no path or the writing fails; a log that
// cannot be read just starts a new list.
bool ExportWizardModel::AppendExportLog() const
{
    const QString path = ExportLogPath();
    if (path.isEmpty())
        return false;
    QStringList entries;
    QFile in(NativePath(path));
    if (in.open(QIODevice::ReadOnly)) {
        const QStringList lines = codepage::FromCP932(in.readAll()).split(QStringLiteral("\r\n"));
        // The count leaves out the empty piece behind the last break: "2", "a", "b" and that piece
        // make four parts, of which two are taken. A count larger than the file is stopped by the
        // number of lines.
        const int count = int(Val(lines.value(0)));
        for (int i = 1; i <= count && i < lines.size(); ++i)
            entries << lines[i];
        in.close();
    }
    // The date in the short form of a Japanese desktop, whatever the desktop's own locale; the target
    // as typed, with the separators this system writes (a typed backslash separates too).
    entries << QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")) + u' ' + NativeSeparators(SaveFolder);
    // Drops from the front, so the newest ten stay: ten old entries and the new one make eleven,
    // and the oldest goes.
    while (entries.size() > 10)
        entries.removeFirst();
    QString text = QString::number(entries.size()) + QStringLiteral("\r\n");
    for (const QString &entry : entries)
        text += entry + QStringLiteral("\r\n");
    QDir().mkpath(QFileInfo(NativePath(path)).absolutePath());
    fs::SaveFile out(NativePath(path));
    const QByteArray bytes = codepage::ToCP932(text);
    // The commit is reached only when the file opened and took every byte.
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

} // namespace dt

// ---- The data checks of the kinds pages ------------------------------------------------------

namespace dt {

// Copies the ticks and the project's wording into a plain structure, so the check itself needs
// nothing of the wizard. True lets next() go on to the target page.
bool ExportWizardModel::CheckCivilData(const ConfirmDialog &confirm)
{
    CivilCheckKinds chosen;
    chosen.meet = kinds[Meet].checked;
    chosen.plan = kinds[Plan].checked;
    chosen.othrs = kinds[Othrs].checked;
    chosen.facility = kinds[Facility].checked;
    chosen.drawingS = kinds[DrawingS].checked;
    chosen.spec = kinds[Spec].checked;
    chosen.drawingF = kinds[DrawingF].checked;
    chosen.photo = kinds[Photo].checked;
    chosen.hasFacilityKind = HasFacilityKind();
    chosen.specKindName = SpecKindName();
    chosen.facilityKindName = FacilityKindName();
    // Without a dialog from the page, a plain message box stands in: OK answers 1 and anything
    // else 2, and the first argument is not used.
    const CivilCheckDialog ask = confirm ? CivilCheckDialog(confirm) : [](int, const QString &text) {
        return ui::MsgBox(text, Caption, ui::Icon::Warning, ui::Buttons::OkCancel) == ui::Answer::Ok ? 1 : 2;
    };
    // The namespace is needed, as this method hides the free function of the same name. The check
    // may set missingIgnored_, which RunCivilExport passes on later.
    return dt::CheckCivilData(projectFolder(), chosen, ask, &missingIgnored_);
}

// Building counterpart of the civil check. It changes nothing in the wizard, so no answer given
// here is carried into the export.
bool ExportWizardModel::CheckBuildingData(const BuildingCheckDialog &ask) const
{
    std::array<bool, 12> boxes{};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i] = buildingKinds[i].checked;
    // In the fallback box OK means going on in spite of the finding, and closing or cancelling it
    // means staying on the page.
    const BuildingCheckDialog answer = ask ? ask : [](const QString &text, int icon) {
        return ui::MsgBox(text, Caption, icon == 4 ? ui::Icon::Information : ui::Icon::Warning, ui::Buttons::OkCancel) == ui::Answer::Ok
                   ? building_answer::Ignore
                   : building_answer::Stay;
    };
    return dt::CheckBuildingData(projectFolder(), boxes, answer);
}

} // namespace dt
