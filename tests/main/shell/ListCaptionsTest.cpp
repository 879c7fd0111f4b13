// The main window's lists show every column caption whole at the column's default width: each node of
// a project of every category is opened in the real window, with a record and its file list where the
// node has records, and every shown header is measured in the window's own font.
#include "MainWindowProject.h"

#include "xmlxc/export/DeliveryProject.h"

#include <QTreeWidgetItemIterator>

using namespace dt;
using dt::test::MainWindowProject;

namespace {

class ListCaptions : public MainWindowProject
{
protected:
    // "node: caption (width < needed)" for every cut caption of the lists of every node.
    QStringList cutCaptionsOfEveryNode()
    {
        QStringList keys;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            keys << ItemKey(*it);
        QStringList cut;
        for (const QString &key : keys) {
            clickNode(key);
            for (const QString &caption : test::CutCaptions(docList->header()))
                cut << key + QStringLiteral(": ") + caption;
            if (docList->topLevelItemCount() == 0)
                continue;
            clickRow(0);
            for (const QString &caption : test::CutCaptions(fileList->header()))
                cut << key + QStringLiteral(" files: ") + caption;
        }
        return cut;
    }
};

TEST_F(ListCaptions, TheCivilListsShowTheirWholeCaptions)
{
    setIndexRule(7);
    ASSERT_EQ(test::AddEveryCategory(test::NewScratchFolder(QStringLiteral("src"))), QString());
    SetUpWindow(7, true);
    const QStringList cut = cutCaptionsOfEveryNode();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

TEST_F(ListCaptions, TheBuildingListsShowTheirWholeCaptions)
{
    SetUpWindow(14, true);
    const QStringList cut = cutCaptionsOfEveryNode();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(u'\n').toStdString();
}

} // namespace
