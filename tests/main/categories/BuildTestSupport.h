// A building-works project for the building module's tests: index.dt and KojiInfo.dat made from
// the shipped table definitions, the project opened, a converter that cuts texts to their bytes,
// the changes the module announces, and small helpers to read rows and make source files.
#pragma once

#include "categories/mdlRuleBuild.h"
#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "common/mdlStringConv.h"
#include "common/mdlUserData.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "database/schema/SchemaSource.h"
#include "database/schema/SchemaWriter.h"
#include "platform/codepage/CodePage932.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageSeam.h"
#include "strlib/api/StringCtrl.h"
#include "support/QtPrinters.h"
#include "support/StubStringConverter.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace dt::test {

// Cuts every text to its byte limit (digits only for the number type) and notes a change.
class CuttingConverter : public StubStringConverter
{
public:
    int ConvertString(QString &NewText, const QString &SrcText, ConvertTypeOption ConvertType, int MaxLength,
                      ConvertStringFlags) override
    {
        QString text = SrcText;
        if (ConvertType == ConvertTypeOption::NumberOnly)
            text.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        if (MaxLength > 0)
            text = codepage::CutToBytes(text, MaxLength);
        note_ = text == SrcText ? QString() : QStringLiteral("切り詰めました");
        NewText = text;
        return 1;
    }
};

class BuildProject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry::SetFolder(NewScratchFolder(QStringLiteral("bld-reg")));
        app = NewScratchFolder(QStringLiteral("bld-app"));
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), app);
        WriteAppSetting(QStringLiteral("Options"), QStringLiteral("AutoConvertNoMessage"), 1);
        detail::ResetAppIdentityCaches();
        QDir(GetUserDataFolder()).removeRecursively();
        writeSchema(QStringLiteral("kojiinfo.schema"), app + QStringLiteral("/Data/KojiInfo.dat"));
        SetStringConverterMaker([] { return std::make_unique<CuttingConverter>(); });
        OpenStringConverter();
        DatabaseHooks hooks;
        InstallMasterDatabaseHooks(hooks);
        SetDatabaseHooks(hooks);
        InitDatabaseEngine(ui::Seam());
        project = NewScratchFolder(QStringLiteral("bld-proj"));
        writeSchema(QStringLiteral("index.schema"), project + QStringLiteral("/index.dt"));
        ASSERT_TRUE(OpenProjectDB(project));
        RegisterBuildCategory(CategoryServices{ui::Seam(), {}, {}});
        announcing = QObject::connect(&RecordEvents::instance(), &RecordEvents::changed,
                                      [this](const RecordChange &change) { announced.push_back(change); });
    }

    static void SetIndexRule(int code)
    {
        StandardTypes types = GetStandardTypes();
        types[standard::IndexC] = code;
        SetStandardTypes(types);
    }

    // The text of a row's column by its key.
    static QString Text(const ListLayout &layout, const ListRow &row, const char *key)
    {
        return row.texts.value(layout.IndexOf(QLatin1String(key)));
    }

    void TearDown() override
    {
        QObject::disconnect(announcing);
        CloseProjectDB();
        ShutdownDatabase();
        SetDatabaseHooks({});
        CloseStringConverter();
        SetStringConverterMaker({});
        registry::SetFolder(QString());
        detail::ResetAppIdentityCaches();
    }

    // A copy of the database the shipped definition file gives, made once per program.
    static void writeSchema(const QString &schemaFile, const QString &out)
    {
        static QString made;
        if (made.isEmpty())
            made = NewScratchFolder(QStringLiteral("bld-schema"));
        const QString once = made + QLatin1Char('/') + schemaFile + QStringLiteral(".db");
        if (!QFileInfo::exists(once)) {
            const schema::ParseResult read = schema::ParseSchemaFile(
                QDir::cleanPath(QStringLiteral(DT_FIXTURES) + QStringLiteral("/../../data/schema/") + schemaFile));
            QString error;
            ASSERT_TRUE(schema::WriteDatabase(read.schema, schema::Layout::Full, QString(), once, error))
                << error.toStdString();
        }
        QDir().mkpath(QFileInfo(out).absolutePath());
        QFile::remove(out);
        ASSERT_TRUE(QFile::copy(once, out));
        QFile(out).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }

    // Every row of a query on the project, cells joined by "|".
    static QStringList Rows(const QString &sql)
    {
        QStringList out;
        auto rs = GetProjectDB()->OpenRecordset(sql);
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->FieldCount(); ++i)
                cells << rs->Value(i).toString();
            out << cells.join(u'|');
        }
        return out;
    }

    static void Exec(const QString &sql, const QVariantList &params = {}) { GetProjectDB()->Execute(sql, params); }

    // The names of the files in a folder of the project (sorted), "" for a missing folder.
    QStringList FilesIn(const QString &relative) const
    {
        return QDir(project + QLatin1Char('/') + relative).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                                                                     QDir::Name);
    }

    // A source file outside the project.
    QString Source(const QString &name, const QByteArray &bytes = "content")
    {
        if (sources.isEmpty())
            sources = NewScratchFolder(QStringLiteral("bld-src"));
        return WriteFile(sources + QLatin1Char('/') + name, bytes);
    }

    QString app, project, sources;
    ui::ScriptedAnswerer answers;
    // Every change announced since the project was opened, in order.
    std::vector<RecordChange> announced;
    QMetaObject::Connection announcing;
};

} // namespace dt::test
