// Reading and rewriting candidate tables. A rewrite empties the table and adds the rows again in
// display order inside one transaction level, so a failure part-way loses none of the old names.
#include "master/data/mdlCandidateDB.h"

#include "common/mdlValueRules.h"

namespace dt::master {

namespace {

QString text(const QVariant &value)
{
    return value.isValid() && !value.isNull() ? VariantToText(value) : QString();
}

// The order column, and the key column, of a shape.
QString orderColumn(ListShape shape)
{
    return shape == ListShape::PhotoFolder ? QStringLiteral("code") : QStringLiteral("viewno");
}

} // namespace

QString CaptionFirstPart(const QString &caption)
{
    const qsizetype tab = caption.indexOf(u'\t');
    return tab < 0 ? caption : caption.left(tab);
}

QString CaptionSecondPart(const QString &caption)
{
    const qsizetype tab = caption.indexOf(u'\t');
    return tab < 0 ? QString() : caption.mid(tab + 1);
}

QString JoinCaption(const QString &first, const QString &second)
{
    return first + QLatin1Char('\t') + second;
}

QList<CandidateRow> ReadCandidateRows(const dao::DatabasePtr &db, const QString &table, ListShape shape)
{
    // The key column first, then the name's one or two parts.
    QString columns;
    switch (shape) {
    case ListShape::OnePart: columns = QStringLiteral("[ID], [Name]"); break;
    case ListShape::TwoPart: columns = QStringLiteral("[ID], [Name1], [Name2]"); break;
    case ListShape::PhotoFolder: columns = QStringLiteral("[code], [Folder], [FolderKana]"); break;
    }
    QList<CandidateRow> rows;
    const dao::RecordsetPtr rs =
        db->OpenRecordset(QStringLiteral("SELECT %1 FROM [%2] ORDER BY [%3];").arg(columns, table, orderColumn(shape)));
    rows.reserve(rs->RecordCount());
    for (; !rs->Eof(); rs->MoveNext()) {
        CandidateRow row;
        row.key = QLatin1Char('K') + text(rs->Value(0));
        row.caption = shape == ListShape::OnePart ? text(rs->Value(1)) : JoinCaption(text(rs->Value(1)), text(rs->Value(2)));
        rows.append(row);
    }
    return rows;
}

bool CandidateTableExists(const dao::DatabasePtr &db, const QString &table)
{
    return db && db->IsOpen() && db->TableExists(table);
}

void RewriteCandidateTable(const dao::DatabasePtr &db, const QString &table, ListShape shape, const QStringList &captions)
{
    const dao::WorkspacePtr ws = db->GetWorkspace();
    if (!ws)
        throw RuntimeError(91, QStringLiteral("DAO.Workspace"), QStringLiteral("データベースエンジンを使用できません。"));
    QString insert;
    switch (shape) {
    case ListShape::OnePart:
        insert = QStringLiteral("INSERT INTO [%1] ([Name], [viewno]) VALUES (?, ?);");
        break;
    case ListShape::TwoPart:
        insert = QStringLiteral("INSERT INTO [%1] ([Name1], [Name2], [viewno]) VALUES (?, ?, ?);");
        break;
    case ListShape::PhotoFolder:
        insert = QStringLiteral("INSERT INTO [%1] ([Folder], [FolderKana], [code]) VALUES (?, ?, ?);");
        break;
    }
    // One statement, translated and prepared once, runs for every row.
    const dao::QueryDefPtr add = db->CreateQueryDef(QString(), insert.arg(table));
    ws->BeginTrans();
    try {
        db->Execute(QStringLiteral("DELETE FROM [%1];").arg(table));
        for (qsizetype i = 0; i < captions.size(); ++i) {
            int p = 0;
            if (shape == ListShape::OnePart) {
                add->setParameter(p++, captions[i]);
            } else {
                add->setParameter(p++, CaptionFirstPart(captions[i]));
                add->setParameter(p++, CaptionSecondPart(captions[i]));
            }
            add->setParameter(p, int(i + 1));
            add->Execute();
        }
    } catch (...) {
        ws->Rollback();
        throw;
    }
    ws->CommitTrans(); // ends the level also when it fails, rolling the table back
}

} // namespace dt::master
