// How fast the main window's views follow a large project: a click on the drawings folder (the
// document list filled with 5,000 drawings and their files through the category interface, and the
// rows the drawing module answers alone), the folder-tree counts, and the whole tree rebuild.
// Target: under 0.3 s.
#include "categories/CategoryModule.h"
#include "categories/mdlRuleDrawing.h"
#include "common/basFileIO.h"
#include "common/basMSComctlLib.h"
#include "common/mdlAppCommon.h"
#include "database/mdlDTDB.h"
#include "views/DetailGrid.h"
#include "views/SelectionController.h"
#include "views/ViewEnvironment.h"
#include "views/mdlDTFolderView.h"
#include "support/BenchEnv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

using namespace dt;

namespace {

constexpr int kDrawings = 5000;

// The drawing module as the views reach it.
class DrawingsThroughTheInterface : public CategoryModule
{
public:
    std::int32_t Count(const CategoryScope &s) override { return CountDrawings(s.tableCode); }
    ListContent List(const CategoryScope &s) override { return FillDrawingList(s.tableCode); }
};

// Every drawing has its file in the project's DRAWINGS folder, as in a delivered project.
void AddDrawings()
{
    const QString folder = NativePath(GetDrawingSFolder());
    QDir().mkpath(folder);
    for (int id = 1; id <= kDrawings; ++id) {
        QFile file(folder + QStringLiteral("/plan%1.p21").arg(id));
        if (file.open(QIODevice::WriteOnly))
            file.write("ISO-10303-21;");
    }
    BeginProjectTrans();
    auto db = GetProjectDB();
    for (int id = 1; id <= kDrawings; ++id)
        db->Execute(QStringLiteral("INSERT INTO tDRAWING_S (ZumenID, ZumenName, ZumenNo, ZumenFileName, OutputFileName, "
                                   "SoftwareName, vno) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {id, QStringLiteral("第%1工区 平面図 %2").arg(id % 17).arg(id), QString::number(id),
                     QStringLiteral("plan%1.p21").arg(id), QStringLiteral("D0PL%1Z.P21").arg(id % 1000, 3, 10, QChar(u'0')),
                     QStringLiteral("作図ソフト 2024"), id});
    CommitProjectTrans();
}

void ClickDrawings(benchmark::State &state)
{
    QTreeWidget tree, docList, fileList;
    DetailGrid grid;
    SetUpFolderTree(&tree);
    BuildFolderTree(&tree);
    SelectionController selection(MainViews{&tree, &docList, &fileList, &grid, nullptr});
    QTreeWidgetItem *drawings = FindNodeByKey(&tree, QStringLiteral("drawings"));
    tree.setCurrentItem(drawings);
    for (auto _ : state) {
        selection.NodeClick(drawings);
        selection.HandleTreeClick();
    }
    if (docList.topLevelItemCount() != kDrawings)
        state.SkipWithError("the document list does not hold every drawing");
}
BENCHMARK(ClickDrawings)->Unit(benchmark::kMillisecond);

// The drawing module's filler alone, to tell its share of the click from the views' own.
void DrawingFillerAlone(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FillDrawingList(27));
}
BENCHMARK(DrawingFillerAlone)->Unit(benchmark::kMillisecond);

void FolderTreeCounts(benchmark::State &state)
{
    QTreeWidget tree;
    SetUpFolderTree(&tree);
    BuildFolderTree(&tree);
    for (auto _ : state)
        UpdateFolderNodeCounts(&tree);
    if (ItemTag(FindNodeByKey(&tree, QStringLiteral("drawings"))) != QStringLiteral("(%1)").arg(kDrawings))
        state.SkipWithError("the drawings count is wrong");
}
BENCHMARK(FolderTreeCounts)->Unit(benchmark::kMillisecond);

void BuildWholeTree(benchmark::State &state)
{
    QTreeWidget tree;
    SetUpFolderTree(&tree);
    for (auto _ : state)
        BuildFolderTree(&tree);
}
BENCHMARK(BuildWholeTree)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    test::BenchEnv env;
    QApplication app(argc, argv);
    env.StartEngine();
    const QString project = env.Home() + QStringLiteral("/project");
    QDir().mkpath(project);
    if (!CreateProjectDB(project) || !OpenProjectDB(project)) {
        fprintf(stderr, "the benchmark project could not be made from the install folder\n");
        return 1;
    }
    AddDrawings();
    RegisterCategoryModule(QLatin1String(category::Drawings), std::make_shared<DrawingsThroughTheInterface>());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RegisterCategoryModule(QLatin1String(category::Drawings), nullptr);
    CloseProjectDB();
    return 0;
}
