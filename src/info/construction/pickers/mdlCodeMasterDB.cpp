// Levels whose order the masters leave to the table come back in the table's key order, which is the
// order of their codes: a list reads the same on every system.
#include "info/construction/pickers/mdlCodeMasterDB.h"

namespace dt {

namespace masterlevels {

// Each row gives the table, its name field, its code field, the parent code fields and the sort
// field. The parent fields run from the topmost level down, and callers must pass the parent codes
// in the same order.
const MasterLevel Order[4] = {
    {"tOrder1", "Order1", "code1", {}, "Code1"},
    {"tOrder2", "Order2", "Code2", {"Code1"}, "Code2"},
    {"tOrder3", "order3", "code3", {"Code1", "Code2"}, "Code3"},
    {"tOrder4", "order4", "code4", {"Code1", "Code2", "Code3"}, "Code4"},
};

// These table names also occur in Order, but with other contents: the database handed to the query
// decides which master is read, so the two must be paired correctly.
const MasterLevel NNOrder[2] = {
    {"tOrder1", "Order1", "code1", {}, "Code1"},
    {"tOrder2", "Order2", "Code2", {"Code1"}, "Code2"},
};

// ReadJurisdictionAreaCodes reads tAddress2 as well, under a group code of its own.
const MasterLevel Address[2] = {
    {"tAddress1", "Address1", "code1", {}, "code1"},
    {"tAddress2", "Address2", "code2", {"Code1"}, "code2"},
};

// The ministry's picker walks all four levels, the TECRIS picker only the first two, each in its
// own database.
const MasterLevel Keyword[4] = {
    {"tKeyword1", "keyword1", "code1", {}, "Code1"},
    {"tKeyword2", "keyword2", "code2", {"Code1"}, "Code2"},
    {"tKeyword3", "keyword3", "code3", {"Code1", "Code2"}, "Code3"},
    {"tKeyword4", "keyword4", "code4", {"Code1", "Code2", "Code3"}, "Code4"},
};

const MasterLevel Bunya[4] = {
    {"tBunya1", "bunya1", "code1", {}, "Code1"},
    {"tBunya2", "bunya2", "code2", {"Code1"}, "Code2"},
    {"tBunya3", "bunya3", "code3", {"Code1", "Code2"}, "Code3"},
    {"tBunya4", "bunya4", "code4", {"Code1", "Code2", "Code3"}, "Code4"},
};

const MasterLevel Rosen[3] = {
    {"tRosen1", "rosen1", "code1", {}, "Code1"},
    {"tRosen2", "rosen2", "code2", {"Code1"}, "code2"},
    {"tRosen3", "rosen3", "code3", {"Code1", "Code2"}, "Code3"},
};

// The methods of tKoho are filtered by the code of their work type, which the picker cuts from the
// shown "code: name" text.
const MasterLevel Kosyu[2] = {
    {"tKoshu", "Koshu1", "code1", {}, "Code1"},
    {"tKoho", "Koshu2", "code2", {"Code1"}, "code2"},
};

} // namespace masterlevels

namespace {

// Table and field names cannot be bound as parameters, so they are written into the statement.
// Only the fixed names of the level tables belong here; values go through "?".
QString bracketed(const char *name)
{
    return QLatin1Char('[') + QLatin1String(name) + QLatin1Char(']');
}

// NULL becomes an empty text, so a caller that must tell NULL from an empty field has to read the
// QVariant itself.
QString text(const dao::RecordsetPtr &rs, const char *field)
{
    const QVariant v = rs->Value(QLatin1String(field));
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

QString text(const dao::RecordsetPtr &rs, int index)
{
    const QVariant v = rs->Value(index);
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

// The recordset must stand on a row, and its SELECT must name all four code fields.
std::array<QString, 4> orderLevelCodes(const dao::RecordsetPtr &rs)
{
    return {text(rs, "code1"), text(rs, "code2"), text(rs, "code3"), text(rs, "code4")};
}

} // namespace

// For Order[1] and the parent code "1" this runs SELECT [Order2], [Code2] FROM [tOrder2] WHERE
// [Code1] = ? ORDER BY [Code2]; with "1" bound.
QList<MasterRow> ReadMasterLevel(const dao::DatabasePtr &db, const MasterLevel &level, const QStringList &parentCodes)
{
    QString sql = QStringLiteral("SELECT ") + bracketed(level.nameField) + QStringLiteral(", ") + bracketed(level.codeField)
                  + QStringLiteral(" FROM ") + bracketed(level.table);
    QVariantList params;
    // The parent field array has a fixed size and its unused places are null, so the first null
    // ends the list. The top level has none and gets no WHERE.
    for (std::size_t i = 0; i < level.parentFields.size() && level.parentFields[i]; ++i) {
        sql += (i == 0 ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + bracketed(level.parentFields[i]) + QStringLiteral(" = ?");
        // A missing parent code is bound as an empty text, which keeps the number of parameters
        // equal to the number of question marks.
        params << (int(i) < parentCodes.size() ? parentCodes[int(i)] : QString());
    }
    sql += QStringLiteral(" ORDER BY ") + bracketed(level.orderBy) + QStringLiteral(";");
    QList<MasterRow> rows;
    dao::RecordsetPtr rs = db->OpenRecordset(sql, params);
    for (; !rs->Eof(); rs->MoveNext())
        rows.append({rs->Value(0), rs->Value(1)});
    return rows;
}

// The codes are the parents' from the top down, then the entry's own: {"01", "02", "003"} for
// Keyword[2]. No value means no such row; a value holding NULL means a row without a name.
std::optional<QVariant> FindMasterName(const dao::DatabasePtr &db, const MasterLevel &level, const QStringList &codes)
{
    QString sql = QStringLiteral("SELECT ") + bracketed(level.nameField) + QStringLiteral(" FROM ") + bracketed(level.table)
                  + QStringLiteral(" WHERE ");
    QVariantList params;
    std::size_t depth = 0;
    for (; depth < level.parentFields.size() && level.parentFields[depth]; ++depth) {
        sql += bracketed(level.parentFields[depth]) + QStringLiteral(" = ? AND ");
        params << codes.value(int(depth));
    }
    sql += bracketed(level.codeField) + QStringLiteral(" = ? ORDER BY ") + bracketed(level.orderBy) + QStringLiteral(";");
    // After the loop depth equals the number of parents, which is also the place of the entry's
    // own code in the list.
    params << codes.value(int(depth));
    dao::RecordsetPtr rs = db->OpenRecordset(sql, params);
    if (rs->Eof())
        return std::nullopt;
    return rs->Value(0);
}

// Searches by the second-level code alone, without its parent. When several first levels use the
// same code, the sort makes the one with the lowest Code1 win.
std::optional<QVariant> FindKeywordByCode(const dao::DatabasePtr &db, const QString &code2)
{
    dao::RecordsetPtr rs = db->OpenRecordset(
        QStringLiteral("SELECT [keyword2] FROM tKeyword2 WHERE code2 = ? ORDER BY Code1, Code2;"), {code2});
    if (rs->Eof())
        return std::nullopt;
    return rs->Value(0);
}

// Should an id occur more than once, the row with the lowest viewno is taken.
std::optional<QVariant> FindTecrisWorkContentName(const dao::DatabasePtr &db, const QString &id)
{
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT [Name] FROM tGyomuNaiyo WHERE id = ? ORDER BY viewno;"), {id});
    if (rs->Eof())
        return std::nullopt;
    return rs->Value(0);
}

std::optional<QVariant> FindCorinsCodeName(const dao::DatabasePtr &db, CorinsCodeTable table, const QString &id)
{
    // A table name cannot be a parameter, so there is one whole statement per table; any value
    // other than Bunya reads tGyoshu.
    const QString sql = table == CorinsCodeTable::Bunya ? QStringLiteral("SELECT [Name] FROM tBunya WHERE id = ? ORDER BY viewno;")
                                                         : QStringLiteral("SELECT [Name] FROM tGyoshu WHERE id = ? ORDER BY viewno;");
    dao::RecordsetPtr rs = db->OpenRecordset(sql, {id});
    if (rs->Eof())
        return std::nullopt;
    return rs->Value(0);
}

std::optional<KohoEntry> FindKohoByCode(const dao::DatabasePtr &db, const QString &code2)
{
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT [code1], [Koshu2] FROM tKoho WHERE code2 = ?;"), {code2});
    if (rs->Eof())
        return std::nullopt;
    // The parent's code is returned too, so the caller learns the work type along with the method.
    // The name stays a QVariant and may be NULL.
    return KohoEntry{text(rs, "code1"), rs->Value(1)};
}

// All four codes are needed, as each one counts only within its parents. They are compared as
// texts and must have the master's digits, as chosenCodes supplies them.
std::optional<OrderCodes> ReadOrderCodes(const dao::DatabasePtr &db, const std::array<QString, 4> &codes)
{
    dao::RecordsetPtr rs = db->OpenRecordset(
        QStringLiteral("SELECT [OrderCodeCorins], [OrderCodeTecris], [NNOrderCode], [OrderName] FROM tOrder4 "
                       "WHERE Code1 = ? AND Code2 = ? AND Code3 = ? AND Code4 = ?;"),
        {codes[0], codes[1], codes[2], codes[3]});
    if (rs->Eof())
        return std::nullopt;
    // NULL fields come back as empty texts, so only a missing row gives no value.
    return OrderCodes{text(rs, "OrderCodeCorins"), text(rs, "OrderCodeTecris"), text(rs, "NNOrderCode"), text(rs, "OrderName")};
}

// Lets the orderer picker see whether the code alone identifies an orderer before it searches for
// one.
std::int32_t CountOrdersByCorinsCode(const dao::DatabasePtr &db, const QString &corinsCode)
{
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT COUNT(*) AS [cnt] FROM tOrder4 WHERE OrderCodeCorins = ?;"), {corinsCode});
    return rs->Eof() ? 0 : rs->Value(0).toInt();
}

// The name given in order4 is used only with Equal. Whatever the match, the sort by all four codes
// makes the result the same on every call when several rows remain.
std::optional<std::array<QString, 4>> FindOrderByCorinsCode(const dao::DatabasePtr &db, const QString &corinsCode,
                                                            Order4Name match, const QString &order4)
{
    QString sql = QStringLiteral("SELECT [code1], [code2], [code3], [code4] FROM tOrder4 WHERE OrderCodeCorins = ?");
    QVariantList params{corinsCode};
    if (match == Order4Name::Equal) {
        sql += QStringLiteral(" AND order4 = ?");
        // Appended after the CORINS code, because parameters are matched to the question marks by
        // position.
        params << order4;
    } else if (match == Order4Name::Null) {
        // Needs its own condition: in SQL "order4 = ?" is never true for a NULL name.
        sql += QStringLiteral(" AND order4 IS NULL");
    }
    dao::RecordsetPtr rs = db->OpenRecordset(sql + QStringLiteral(" ORDER BY Code1, Code2, Code3, Code4;"), params);
    if (rs->Eof())
        return std::nullopt;
    return orderLevelCodes(rs);
}

std::optional<std::array<QString, 4>> FindOrderByTecrisCode(const dao::DatabasePtr &db, const QString &tecrisCode)
{
    dao::RecordsetPtr rs = db->OpenRecordset(
        QStringLiteral("SELECT [code1], [code2], [code3], [code4] FROM tOrder4 WHERE OrderCodeTecris = ? ORDER BY Code1, Code2, Code3, Code4;"),
        {tecrisCode});
    if (rs->Eof())
        return std::nullopt;
    return orderLevelCodes(rs);
}

// In this master the orderer codes sit on the second level, so two codes identify the row, where
// ReadOrderCodes needs four.
std::optional<NNOrderCodes> ReadNNOrderCodes(const dao::DatabasePtr &db, const QString &code1, const QString &code2)
{
    dao::RecordsetPtr rs = db->OpenRecordset(
        QStringLiteral("SELECT [OrderCodeCorins], [OrderCodeTecris], [NNOrderCode], [OrderName], [OrderName1], [OrderName2], "
                       "[OrderName3], [Order2] FROM tOrder2 WHERE Code1 = ? AND Code2 = ?;"),
        {code1, code2});
    if (rs->Eof())
        return std::nullopt;
    // The values are matched to the members by position, so their order must follow the
    // declaration of NNOrderCodes.
    return NNOrderCodes{text(rs, "OrderCodeCorins"), text(rs, "OrderCodeTecris"), text(rs, "NNOrderCode"), text(rs, "OrderName"),
                        text(rs, "OrderName1"), text(rs, "OrderName2"), text(rs, "OrderName3"), text(rs, "Order2")};
}

// Returns the bureau's code, then the project's, in the order in which the picker has to choose
// them.
std::optional<std::array<QString, 2>> FindNNOrderByCode(const dao::DatabasePtr &db, const QString &nnOrderCode)
{
    dao::RecordsetPtr rs = db->OpenRecordset(
        QStringLiteral("SELECT [code1], [code2] FROM tOrder2 WHERE NNOrderCode = ? ORDER BY Code1, Code2;"), {nnOrderCode});
    if (rs->Eof())
        return std::nullopt;
    return std::array<QString, 2>{text(rs, "code1"), text(rs, "code2")};
}

// A row without areas gives an empty list, which differs from no value, the answer when the row
// does not exist.
std::optional<QStringList> ReadJurisdictionAreaCodes(const dao::DatabasePtr &db, const QString &code2)
{
    dao::RecordsetPtr rs = db->OpenRecordset(
        QStringLiteral("SELECT [c1], [c2], [c3], [c4], [C5], [C6], [c7], [c8], [C9] FROM tAddress2 WHERE Code1 = ? AND Code2 = ?;"),
        {QString::fromUtf16(kJurisdictionGroup), code2});
    if (rs->Eof())
        return std::nullopt;
    QStringList codes;
    // The limit must match the nine fields of the SELECT, which are read by position. Gaps are
    // closed up: "01", NULL, "03" gives a list of two, so an index in the result does not tell the
    // field it came from.
    for (int i = 0; i < 9; ++i) {
        // An empty text names no area either (the shipped master writes its unused fields so).
        const QString code = text(rs, i);
        if (!code.isEmpty())
            codes << code;
    }
    return codes;
}

} // namespace dt
