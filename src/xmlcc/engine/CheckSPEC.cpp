// The list of special-provision files is read in the system code page; only its first field (the
// source path) is used. A path outside the delivery and project folders is never opened.
#include "xmlcc/engine/CheckSPEC.h"

#include "common/HiddenControls.h"
#include "common/basFileIO.h"
#include "platform/codepage/CodePage932.h"
#include "xmlcc/engine/CCheckFile.h"
#include "xmlcc/engine/DocumentChecker.h"
#include "xmlcc/settings/CheckSettingItems.h"
#include "xmlcc/settings/mdlCheckSettings.h"

#include <QFile>
#include <vector>

namespace dt::xmlcc {

namespace {

const QString kListName = QStringLiteral("xmlSpecFileList.log");
const QString kWord = QStringLiteral("特記仕様書オリジナルファイル");

} // namespace

QString CheckSPEC::SettingsKey(std::int32_t code)
{
    if (code == 2 || code == 3)
        return kCheckSection + QStringLiteral("\\DRAWINGS02");
    if (code >= 5 && code <= 8)
        return kCheckSection + QStringLiteral("\\DRAWINGS03");
    return QString();
}

void CheckSPEC::readCheckSettings()
{
    dateCheck_ = characterCheck_ = false;
    if (ReadCheckBoolean(GetCheckSetting(kCheckSection, QStringLiteral("DSDataCheck"), 1)))
        return;
    const QString key = SettingsKey(standardType_);
    if (key.isEmpty())
        return; // nothing is stored for such a code: both keep their default, off
    const QHash<QString, bool> switches = ReadCheckSwitches(key, false);
    dateCheck_ = switches.value(QStringLiteral("DRSpecDateCheck"), false);
    characterCheck_ = switches.value(QStringLiteral("DRSpecCharacterCheck"), false);
}

void CheckSPEC::add(const QString &message)
{
    errors_->AddErrorLog(2, 0, 0, kMessageLine, message);
}

bool CheckSPEC::CheckSPECFiles()
{
    readCheckSettings();
    const QString listPath = specDir_ + QLatin1Char('\\') + kListName;
    if (!FileExists(listPath))
        return true;
    QFile list(NativePath(listPath));
    if (IsSystemFile(listPath) || !list.open(QIODevice::ReadOnly)) {
        add(QStringLiteral("特記仕様書ファイルの一覧[") + kListName + QStringLiteral("]を読み込めませんでした。"));
        return true;
    }
    // A file the export could not name comes with no delivery name and the reason after it.
    struct Entry
    {
        QString listed, refusal;
    };
    std::vector<Entry> entries;
    while (!list.atEnd()) {
        QByteArray line = list.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0)
            continue;
        const QList<QByteArray> rest = line.mid(tab + 1).split('\t');
        const bool refused = rest.size() > 1 && rest[0].trimmed().isEmpty() && !rest[1].trimmed().isEmpty();
        entries.push_back({codepage::FromCP932(line.left(tab)).trimmed(),
                           refused ? codepage::FromCP932(rest[1]).trimmed() : QString()});
    }
    list.close();

    for (const auto &[listed, refusal] : entries) {
        if (!refusal.isEmpty()) {
            add(kWord + QStringLiteral(" '") + ShownName(listed) + QStringLiteral("' は") + ShowHiddenControls(refusal)
                + QStringLiteral("ため、提出データに出力できません。"));
            continue;
        }
        const QString name = GetFileNamePart(listed);
        // As the disk spells it, found once for the looks at the file that follow.
        const QString entry = NativePath(listed);
        if (!entry.isEmpty() && FileExists(entry) && !roots_.IsAllowedPath(entry)) {
            add(kWord + QStringLiteral(" '") + ShownName(DisplayPath(entry))
                + QStringLiteral("' は提出データと工事データのフォルダの外にあるため、チェックしませんでした。"));
            continue;
        }
        if (!FileExists(entry) || IsSystemFile(entry)) {
            add(kWord + QStringLiteral(" '") + ShownName(DisplaySoughtPath(listed)) + QStringLiteral("' が見つかりません。"));
            continue;
        }
        // The list's names are outside input: a control character in one shows as its code.
        const QString head = kWord + QLatin1Char('[') + ShownName(name) + QLatin1Char(']');
        if (dateCheck_) {
            const std::int32_t day = FileDateNumber(entry);
            if (day == 0) {
                add(head + QStringLiteral("のチェックに失敗しました。"));
                continue;
            }
            if (day < dateMin_ || day > dateMax_)
                add(head + QStringLiteral("の最終更新日が工期内に収まっていません。"));
        }
        if (characterCheck_) {
            CCheckFile check;
            check.setFilePath(entry);
            const int result = check.CheckFile();
            if (result == check_file::NotChecked)
                add(head + check.TypeMsg());
            else if (result == check_file::Checked) {
                if (!check.ReturnMsg().isEmpty())
                    add(head + QStringLiteral("内で利用禁止文字") + check.ReturnMsg() + QStringLiteral("が使用されています。"));
            } else {
                add(head + QStringLiteral("のチェックに失敗しました。"));
            }
        }
    }
    return true;
}

} // namespace dt::xmlcc
