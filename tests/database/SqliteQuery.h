// A query on a database file straight through SQLite, for the tests that read what the build or the
// schema writer made without the program's own database layer.
#pragma once

#include <QFile>
#include <QStringList>
#include <sqlite3.h>

namespace dt::test {

// Runs one query on a database file and returns its rows, cells joined by "|".
inline QStringList QueryFile(const QString &path, const QString &sql)
{
    sqlite3 *db = nullptr;
    QStringList rows;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                QStringList cells;
                for (int c = 0; c < sqlite3_column_count(st); ++c) {
                    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
                    cells << (text ? QString::fromUtf8(text) : QStringLiteral("<null>"));
                }
                rows << cells.join(QLatin1Char('|'));
            }
        } else {
            rows << QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return rows;
}

} // namespace dt::test
