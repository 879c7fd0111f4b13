// The project database upgrade on databases made from the shipped definition file: a template
// reaches the full layout and stays there, partly upgraded and older layouts are completed without
// touching what they have, older data moves into the new tables, and a failing step stops cleanly.
#include "database/mdlUpgradeProjectDB.h"

#include "database/mdlDTDB.h"
#include "database/schema/SchemaSource.h"
#include "database/schema/SchemaWriter.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageSeam.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace dt;

namespace DT_FILE_LOCAL {

// The definition is parsed on the first call and kept in a static, so the returned reference stays
// valid for the whole run. A test that needs a changed schema has to work on a copy.
const schema::SchemaDef &IndexSchema()
{
    static const schema::ParseResult read = schema::ParseSchemaFile(
        QDir::cleanPath(QStringLiteral(DT_FIXTURES) + QStringLiteral("/../../data/schema/index.schema")));
    return read.schema;
}

// Every table with its fields in order and its indexes, as the catalogue reads them back.
QStringList Catalogue(const dao::DatabasePtr &db)
{
    // The layout is turned into lines of text so that two databases can be compared with one
    // EXPECT_EQ. Tables and fields keep the order in which they are reported, so a field added in
    // the wrong place shows up as a difference.
    QStringList out;
    for (const dao::TableDefPtr &t : db->TableDefs()) {
        out << QStringLiteral("table ") + t->Name();
        for (const dao::FieldPtr &f : t->Fields()) {
            out << QStringLiteral("  %1 type=%2 size=%3 attr=%4 zero=%5 req=%6 def=%7")
                       .arg(f->Name())
                       .arg(int(f->Type()))
                       .arg(f->Size())
                       .arg(f->Attributes())
                       .arg(f->AllowZeroLength())
                       .arg(f->Required())
                       .arg(f->DefaultValue());
        }
        QStringList indexes;
        for (const dao::IndexPtr &ix : t->Indexes())
            indexes << QStringLiteral("  index %1 %2 primary=%3 unique=%4").arg(ix->Name(), ix->Fields()).arg(ix->Primary()).arg(ix->Unique());
        // Indexes are sorted because the order in which they were created does not matter and may
        // differ between an upgraded file and one written complete.
        indexes.sort();
        out << indexes;
    }
    return out;
}

// Returns one line per row with the values joined by "|". Null is written as <null> to keep it
// apart from an empty text: 1|<null> and 1| are different results, and several tests depend on
// that.
QStringList Rows(const dao::DatabasePtr &db, const QString &sql)
{
    QStringList out;
    dao::RecordsetPtr rs = db->OpenRecordset(sql);
    for (; !rs->Eof(); rs->MoveNext()) {
        QStringList cells;
        for (int i = 0; i < rs->FieldCount(); ++i) {
            const QVariant v = rs->Value(i);
            cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// Each table's name precedes its rows, so a lost table or a row that moved to another table
// changes the result even if the values stay the same.
QStringList AllRows(const dao::DatabasePtr &db)
{
    QStringList out;
    for (const dao::TableDefPtr &t : db->TableDefs())
        out << t->Name() << Rows(db, QStringLiteral("SELECT * FROM [%1]").arg(t->Name()));
    return out;
}

// A table that does not exist gives an empty list and no failure, so comparing two missing tables
// would succeed.
QStringList FieldNames(const dao::DatabasePtr &db, const QString &table)
{
    QStringList out;
    if (const dao::TableDefPtr t = db->GetTableDef(table)) {
        for (const dao::FieldPtr &f : t->Fields())
            out << f->Name();
    }
    return out;
}

// Statements in SQLite's own dialect, for fixtures the database layer would refuse to make.
void Sql(const dao::DatabasePtr &db, const char *sql)
{
    // One call runs several statements separated by semicolons and stops at the first that fails.
    // Index names are written as [table.index] here because SQLite keeps index names unique across
    // the whole database, not per table.
    char *error = nullptr;
    ASSERT_EQ(sqlite3_exec(db->handle(), sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
}

// Each test gets its own folder, settings store and workspace. Databases are written from the
// schema in either of two layouts: Template is where an upgrade starts, and Full is what it has to
// reach. The tests then compare the catalogue, the rows, the number of messages and the
// transaction depth.
class Upgrade : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Settings go to a scratch folder for the length of the test, and TearDown ends this
        // redirection.
        registry::SetFolder(test::NewScratchFolder(QStringLiteral("upg-reg")));
        folder = test::NewScratchFolder(QStringLiteral("upg"));
        ws = dao::DBEngine::CreateWorkspace(QStringLiteral("upgrade"), QStringLiteral("admin"), QString());
    }

    void TearDown() override
    {
        ws->Close();
        registry::SetFolder(QString());
    }

    // The file is written complete and closed off from the test's workspace, so the caller still
    // has to open it. Two databases in one test need two names, since they share the folder.
    QString write(const QString &name, schema::Layout layout)
    {
        const QString path = folder + QLatin1Char('/') + name;
        QString error;
        EXPECT_TRUE(schema::WriteDatabase(IndexSchema(), layout, QString(), path, error)) << error.toStdString();
        return path;
    }

    // A project database as a new project gets it: the template layout, no rows.
    dao::DatabasePtr templateDB(const QString &name = QStringLiteral("index.dt"))
    {
        return ws->OpenDatabase(write(name, schema::Layout::Template));
    }

    dao::DatabasePtr fullDB() { return ws->OpenDatabase(write(QStringLiteral("full.dt"), schema::Layout::Full)); }

    // Counts the messages shown so far. Tests that expect one take this number beforehand and
    // compare with one more, so earlier messages do not matter.
    int asked() const { return int(answers.messages.size()); }

    QString folder;
    dao::WorkspacePtr ws;
    ui::ScriptedAnswerer answers;
};

TEST(AnyFlagMissing, IsTrueOnlyWhenAFlagIsFalse)
{
    // An empty list counts as nothing missing. One false is enough wherever it stands: {true,
    // false, true} gives true.
    const struct {
        QList<bool> flags;
        bool missing;
    } cases[] = {{{}, false}, {{true}, false}, {{true, true, true}, false}, {{false}, true}, {{true, false, true}, true}};
    for (const auto &c : cases)
        EXPECT_EQ(AnyFlagMissing(c.flags), c.missing) << c.flags.size();
}

TEST_F(Upgrade, TemplateReachesTheFullLayoutWithAndWithoutWorkspace)
{
    const QStringList full = Catalogue(fullDB());
    // The upgrade must work on its own when it is given no workspace. Each round uses its own
    // file, because the first one is already upgraded when the second begins.
    for (const bool withWorkspace : {true, false}) {
        SCOPED_TRACE(withWorkspace ? "with workspace" : "without workspace");
        const dao::DatabasePtr db = templateDB(withWorkspace ? QStringLiteral("a.dt") : QStringLiteral("b.dt"));
        const dao::WorkspacePtr given = withWorkspace ? ws : nullptr;
        ASSERT_TRUE(UpgradeProjectDB(db, given, ui::Seam()));
        EXPECT_EQ(Catalogue(db), full);
        EXPECT_EQ(asked(), 0);
        // A depth of 0 shows that each transaction begun on the workspace was also ended, so the
        // caller is not left inside one.
        EXPECT_EQ(ws->TransactionDepth(), 0);

        // A second run finds everything and changes nothing.
        const QStringList rows = AllRows(db);
        // The rows are compared as well as the layout, because filling steps such as the default
        // sub-folders would otherwise add their rows a second time.
        ASSERT_TRUE(UpgradeProjectDB(db, given, ui::Seam()));
        EXPECT_EQ(Catalogue(db), full);
        EXPECT_EQ(AllRows(db), rows);
        db->Close();
    }
}

// Opening a project and every import run the upgrade on a file that already has the full layout:
// that is checked from the catalogue read at the start, without reading each table's definition.
TEST_F(Upgrade, AnUpToDateFileIsCheckedFromOneReadingOfItsCatalogue)
{
    const dao::DatabasePtr db = fullDB();
    QStringList statements;
    // SQLite calls this function whenever a statement starts and passes its text as the last
    // argument. The context is the address of the list above, so the list has to exist for as long
    // as the trace is on.
    sqlite3_trace_v2(
        db->handle(), SQLITE_TRACE_STMT,
        [](unsigned, void *context, void *, void *sql) {
            static_cast<QStringList *>(context)->append(QString::fromUtf8(static_cast<const char *>(sql)));
            return 0;
        },
        &statements);
    // The trace is already on here, so whatever the begin and the commit run counts towards the
    // limit of five below.
    ws->BeginTrans();
    ASSERT_TRUE(UpgradeProjectDB(db, ws, ui::Seam()));
    ws->CommitTrans();
    // An event mask of 0 turns the trace off. The list is declared after the database and goes
    // away first, so the connection must not keep its address.
    sqlite3_trace_v2(db->handle(), 0, nullptr, nullptr);
    // What the catalogue functions run inside the statement that called them is traced as comments.
    statements.removeIf([](const QString &sql) { return sql.startsWith(QLatin1String("--")); });
    // The number of catalogue reads must not grow with the number of tables. One definition read
    // per table would push both counts far beyond these limits.
    EXPECT_EQ(statements.filter(QStringLiteral("sqlite_master")).size(), 3) << statements.join(u'\n').toStdString();
    EXPECT_LE(statements.size(), 5) << statements.join(u'\n').toStdString();
    EXPECT_EQ(asked(), 0);
}

TEST_F(Upgrade, BuildingWorksTablesStartEmptyWithXmlExportZero)
{
    const dao::DatabasePtr db = templateDB();
    ASSERT_TRUE(UpgradeProjectDB(db, ws, ui::Seam()));
    // Ten kinds with three suffixes each give 30 tables, for example tBUILD_PLAN,
    // tBUILD_PLAN_ORGFILES and tBUILD_PLAN_RESERVE.
    for (const char *kind : {"PLAN", "SCHEDULE", "MEET", "MATERIAL", "PROCESS", "INSPECT", "SALVAGE", "MAINT", "OTHRS", "DRAWF"}) {
        for (const char *suffix : {"", "_ORGFILES", "_RESERVE"}) {
            const QString table = QStringLiteral("tBUILD_%1%2").arg(QLatin1String(kind), QLatin1String(suffix));
            const dao::TableDefPtr t = db->GetTableDef(table);
            ASSERT_TRUE(t) << table.toStdString();
            EXPECT_EQ(t->GetField(QStringLiteral("xmlexport"))->DefaultValue(), QStringLiteral("0")) << table.toStdString();
            EXPECT_EQ(CountRecords(db, table, QString(), QString()), 0);
        }
    }
    // The completion drawings keep their own layout; their files and reserve lines the common ones.
    EXPECT_TRUE(db->GetTableDef(QStringLiteral("tBUILD_DRAWF"))->GetField(QStringLiteral("Floor")));
    // The absence of DataGroup1 shows that this table was not made from the layout the other kinds
    // share.
    EXPECT_FALSE(db->GetTableDef(QStringLiteral("tBUILD_DRAWF"))->GetField(QStringLiteral("DataGroup1")));
    EXPECT_EQ(FieldNames(db, QStringLiteral("tBUILD_DRAWF_RESERVE")), FieldNames(db, QStringLiteral("tBUILD_PLAN_RESERVE")));
}

TEST_F(Upgrade, PartlyUpgradedTablesGetExactlyTheirMissingFields)
{
    const dao::DatabasePtr db = templateDB();
    // tKOJI: one added field spelled in capitals, one of another kind.
    const dao::TableDefPtr koji = db->GetTableDef(QStringLiteral("tKOJI"));
    // Field names have to be compared without regard to letter case. Otherwise the upgrade would
    // try to add the same field again in its usual spelling.
    AddTextField(koji, QStringLiteral("CORINSVERSION"), 255, true);
    AddLongField(koji, QStringLiteral("Land"), QStringLiteral("0"));
    // A facility list of an earlier release, with only two fields and an index of its own.
    Sql(db, "CREATE TABLE tKOJI_SHISETSUINFO (ShisetsuID INTEGER, ShisetsuName VARCHAR(255));"
            "CREATE INDEX [tKOJI_SHISETSUINFO.ShisetsuName] ON tKOJI_SHISETSUINFO (ShisetsuName);");
    // A meeting table of the building works lacking only DataSubName.
    {
        // The definition is copied from the schema and one field is taken out, so the fixture
        // follows the schema if that changes. Only DataSubName is then left for the upgrade to
        // add.
        schema::TableDef meet = *IndexSchema().table(QStringLiteral("tBUILD_MEET"));
        meet.fields.removeIf([](const schema::FieldDef &f) { return f.name == QLatin1String("DataSubName"); });
        db->AppendTableDef(schema::MakeTableDef(db, meet, schema::Layout::Full));
    }
    // Child tables: one drawing's layer list exists in a shape of its own, the sub-folders too.
    Sql(db, "CREATE TABLE tDRAWING_S_LAYER (LayerID INTEGER, LayerName VARCHAR(255));"
            "CREATE TABLE tOTHRS_SUBFOLDER (FolderID INTEGER, FolderName VARCHAR(255));");
    const QStringList meetIndexesBefore = Catalogue(db).filter(QStringLiteral("index tBUILD_MEET."));

    ASSERT_TRUE(UpgradeProjectDB(db, ws, ui::Seam()));

    // The last five fields are the two added above followed by the three the upgrade still had to
    // add. CORINSVERSION keeps its spelling and occurs once.
    EXPECT_EQ(FieldNames(db, QStringLiteral("tKOJI")).mid(FieldNames(db, QStringLiteral("tKOJI")).size() - 5),
              (QStringList{"CORINSVERSION", "Land", "NNOrderCode", "UseKKOrderCode", "ContractPrice"}));
    // A field that exists under the right name keeps its type, even where the upgrade would have
    // made another.
    EXPECT_EQ(db->GetTableDef(QStringLiteral("tKOJI"))->GetField(QStringLiteral("Land"))->Type(), dao::DataType::Long);

    EXPECT_EQ(FieldNames(db, QStringLiteral("tKOJI_SHISETSUINFO")),
              (QStringList{"ShisetsuID", "ShisetsuName", "ShisetsuCode", "ShisetsuLat", "ShisetsuLon"}));
    QStringList shisetsuIndexes;
    for (const dao::IndexPtr &ix : db->GetTableDef(QStringLiteral("tKOJI_SHISETSUINFO"))->Indexes())
        shisetsuIndexes << ix->Name();
    // The table keeps its own index and is given no others: completing an existing table here
    // means adding fields only.
    EXPECT_EQ(shisetsuIndexes, QStringList{"ShisetsuName"});

    EXPECT_EQ(FieldNames(db, QStringLiteral("tBUILD_MEET")).last(), QStringLiteral("DataSubName"));
    EXPECT_EQ(Catalogue(db).filter(QStringLiteral("index tBUILD_MEET.")), meetIndexesBefore);

    // An existing layer table is left in its own shape with two fields, while the missing one for
    // the other kind of drawing is created with its full nine.
    EXPECT_EQ(FieldNames(db, QStringLiteral("tDRAWING_S_LAYER")), (QStringList{"LayerID", "LayerName"}));
    EXPECT_EQ(FieldNames(db, QStringLiteral("tDRAWING_F_LAYER")).size(), 9);

    // The existing sub-folder table is not given xmlexport and no sub-folders, only the export fields.
    EXPECT_EQ(FieldNames(db, QStringLiteral("tOTHRS_SUBFOLDER")),
              (QStringList{"FolderID", "FolderName", "ExpFileNameStr1", "ExpFileNameStr2", "ExpFileNameStr3",
                           "ExpFileNameFolderNo", "ExpFileNameFileNo"}));
    // The default sub-folders belong to the creation of the table. As this one existed beforehand,
    // it stays empty.
    EXPECT_EQ(CountRecords(db, QStringLiteral("tOTHRS_SUBFOLDER"), QString(), QString()), 0);

    // A table that was only partly brought up to date must also be stable: the second run may not
    // keep adding to it.
    const QStringList once = Catalogue(db);
    ASSERT_TRUE(UpgradeProjectDB(db, ws, ui::Seam()));
    EXPECT_EQ(Catalogue(db), once);
}

TEST_F(Upgrade, AddedFieldsLeaveExistingRowsEmptyAndDefaultNewOnes)
{
    const dao::DatabasePtr db = templateDB();
    // Row 1 is there before the fields are added and row 2 comes after. Row 1 reads Null in the
    // new fields, while row 2 gets their defaults: empty text for Land and NNOrderCode, and 0 for
    // UseKKOrderCode.
    db->Execute(QStringLiteral("INSERT INTO tKOJI (ID) VALUES (1)"));
    ASSERT_TRUE(UpgradeProjectDB(db, ws, ui::Seam()));
    db->Execute(QStringLiteral("INSERT INTO tKOJI (ID) VALUES (2)"));
    EXPECT_EQ(Rows(db, QStringLiteral("SELECT ID, Land, NNOrderCode, UseKKOrderCode FROM tKOJI ORDER BY ID")),
              (QStringList{"1|<null>|<null>|<null>", "2|||0"}));
}

TEST_F(Upgrade, AProjectRecordWithoutTheLabelNotesGetsThem)
{
    const dao::DatabasePtr db = templateDB();
    db->Execute(QStringLiteral("INSERT INTO tKOJI (ID, KojiName) VALUES (1, '工事')"));
    // The template already has both note fields, so they are dropped to obtain the older layout.
    // The row is inserted first to show that its other values survive when the fields come back.
    Sql(db, "ALTER TABLE tKOJI DROP COLUMN OrderNote; ALTER TABLE tKOJI DROP COLUMN CompNote;");
    ASSERT_TRUE(UpgradeProjectDB(db, ws, ui::Seam()));
    EXPECT_EQ(Rows(db, QStringLiteral("SELECT ID, KojiName, OrderNote, CompNote FROM tKOJI")),
              (QStringList{"1|工事|<null>|<null>"}));
}

// ---- facility tables ------------------------------------------------------------------------------

TEST_F(Upgrade, OldReserveLayoutIsConvertedKeepingRowsOfRealFacilities)
{
    const dao::DatabasePtr db = templateDB();
    // What marks the old layout is a primary key on facilityid instead of id. The four rows cover
    // a facility with Null values, an ordinary one, facility 0 and a Null facility; the last two
    // belong to no real facility.
    Sql(db, "CREATE TABLE tFACILITY_RESERVE (id INTEGER, facilityid INTEGER, Reserve VARCHAR(255), vno INTEGER);"
            "CREATE UNIQUE INDEX [tFACILITY_RESERVE.PrimaryKey] ON tFACILITY_RESERVE (facilityid);"
            "INSERT INTO tFACILITY_RESERVE VALUES (4, 5, NULL, NULL);"
            "INSERT INTO tFACILITY_RESERVE VALUES (1, 3, '予備 1', 2);"
            "INSERT INTO tFACILITY_RESERVE VALUES (2, 0, 'zero', 1);"
            "INSERT INTO tFACILITY_RESERVE VALUES (3, NULL, 'null', 1);");

    ASSERT_TRUE(UpgradeProjectDB(db, ws, ui::Seam()));
    // Rows are renumbered in the order of their old ids. Old id 1 (facility 3) stays 1, and old id
    // 4 (facility 5) becomes 2 because the two rows between them are dropped. Its Null Reserve
    // becomes an empty text and its Null vno becomes 0.
    EXPECT_EQ(Rows(db, QStringLiteral("SELECT id, facilityid, Reserve, vno, xmlexport, flags5 FROM tFACILITY_RESERVE ORDER BY id")),
              (QStringList{"1|3|予備 1|2|1|0", "2|5||0|1|0"}));
    const dao::TableDefPtr reserve = db->GetTableDef(QStringLiteral("tFACILITY_RESERVE"));
    // The plus sign marks an ascending field, so the key is now on id alone.
    EXPECT_EQ(reserve->GetIndex(QStringLiteral("PrimaryKey"))->Fields(), QStringLiteral("+id"));
    EXPECT_TRUE(reserve->GetField(QStringLiteral("id"))->Attributes() & dao::dbAutoIncrField);

    // After the conversion the key no longer marks the table as old, so a second run must not
    // convert or renumber it again.
    const QStringList rows = AllRows(db);
    ASSERT_TRUE(UpgradeProjectDB(db, ws, ui::Seam()));
    EXPECT_EQ(AllRows(db), rows);
}

TEST_F(Upgrade, ReserveTablesThatAreNotSurelyOldKeepTheirRows)
{
    // Converting means replacing the table, so doubt has to end in leaving it alone. The cases are
    // a key that is already right, a key name in other letter case, a missing id to order by, and
    // a new table that cannot be made.
    const struct {
        const char *name;
        const char *fixture;
    } cases[] = {
        {"current layout keyed by id",
         "CREATE TABLE tFACILITY_RESERVE (id INTEGER, facilityid INTEGER, Reserve VARCHAR(255), vno INTEGER);"
         "CREATE UNIQUE INDEX [tFACILITY_RESERVE.PrimaryKey] ON tFACILITY_RESERVE (id);"},
        {"key field spelled in other letter case",
         "CREATE TABLE tFACILITY_RESERVE (id INTEGER, FacilityID INTEGER, Reserve VARCHAR(255), vno INTEGER);"
         "CREATE UNIQUE INDEX [tFACILITY_RESERVE.PrimaryKey] ON tFACILITY_RESERVE (FacilityID);"},
        {"old layout whose rows cannot be read in id order",
         "CREATE TABLE tFACILITY_RESERVE (facilityid INTEGER, Reserve VARCHAR(255), vno INTEGER);"
         "CREATE UNIQUE INDEX [tFACILITY_RESERVE.PrimaryKey] ON tFACILITY_RESERVE (facilityid);"},
        // The new table cannot be made (its index name is taken): the old table must survive.
        {"old layout whose new table cannot be made",
         "CREATE TABLE tFACILITY_RESERVE (id INTEGER, facilityid INTEGER, Reserve VARCHAR(255), vno INTEGER);"
         "CREATE UNIQUE INDEX [tFACILITY_RESERVE.PrimaryKey] ON tFACILITY_RESERVE (facilityid);"
         "CREATE TABLE tBlock (x INTEGER); CREATE INDEX [tFACILITY_RESERVE.vno] ON tBlock (x);"},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const dao::DatabasePtr db = templateDB(QStringLiteral("r%1.dt").arg(++n));
        Sql(db, c.fixture);
        // The fields are named because the third case has no id column. SQLite ignores letter case
        // in column names, so the same statement also fits FacilityID.
        db->Execute(QStringLiteral("INSERT INTO tFACILITY_RESERVE (facilityid, Reserve, vno) VALUES (7, 'keep', 1)"));
        const QStringList layout = Catalogue(db).filter(QStringLiteral("tFACILITY_RESERVE"));

        // Leaving the table unconverted is not a failure: the run still reports success, and the
        // tFACILITY_SOFT check below shows that later steps were carried out.
        ASSERT_TRUE(UpgradeProjectDB(db, ws, ui::Seam()));
        EXPECT_EQ(Rows(db, QStringLiteral("SELECT facilityid, Reserve, vno FROM tFACILITY_RESERVE")), QStringList{"7|keep|1"});
        EXPECT_EQ(Catalogue(db).filter(QStringLiteral("tFACILITY_RESERVE")), layout);
        EXPECT_TRUE(db->TableExists(QStringLiteral("tFACILITY_SOFT")));
        db->Close();
    }
}

// ---- civil data migration -------------------------------------------------------------------------

TEST_F(Upgrade, MeetingsAndOrgFilesAreLinkedToThemselves)
{
    const dao::DatabasePtr db = templateDB();
    // The ids have gaps and do not start at 1, so a link filled with a running number instead of
    // the record's own id would be noticed.
    db->Execute(QStringLiteral("INSERT INTO tMEET (MeetID) VALUES (5)"));
    db->Execute(QStringLiteral("INSERT INTO tMEET (MeetID) VALUES (7)"));
    db->Execute(QStringLiteral("INSERT INTO tMEET (MeetID) VALUES (9)"));
    db->Execute(QStringLiteral("INSERT INTO tOTHRS_ORGFILES (ID) VALUES (4)"));
    ASSERT_TRUE(UpgradeProjectDB(db, ws, ui::Seam()));
    EXPECT_EQ(Rows(db, QStringLiteral("SELECT MeetID, DrawLinkID, PhotoLinkID FROM tMEET ORDER BY MeetID")),
              (QStringList{"5|5|5", "7|7|7", "9|9|9"}));
    EXPECT_EQ(Rows(db, QStringLiteral("SELECT ReserveLinkID FROM tOTHRS_ORGFILES")), QStringList{"4"});
    // The links themselves lead nowhere yet: the two referrer tables are created without rows.
    EXPECT_EQ(CountRecords(db, QStringLiteral("tMEET_REFERRER_DRAW"), QString(), QString()), 0);
    EXPECT_EQ(CountRecords(db, QStringLiteral("tMEET_REFERRER_PHOTO"), QString(), QString()), 0);
}

TEST_F(Upgrade, OnlyTheLinkFieldJustAddedIsFilled)
{
    const dao::DatabasePtr db = templateDB();
    // DrawLinkID is there before the upgrade and PhotoLinkID is not. The value 40 differs from
    // MeetID 5, so overwriting it would show, while PhotoLinkID has to become 5.
    AddLongField(db->GetTableDef(QStringLiteral("tMEET")), QStringLiteral("DrawLinkID"), QStringLiteral("0"));
    db->Execute(QStringLiteral("INSERT INTO tMEET (MeetID, DrawLinkID) VALUES (5, 40)"));
    ASSERT_TRUE(UpgradeProjectDB(db, ws, ui::Seam()));
    EXPECT_EQ(Rows(db, QStringLiteral("SELECT MeetID, DrawLinkID, PhotoLinkID FROM tMEET")), QStringList{"5|40|5"});
}

TEST_F(Upgrade, SubFoldersComeFromTheOlderTypeNames)
{
    // These three folders are the fallback when the older records give no usable type name. The
    // columns are FolderID, FolderName, FolderNameJP, vno and xmlexport.
    const QStringList defaults = {"1|ORG001|工事履行報告書|1|1", "2|ORG002|段階確認書|2|1", "3|ORG003|その他|3|1"};
    const struct {
        const char *name;
        QStringList typeNames; // "<null>" for Null
        QStringList folders;
    } cases[] = {
        {"type names", {"B", "A", "A", ""}, {"1|ORG001|A|1|1", "2|ORG002|B|2|1"}},
        {"no records", {}, defaults},
        {"only empty type names", {"", "<null>"}, defaults},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const dao::DatabasePtr db = templateDB(QStringLiteral("s%1.dt").arg(++n));
        int id = 0;
        // The marker <null> becomes a real Null, so that Null and empty type names are both tried.
        for (const QString &t : c.typeNames)
            db->Execute(QStringLiteral("INSERT INTO tOTHRS (OthrsID, othrstypename) VALUES (?, ?)"),
                        {++id, t == QLatin1String("<null>") ? QVariant() : QVariant(t)});
        ASSERT_TRUE(UpgradeProjectDB(db, ws, ui::Seam()));
        EXPECT_EQ(Rows(db, QStringLiteral("SELECT FolderID, FolderName, FolderNameJP, vno, xmlexport FROM tOTHRS_SUBFOLDER ORDER BY FolderID")),
                  c.folders);
        db->Close();
    }
}

TEST_F(Upgrade, DatumCoordinatesBecomeCoordinateRowsInDrawingOrder)
{
    const dao::DatabasePtr db = templateDB();
    // Inserted out of order: the rows are numbered in ZumenID order.
    db->Execute(QStringLiteral("INSERT INTO tDRAWING_S (ZumenID, DatumLatitude, DatumLongitude) VALUES (3, '35.3', '139.3')"));
    db->Execute(QStringLiteral("INSERT INTO tDRAWING_S (ZumenID, DatumLatitude, DatumLongitude) VALUES (1, '35.1', '139.1')"));
    // Drawing 2 has plane coordinates only, so it must get a row in the XY table and none in the
    // BL table.
    db->Execute(QStringLiteral("INSERT INTO tDRAWING_S (ZumenID, DatumFNo, DatumFX, DatumFY) VALUES (2, '9', '100', '200')"));
    db->Execute(QStringLiteral("INSERT INTO tDRAWING_F (ZumenID, DatumLatitude) VALUES (8, '36.0')"));
    ASSERT_TRUE(UpgradeProjectDB(db, ws, ui::Seam()));
    // Each drawing's new LinkID is its own ZumenID, and the coordinate rows refer to the drawing
    // through it.
    EXPECT_EQ(Rows(db, QStringLiteral("SELECT ZumenID, LinkID FROM tDRAWING_S ORDER BY ZumenID")),
              (QStringList{"1|1", "2|2", "3|3"}));
    // The row numbers run without gaps over the drawings that have such coordinates: drawing 1
    // gets row 1 and drawing 3 gets row 2, as drawing 2 has neither latitude nor longitude.
    EXPECT_EQ(Rows(db, QStringLiteral("SELECT CoordinateBLID, LinkID, Latitude, Longitude, vno, xmlexport, flags1 "
                                      "FROM tDRAWING_S_COORDINATEBL ORDER BY CoordinateBLID")),
              (QStringList{"1|1|35.1|139.1|1|1|0", "2|3|35.3|139.3|1|1|0"}));
    EXPECT_EQ(Rows(db, QStringLiteral("SELECT CoordinateXYID, LinkID, ZoneNo, X, Y, vno FROM tDRAWING_S_COORDINATEXY")),
              QStringList{"1|2|9|100|200|1"});
    // One value is enough for a row. Drawing 8 has only a latitude, and its longitude becomes an
    // empty text.
    EXPECT_EQ(Rows(db, QStringLiteral("SELECT CoordinateBLID, LinkID, Latitude, Longitude FROM tDRAWING_F_COORDINATEBL")),
              QStringList{"1|8|36.0|"});
    EXPECT_EQ(CountRecords(db, QStringLiteral("tDRAWING_F_COORDINATEXY"), QString(), QString()), 0);
    // The datum fields stay where they were.
    EXPECT_EQ(Rows(db, QStringLiteral("SELECT DatumLatitude FROM tDRAWING_S WHERE ZumenID = 1")), QStringList{"35.1"});
}

TEST_F(Upgrade, OnlyTheMissingCoordinateTableIsFilledThroughExistingLinks)
{
    const dao::DatabasePtr db = templateDB();
    // The link field exists already and holds 501 instead of the ZumenID. The coordinate row must
    // use 501, and the field must not be filled again.
    AddLongField(db->GetTableDef(QStringLiteral("tDRAWING_S")), QStringLiteral("LinkID"), QStringLiteral("0"));
    Sql(db, "CREATE TABLE tDRAWING_S_COORDINATEBL (CoordinateBLID INTEGER, LinkID INTEGER, Latitude VARCHAR(255));");
    // The drawing has a latitude too, but the BL table exists already and therefore stays empty.
    // Only the missing XY table is filled, where one value, DatumFX, again suffices.
    db->Execute(QStringLiteral("INSERT INTO tDRAWING_S (ZumenID, LinkID, DatumLatitude, DatumFX) VALUES (1, 501, '35', '10')"));
    ASSERT_TRUE(UpgradeProjectDB(db, ws, ui::Seam()));
    EXPECT_EQ(CountRecords(db, QStringLiteral("tDRAWING_S_COORDINATEBL"), QString(), QString()), 0);
    EXPECT_EQ(Rows(db, QStringLiteral("SELECT CoordinateXYID, LinkID, ZoneNo, X, Y FROM tDRAWING_S_COORDINATEXY")),
              QStringList{"1|501||10|"});
    EXPECT_EQ(Rows(db, QStringLiteral("SELECT LinkID FROM tDRAWING_S")), QStringList{"501"});
}

// ---- failures ---------------------------------------------------------------------------------------

TEST_F(Upgrade, ReadOnlyOlderDatabaseIsLeftAsItWasAndTheRefusalShownOnce)
{
    const QString path = write(QStringLiteral("ro.dt"), schema::Layout::Template);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    // The contents are taken before the database is opened, so that a change made by the opening
    // itself would also be found.
    const QByteArray before = test::ReadFile(path);
    const dao::DatabasePtr db = ws->OpenDatabase(path, false, true);
    // Counting starts after the opening, so the one message expected below is the upgrade's own.
    const int messages = asked();
    EXPECT_FALSE(UpgradeProjectDB(db, ws, ui::Seam()));
    EXPECT_EQ(asked(), messages + 1);
    EXPECT_EQ(ws->TransactionDepth(), 0);
    // The database is closed before the bytes are compared, so that the file is read in its final
    // state.
    db->Close();
    EXPECT_EQ(test::ReadFile(path), before);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(Upgrade, AFailedStepKeepsWhatCameBeforeAndTheNextRunContinues)
{
    const dao::DatabasePtr db = templateDB();
    // An index name that tBUILD_SALVAGE needs is taken by another table.
    Sql(db, "CREATE TABLE tBlock (x INTEGER); CREATE INDEX [tBUILD_SALVAGE.vno] ON tBlock (x);");
    const int messages = asked();
    EXPECT_FALSE(UpgradeProjectDB(db, ws, ui::Seam()));
    EXPECT_EQ(asked(), messages + 1);
    EXPECT_EQ(ws->TransactionDepth(), 0);
    // Tables are made in a fixed order, and those made before the failing one stay. Nothing after
    // it is attempted, which is why tBUILD_MAINT and the _ORGFILES tables are missing as well.
    for (const char *made : {"tBUILD_PLAN", "tBUILD_SCHEDULE", "tBUILD_MEET", "tBUILD_MATERIAL", "tBUILD_PROCESS", "tBUILD_INSPECT"})
        EXPECT_TRUE(db->TableExists(QLatin1String(made))) << made;
    for (const char *missing : {"tBUILD_SALVAGE", "tBUILD_MAINT", "tBUILD_DRAWF", "tBUILD_PLAN_ORGFILES", "tBUILD_DRAWF_RESERVE"})
        EXPECT_FALSE(db->TableExists(QLatin1String(missing))) << missing;

    // Dropping the table drops its index too, which frees the name. The next run makes only what
    // is missing and still ends with the same catalogue as a file written complete.
    Sql(db, "DROP TABLE tBlock;");
    EXPECT_TRUE(UpgradeProjectDB(db, ws, ui::Seam()));
    EXPECT_EQ(Catalogue(db), Catalogue(fullDB()));
}

// The indexes on the keys that deleting, renumbering and listing filter by, which files of the
// release before them do not have.
const struct { const char *table, *field; } kKeyIndexes[] = {
    {"tMEET", "DrawLinkID"}, {"tMEET", "PhotoLinkID"}, {"tMEET", "UpperSerialNo"}, {"tMEET", "LowerSerialNo"},
    {"tMEET_REFERRER_DRAW", "ZumenID"}, {"tMEET_REFERRER_PHOTO", "SerialNo"}, {"tOTHRS", "SubFolderID"},
    {"tDRAWING_S_COORDINATEBL", "LinkID"}, {"tDRAWING_S_COORDINATEXY", "LinkID"}, {"tDRAWING_S_LAYER", "LinkID"},
    {"tDRAWING_F_COORDINATEBL", "LinkID"}, {"tDRAWING_F_COORDINATEXY", "LinkID"}, {"tDRAWING_F_LAYER", "LinkID"},
    {"tDRAWING_S", "ZumenFileName"}, {"tDRAWING_F", "ZumenFileName"},
};

TEST_F(Upgrade, AProjectOfTheReleaseBeforeKeyIndexesGainsThemWhenOpenedAndKeepsEveryRow)
{
    // This is a copy, since the shared schema must stay unchanged for the other tests. An index is
    // recognised by its table and by its name, which equals the field it covers.
    schema::SchemaDef before = IndexSchema();
    for (schema::TableDef &t : before.tables) {
        t.indexes.removeIf([&](const schema::IndexDef &ix) {
            for (const auto &key : kKeyIndexes) {
                if (t.name == QLatin1String(key.table) && ix.name == QLatin1String(key.field))
                    return true;
            }
            return false;
        });
    }
    const QString project = test::NewScratchFolder(QStringLiteral("upg-keys"));
    const QString path = project + QStringLiteral("/index.dt");
    QString error;
    ASSERT_TRUE(schema::WriteDatabase(before, schema::Layout::Full, QString(), path, error)) << error.toStdString();
    {
        const dao::DatabasePtr db = ws->OpenDatabase(path);
        // Makes sure that the fixture really lacks one of the indexes; otherwise the rest would
        // pass without adding anything.
        ASSERT_FALSE(db->IndexExists(QStringLiteral("tDRAWING_S_LAYER"), QStringLiteral("LinkID")));
        // A few records with their child rows and links in every table the new indexes go on.
        ws->BeginTrans();
        for (int id = 1; id <= 3; ++id) {
            const QVariantList ids{id, id};
            // UpperSerialNo runs against the ids: 4 - id gives 3, 2, 1. Building an index on it
            // must not change the order or the values of the rows.
            db->Execute(QStringLiteral("INSERT INTO tMEET (MeetID, vno, DrawLinkID, PhotoLinkID, UpperSerialNo) VALUES (?, ?, ?, ?, ?)"),
                        {id, id, id, id, QString::number(4 - id)});
            db->Execute(QStringLiteral("INSERT INTO tMEET_REFERRER_DRAW (ReferrerID, LinkID, ZumenType, ZumenID) VALUES (?, ?, 1, ?)"),
                        {id, id, id});
            db->Execute(QStringLiteral("INSERT INTO tMEET_REFERRER_PHOTO (ReferrerID, LinkID, SerialNo) VALUES (?, ?, ?)"),
                        {id, id, QString::number(id)});
            db->Execute(QStringLiteral("INSERT INTO tOTHRS (OthrsID, vno, SubFolderID) VALUES (?, ?, 1)"), ids);
            for (const char *kind : {"S", "F"}) {
                db->Execute(QStringLiteral("INSERT INTO tDRAWING_%1 (ZumenID, vno, LinkID, ZumenFileName) VALUES (?, ?, ?, ?)")
                                .arg(QLatin1String(kind)),
                            {id, id, id, QStringLiteral("D%1.P21").arg(id)});
                // Each text holds the end of a table name, the opening bracket and the first
                // field. Inserted as %2 it gives, for example, tDRAWING_S_LAYER (LayerID, LinkID,
                // vno).
                for (const char *child : {"COORDINATEBL (CoordinateBLID", "COORDINATEXY (CoordinateXYID", "LAYER (LayerID"})
                    db->Execute(QStringLiteral("INSERT INTO tDRAWING_%1_%2, LinkID, vno) VALUES (?, ?, 1)")
                                    .arg(QLatin1String(kind), QLatin1String(child)),
                                ids);
            }
        }
        ws->CommitTrans();
        db->Close();
    }
    const QStringList rows = AllRows(ws->OpenDatabase(path, false, true));
    ws->Close();
    // Only row lines contain "|", as the table names do not. The twelve tables are tMEET, its two
    // referrer tables and tOTHRS, plus a drawing table with three child tables for each of S and
    // F.
    ASSERT_EQ(rows.filter(QStringLiteral("|")).size(), 3 * 12); // three records with a row in each of twelve tables

    // Opened read-only, the file is left as it is and nobody is asked anything.
    const QByteArray bytes = test::ReadFile(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    // From here on the project is opened the way the program does it, through the engine and
    // OpenProjectDB, and no longer through the test's workspace.
    InitDatabaseEngine(ui::Seam());
    ASSERT_TRUE(OpenProjectDB(project));
    // Missing indexes must not keep a write-protected project from opening. The file just stays
    // without them.
    EXPECT_TRUE(IsProjectReadOnly());
    CloseProjectDB();
    EXPECT_EQ(test::ReadFile(path), bytes);
    EXPECT_EQ(asked(), 0);
    // The write permission has to come back before the loop, or the upgrade could not add the
    // indexes.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    const QStringList full = Catalogue(fullDB());
    // The first opening adds the indexes and the second finds them in place. Both must show the
    // full catalogue and the rows recorded before the upgrade.
    for (int opening = 1; opening <= 2; ++opening) {
        ASSERT_TRUE(OpenProjectDB(project));
        EXPECT_EQ(Catalogue(GetProjectDB()), full) << "opening " << opening;
        EXPECT_EQ(AllRows(GetProjectDB()), rows) << "opening " << opening;
        CloseProjectDB();
    }
    EXPECT_EQ(asked(), 0);
    ShutdownDatabase();
}

TEST_F(Upgrade, KeyIndexesServeTheStatementsThatFilterByThem)
{
    const dao::DatabasePtr db = templateDB();
    ASSERT_TRUE(UpgradeProjectDB(db, ws, ui::Seam()));
    // Statements as the record modules write them, run once per moved or deleted row: each finds
    // its rows through an index on its key, never by reading the whole table.
    struct Case { const char *statement; const char *key; };
    // The key is the condition that must appear in the query plan. For the statement with OR it
    // names the second field, so both sides have to be served by an index. For the range of file
    // names, SQLite can use the index only if it has the same NOCASE collation as the comparison.
    const Case cases[] = {
        {"UPDATE [tDRAWING_S_COORDINATEBL] SET [LinkID]=? WHERE [LinkID]=?", "LinkID=?"},
        {"UPDATE [tDRAWING_F_COORDINATEXY] SET [LinkID]=?, [flags1]=1 WHERE [LinkID]=?", "LinkID=?"},
        {"UPDATE [tDRAWING_S_LAYER] SET [LinkID]=?, [flags1]=0 WHERE [LinkID]=? AND [flags1]<>0", "LinkID=?"},
        {"DELETE FROM [tDRAWING_F_LAYER] WHERE [LinkID]=?", "LinkID=?"},
        {"UPDATE [tDRAWING_S_RESERVE] SET [ZumenID]=? WHERE [ZumenID]=?", "ZumenID=?"},
        {"UPDATE [tDRAWING_S] SET [zumenid]=?, [vno]=? WHERE [zumenid]=?", "ZumenID=?"},
        {"UPDATE tMEET_REFERRER_DRAW SET ZumenID=?, flags1=0 WHERE ZumenID=? AND flags1<>0 AND ZumenType=?", "ZumenID=?"},
        {"DELETE FROM tMEET_REFERRER_DRAW WHERE ZumenType=? AND ZumenID=?", "ZumenID=?"},
        {"UPDATE [tMEET_REFERRER_DRAW] SET [LinkID]=?, [flags1]=0 WHERE [LinkID]=? AND [flags1]<>0", "LinkID=?"},
        {"UPDATE [tMEET_REFERRER_PHOTO] SET [SerialNo]=? WHERE [SerialNo]=?", "SerialNo=?"},
        {"DELETE * FROM tMEET_REFERRER_PHOTO WHERE [SerialNo]=?", "SerialNo=?"},
        {"UPDATE [tMEET] SET [UpperSerialNo]=?, [flags1]=0 WHERE [UpperSerialNo]=? AND [flags1]<>0", "UpperSerialNo=?"},
        {"UPDATE [tMEET] SET [LowerSerialNo]='' WHERE [LowerSerialNo]=?", "LowerSerialNo=?"},
        {"SELECT COUNT(*) AS [filecount] FROM tMEET WHERE [DrawLinkID]=? OR [PhotoLinkID]=?", "PhotoLinkID=?"},
        {"UPDATE [tMEET_ORGFILES] SET [MeetID]=? WHERE [MeetID]=?", "MeetID=?"},
        {"UPDATE [tBUILD_PLAN_ORGFILES] SET [DataID]=? WHERE [DataID]=?", "DataID=?"},
        {"SELECT * FROM tOTHRS WHERE SubFolderID=? ORDER BY [vno]", "SubFolderID=?"},
        {"SELECT [ZumenFileName] FROM [tDRAWING_F] WHERE [ZumenFileName] >= ? COLLATE NOCASE AND [ZumenFileName] < ? "
         "COLLATE NOCASE AND [ZumenID]<>?", "ZumenFileName>?"},
    };
    for (const Case &c : cases) {
        // EXPLAIN QUERY PLAN reports how SQLite would find the rows without running the statement,
        // so the question marks need no values and the tables may be empty.
        const QStringList plan = Rows(db, QStringLiteral("EXPLAIN QUERY PLAN ") + QLatin1String(c.statement));
        const QString steps = plan.join(QLatin1Char('\n'));
        // The letter case is ignored because the plan spells the field as the table does, while
        // some statements write zumenid. USING shows that the search goes through an index.
        EXPECT_TRUE(steps.contains(QLatin1String(c.key), Qt::CaseInsensitive) && steps.contains(QLatin1String("USING")))
            << c.statement << "\n" << steps.toStdString();
        // Rows joins the plan's columns with "|", so a step that reads through a whole table looks
        // like 2|0|0|SCAN tMEET. A single such step fails the case, even if another step uses an
        // index.
        EXPECT_FALSE(steps.contains(QLatin1String("|SCAN "))) << c.statement << "\n" << steps.toStdString();
    }
}

TEST_F(Upgrade, WithoutADatabaseTheFirstTableStepFails)
{
    const int messages = asked();
    // A null database must end in the ordinary failure, with false and one message, and must leave
    // no transaction open on the workspace that was given.
    EXPECT_FALSE(UpgradeProjectDB(nullptr, ws, ui::Seam()));
    EXPECT_EQ(asked(), messages + 1);
    EXPECT_EQ(ws->TransactionDepth(), 0);
}

// ---- opening a project ------------------------------------------------------------------------------

TEST_F(Upgrade, OpeningAProjectUpgradesItsDatabase)
{
    const QString project = test::NewScratchFolder(QStringLiteral("upg-proj"));
    // The template is copied under the name index.dt, the file that OpenProjectDB expects in a
    // project folder.
    ASSERT_TRUE(QFile::copy(write(QStringLiteral("index.tpl"), schema::Layout::Template), project + QStringLiteral("/index.dt")));
    InitDatabaseEngine(ui::Seam());
    ASSERT_TRUE(OpenProjectDB(project));
    EXPECT_TRUE(GetProjectDB()->TableExists(QStringLiteral("tBUILD_DRAWF_RESERVE")));
    // There are no tOTHRS records in a new project, so the three default sub-folders are entered.
    EXPECT_EQ(CountRecords(GetProjectDB(), QStringLiteral("tOTHRS_SUBFOLDER"), QString(), QString()), 3);
    // This project was opened by the engine and not by the test's workspace, so closing the
    // workspace in TearDown would not be enough.
    ShutdownDatabase();
}

} // namespace
