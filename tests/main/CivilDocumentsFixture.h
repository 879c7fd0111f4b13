// A civil project made from the full table definitions, with this user's master lists, a converter
// that cuts texts to their byte limit, and the views the category modules are handed: the fixture of
// the meeting, plan, facility and other-document tests.
#pragma once

#include "categories/CategoryViews.h"
#include "categories/CivilRecordCategory.h"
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
#include "views/DetailGrid.h"
#include "views/mdlDTFolderView.h"

#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <gtest/gtest.h>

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
        InitDatabaseEngine();
        writeDatabase(QStringLiteral("kojiinfo.schema"), GetMasterDBPath());
        OpenMasterDB(false);
        folder = NewScratchFolder(QStringLiteral("proj"));
        writeDatabase(QStringLiteral("index.schema"), folder + QStringLiteral("/index.dt"));
        writeDatabase(QStringLiteral("photo.schema"), folder + QStringLiteral("/photo.dt"));
        ASSERT_TRUE(OpenProjectDB(folder));
        RegisterCivilDocumentModules();
        SetUpFolderTree(&tree);
        useIndexRule(6);
    }

    void TearDown() override
    {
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

    // The applied index standard, and the folder tree of its fixed nodes.
    void useIndexRule(int rule)
    {
        StandardTypes types = GetStandardTypes();
        types[standard::IndexC] = rule;
        SetStandardTypes(types);
        tree.clear();
        BuildFolderTree(&tree);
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

    QStringList rowKeys() const
    {
        QStringList keys;
        for (int i = 0; i < list.topLevelItemCount(); ++i)
            keys << ListRowKey(list.topLevelItem(i));
        return keys;
    }

    QStringList childKeys(const QString &parentKey) const
    {
        QStringList keys;
        if (QTreeWidgetItem *parent = FindNodeByKey(&tree, parentKey))
            for (int i = 0; i < parent->childCount(); ++i)
                keys << ItemKey(parent->child(i));
        return keys;
    }

    QString folder;
    QTreeWidget tree;
    QTreeWidget list;
    DetailGrid grid;
    ui::ScriptedAnswerer answers;
};

} // namespace dt::test
