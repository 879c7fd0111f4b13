// Settings live in the program's Options section (one in Common); the two per-project switches in
// the project's option record, which reaches the database when the project is closed.
#include "shell/frmOptionCModel.h"

#include "common/basErrTrap.h"
#include "common/mdlRegConst.h"
#include "common/mdlUserData.h"

#include <QDir>
#include <algorithm>

namespace dt {

namespace {

// Moves the option values between the stored settings, the open project's option record and the
// dialog's controls. Load fills values_ and, with a project open, record_; the dialog then changes
// values_, and Store writes both back. ResetPage touches values_ alone, so a reset lasts only if
// Store follows. The static table below decides which pages exist, their order and their captions.
struct PageDef
{
    const char *key;
    const char16_t *caption;
    // Has to agree with the branches of ResetPage: a page marked true here needs a branch there,
    // or its reset returns false and changes nothing.
    bool reset;
};
constexpr PageDef kPages[] = {
    {"Common", u"全般", true},       {"View", u"表示", false}, {"Backup", u"バックアップ", true},
    {"VirusCheck", u"ウィルスチェック", false}, {"Mail", u"メール", true},
};

const QString kOptions = QStringLiteral("Options");

int ReadLong(const QString &section, const char *name, int defaultValue)
{
    // Starts as the default because a read that fails inside Ignoring never reaches the
    // assignment, and the caller then still gets a usable number.
    int value = defaultValue;
    Ignoring([&] { value = ReadAppSettingLong(section, QString::fromLatin1(name), defaultValue); });
    return value;
}

QString ReadText(const char *name, const QString &defaultValue)
{
    QString value = defaultValue;
    Ignoring([&] { value = ReadAppSetting(kOptions, QString::fromLatin1(name), defaultValue).toString(); });
    return value;
}

void Write(const QString &section, const char *name, const QVariant &value)
{
    // Each write is guarded on its own, so one setting that cannot be written does not stop those
    // that follow it in Store.
    Ignoring([&] { WriteAppSetting(section, QString::fromLatin1(name), value); });
}

// A check box takes the stored number; anything but 0 ticks it.
int Ticked(int stored) { return stored != 0 ? 1 : 0; }

// Brings a stored number into the range before it is shown: for the backup interval (10 to 999) a
// stored 3 appears as "10" and a stored 2000 as "999".
QString LimitedText(int stored, const NumberRange &range)
{
    return QString::number(std::clamp(stored, range.low, range.high));
}

} // namespace

std::optional<int> LimitedNumber(const QString &text, const NumberRange &range)
{
    bool ok = false;
    // Parsed as 64 bits so that a number too large for int is still limited and not refused:
    // 3000000000 becomes 999 for the backup interval. Empty text, "abc" and "12.5" leave ok false
    // and give nullopt.
    const qlonglong number = text.trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return int(std::clamp<qlonglong>(number, range.low, range.high));
}

QStringList OptionPageKeys()
{
    QStringList keys;
    for (const PageDef &p : kPages)
        keys << QString::fromLatin1(p.key);
    return keys;
}

QString OptionPageCaption(const QString &key)
{
    for (const PageDef &p : kPages)
        if (key == QLatin1String(p.key))
            return QString::fromUtf16(p.caption);
    return {};
}

bool OptionPageHasReset(const QString &key)
{
    for (const PageDef &p : kPages)
        if (key == QLatin1String(p.key))
            return p.reset;
    return false;
}

QString DefaultBackupFolder()
{
    const QString data = GetUserDataFolder();
    // Without a user data folder the result stays empty; appending to the empty string would name
    // "/Backup" at the root of the drive.
    return data.isEmpty() ? QString() : QDir::toNativeSeparators(data + QStringLiteral("/Backup"));
}

void frmOptionCModel::Load()
{
    // Read before the values below, which take entries 0 and 1 of the record. If the read fails,
    // record_ keeps what it held before.
    if (dataOpen_)
        Ignoring([&] { record_ = GetOptionRecord(); });
    OptionValues &v = values_;
    v.autoConvert = Ticked(ReadLong(kOptions, "AutoConvert", 1));
    // Without a project there is no record to ask, so the switch shows as off.
    v.autoConvertCurrentOff = dataOpen_ ? Ticked(record_[0]) : 0;
    v.autoConvertNoMessage = Ticked(ReadLong(kOptions, "AutoConvertNoMessage", 0));
    v.showFirstOpen = Ticked(ReadLong(kOptions, "ShowFirstOpen", 1));
    v.selectPhotoEditor = Ticked(ReadLong(QStringLiteral("Common"), "LKSelectAppExe", 1));
    v.sortOrderMessage = Ticked(ReadLong(kOptions, "ShowSortOrderMessage", 1));
    v.preDataCheck = Ticked(ReadLong(kOptions, "PreDataCheck", 1));

    v.backup = Ticked(ReadLong(kOptions, "BackupAuto", 0));
    v.backupInterval = LimitedText(ReadLong(kOptions, "BackupInterval", 20), kBackupIntervalRange);
    v.backupCurrentOff = dataOpen_ ? Ticked(record_[1]) : 0;
    v.backupFolder = ReadText("BackupFolder", DefaultBackupFolder());

    v.virusCheckCommand = ReadText("VirusChkCommand", {});
    v.virusCheckOption = ReadText("VirusChkOption", {});
    v.virusCheckPath = ReadText("VirusChkPath", {});

    v.attachmentMessage = Ticked(ReadLong(kOptions, "MailToMessage", 1));
    v.attachmentSize = LimitedText(ReadLong(kOptions, "MailToAttach", 500), kAttachmentSizeRange);
    v.standardMailTo = Ticked(ReadLong(kOptions, "MailToAddress", 1));
}

void frmOptionCModel::Store() const
{
    const OptionValues &v = values_;
    // Works on a copy because the method is const. Entries other than 0 and 1 go back as Load read
    // them, so Load has to run first.
    OptionRecord record = record_;
    Write(kOptions, "AutoConvert", v.autoConvert);
    Write(kOptions, "AutoConvertNoMessage", v.autoConvertNoMessage);
    Write(kOptions, "ShowFirstOpen", v.showFirstOpen);
    Write(QStringLiteral("Common"), "LKSelectAppExe", v.selectPhotoEditor);
    Write(kOptions, "ShowSortOrderMessage", v.sortOrderMessage);
    Write(kOptions, "PreDataCheck", v.preDataCheck);
    if (dataOpen_)
        record[0] = v.autoConvertCurrentOff;

    Write(kOptions, "BackupAuto", v.backup);
    // The limit is applied again because the text may have been typed since Load: "5" is stored as
    // 10, while "abc" writes nothing. The text in values_ itself is not corrected.
    if (const auto minutes = LimitedNumber(v.backupInterval, kBackupIntervalRange))
        Write(kOptions, "BackupInterval", *minutes);
    if (dataOpen_)
        record[1] = v.backupCurrentOff;
    Write(kOptions, "BackupFolder", v.backupFolder);

    Write(kOptions, "VirusChkCommand", v.virusCheckCommand);
    Write(kOptions, "VirusChkOption", v.virusCheckOption);
    Write(kOptions, "VirusChkPath", v.virusCheckPath);

    Write(kOptions, "MailToMessage", v.attachmentMessage);
    if (const auto size = LimitedNumber(v.attachmentSize, kAttachmentSizeRange))
        Write(kOptions, "MailToAttach", *size);
    Write(kOptions, "MailToAddress", v.standardMailTo);

    // Comes last, when both project switches are in the copy, so the record is handed over once
    // and complete.
    if (dataOpen_)
        Ignoring([&] { SetOptionRecord(record); });
}

bool frmOptionCModel::ResetPage(const QString &key)
{
    // A fresh OptionValues carries the defaults in its member initialisers. Load repeats the same
    // defaults as literals, so a changed default has to be changed in both places.
    const OptionValues defaults;
    OptionValues &v = values_;
    if (key == u"Common") {
        v.autoConvert = defaults.autoConvert;
        if (dataOpen_)
            v.autoConvertCurrentOff = 0;
        v.autoConvertNoMessage = defaults.autoConvertNoMessage;
        v.showFirstOpen = defaults.showFirstOpen;
        v.selectPhotoEditor = defaults.selectPhotoEditor;
        v.sortOrderMessage = defaults.sortOrderMessage;
        v.preDataCheck = defaults.preDataCheck;
        return true;
    }
    if (key == u"Backup") {
        v.backup = defaults.backup;
        v.backupInterval = defaults.backupInterval;
        // The folder depends on the user's data folder, so its default is worked out here; in the
        // fresh values it is empty.
        v.backupFolder = DefaultBackupFolder();
        return true;
    }
    if (key == u"Mail") {
        v.attachmentMessage = defaults.attachmentMessage;
        v.attachmentSize = defaults.attachmentSize;
        v.standardMailTo = defaults.standardMailTo;
        return true;
    }
    return false;
}

} // namespace dt
