// What the master editor's tests share: scratch copies of the shipped masters (and a photo-information
// master made from its description), the library's slots filled with them, a recorder that answers
// the models' questions from a script, and rows read back through an open database.
#pragma once

#include "database/schema/SchemaWriter.h"
#include "master/data/mdlMasterSlots.h"
#include "platform/dao/Dao.h"
#include "platform/ui/MessageSeam.h"
#include "support/TestEnv.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <gtest/gtest.h>

namespace dt::master::mastertest {

using namespace dt::test;

// A copy of a database file of the install folder ("Data/KojiInfo.dat") in a scratch folder.
inline QString CopyShipped(const QString &relative)
{
    const QString target = NewScratchFolder(QStringLiteral("master")) + QLatin1Char('/') + QFileInfo(relative).fileName();
    EXPECT_TRUE(QFile::copy(QStringLiteral(DT_APP_DIR "/") + relative, target)) << relative.toStdString();
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
}

// A database made from one of data/schema's descriptions, without seeds.
inline QString MakeFromSchema(const QString &schemaName, const QString &fileName)
{
    const QString source = QStringLiteral(DT_SOURCE_DIR "/data/schema/") + schemaName + QStringLiteral(".schema");
    const schema::ParseResult parsed = schema::ParseSchemaFile(source);
    EXPECT_TRUE(parsed.ok()) << parsed.errors.join(u'\n').toStdString();
    const QString target = NewScratchFolder(QStringLiteral("master")) + QLatin1Char('/') + fileName;
    QString error;
    EXPECT_TRUE(schema::WriteDatabase(parsed.schema, schema::Layout::Full, QString(), target, error)) << error.toStdString();
    return target;
}

// The first column of every row of a statement.
inline QStringList Column(const dao::DatabasePtr &db, const QString &sql)
{
    QStringList values;
    const dao::RecordsetPtr rs = db->OpenRecordset(sql);
    for (; !rs->Eof(); rs->MoveNext())
        values << (rs->Value(0).isNull() ? QStringLiteral("<null>") : rs->Value(0).toString());
    return values;
}

// Answers the questions a model asks from a script (Ok, or No to a question, when it runs out) and
// keeps them in order.
struct Asked
{
    QList<ui::MessageRequest> requests;
    QList<ui::Answer> answers;

    std::function<ui::Answer(const ui::MessageRequest &)> fn()
    {
        return [this](const ui::MessageRequest &r) {
            requests << r;
            if (!answers.isEmpty())
                return answers.takeFirst();
            return r.buttons == ui::Buttons::Ok ? ui::Answer::Ok : ui::Answer::No;
        };
    }
    QStringList texts() const
    {
        QStringList t;
        for (const ui::MessageRequest &r : requests)
            t << r.text;
        return t;
    }
    void clear() { requests.clear(); answers.clear(); }
};

// Empties every slot of the library when a test ends.
class SlotsTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (Slot s : {Slot::KojiInfo, Slot::PicInfo, Slot::Folder})
            CloseSlot(s);
    }
};

} // namespace dt::master::mastertest
