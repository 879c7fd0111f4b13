// The table is rewritten in a workspace of its own, inside one transaction, so that a failure while
// the rows go back in cannot leave the user without the settings. The file is the user's copy of
// the shipped SoftInfo.dat; the install folder stays as installed.
#include "services/frmAppLinkListModel.h"

#include "common/RuntimeError.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlRegConst.h"
#include "common/mdlUserData.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterSoftware.h"
#include "platform/dao/Dao.h"

#include <algorithm>

namespace dt {

namespace {

dao::DatabasePtr OpenSoftInfo(const dao::WorkspacePtr &ws, bool readOnly)
{
    const QString path = GetUserDataFile(QStringLiteral("Data\\SoftInfo.dat"));
    if (path.isEmpty() || !FileExists(path) || !ws)
        return nullptr;
    return ws->OpenDatabase(QString(), false, readOnly,
                            QStringLiteral("MS Access;DATABASE=") + NativePath(GetShortPath(path)) + QStringLiteral(";pwd="));
}

} // namespace

bool frmAppLinkListModel::LoadSoftwareRows()
{
    rows.clear();
    selected = -1;
    try {
        const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        const dao::DatabasePtr db = OpenSoftInfo(ws, true);
        if (!db)
            return false;
        for (auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM tSoftwareInfo ORDER BY id")); !rs->Eof(); rs->MoveNext()) {
            SoftwareRow row;
            row.enabled = rs->Value(QStringLiteral("Enabled")).toInt() != 0;
            row.fileExt = DBText(rs->Value(QStringLiteral("FileExt")));
            row.maker = DBText(rs->Value(QStringLiteral("SoftwareMaker")));
            row.name = DBText(rs->Value(QStringLiteral("SoftwareName")));
            row.version = DBText(rs->Value(QStringLiteral("SoftwareVersion")));
            row.fileName = DBText(rs->Value(QStringLiteral("FileName")));
            rows.push_back(row);
        }
        db->Close();
    } catch (const RuntimeError &) {
        return false;
    }
    return true;
}

bool frmAppLinkListModel::SaveSoftwareRows() const
{
    bool saved = false;
    try {
        const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        const dao::DatabasePtr db = OpenSoftInfo(ws, false);
        if (!db)
            return false;
        ws->BeginTrans();
        try {
            db->Execute(QStringLiteral("DELETE * FROM tSoftwareInfo "));
            int id = 0;
            for (const SoftwareRow &row : rows)
                db->Execute(QStringLiteral("INSERT INTO tSoftwareInfo (ID, Enabled, FileExt, SoftwareMaker, SoftwareName, "
                                           "SoftwareVersion, FileName) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                            {++id, row.enabled ? 1 : 0, row.fileExt, row.maker, row.name, row.version, row.fileName});
            ws->CommitTrans();
            saved = true;
        } catch (const RuntimeError &) {
            ws->Rollback();
        }
        db->Close();
    } catch (const RuntimeError &) {
        saved = false;
    }
    CloseSoftInfoDB();
    return saved;
}

void frmAppLinkListModel::LoadSoftInfoSettings()
{
    const QString section = QStringLiteral("SoftInfo");
    separator = ReadAppSetting(section, QStringLiteral("Separator"), QStringLiteral(" ")).toString();
    replaceSpace = ReadAppSettingLong(section, QStringLiteral("ReplaceSpace"), 0) != 0;
    replaceText = ReadAppSetting(section, QStringLiteral("ReplaceText"), QStringLiteral("_")).toString();
}

void frmAppLinkListModel::SaveSoftInfoSettings() const
{
    const QString section = QStringLiteral("SoftInfo");
    WriteAppSetting(section, QStringLiteral("Separator"), separator);
    WriteAppSetting(section, QStringLiteral("ReplaceSpace"), QString::number(replaceSpace ? 1 : 0));
    WriteAppSetting(section, QStringLiteral("ReplaceText"), replaceText);
}

void frmAppLinkListModel::Add(const SoftwareRow &row)
{
    rows.push_back(row);
    selected = int(rows.size()) - 1;
}

void frmAppLinkListModel::Insert(const SoftwareRow &row)
{
    if (!HasSelection()) {
        Add(row);
        return;
    }
    rows.insert(rows.begin() + selected, row);
}

void frmAppLinkListModel::Copy()
{
    if (HasSelection())
        rows.insert(rows.begin() + selected, rows[std::size_t(selected)]);
}

void frmAppLinkListModel::Edit(const SoftwareRow &row)
{
    if (HasSelection())
        rows[std::size_t(selected)] = row;
}

void frmAppLinkListModel::Delete()
{
    if (!HasSelection())
        return;
    rows.erase(rows.begin() + selected);
    if (rows.empty())
        selected = -1;
    else
        selected = std::min(selected, int(rows.size()) - 1);
}

void frmAppLinkListModel::SetAllEnabled(bool enabled)
{
    for (SoftwareRow &row : rows)
        row.enabled = enabled;
}

void frmAppLinkListModel::MoveUp()
{
    if (!CanMoveUp())
        return;
    std::swap(rows[std::size_t(selected)], rows[std::size_t(selected - 1)]);
    --selected;
}

void frmAppLinkListModel::MoveDown()
{
    if (!CanMoveDown())
        return;
    std::swap(rows[std::size_t(selected)], rows[std::size_t(selected + 1)]);
    ++selected;
}

void frmAppLinkListModel::MoveTop()
{
    if (!CanMoveUp())
        return;
    std::rotate(rows.begin(), rows.begin() + selected, rows.begin() + selected + 1);
    selected = 0;
}

void frmAppLinkListModel::MoveBottom()
{
    if (!CanMoveDown())
        return;
    std::rotate(rows.begin() + selected, rows.begin() + selected + 1, rows.end());
    selected = int(rows.size()) - 1;
}

bool frmAppLinkListModel::AllEnabled() const
{
    return std::all_of(rows.begin(), rows.end(), [](const SoftwareRow &r) { return r.enabled; });
}

QString frmAppLinkListModel::AllEnableCaption() const
{
    return AllEnabled() && !rows.empty() ? QStringLiteral("全て無効(&L)") : QStringLiteral("全て有効(&L)");
}

} // namespace dt
