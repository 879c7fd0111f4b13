// What the import tests share: the built install folder, a new empty project made from the template
// as the import makes it (not opened as the program's project), a delivery folder written in place,
// and a look at the rows the readers wrote; for the drivers, a run from a delivery folder into a new
// project folder with the owner and the prompts answered from a script.
#pragma once

#include "HostileMedia.h"
#include "ImportScripts.h"

#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "database/mdlDTDB.h"
#include "database/mdlUpgradeProjectDB.h"
#include "exchange/CErrorLog.h"
#include "exchange/CFiles.h"
#include "platform/codepage/CodePage932.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageSeam.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>

namespace dt::test {

// Rows of the query, each row's values joined by "|".
inline QStringList QueryRows(const dao::DatabasePtr &db, const QString &sql)
{
    QStringList out;
    for (auto rs = db->OpenRecordset(sql); !rs->Eof(); rs->MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs->FieldCount(); ++i)
            values << DBText(rs->Value(i));
        out << values.join(u'|');
    }
    return out;
}

class ImportProject : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry::SetFolder(NewScratchFolder(QStringLiteral("reg")));
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), QStringLiteral(DT_APP_DIR));
        detail::ResetAppIdentityCaches();
        DatabaseHooks hooks;
        hooks.upgradeProjectDB = [](const dao::DatabasePtr &db, const dao::WorkspacePtr &ws, ui::Feedback &feedback) { return UpgradeProjectDB(db, ws, feedback); };
        SetDatabaseHooks(hooks);
        InitDatabaseEngine(ui::Seam());
        project = NewScratchFolder(QStringLiteral("proj"));
        ASSERT_TRUE(CreateProjectDB(project));
        ASSERT_TRUE(OpenProjectDB(project));
        CloseProjectDB();
        database = project + QStringLiteral("/index.dt");
        medium = NewScratchFolder(QStringLiteral("medium"));
    }

    void TearDown() override
    {
        db.reset();
        ShutdownDatabase();
        SetDatabaseHooks({});
        registry::SetFolder(QString());
        detail::ResetAppIdentityCaches();
    }

    // A management file of the delivery, written in Shift_JIS from the text given.
    QString deliver(const QString &relative, const QString &text)
    {
        return WriteFile(medium + u'/' + relative, codepage::ToCP932(text));
    }
    QString deliverBytes(const QString &relative, const QByteArray &bytes) { return WriteFile(medium + u'/' + relative, bytes); }

    // Rows of the query, each row's values joined by "|".
    QStringList rows(const QString &sql)
    {
        if (!db)
            db = dao::DBEngine::DefaultWorkspace()->OpenDatabase(database);
        if (sql.startsWith(QStringLiteral("DELETE"))) {
            db->Execute(sql);
            return {};
        }
        return QueryRows(db, sql);
    }

    // Where on the medium the files a reader listed for the copy come from.
    template <typename Reader>
    static QStringList sources(Reader &reader)
    {
        QStringList out;
        for (const CFile &f : reader.Files())
            out << f.SrcFileName;
        return out;
    }

    static QString golden(const QString &name) { return QStringLiteral(DT_SOURCE_DIR "/tests/xmlxc/export/golden/") + name; }

    QString project, database, medium;
    dao::DatabasePtr db;
};

// A driver (the civil or the building one) run over media written below `root` into a new project
// folder below it.
template <typename Driver>
class ImportDriverProject : public ImportProject
{
protected:
    void SetUp() override
    {
        ImportProject::SetUp();
        root = NewScratchFolder(QStringLiteral("delivery"));
        target = root + QStringLiteral("/new/project");
    }

    bool import(const QString &mediumFolder)
    {
        driver->setMediaDir(mediumFolder);
        driver->setSaveFolder(target);
        driver->setIndexFileTitle(QStringLiteral("INDEX_C.XML"));
        return driver->Import();
    }

    // A case of a table starts from no delivery and a new driver.
    void startOver()
    {
        db.reset();
        QDir(root).removeRecursively();
        driver = std::make_unique<Driver>(owner, prompts, ui::Seam());
    }

    // The medium CD with its index, a file off the medium and a link on it (`link`, relative to the
    // medium) that points to that file, and the hostile file at `relative`. The listing of the
    // delivery folder before the import, the new project left out.
    QStringList hostileMedium(const QString &indexText, const QString &link, const char *relative, const QByteArray &bytes)
    {
        startOver();
        const QString outside = QStringLiteral("outside/secret.") + QFileInfo(link).suffix().toLower();
        put(outside, "not the medium's");
        putText(QStringLiteral("CD/INDEX_C.XML"), indexText);
        QDir().mkpath(QFileInfo(root + QStringLiteral("/CD/") + link).absolutePath());
        EXPECT_TRUE(LinkOffMedium(root + u'/' + outside, root + QStringLiteral("/CD/") + link));
        put(QStringLiteral("CD/") + QLatin1String(relative), bytes);
        return Listing(root, target);
    }

    void put(const QString &relative, const QByteArray &bytes) { WriteFile(root + u'/' + relative, bytes); }
    void putText(const QString &relative, const QString &text) { put(relative, codepage::ToCP932(text)); }

    // The lines of the driver's log.
    QStringList log() const
    {
        QStringList lines;
        for (const CErrorLog &line : driver->ErrorLogs())
            lines << line.ErrCustomMessage();
        return lines;
    }
    // Rows of the query in a database of the new project.
    QStringList rowsOf(const QString &file, const QString &sql)
    {
        db.reset();
        database = target + u'/' + file;
        return rows(sql);
    }

    // Rows of the query in a database that an import which did not finish left under its working
    // name: the folder holds none under its own name, so nothing takes it for a project.
    QStringList leftRowsOf(const QString &file, const QString &sql)
    {
        EXPECT_FALSE(QFileInfo::exists(target + u'/' + file)) << file.toStdString();
        return rowsOf(file + QStringLiteral(".importing"), sql);
    }

    QString root, target;
    ui::ScriptedAnswerer answers;
    ScriptedOwner owner;
    ScriptedPrompts prompts;
    std::unique_ptr<Driver> driver = std::make_unique<Driver>(owner, prompts, ui::Seam());
};

inline QString Xml03(const QString &root, const QString &body, const QString &version = QStringLiteral("03"))
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"shift_jis\" ?>\r\n<%1 DTD_version=\"%2\">\r\n%3</%1>\r\n")
        .arg(root, version, body);
}

// A building-works file's form of the same.
inline QString XmlB(const QString &root, const QString &body) { return Xml03(root, body, QStringLiteral("01")); }

} // namespace dt::test
