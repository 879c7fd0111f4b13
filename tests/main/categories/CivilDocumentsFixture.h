// A civil project made from the full table definitions, with this user's master lists, a converter
// that cuts texts to their byte limit, and every change the category modules announce kept in
// order: the fixture of the meeting, plan, facility and other-document tests.
#pragma once

#include "categories/CategoryData.h"
#include "categories/CivilRecordCategory.h"
#include "categories/mdlRuleFiles.h"
#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "common/mdlStringConv.h"
#include "database/mdlDTDB.h"
#include "database/mdlMasterDB.h"
#include "database/schema/SchemaWriter.h"
#include "platform/codepage/CodePage932.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageSeam.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <vector>

namespace dt::test {

// A converter that cuts a text to its byte limit and leaves a note when it did.
std::unique_ptr<QObject> MakeCivilTextCutter();

class CivilDocuments : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry::SetFolder(NewScratchFolder(QStringLiteral("reg")));
        WriteAppSetting(QStringLiteral("Options"), QStringLiteral("AutoConvertNoMessage"), 1);
        detail::ResetAppIdentityCaches();
        SetStringConverterMaker(MakeCivilTextCutter);
        OpenStringConverter();
        InitDatabaseEngine(ui::Seam());
        writeDatabase(QStringLiteral("kojiinfo.schema"), GetMasterDBPath());
        OpenMasterDB(false);
        folder = NewScratchFolder(QStringLiteral("proj"));
        writeDatabase(QStringLiteral("index.schema"), folder + QStringLiteral("/index.dt"));
        writeDatabase(QStringLiteral("photo.schema"), folder + QStringLiteral("/photo.dt"));
        ASSERT_TRUE(OpenProjectDB(folder));
        // The modules open the original-file dialog a test gives in orgFileDialog (none: not saved).
        RegisterCivilDocumentModules(CategoryServices{
            ui::Seam(), [this](OrgFileInfo &info) { return orgFileDialog && orgFileDialog(info); }, {}});
        useIndexRule(6);
        announcing = QObject::connect(&RecordEvents::instance(), &RecordEvents::changed,
                                      [this](const RecordChange &change) { announced.push_back(change); });
    }

    void TearDown() override
    {
        QObject::disconnect(announcing);
        CloseProjectDB();
        CloseMasterDB();
        ShutdownDatabase();
        CloseStringConverter();
        SetStringConverterMaker({});
        registry::SetFolder(QString());
        detail::ResetAppIdentityCaches();
    }

    static void writeDatabase(const QString &schemaName, const QString &path)
    {
        const auto parsed = schema::ParseSchemaFile(QStringLiteral(DT_SOURCE_DIR "/data/schema/") + schemaName);
        ASSERT_TRUE(parsed.ok()) << parsed.errors.join(QLatin1Char('\n')).toStdString();
        QDir().mkpath(QFileInfo(path).absolutePath());
        QString error;
        ASSERT_TRUE(schema::WriteDatabase(parsed.schema, schema::Layout::Full, QString(), path, error))
            << error.toStdString();
    }

    // The applied index standard.
    static void useIndexRule(int rule)
    {
        StandardTypes types = GetStandardTypes();
        types[standard::IndexC] = rule;
        SetStandardTypes(types);
    }

    static void exec(const QString &sql, const QVariantList &params = {}) { GetProjectDB()->Execute(sql, params); }

    static QList<QVariantList> rows(const QString &sql, const QVariantList &params = {})
    {
        QList<QVariantList> out;
        auto rs = GetProjectDB()->OpenRecordset(sql, params);
        for (; !rs->Eof(); rs->MoveNext()) {
            QVariantList row;
            for (int i = 0; i < rs->FieldCount(); ++i)
                row << rs->Value(i);
            out << row;
        }
        return out;
    }

    static QStringList column(const QString &sql, const QVariantList &params = {})
    {
        QStringList out;
        for (const QVariantList &row : rows(sql, params))
            out << row.value(0).toString();
        return out;
    }

    // A file in the project folder's sub-folder (backslash form as the records keep it).
    QString projectFile(const QString &subFolder, const QString &name, const QByteArray &bytes = "x")
    {
        return WriteFile(folder + QLatin1Char('/') + QString(subFolder).replace(QLatin1Char('\\'), QLatin1Char('/')) +
                             QLatin1Char('/') + name,
                         bytes);
    }

    static QStringList keysOf(const Documents &nodes)
    {
        QStringList keys;
        for (const Document &d : nodes)
            keys << d.Key;
        return keys;
    }

    static QStringList rowKeys(const ListContent &content)
    {
        QStringList keys;
        for (const ListRow &row : content.rows)
            keys << row.key;
        return keys;
    }

    // The text of a row in the column of that key; empty when the list has no such column.
    static QString text(const ListContent &content, const ListRow &row, const QString &key)
    {
        return row.texts.value(content.layout.IndexOf(key));
    }

    // A category's command as the main window gives it: the module registered for the category.
    static CategoryModule &module(const char *name) { return CategoryModuleOf(name); }

    QString folder;
    ui::ScriptedAnswerer answers;
    std::vector<RecordChange> announced;
    QMetaObject::Connection announcing;
    std::function<bool(OrgFileInfo &)> orgFileDialog;
};

} // namespace dt::test
