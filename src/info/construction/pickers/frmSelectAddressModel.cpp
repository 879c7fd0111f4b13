// An entry shows its code, ": " and its name; the jurisdiction group shows "--" for its code, and a
// choice is cut back out of the shown texts. A jurisdiction's name is its own followed by "管内"
// ("関東地方整備局管内"), as the area is called.
#include "info/construction/pickers/frmSelectAddressModel.h"

#include "info/construction/pickers/mdlCodeMasterDB.h"

namespace dt {

namespace {

const std::vector<int> kWidths{2, 3};
const QString kColon = QStringLiteral(": ");
const QString kJurisdictionMark = QStringLiteral("--");

} // namespace

frmSelectAddressModel::frmSelectAddressModel(dao::WorkspacePtr workspace, QObject *parent)
    : CodePickerModel(std::move(workspace), 2, parent)
{
}

QList<CodePickerModel::Entry> frmSelectAddressModel::QueryLevel(int level)
{
    QList<Entry> entries;
    for (const MasterRow &row : ReadMasterLevel(database(), masterlevels::Address[level], ParentCodes(level, kWidths))) {
        const QString code = MasterText(row.code);
        const QString shown = level == 0 && code == QString::fromUtf16(kJurisdictionGroup) ? kJurisdictionMark : code;
        entries.append({shown + kColon + MasterText(row.name), EntryCode(row.code)});
    }
    return entries;
}

bool frmSelectAddressModel::ComputeResults()
{
    const QString first = CurrentText(0), second = CurrentText(1);
    const QString p1 = first.left(2), n1 = first.mid(4);
    const QString p2 = second.left(3), n2 = second.mid(5);
    if (p2 == QStringLiteral("000")) {
        code_ = p1 + p2;
        name_ = n1;
    } else if (p1 == QStringLiteral("99") && p2 == QStringLiteral("999")) {
        code_ = p1 + p2;
        name_ = n2;
    } else if (p1 != kJurisdictionMark) {
        code_ = p1 + p2;
        name_ = n1 + n2;
    } else {
        std::optional<QStringList> areas;
        try {
            areas = ReadJurisdictionAreaCodes(database(), p2);
        } catch (const RuntimeError &) {
            // A jurisdiction that cannot be read covers no area.
        }
        code_ = areas ? areas->join(QLatin1Char(',')) : QString();
        name_ = n2 + QStringLiteral("管内");
    }
    return true;
}

void frmSelectAddressModel::ClearResults()
{
    code_.clear();
    name_.clear();
}

QString frmSelectAddressModel::MissingMessage(int) const
{
    return QStringLiteral("住所が選択されていません。");
}

void frmSelectAddressModel::setSelectCode(const QString &code)
{
    code_ = code;
    if (code.isEmpty() || !database())
        return;
    SelectByCode(0, EntryCode(code.left(2)));
    if (code.size() >= 4)
        SelectByCode(1, EntryCode(code.mid(2)));
}

} // namespace dt
