// The photo import command through the real main window and the real exchange library of the
// install folder: a building photo folder read into a new project opens as that project, named as its
// project file says and shown with the building-works tree.
#include "MainWindowProject.h"

#include "common/mdlAppCommon.h"
#include "xmlxc/photo/BuildingPhotoFolder.h"

#include <QDialog>
#include <QPushButton>

using namespace dt;
using dt::test::MainWindowProject;

namespace DT_FILE_LOCAL {

class PhotoImportCommand : public MainWindowProject
{
protected:
    // The shown button of the wizard with that caption, or nothing.
    static QPushButton *button(QWidget *wizard, const QString &text)
    {
        for (QPushButton *b : wizard->findChildren<QPushButton *>())
            if (b->text() == text && b->isVisible())
                return b;
        return nullptr;
    }
};

TEST_F(PhotoImportCommand, ABuildingPhotoFolderReadIntoANewProjectOpensAsThatBuildingProject)
{
    SetUpWindow(0, false);
    const QString root = test::NewScratchFolder(QStringLiteral("media")) + QStringLiteral("/新庁舎写真");
    test::MakeBuildingPhotoFolder(root);
    const QString projects = test::NewScratchFolder(QStringLiteral("projects"));
    WriteAppSetting(QStringLiteral("Recentc"), QStringLiteral("Folder1"), projects);
    const QString name = QString::fromUtf16(test::kBuildingKojiName);

    ui::ScriptedAnswerer answers;
    answers.choose({root});
    answers.answer(ui::Answer::Yes); // the new project's folder is made
    QStringList steps;
    // The user's way through the wizard: the folder chosen, the proposed target, the reading, 完了.
    test::WhenReady(
        window.get(), [] { return qobject_cast<QDialog *>(QApplication::activeModalWidget()) != nullptr; },
        [&] {
            auto *wizard = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!wizard)
                return;
            steps << wizard->windowTitle();
            for (const char16_t *text : {u"次へ(&N) >", u"選択(&S)...", u"次へ(&N) >", u"次へ(&N) >", u"次へ(&N) >", u"完了(&F)"}) {
                QPushButton *b = button(wizard, QString::fromUtf16(text));
                if (!b) {
                    steps << QStringLiteral("no button ") + QString::fromUtf16(text);
                    wizard->done(QDialog::Rejected);
                    return;
                }
                b->click();
                QCoreApplication::processEvents();
            }
        });
    run("FILE_PHOTOXMLIMPORT");
    ASSERT_EQ(steps, QStringList{QStringLiteral("写真提出データ読み込みウィザード")});

    ASSERT_TRUE(window->projectOpen());
    EXPECT_EQ(QDir::cleanPath(GetProjectFolder()), QDir::cleanPath(projects + u'/' + name));
    EXPECT_EQ(window->windowTitle(), GetAppTitle() + QStringLiteral(" - ") + name);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), name);
    QTreeWidgetItem *photo = FindNodeByKey(tree, QStringLiteral("photo"));
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->text(0), QStringLiteral("写真管理"));
    EXPECT_NE(FindNodeByKey(tree, QStringLiteral("b_plan")), nullptr);
    EXPECT_EQ(FindNodeByKey(tree, QStringLiteral("meet")), nullptr);
}

} // namespace
