// The rules of the label's project-information dialog (工事情報 / 業務情報): the values its boxes,
// date pickers and address grid show for the label's own copy of the project data, the address
// grid's add, edit and delete rules, and the store back into that copy. The project database is
// never touched. Headless; the dialog wires its controls to these.
#pragma once

#include "label/model/LabelProjectData.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <utility>

namespace dt::label {

// An address grid row: (code, address).
using AddressRow = std::pair<QString, QString>;

// What the dialog's controls hold.
struct KojiInfoValues
{
    QString KojiNendo, KojiNo, KojiRosen, KojiName, KojiPlace;
    QList<AddressRow> Addresses;
    QDate KojiBegin, KojiEnd;
    QString OrderCode, OrderL, OrderM, OrderS, OrderLbl, OrderChargeName, OrderChargeEmail, OrderNote;
    QString CompCode, CompName, CompNote;
    QDate CreateDate;
    QString Page, VirusSoft, VirusDef;
    QDate CheckDate;
    QString Format;
    std::array<QString, 10> KojiReserve;
};

inline constexpr int kAddressGridMinRows = 3;
inline const QString kSelectRowToDeleteMessage = QStringLiteral("削除したい行を選択してください。");

// The dialog's caption and the warning when the store fails, by the kind of project.
QString KojiInfoCaption(bool designWork);
QString KojiInfoStoreFailedMessage(bool designWork);
// The year list: the current year and three on each side.
QStringList KojiNendoYears(int currentYear);

// The controls' values: texts as stored, a date of exactly eight characters as that date (today
// for any other text), the address rows padded with empty rows to three.
KojiInfoValues LoadProjectInfo(const LabelProjectData &data, const QDate &today);
// The values back into the label data: texts as they stand, dates as "yyyymmdd", the address rows
// trimmed of blanks on both sides, rows with neither code nor address left out (so that padding
// never breaks the list's match with the project); the link flags are left as they are.
void StoreProjectInfo(const KojiInfoValues &values, LabelProjectData &data);

// The address grid's rules. Adding: nothing when a row holds exactly that code and address (-1);
// else the first row with both cells empty takes it, or a new row at the end; its index comes back.
int AddAddressRow(QList<AddressRow> &rows, const QString &code, const QString &name);
// Deleting a row; fewer than two rows left are padded to two. False when there is no such row.
bool DeleteAddressRow(QList<AddressRow> &rows, int row);

} // namespace dt::label
