// The default widths of the result windows' record grids hold their whole captions: each column of
// every record category, guideline version and building kind is put in a result grid's header at its
// default width and measured there in the window's font (hidden columns too, since the user may show
// them at that width).
#include "xmlcc/view/BuildResultModel.h"
#include "xmlcc/view/CivilRecordColumns.h"
#include "xmlcc/viewer/ResultWindowFrame.h"

#include <QHeaderView>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc::view;

// "label: caption (width < needed)" for each default column whose caption is cut.
QStringList CutCaptions(const QString &label, const QStringList &entries, const std::function<QString(int)> &header)
{
    QTableWidget grid(0, int(entries.size()));
    xmlcc::viewer::PrepareResultGrid(&grid);
    QStringList cut;
    for (int c = 0; c < int(entries.size()); ++c) {
        const ColumnEntry entry = ParseColumnEntry(entries[c]);
        grid.setHorizontalHeaderItem(c, new QTableWidgetItem(header(entry.id)));
        grid.setColumnWidth(c, entry.width());
        const int needed = grid.horizontalHeader()->sectionSizeHint(c);
        if (entry.width() < needed)
            cut << QStringLiteral("%1: %2 (%3 < %4)").arg(label, header(entry.id)).arg(entry.width()).arg(needed);
    }
    return cut;
}

TEST(ResultColumnCaptions, EveryDefaultColumnShowsItsWholeCaption)
{
    QStringList cut;
    for (int category = kRecordDrawings; category <= kRecordFacility; ++category)
        for (int version : {2, 3})
            cut << CutCaptions(ColumnEntryName(category, version, 0), DefaultColumnEntries(category, version),
                               [&](int id) { return ColumnHeader(category, version, id); });
    for (int kind : {0, kBuildDrawingKind})
        cut << CutCaptions(QStringLiteral("building kind %1").arg(kind), DefaultBuildColumnEntries(kind),
                           [&](int id) { return BuildColumnHeader(kind, id); });
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

} // namespace
} // namespace dt::test
