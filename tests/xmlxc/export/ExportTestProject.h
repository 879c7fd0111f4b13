// What the writer tests share: the built install folder (templates and the string converter), a new
// project made and opened as the program does it, fixture rows and original files made in place, a
// writer run over the project and its document saved, what it told and listed, and the comparison
// of a written file with its golden file.
#pragma once

#include "common/basFileIO.h"
#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "database/mdlDTDB.h"
#include "database/mdlUpgradeProjectDB.h"
#include "exchange/CErrorLog.h"
#include "platform/codepage/CodePage932.h"
#include "platform/registry/Registry.h"
#include "platform/ui/MessageSeam.h"
#include "support/TestEnv.h"
#include "xmlxc/export/IStyleSheet.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

namespace dt::test {

class ExportProject : public ::testing::Test
{
protected:
    // The texts of error records, or of the records a writer, a unit or a driver gathered.
    static QStringList Messages(const CErrorLogs &logs)
    {
        QStringList texts;
        for (const CErrorLog &record : logs)
            texts << record.DisplayText();
        return texts;
    }
    template <typename Source>
        requires requires(Source &source) { source.ErrorLogs(); }
    static QStringList Messages(Source &source)
    {
        return Messages(source.ErrorLogs());
    }

    // The files a writer listed for the media, one line each: name, length, medium, serial, category.
    template <typename Writer>
    static QStringList FileRecords(Writer &writer)
    {
        QStringList records;
        for (const auto &f : writer.Files())
            records << QStringLiteral("%1|%2|%3|%4|%5").arg(f.FileName).arg(f.FileLen).arg(f.MediaNo).arg(f.SerialNo).arg(f.Category);
        return records;
    }

    void SetUp() override
    {
        registry::SetFolder(NewScratchFolder(QStringLiteral("reg")));
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), QStringLiteral(DT_APP_DIR));
        detail::ResetAppIdentityCaches();
        DatabaseHooks hooks;
        addDatabaseHooks(hooks);
        hooks.upgradeProjectDB = [](const dao::DatabasePtr &db, const dao::WorkspacePtr &ws, ui::Feedback &feedback) { return UpgradeProjectDB(db, ws, feedback); };
        SetDatabaseHooks(hooks);
        InitDatabaseEngine(ui::Seam());
        project = NewScratchFolder(QStringLiteral("proj"));
        ASSERT_TRUE(CreateProjectDB(project));
        ASSERT_TRUE(OpenProjectDB(project));
        out = NewScratchFolder(QStringLiteral("out"));
    }

    // What a fixture adds to the database layer before the project is made and opened.
    virtual void addDatabaseHooks(DatabaseHooks &) {}

    void TearDown() override
    {
        CloseProjectDB();
        ShutdownDatabase();
        SetDatabaseHooks({});
        registry::SetFolder(QString());
        detail::ResetAppIdentityCaches();
    }

    static void exec(const QString &sql, const QVariantList &params = {}) { GetProjectDB()->Execute(sql, params); }

    static QStringList column(const QString &sql)
    {
        QStringList values;
        for (auto rs = GetProjectDB()->OpenRecordset(sql); !rs->Eof(); rs->MoveNext())
            values << DBText(rs->Value(0));
        return values;
    }

    // A writer of the standard code built over the project; with `styleSheet` a writer that offers
    // the style-sheet line writes it, with `check` the document is built for the data check.
    template <typename Writer>
    std::unique_ptr<Writer> run(std::int32_t code, bool styleSheet = false, bool check = false)
    {
        auto writer = std::make_unique<Writer>();
        writer->setStandardType(code);
        writer->setDataCheck(check);
        writer->setDatabaseFile(GetProjectDBPath());
        if (auto *sheet = dynamic_cast<IStyleSheet *>(writer.get()))
            sheet->setExportStyleSheet(styleSheet);
        EXPECT_TRUE(writer->CreateXMLDoc());
        return writer;
    }

    // The writer's document saved under the name in the output folder: its bytes.
    template <typename Writer>
    QByteArray save(Writer &writer, const QString &name)
    {
        const QString path = out + u'/' + name;
        EXPECT_TRUE(writer.SaveXMLDoc(path)) << Messages(writer).join(u'\n').toStdString();
        return ReadFile(path);
    }

    // An original file in the kind's ORG folder with the given last-write time.
    QString orgFile(const QString &kindFolder, const QString &name, const QByteArray &bytes, const QDateTime &written)
    {
        const QString path = WriteFile(project + u'/' + kindFolder + QStringLiteral("/ORG/") + name, bytes);
        SetFileTimes(path, written, written, written);
        return path;
    }

    // The written bytes with the project folder (as written, and as a check-mode comment encodes
    // it) shown as C:\PROJECT, so that files naming their sources compare with a golden file.
    QByteArray withoutProjectFolder(const QByteArray &bytes) const
    {
        QString text = codepage::FromCP932(bytes);
        QString encoded = project;
        encoded.replace(u'%', QStringLiteral("%25")).replace(u'-', QStringLiteral("%2D"));
        text.replace(encoded, QStringLiteral("C:\\PROJECT")).replace(project, QStringLiteral("C:\\PROJECT"));
        return codepage::ToCP932(text);
    }

    // Compares the file with the golden file of that name; with DT_UPDATE_GOLDEN set the golden file
    // is written instead (and the test fails, so that an update is always looked at).
    static void expectGolden(const QString &written, const QString &goldenName)
    {
        expectGoldenBytes(ReadFile(written), goldenName);
    }

    static void expectGoldenBytes(const QByteArray &bytes, const QString &goldenName)
    {
        const QString golden = QStringLiteral(DT_SOURCE_DIR "/tests/xmlxc/export/golden/") + goldenName;
        ASSERT_FALSE(bytes.isEmpty()) << goldenName.toStdString();
        if (qEnvironmentVariableIsSet("DT_UPDATE_GOLDEN")) {
            WriteFile(golden, bytes);
            ADD_FAILURE() << "golden file written: " << golden.toStdString();
            return;
        }
        const QByteArray expected = ReadFile(golden);
        if (bytes == expected)
            return;
        const QList<QByteArray> a = bytes.split('\n'), b = expected.split('\n');
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
            const QByteArray x = a.value(i), y = b.value(i);
            if (x != y) {
                ADD_FAILURE() << goldenName.toStdString() << " differs at line " << i + 1 << ":\n  written: "
                              << codepage::FromCP932(x).toStdString() << "\n  golden:  " << codepage::FromCP932(y).toStdString();
                return;
            }
        }
    }

    QString project;
    QString out;
};

} // namespace dt::test
