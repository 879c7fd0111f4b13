// The rules of the options dialog without its widgets: what each setting reads at load and stores at
// OK, the defaults a page's reset brings back, the ranges the number boxes keep, and which boxes are
// enabled by which. The dialog holds one model and shows its values.
#pragma once

#include "database/mdlDTDB.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace dt {

// The values as the dialog's controls hold them: check boxes 0 or 1, number boxes as typed.
struct OptionValues
{
    // 全般
    int autoConvert = 1;
    int autoConvertCurrentOff = 0;
    int autoConvertNoMessage = 0;
    int showFirstOpen = 1;
    int selectPhotoEditor = 1;
    int sortOrderMessage = 1;
    int preDataCheck = 1;
    // バックアップ
    int backup = 0;
    QString backupInterval = QStringLiteral("20");
    int backupCurrentOff = 0;
    QString backupFolder;
    // ウィルスチェック
    QString virusCheckCommand;
    QString virusCheckOption;
    QString virusCheckPath;
    // メール
    int attachmentMessage = 1;
    QString attachmentSize = QStringLiteral("500");
    int standardMailTo = 1;
};

// The ranges of the number boxes and their up-down steps.
struct NumberRange
{
    int low, high, step;
};
inline constexpr NumberRange kBackupIntervalRange{10, 999, 5};
inline constexpr NumberRange kAttachmentSizeRange{50, 9999, 50};

// The number typed limited to the range; nullopt when the text is no number.
std::optional<int> LimitedNumber(const QString &text, const NumberRange &range);

// The pages by key, in the order of their tabs, with their captions.
QStringList OptionPageKeys();
QString OptionPageCaption(const QString &key);
// The pages that have a reset: Common, Backup, Mail.
bool OptionPageHasReset(const QString &key);

// Where the automatic backup is written unless the user chose a folder: a folder in the user's data
// folder (the install folder is read-only).
QString DefaultBackupFolder();

class frmOptionCModel
{
public:
    explicit frmOptionCModel(bool dataOpen) : dataOpen_(dataOpen) {}

    // Reads every setting (a setting that cannot be read keeps its default) and, with a project
    // open, the project's option record.
    void Load();
    // OK: stores the pages in the order Common, Backup, VirusCheck, Mail; a number box that holds
    // no number leaves its stored value as it was.
    void Store() const;
    // The page's controls back to their defaults (nothing stored yet); false for a page without a reset.
    bool ResetPage(const QString &key);

    bool DataOpen() const { return dataOpen_; }
    OptionValues &values() { return values_; }
    const OptionValues &values() const { return values_; }

    // The dependent states.
    bool AutoConvertCurrentOffEnabled() const { return values_.autoConvert != 0 && dataOpen_; }
    bool AutoConvertNoMessageEnabled() const
    {
        return values_.autoConvert != 0 && !(values_.autoConvertCurrentOff != 0 && dataOpen_);
    }
    bool BackupIntervalEnabled() const { return values_.backup != 0; }
    bool BackupCurrentOffEnabled() const { return values_.backup != 0 && dataOpen_; }
    bool StartBackupEnabled() const { return dataOpen_; }
    bool AttachmentSizeEnabled() const { return values_.attachmentMessage != 0; }

private:
    bool dataOpen_;
    OptionValues values_;
    OptionRecord record_{};
};

} // namespace dt
