// Tests of the table definitions in data/schema and of the maker of the shipped databases: the
// reader's notation and its faults, the SQLite files it writes, and the tables and fields that the
// program's parts read and write, which every definition must hold.
#include "database/schema/SchemaSource.h"
#include "database/schema/SchemaWriter.h"
#include "support/QtPrinters.h"
#include "database/SqliteQuery.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <vector>

using namespace dt::schema;

using dt::test::QueryFile;

namespace DT_FILE_LOCAL {

// Runs the statements of sql in turn on a read-write connection of its own, which is closed before
// the return, so the QueryFile that follows sees the result. A false tells only that some
// statement failed; those before it in the same string keep their effect unless the string opened
// a transaction.
bool Exec(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    const bool ok = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

// The tests below share this text and compare whole lists taken from it, so a field, index or
// table added here changes the expected names, their order and the counts: four tables, three
// indexes on tDoc, one view. It mixes marked and unmarked parts on purpose, with "upgrade"
// standing on a field, an index and a whole table.
const char *kSmallSchema = R"(
-- a small database
database small.dat
table tDoc                      -- documents
  DocID       Long              -- record id
  Title       Text 40
  Body        Memo
  xmlexport   Long (1)
  Made        Date
  Extra       Text 255  upgrade -- added later
  index DocID
  primary key DocID
  index Extra upgrade
table tLine
  id          AutoNumber
  Text1       Text 255
  primary key id
table tNote
  Seq         AutoNumber
  Note        Text 255
  unique index Note
table tLater upgrade
  X           Long
view qDocs
  SELECT Title FROM tDoc
  ORDER BY DocID
)";

TEST(SchemaSource, ReadsTheNotation)
{
    const ParseResult r = ParseSchemaText(QString::fromUtf8(kSmallSchema), QStringLiteral("small.schema"));
    ASSERT_TRUE(r.ok()) << r.errors.join(QLatin1Char('\n')).toStdString();
    const SchemaDef &s = r.schema;
    EXPECT_EQ(s.fileName, QStringLiteral("small.dat"));
    ASSERT_EQ(s.tables.size(), 4);
    // Asked for as TDOC although the text says tDoc: lookups by name ignore letter case, as the
    // field lookup of "extra" does below.
    const TableDef *doc = s.table(QStringLiteral("TDOC"));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->note, QStringLiteral("documents"));
    QStringList notations;
    // FieldNotation gives the type back as the text spells it, without the note or the upgrade
    // mark. The line "Extra Text 255 upgrade -- added later" therefore yields "Extra Text 255",
    // and the mark is checked apart through byUpgrade.
    for (const FieldDef &f : doc->fields)
        notations << f.name + QLatin1Char(' ') + FieldNotation(f);
    EXPECT_EQ(notations, (QStringList{"DocID Long", "Title Text 40", "Body Memo", "xmlexport Long (1)", "Made Date", "Extra Text 255"}));
    EXPECT_TRUE(doc->field(QStringLiteral("extra"))->byUpgrade);
    EXPECT_FALSE(doc->field(QStringLiteral("Title"))->byUpgrade);
    EXPECT_EQ(doc->field(QStringLiteral("DocID"))->note, QStringLiteral("record id"));
    // Indexes keep the order of the text. "primary key DocID" carries no name of its own, so it is
    // stored as PrimaryKey and counts as unique too, while the plain "index DocID" takes the name
    // of its field and is not unique.
    ASSERT_EQ(doc->indexes.size(), 3);
    EXPECT_EQ(doc->indexes[0].name, QStringLiteral("DocID"));
    EXPECT_FALSE(doc->indexes[0].unique);
    EXPECT_EQ(doc->indexes[1].name, QStringLiteral("PrimaryKey"));
    EXPECT_TRUE(doc->indexes[1].primary && doc->indexes[1].unique);
    EXPECT_EQ(doc->indexes[2].fields, QStringList{"Extra"});
    EXPECT_TRUE(doc->indexes[2].byUpgrade && !doc->indexes[0].byUpgrade);
    EXPECT_TRUE(s.table(QStringLiteral("tLater"))->byUpgrade);
    ASSERT_EQ(s.views.size(), 1);
    // The two lines of the view are joined by one space and lose their indent.
    EXPECT_EQ(s.views[0].sql, QStringLiteral("SELECT Title FROM tDoc ORDER BY DocID"));
}

TEST(SchemaSource, ReportsEachFaultWithItsLine)
{
    struct Case { const char *text; int line; const char *fragment; };
    const Case cases[] = {
        {"database a\ntable t\n  f Strange\n", 3, "unknown type"},
        {"database a\ntable t\n  f Text\n", 3, "needs a size"},
        {"database a\ntable t\n  f Text 300\n", 3, "needs a size"},
        {"database a\ntable t\n  f Text 10 (1)\n", 3, "does not suit"},
        {"database a\ntable t\n  f Long\n  F Long\n", 4, "defined twice"},
        {"database a\ntable t\n  f Long\n  index g\n", 4, "does not have"},
        {"database a\ntable t\n  f Long\n  index f\n  index F\n", 5, "defined twice"},
        {"database a\ntable t\n  f Long\ntable T\n  g Long\n", 4, "defined twice"},
        {"database a\ntable t\n  f Long sometimes\n", 3, "unexpected"},
        {"database a\n  f Long\n", 2, "outside a table"},
        {"database a\ncolumn t\n", 2, "expected 'database'"},
        {"database a\ntable t upgrade\n  f Long upgrade\n", 3, "already made by the upgrade"},
        {"database a\ntable t\n  f Long\n  g Long upgrade\n  index g\n", 5, "on upgrade field"},
        {"database a\ntable t upgrade\n  f Long\n  index f upgrade\n", 4, "already made by the upgrade"},
        {"database a\ntable t\n", 2, "has no field"},
        {"database a\nview v\n", 2, "has no query"},
    };
    // Just the first message of each text is compared, so further messages that follow from the
    // same fault do not matter. The expected start, such as "x.schema:3:", is built from the name
    // handed to the reader.
    for (const Case &c : cases) {
        const ParseResult r = ParseSchemaText(QString::fromUtf8(c.text), QStringLiteral("x.schema"));
        ASSERT_FALSE(r.errors.isEmpty()) << c.text;
        EXPECT_TRUE(r.errors[0].startsWith(QStringLiteral("x.schema:%1:").arg(c.line))) << r.errors[0].toStdString();
        EXPECT_TRUE(r.errors[0].contains(QLatin1String(c.fragment))) << r.errors[0].toStdString();
    }
    EXPECT_FALSE(ParseSchemaText(QStringLiteral("table t\n  f Long\n")).ok()) << "a file without its database line";
    // A file that cannot be read must come back as a result that is not ok, the same way as a
    // fault in the notation.
    EXPECT_FALSE(ParseSchemaFile(QStringLiteral("/nonexistent/none.schema")).ok());
}

// One definition is written in both layouts and the two files are compared object by object. The
// upgrade mark has to work at three levels: the table tLater, the field tDoc.Extra and the index
// on that field are absent from the template and present in the full file.
TEST(SchemaWriter, TemplateLeavesOutWhatTheUpgradeMakes)
{
    const SchemaDef s = ParseSchemaText(QString::fromUtf8(kSmallSchema)).schema;
    const QString dir = dt::test::NewScratchFolder();
    const QString tpl = dir + QStringLiteral("/small.tpl"), full = dir + QStringLiteral("/small.dat");
    QString error;
    ASSERT_TRUE(WriteDatabase(s, Layout::Template, QString(), tpl, error)) << error.toStdString();
    ASSERT_TRUE(WriteDatabase(s, Layout::Full, QString(), full, error)) << error.toStdString();

    // The name pattern keeps SQLite's own tables, such as sqlite_sequence, out of the list.
    const QString tables = QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name LIKE 't%' ORDER BY name");
    EXPECT_EQ(QueryFile(tpl, tables), (QStringList{"tDoc", "tLine", "tNote"}));
    EXPECT_EQ(QueryFile(full, tables), (QStringList{"tDoc", "tLater", "tLine", "tNote"}));
    EXPECT_EQ(QueryFile(tpl, QStringLiteral("SELECT name FROM pragma_table_info('tDoc')")),
              (QStringList{"DocID", "Title", "Body", "xmlexport", "Made"}));
    EXPECT_EQ(QueryFile(full, QStringLiteral("SELECT count(*) FROM pragma_table_info('tDoc') WHERE name='Extra'")), QStringList{"1"});
    // SQLite wants index names unique in the whole database, not just within a table, and
    // PrimaryKey occurs in more than one table here. The stored name therefore has the table in
    // front, as in tDoc.PrimaryKey.
    const QString indexes = QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name='tDoc' ORDER BY name");
    EXPECT_EQ(QueryFile(tpl, indexes), (QStringList{"tDoc.DocID", "tDoc.PrimaryKey"}));
    EXPECT_EQ(QueryFile(full, indexes), (QStringList{"tDoc.DocID", "tDoc.Extra", "tDoc.PrimaryKey"}));
    // QueryFile turns a statement that does not compile into a row beginning with "error: ". An
    // empty list thus shows that the view exists, that its query fits the template's columns, and
    // that no rows were written without a seed folder.
    EXPECT_EQ(QueryFile(tpl, QStringLiteral("SELECT Title FROM qDocs")), QStringList{});
}

TEST(SchemaWriter, ColumnsBehaveAsTheirKinds)
{
    const SchemaDef s = ParseSchemaText(QString::fromUtf8(kSmallSchema)).schema;
    const QString path = dt::test::NewScratchFolder() + QStringLiteral("/small.dat");
    QString error;
    ASSERT_TRUE(WriteDatabase(s, Layout::Full, QString(), path, error)) << error.toStdString();

    // Defaults: texts empty, Long (1) one, dates Null; the key is required.
    ASSERT_TRUE(Exec(path, QStringLiteral("INSERT INTO tDoc (DocID) VALUES (7)")));
    // The comparison with '' runs inside SQL to tell empty text from Null: empty text gives 1,
    // while a Null would make the comparison itself Null and show as <null>.
    EXPECT_EQ(QueryFile(path, QStringLiteral("SELECT Title = '', Body = '', xmlexport, Made IS NULL, Extra = '' FROM tDoc")),
              QStringList{"1|1|1|1|1"});
    EXPECT_FALSE(Exec(path, QStringLiteral("INSERT INTO tDoc (DocID) VALUES (7)"))) << "primary key is unique";
    // Uniqueness alone would not stop this row, because a unique index in SQLite accepts Nulls.
    // The key field needs a rule of its own against them.
    EXPECT_FALSE(Exec(path, QStringLiteral("INSERT INTO tDoc (DocID, Title) VALUES (NULL, 'x')"))) << "primary key is required";
    // Texts compare without regard to letter case, as the delivery data expects.
    ASSERT_TRUE(Exec(path, QStringLiteral("UPDATE tDoc SET Title = 'Plan A'")));
    EXPECT_EQ(QueryFile(path, QStringLiteral("SELECT count(*) FROM tDoc WHERE Title = 'PLAN a'")), QStringList{"1"});
    // AutoNumber numbers rows whether or not it is the key, and never reuses a number after a delete.
    ASSERT_TRUE(Exec(path, QStringLiteral("INSERT INTO tLine (Text1) VALUES ('a'); INSERT INTO tLine (Text1) VALUES ('b');"
                                          "DELETE FROM tLine WHERE id = 2; INSERT INTO tLine (Text1) VALUES ('c')")));
    // Row 2 was the highest when it was deleted, so numbering by highest id plus one would give 2
    // again. The expected 3 shows that the last number given out is remembered.
    EXPECT_EQ(QueryFile(path, QStringLiteral("SELECT id || Text1 FROM tLine ORDER BY id")), (QStringList{"1a", "3c"}));
    ASSERT_TRUE(Exec(path, QStringLiteral("INSERT INTO tNote (Note) VALUES ('x'); INSERT INTO tNote (Note) VALUES ('y')")));
    // The one index of tNote is on Note, so Seq is numbered here without being declared a key.
    EXPECT_EQ(QueryFile(path, QStringLiteral("SELECT Seq || Note FROM tNote ORDER BY Seq")), (QStringList{"1x", "2y"}));
    // 'X' collides with the stored 'x', so the index compares texts the same way as the column
    // does.
    EXPECT_FALSE(Exec(path, QStringLiteral("INSERT INTO tNote (Note) VALUES ('X')"))) << "unique index, case-blind";
}

TEST(SchemaWriter, SeedsAreBoundAndCheckedAgainstTheLayout)
{
    const SchemaDef s = ParseSchemaText(QString::fromUtf8(kSmallSchema)).schema;
    const QString dir = dt::test::NewScratchFolder();
    // A seed file fills the table it is named after. This one tries a header in other letter case
    // (docid), line ends of both characters, a quoted cell with a comma and doubled quotes, and an
    // empty cell in a number field, which becomes Null and not the field's default of 1.
    const QString seeds = dir + QStringLiteral("/seed");
    dt::test::WriteFile(seeds + QStringLiteral("/tDoc.csv"),
                        QByteArrayLiteral("docid,Title,xmlexport\r\n1,\"O'Brien, \"\"B\"\"\",\r\n2,工事写真,0\r\n"));
    const QString path = dir + QStringLiteral("/small.dat");
    QString error;
    ASSERT_TRUE(WriteDatabase(s, Layout::Template, seeds, path, error)) << error.toStdString();
    EXPECT_EQ(QueryFile(path, QStringLiteral("SELECT DocID, Title, xmlexport FROM tDoc ORDER BY DocID")),
              (QStringList{"1|O'Brien, \"B\"|<null>", "2|工事写真|0"}));

    // A seed that names a field the layout lacks (here one the template leaves to the upgrade), a
    // number field given a word, or a short row stops the run and keeps the earlier file untouched.
    const QList<QByteArray> bad = {QByteArrayLiteral("DocID,Extra\n3,x\n"), QByteArrayLiteral("DocID\nthree\n"),
                                   QByteArrayLiteral("DocID,Title\n3\n"), QByteArrayLiteral("DocID,Title\n3,\"open\n")};
    // Each text replaces tDoc.csv, so one fault at a time is in the folder. The count stays 2
    // because the database still holds the rows of the good run above, and no .part file may be
    // left beside it.
    for (const QByteArray &csv : bad) {
        dt::test::WriteFile(seeds + QStringLiteral("/tDoc.csv"), csv);
        EXPECT_FALSE(WriteDatabase(s, Layout::Template, seeds, path, error)) << csv.constData();
        EXPECT_TRUE(error.contains(QStringLiteral("tDoc.csv"))) << error.toStdString();
        EXPECT_EQ(QueryFile(path, QStringLiteral("SELECT count(*) FROM tDoc")), QStringList{"2"});
        EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".part")));
    }
    // tDoc.csv is made good again first; otherwise its fault could be the one reported in place of
    // the unknown table.
    dt::test::WriteFile(seeds + QStringLiteral("/tDoc.csv"), "DocID\n1\n");
    dt::test::WriteFile(seeds + QStringLiteral("/tNone.csv"), "a\n1\n");
    EXPECT_FALSE(WriteDatabase(s, Layout::Template, seeds, path, error));
    EXPECT_TRUE(error.contains(QStringLiteral("no table tNone"))) << error.toStdString();
}

// The file made by the schema writer is read through the program's own database layer, which has
// to recover kind, size, numbering, default and indexes from what SQLite stored. A change to how
// the writer declares columns must keep this reading intact.
TEST(SchemaWriter, TheDatabaseLayerReadsBackEachNotation)
{
    const SchemaDef s = ParseSchemaText(QString::fromUtf8(kSmallSchema)).schema;
    const QString path = dt::test::NewScratchFolder() + QStringLiteral("/small.dat");
    QString error;
    ASSERT_TRUE(WriteDatabase(s, Layout::Full, QString(), path, error)) << error.toStdString();

    dt::dao::WorkspacePtr ws = dt::dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
    dt::dao::DatabasePtr db = ws->OpenDatabase(path, false, true);
    QStringList seen;
    for (const char *table : {"tDoc", "tLine"}) {
        const dt::dao::TableDefPtr td = db->GetTableDef(QLatin1String(table));
        ASSERT_TRUE(td) << table;
        // A field becomes "name type/size/auto/default": "Title Text 40" reads back as Title
        // 10/40/-/"" and "xmlexport Long (1)" as xmlexport 4/0/-/1. A Long without a given default
        // reports 0, whereas an AutoNumber reports none.
        for (const dt::dao::FieldPtr &f : td->Fields())
            seen << QStringLiteral("%1 %2/%3/%4/%5").arg(f->Name()).arg(int(f->Type())).arg(f->Size())
                        .arg(f->Attributes() & dt::dao::dbAutoIncrField ? QStringLiteral("auto") : QStringLiteral("-"))
                        .arg(f->DefaultValue());
        for (const dt::dao::IndexPtr &ix : td->Indexes())
            seen << QStringLiteral("index %1 %2%3").arg(ix->Name(), ix->Fields(), ix->Primary() ? QStringLiteral(" primary") : QString());
    }
    ws->Close();
    // The plus before a field name in an index marks ascending order. All values were gathered as
    // text, so they can be compared after the workspace is closed.
    EXPECT_EQ(seen, (QStringList{"DocID 4/0/-/0", "Title 10/40/-/\"\"", "Body 12/0/-/\"\"", "xmlexport 4/0/-/1", "Made 8/0/-/",
                                 "Extra 10/255/-/\"\"", "index DocID +DocID", "index PrimaryKey +DocID primary", "index Extra +Extra",
                                 "id 4/0/auto/", "Text1 10/255/-/\"\"", "index PrimaryKey +id primary"}));
}

} // namespace
