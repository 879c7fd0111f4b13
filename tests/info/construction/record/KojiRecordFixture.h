// What the construction record's tests share: a project made from the shipped template and upgraded
// as the main program upgrades it on opening (so the route tables exist), a connection of the test's
// own in a workspace of its own, and a feedback that records every message it is asked to show.
#pragma once

#include "info/construction/InfoTestProject.h"

#include "database/mdlUpgradeProjectDB.h"
#include "info/construction/record/KojiRecord.h"
#include "platform/ui/Feedback.h"

#include <QDir>
#include <QFileInfo>

namespace dt::test {

class RecordingFeedback : public ui::Feedback
{
public:
    ui::Answer ask(const ui::MessageRequest &request) override
    {
        requests.push_back(request);
        return ui::DefaultAnswer(request);
    }
    QStringList texts() const
    {
        QStringList t;
        for (const ui::MessageRequest &r : requests)
            t << r.text;
        return t;
    }
    std::vector<ui::MessageRequest> requests;
};

class KojiRecordTest : public InfoTestBase
{
protected:
    void SetUp() override
    {
        InfoTestBase::SetUp();
        path = MakeProject(Standards(6));
        withDatabase(path, [](const dao::DatabasePtr &db) {
            ui::LogFeedback quiet;
            ASSERT_TRUE(UpgradeProjectDB(db, db->GetWorkspace(), quiet));
        });
        ws = dao::DBEngine::CreateWorkspace(QString(), QString(), QString());
        db = ws->OpenDatabase(path);
    }
    void TearDown() override
    {
        if (db)
            db->Close();
        if (ws)
            ws->Close();
        InfoTestBase::TearDown();
    }

    // Every row of a table as "column=value" cells in the order of its key and vno.
    QStringList rows(const QString &table, const QString &order = QStringLiteral("vno"))
    {
        QStringList out;
        dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT * FROM [%1] ORDER BY %2").arg(table, order));
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList cells;
            for (int i = 0; i < rs->FieldCount(); ++i) {
                const QString name = rs->Column(i).name;
                if (name.startsWith(QLatin1String("flags"), Qt::CaseInsensitive))
                    continue;
                cells << name + QLatin1Char('=') + rs->Value(i).toString();
            }
            out << cells.join(u'|');
        }
        return out;
    }

    QString path;
    dao::WorkspacePtr ws;
    dao::DatabasePtr db;
    RecordingFeedback feedback;
};

} // namespace dt::test
