// The label data of a layout: the texts its data boxes print. Part comes from the project database
// (refreshed when the layout is opened and re-linked when it is saved), part is typed in the label's
// project-information dialog, and all of it is kept in the layout file, so that a label prints the
// same on a machine without the project. A data box names one item by its group (shNo) and the
// item in it (dtNo); this module turns that into the printed text.
#pragma once

#include "common/Guideline.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

namespace dt::label {

// A text that follows the project database while it is linked. The flag is kept as the layout file
// holds it (0 not linked, anything else linked; we write -1).
struct ProjectItem
{
    QString Text;
    std::int16_t LinkToProject = 0;
    bool Linked() const { return LinkToProject != 0; }
    void setLinked(bool linked) { LinkToProject = linked ? -1 : 0; }
    friend bool operator==(const ProjectItem &, const ProjectItem &) = default;
};

// A list of texts as the layout file stores an array: its items and its lower bound (always 0 in
// files we write; kept as read so that a file is written back as it was).
struct TextArray
{
    QStringList Items;
    std::int32_t LowerBound = 0;
    friend bool operator==(const TextArray &, const TextArray &) = default;
};

// The project's place addresses: parallel codes and addresses, linked as a whole.
struct AddressList
{
    TextArray Codes;
    TextArray Names;
    std::int16_t LinkToProject = 0;
    bool Linked() const { return LinkToProject != 0; }
    void setLinked(bool linked) { LinkToProject = linked ? -1 : 0; }
    friend bool operator==(const AddressList &, const AddressList &) = default;
};

// 工事件名等 (業務情報 for design work: KojiNo holds GyomuNo, KojiName GyomuName, KojiPlace
// GyomuCode, KojiBegin and KojiEnd the design work's period). Dates are "yyyymmdd".
struct ProjectRecord
{
    ProjectItem KojiNendo, KojiNo, KojiRosen, KojiName, KojiPlace;
    AddressList KojiAddress;
    ProjectItem KojiBegin, KojiEnd;
    friend bool operator==(const ProjectRecord &, const ProjectRecord &) = default;
};

// 発注者/請負者.
struct OrdererRecord
{
    ProjectItem OrderCode, OrderL, OrderM, OrderS, OrderLbl, OrderChargeName, OrderChargeEmail, OrderNote,
        CompCode, CompName, CompNote;
    friend bool operator==(const OrdererRecord &, const OrdererRecord &) = default;
};

// ディスクラベル and 予備: plain texts, never linked. Page is the total number of label pages.
struct DiscRecord
{
    QString CreateDate, Page, VirusSoft, VirusDef, CheckDate, Format;
    std::array<QString, 10> KojiReserve;
    friend bool operator==(const DiscRecord &, const DiscRecord &) = default;
};

struct LabelProjectData
{
    // The number of address rows, kept beside the records (the layout file writes it before them).
    std::int32_t AddressRowCount = 0;
    ProjectRecord Project;
    OrdererRecord Orderer;
    DiscRecord Disc;
    friend bool operator==(const LabelProjectData &, const LabelProjectData &) = default;
};

// ---- Items of the data boxes ------------------------------------------------------------------------

// The four groups and the number of items in each.
inline constexpr int kDataGroupCount = 4;
int DataItemCount(std::int32_t shNo);
// The names the property window lists: the construction names, or the design-work names when
// designWork is set. Empty for a group or item that does not exist.
QString DataGroupName(std::int32_t shNo, bool designWork);
QString DataItemName(std::int32_t shNo, std::int32_t dtNo, bool designWork);

// The printed text of an item: group shNo, item dtNo, the address row StartRow (from 1) for the two
// address items, pageRow the sheet's rows per page (passed on, it changes nothing), page the label
// page being drawn (the page item prints it). Empty for an item that does not exist, a row outside
// the address list, and a date whose stored text does not split into numbers.
QString GetDataItemText(const LabelProjectData &data, std::int32_t shNo, std::int32_t dtNo, std::int32_t startRow,
                        std::int32_t pageRow, std::int32_t page);

// A stored date "yyyymmdd" in a Windows date picture; empty when the text does not split into year
// (characters 1-4), month (5-6) and day (7-8) digits. Months and days out of range roll over.
QString FormatStoredDate(const QString &stored, const QString &picture);

// ---- Defaults and the project database --------------------------------------------------------------

// The data of a new layout: everything empty, every project and orderer item and the address list
// linked, one empty address row, the creation and check dates today, Format "ISO9660(レベル1)",
// VirusSoft the virus checker of the last saved layout (registry), Page "1".
void InitLabelProjectData(LabelProjectData &data, const QDate &today = QDate::currentDate());
// The same defaults with the dates and the virus checker given (a shipped layout has neither: an
// invalid date leaves the dates empty).
LabelProjectData NewLabelProjectData(const QDate &today, const QString &virusSoft);

// What a refresh reads of the project database, all of it before anything of the label changes.
struct LabelProjectSource
{
    QString Table;                              // tKOJI or tGYOMU
    Guideline Standards;                        // the applied-standards record
    bool HasProjectRow = false;
    QHash<QString, QString> Row;                // the project row: column name (case-folded) -> text, Null as ""
    QList<std::pair<QString, QString>> Addresses; // (code, address) in "vno, id" order
    // The text of a column, or nothing when the table has no such column.
    std::optional<QString> Column(const QString &name) const;
};

// How a refresh ended. NoProject: no project database (the label keeps its stored texts, nothing to
// tell). Failed: the database could not be read; Message says why, and the label data is unchanged.
struct RefreshResult
{
    enum Outcome { Refreshed, NoProject, Failed } outcome = NoProject;
    QString Message;
    bool ok() const { return outcome == Refreshed; }
};

// The refresh after a layout was opened: the linked items take the project's values (the project
// items by IndexD, the orderer code by its rule), the linked address list the project's rows; a
// project table without a row gives the linked year and dates today's.
RefreshResult ApplyRefreshFromProject(LabelProjectData &data, const LabelProjectSource &source, const QDate &today);
// The re-linking before a layout is saved over its file: the linked project items are read again
// (chosen by showType), each orderer item is linked exactly when its text equals the database's,
// and the address list when all its rows do.
RefreshResult ApplyReloadFromProject(LabelProjectData &data, const LabelProjectSource &source, std::int32_t showType,
                                     const QDate &today);

} // namespace dt::label
