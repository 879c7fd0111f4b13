// The look-ups of the shipped code masters that the pickers walk: orderers (Order3.dat, NNOrder3.dat),
// addresses (Address.dat), work keywords, work fields and routes (Tecris.dat, NNCode.dat) and work types
// (Corins.dat). The only module of the pickers that holds SQL: every value compared with is bound, and
// table and field names come from the level descriptions below, never from input.
#pragma once

#include "platform/dao/Dao.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

namespace dt {

// One level list of a master: its table, the name and code fields of an entry, the fields that hold
// the codes of the levels above (as many as the level's depth), and the field the entries are sorted
// by (the code, or the table's own key order where the code is not the sort).
struct MasterLevel
{
    const char *table;
    const char *nameField;
    const char *codeField;
    std::array<const char *, 3> parentFields; // nullptr after the last
    const char *orderBy;
};

namespace masterlevels {
extern const MasterLevel Order[4];        // Order3.dat tOrder1 to tOrder4
extern const MasterLevel NNOrder[2];      // NNOrder3.dat tOrder1, tOrder2
extern const MasterLevel Address[2];      // Address.dat tAddress1, tAddress2
extern const MasterLevel Keyword[4];      // tKeyword1 to tKeyword4 (Tecris.dat has the first two)
extern const MasterLevel Bunya[4];        // tBunya1 to tBunya4 (NNCode.dat has the first three)
extern const MasterLevel Rosen[3];        // tRosen1 to tRosen3
extern const MasterLevel Kosyu[2];        // Corins.dat tKoshu, tKoho
} // namespace masterlevels

// One entry of a level as stored: its name and its code (Null stays an invalid QVariant).
struct MasterRow
{
    QVariant name;
    QVariant code;
};

// The entries of a level whose parent fields equal `parentCodes` (one text per parent field, in order).
QList<MasterRow> ReadMasterLevel(const dao::DatabasePtr &db, const MasterLevel &level, const QStringList &parentCodes);

// The name of the first entry of a level whose parent fields and code field equal `codes` (the parent
// codes, then the entry's own); none when no row has them, an invalid QVariant when its name is Null.
std::optional<QVariant> FindMasterName(const dao::DatabasePtr &db, const MasterLevel &level, const QStringList &codes);

// ---- Look-ups of the registration-file readers --------------------------------------------------------

// tKeyword2 of Tecris.dat: the keyword of the first entry (in code order) whose own code is `code2`,
// whatever its group.
std::optional<QVariant> FindKeywordByCode(const dao::DatabasePtr &db, const QString &code2);
// Corins.dat: the work field (tBunya) or work industry (tGyoshu) named by its id, the first in the
// order of viewno.
enum class CorinsCodeTable { Bunya, Gyoshu };
// Tecris.dat tGyomuNaiyo: the main work content named by its id, the first in the order of viewno.
std::optional<QVariant> FindTecrisWorkContentName(const dao::DatabasePtr &db, const QString &id);
std::optional<QVariant> FindCorinsCodeName(const dao::DatabasePtr &db, CorinsCodeTable table, const QString &id);
// Corins.dat tKoho: the method whose own code is `code2` (the first in the table's order), with the
// code of its work type.
struct KohoEntry
{
    QString code1;
    QVariant name;
};
std::optional<KohoEntry> FindKohoByCode(const dao::DatabasePtr &db, const QString &code2);

// ---- Orderers (Order3.dat) ------------------------------------------------------------------------

struct OrderCodes
{
    QString corins, tecris, nn, orderName;
};
// The codes and the full name of the level-4 orderer with those four codes; none when no row has them.
std::optional<OrderCodes> ReadOrderCodes(const dao::DatabasePtr &db, const std::array<QString, 4> &codes);

// The level-4 rows that carry a CORINS orderer code.
std::int32_t CountOrdersByCorinsCode(const dao::DatabasePtr &db, const QString &corinsCode);
// Which level-4 name a CORINS look-up must match when several orderers share the code.
enum class Order4Name { Any, Equal, Null };
// The four level codes of the first orderer (in code order) with the CORINS code, and, unless `match`
// is Any, whose level-4 name equals `order4` or is Null.
std::optional<std::array<QString, 4>> FindOrderByCorinsCode(const dao::DatabasePtr &db, const QString &corinsCode,
                                                            Order4Name match, const QString &order4 = QString());
std::optional<std::array<QString, 4>> FindOrderByTecrisCode(const dao::DatabasePtr &db, const QString &tecrisCode);

// ---- Orderers of the agriculture ministry (NNOrder3.dat) --------------------------------------------

struct NNOrderCodes
{
    QString corins, tecris, nn, orderName, orderName1, orderName2, orderName3, order2;
};
std::optional<NNOrderCodes> ReadNNOrderCodes(const dao::DatabasePtr &db, const QString &code1, const QString &code2);
// The two level codes of the first project (in code order) with the ministry's orderer code.
std::optional<std::array<QString, 2>> FindNNOrderByCode(const dao::DatabasePtr &db, const QString &nnOrderCode);

// ---- Addresses (Address.dat) -------------------------------------------------------------------------

// The level-1 code of the group that holds the jurisdictions.
inline constexpr char16_t kJurisdictionGroup[] = u"51";
// The area codes the jurisdiction covers (its fields c1 to C9 that are neither Null nor empty, in that
// order); none
// when the jurisdiction has no row.
std::optional<QStringList> ReadJurisdictionAreaCodes(const dao::DatabasePtr &db, const QString &code2);

} // namespace dt
