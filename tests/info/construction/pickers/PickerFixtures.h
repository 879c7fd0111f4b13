// Small code masters made in place for the picker tests: each table a list of rows, a Null cell an
// invalid QVariant. The pickers open them in a workspace of the test's own, as a host library would.
#pragma once

#include "info/construction/pickers/CodePickerModel.h"
#include "platform/dao/Dao.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QStringList>
#include <QVariantList>
#include <gtest/gtest.h>

namespace dt::test {

// A workspace of the test's own, as a host library hands the pickers one.
inline dao::WorkspacePtr hostWorkspace()
{
    return dao::DBEngine::CreateWorkspace(QString(), QString(), QString());
}

// The texts a picker level lists.
inline QStringList texts(const CodePickerModel &model, int level)
{
    QStringList out;
    for (const CodePickerModel::Entry &e : model.Entries(level))
        out << e.text;
    return out;
}

// One table of a master file. Every value is stored as text, and a row must hold as many values as
// there are fields, because MakeMaster inserts by position and makes one placeholder per field.
struct FixtureTable
{
    QString name;
    QStringList fields; // all texts
    QList<QVariantList> rows;
};

// A new master file with the tables and rows; its path.
inline QString MakeMaster(const QString &fileName, const QList<FixtureTable> &tables)
{
    const QString path = NewScratchFolder(QStringLiteral("master")) + QLatin1Char('/') + fileName;
    const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QString(), QString());
    const dao::DatabasePtr db = ws->CreateDatabase(path);
    for (const FixtureTable &table : tables) {
        QStringList columns, marks;
        // One pass builds both lists, so the columns and the placeholders agree in number: the
        // fields code1 and Order1 give "[code1] VARCHAR(255),[Order1] VARCHAR(255)" and "?,?".
        for (const QString &field : table.fields) {
            columns << QStringLiteral("[%1] VARCHAR(255)").arg(field);
            marks << QStringLiteral("?");
        }
        db->Execute(QStringLiteral("CREATE TABLE [%1] (%2)").arg(table.name, columns.join(u',')));
        // The values are bound to the placeholders and not written into the SQL, so a Null cell
        // stays null and the Japanese texts need no quoting.
        for (const QVariantList &row : table.rows)
            db->Execute(QStringLiteral("INSERT INTO [%1] VALUES (%2)").arg(table.name, marks.join(u',')), row);
    }
    // Database and workspace are closed before the path goes out, so the picker under test opens
    // the file itself and shares no connection with the code that wrote it.
    db->Close();
    ws->Close();
    return path;
}

// DT_APP_DIR has to be a string literal, since QStringLiteral takes it at compile time. The name
// is read as Latin-1, so only plain file names fit here.
inline QString AppFile(const char *name)
{
    return QStringLiteral(DT_APP_DIR) + QLatin1Char('/') + QLatin1String(name);
}

// The masters' file bytes: a picker never changes them.
inline QByteArray FileBytes(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty array, the same as a file with no bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Not the same as "", which is a valid text value.
inline const QVariant Null{};

// Four levels joined by their leading codes: office 1, 01, 03, 001 hangs under 1, 01, 03, then 1,
// 01, then 1. The odd rows are deliberate cases: office 003 has no name and shares its CORINS code
// 10103002 with 002, office "7" has one digit where the others have three, and branch 5 has a Null
// name at every level.
inline QString OrderFixture()
{
    return MakeMaster(QStringLiteral("Order3.dat"),
        {{QStringLiteral("tOrder1"), {"code1", "Order1"}, {{"1", "国"}, {"3", "都道府県"}, {"5", Null}}},
         {QStringLiteral("tOrder2"), {"Code1", "Code2", "Order2"},
          {{"1", "01", "国土交通省"}, {"1", "02", "農林水産省"}, {"3", "13", "東京都"}, {"5", "01", Null}}},
         {QStringLiteral("tOrder3"), {"Code1", "Code2", "code3", "order3"},
          {{"1", "01", "03", "関東地方整備局"}, {"1", "02", "02", "関東農政局"}, {"3", "13", "01", "建設局"}, {"5", "01", "01", Null}}},
         {QStringLiteral("tOrder4"), {"Code1", "Code2", "Code3", "code4", "order4", "OrderCodeCorins", "OrderCodeTecris", "NNOrderCode", "OrderName"},
          {{"1", "01", "03", "001", "東京国道事務所", "10103001", "T0001", Null, "国土交通省関東地方整備局東京国道事務所"},
           {"1", "01", "03", "002", "荒川下流河川事務所", "10103002", "T0002", Null, "国土交通省関東地方整備局荒川下流河川事務所"},
           {"1", "01", "03", "003", Null, "10103002", "T0003", Null, "国土交通省関東地方整備局"},
           {"1", "02", "02", "001", "利根川水系土地改良調査管理事務所", "10202001", "10202001", "02Z00401", "農林水産省関東農政局利根川水系土地改良調査管理事務所"},
           {"3", "13", "01", "001", "第一建設事務所", "31301001", "31301001", Null, "東京都建設局第一建設事務所"},
           {"3", "13", "01", "7", "番号の桁が違う事務所", "31301007", Null, Null, "東京都建設局"},
           {"5", "01", "01", "001", Null, "50101001", Null, Null, Null}}}});
}

// Two levels only. The code 000001 occurs under both 01 and 02, so a second-level row is
// identified by both codes together. Row 02, 000001 carries the same CORINS code 10202001 and
// NNOrderCode 02Z00401 as office 1, 02, 02, 001 of OrderFixture.
inline QString NNOrderFixture()
{
    return MakeMaster(QStringLiteral("NNOrder3.dat"),
        {{QStringLiteral("tOrder1"), {"code1", "Order1"}, {{"01", "東北農政局"}, {"02", "関東農政局"}}},
         {QStringLiteral("tOrder2"),
          {"Code1", "Code2", "Order2", "NNOrderCode", "OrderCodeCorins", "OrderCodeTecris", "OrderName", "OrderName1", "OrderName2", "OrderName3"},
          {{"01", "000001", "北奥羽土地改良調査管理事務所", "01Z00004", Null, Null, "東北農政局北奥羽土地改良調査管理事務所", Null, "農林水産省", "東北農政局"},
           {"02", "000001", "利根川水系土地改良調査管理事務所", "02Z00401", "10202001", "10202001", "関東農政局利根川水系", "国", "農林水産省", "関東農政局"},
           {"02", "000002", "両総農業水利事業所", "02Z00412", Null, Null, "関東農政局両総農業水利事業所", "国", "農林水産省", "関東農政局"}}}});
}

inline QString AddressFixture()
{
    // Rows give just the leading columns that matter. Office 51, 001 has a Null between its two
    // area codes 13000 and 14000, office 51, 002 has no area codes, and 30, 201 has no name.
    QList<QVariantList> second{
        {"13", "000", "東京都"}, {"13", "101", "千代田区"}, {"13", "102", "中央区"}, {"14", "000", "神奈川県"},
        {"47", "000", "沖縄県"}, {"30", "201", Null}, {"99", "999", "海外"},
        {"51", "001", "関東地方整備局", "13000", Null, "14000"},
        {"51", "002", "空の局"},
    };
    // tAddress2 has twelve columns, so each shorter row is filled up in place: a row of three
    // values gets nine Nulls. Without this the values would not match the twelve placeholders.
    for (QVariantList &row : second)
        while (row.size() < 12)
            row << Null;
    return MakeMaster(QStringLiteral("Address.dat"),
        {{QStringLiteral("tAddress1"), {"code1", "Address1"},
          {{"13", "東京都"}, {"14", "神奈川県"}, {"47", "沖縄県"}, {"30", Null}, {"51", "管内"}, {"99", "その他"}}},
         {QStringLiteral("tAddress2"), {"Code1", "code2", "Address2", "c1", "c2", "c3", "c4", "C5", "C6", "c7", "c8", "C9"}, second}});
}

} // namespace dt::test
