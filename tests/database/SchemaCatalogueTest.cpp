// The catalogue read in one pass answers as the table definitions read one by one do: every table,
// field and index of the project layout, in any letter case, with the index keys in the definitions'
// notation; and it lists nothing that is not there.
#include "database/SchemaCatalogue.h"

#include "database/schema/SchemaSource.h"
#include "database/schema/SchemaWriter.h"
#include "support/TestEnv.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace dt;

namespace DT_FILE_LOCAL {

// Writes small and full databases into a scratch folder and asks a SchemaCatalogue about them,
// with the DAO definitions of the same database as the yardstick. The first test walks the
// definitions of the full layout and expects the catalogue to confirm each table, field and index
// under altered letter case. The second builds one table by hand, so that key order, key direction
// and absent names can be checked against known values. Both take their database from the
// workspace that SetUp opens, which must stay open until TearDown.
class Catalogue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = test::NewScratchFolder(QStringLiteral("catalogue"));
        ws = dao::DBEngine::CreateWorkspace(QStringLiteral("catalogue"), QStringLiteral("admin"), QString());
    }
    void TearDown() override { ws->Close(); }

    // The full project layout as the shipped definition file describes it.
    dao::DatabasePtr fullDB()
    {
        // The static keeps the parsed definitions for the rest of the run, so a further call would
        // write a new file without parsing again.
        static const schema::ParseResult read = schema::ParseSchemaFile(
            QDir::cleanPath(QStringLiteral(DT_FIXTURES) + QStringLiteral("/../../data/schema/index.schema")));
        const QString path = folder + QStringLiteral("/full.dt");
        QString error;
        // Google Test allows ASSERT macros only in functions that return void. This one returns
        // the database, so a failed write is recorded with EXPECT and execution goes on.
        EXPECT_TRUE(schema::WriteDatabase(read.schema, schema::Layout::Full, QString(), path, error)) << error.toStdString();
        return ws->OpenDatabase(path);
    }

    QString folder;
    dao::WorkspacePtr ws;
};

TEST_F(Catalogue, ListsEveryTableFieldAndIndexTheDefinitionsHold)
{
    const dao::DatabasePtr db = fullDB();
    const SchemaCatalogue known(db);
    const QList<dao::TableDefPtr> tables = db->TableDefs();
    // Guards the loop below: with an empty table list it would run no check at all and the test
    // would still pass.
    ASSERT_GT(tables.size(), 50);
    for (const dao::TableDefPtr &t : tables) {
        SCOPED_TRACE(t->Name().toStdString());
        EXPECT_TRUE(known.HasTable(t->Name().toUpper()));
        for (const dao::FieldPtr &f : t->Fields())
            EXPECT_TRUE(known.HasField(t->Name().toLower(), f->Name().toUpper())) << f->Name().toStdString();
        for (const dao::IndexPtr &ix : t->Indexes()) {
            EXPECT_TRUE(known.HasIndex(t->Name(), ix->Name().toLower())) << ix->Name().toStdString();
        }
        const dao::IndexPtr key = t->GetIndex(QStringLiteral("PrimaryKey"));
        // A table without an index named PrimaryKey must give an empty string, not merely a
        // different key.
        EXPECT_EQ(known.PrimaryKeyFields(t->Name()), key ? key->Fields() : QString());
    }
}

TEST_F(Catalogue, KeysKeepTheirOrderAndDirectionAndNothingAbsentIsListed)
{
    const dao::DatabasePtr db = ws->CreateDatabase(folder + QStringLiteral("/small.dt"));
    const dao::TableDefPtr t = db->CreateTableDef(QStringLiteral("tMixed"));
    for (const char *name : {"Alpha", "beta", "Gamma"})
        t->AppendField(t->CreateField(QLatin1String(name), dao::DataType::Long));
    const dao::IndexPtr key = t->CreateIndex(QStringLiteral("PrimaryKey"));
    // The key names Gamma before Alpha, the reverse of the order in which the fields were
    // appended, and mixes directions. A catalogue that listed key columns in table order or
    // dropped the signs would not return this string.
    key->setFields(QStringLiteral("+Gamma;-Alpha"));
    key->setPrimary(true);
    t->AppendIndex(key);
    const dao::IndexPtr ix = t->CreateIndex(QStringLiteral("ByTwo"));
    ix->setFields(QStringLiteral("beta"));
    t->AppendIndex(ix);
    db->AppendTableDef(t);

    const SchemaCatalogue known(db);
    EXPECT_EQ(known.PrimaryKeyFields(QStringLiteral("tmixed")), QStringLiteral("+Gamma;-Alpha"));
    EXPECT_TRUE(known.HasIndex(QStringLiteral("TMIXED"), QStringLiteral("bytwo")));
    EXPECT_FALSE(known.HasField(QStringLiteral("tMixed"), QStringLiteral("Delta")));
    struct Named
    {
        const char *name;
    };
    // The second list pairs a field that exists with one that does not, so finding Alpha alone
    // must not satisfy HasAllFields.
    const Named listed[] = {{"alpha"}, {"GAMMA"}}, oneAbsent[] = {{"Alpha"}, {"Delta"}};
    EXPECT_TRUE(known.HasAllFields(QStringLiteral("tMixed"), std::span<const Named>(listed)));
    EXPECT_FALSE(known.HasAllFields(QStringLiteral("tMixed"), std::span<const Named>(oneAbsent)));
    EXPECT_FALSE(known.HasAllFields(QStringLiteral("tOther"), std::span<const Named>())); // no fields, but no table
    EXPECT_FALSE(known.HasIndex(QStringLiteral("tMixed"), QStringLiteral("ByThree")));
    EXPECT_FALSE(known.HasIndex(QStringLiteral("tMixed"), QStringLiteral("tMixed.ByTwo"))); // as the file spells it
    EXPECT_FALSE(known.HasTable(QStringLiteral("tOther")));
    EXPECT_FALSE(known.HasField(QStringLiteral("tOther"), QStringLiteral("Alpha")));
    EXPECT_FALSE(known.HasIndex(QStringLiteral("tOther"), QStringLiteral("ByTwo")));
    EXPECT_TRUE(known.PrimaryKeyFields(QStringLiteral("tOther")).isEmpty());

    // Without a database nothing is known.
    const SchemaCatalogue none(nullptr);
    EXPECT_FALSE(none.HasTable(QStringLiteral("tMixed")));
    EXPECT_FALSE(none.HasField(QStringLiteral("tMixed"), QStringLiteral("Alpha")));
}

} // namespace
