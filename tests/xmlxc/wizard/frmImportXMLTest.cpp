// The import wizard's window wired to its model: the index file chosen through the file dialog, the
// buttons of each page, the run on the progress page and the 完了 button on the last one.
#include "xmlxc/wizard/frmImportXML.h"

#include "xmlxc/import/ImportScripts.h"
#include "xmlxc/import/ImportTestProject.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace dt;
using namespace dt::test;

namespace {

class ImportWizardWindow : public ImportProject
{
};

} // namespace

TEST_F(ImportWizardWindow, WalksFromTheIndexFileToAFinishedImport)
{
    deliver(QStringLiteral("INDEX_C.XML"),
            Xml03(QStringLiteral("constdata"), QStringLiteral("<基礎情報><メディア番号>1</メディア番号><メディア総枚数>1</メディア総枚数></基礎情報>\r\n")));
    ui::ScriptedAnswerer answers;
    ScriptedPrompts prompts;
    frmImportXML wizard;
    wizard.setPrompts(&prompts);
    EXPECT_FALSE(wizard.backButton()->isVisibleTo(&wizard));

    wizard.nextButton()->click();
    EXPECT_EQ(wizard.model().page(), ImportWizardModel::Page::IndexFile);
    EXPECT_FALSE(wizard.nextButton()->isEnabled());
    answers.choose({medium + QStringLiteral("/INDEX_C.XML")});
    wizard.selectButton()->click();
    EXPECT_EQ(wizard.indexBox()->text(), medium + QStringLiteral("/INDEX_C.XML"));
    EXPECT_TRUE(wizard.nextButton()->isEnabled());

    wizard.nextButton()->click();
    ASSERT_EQ(wizard.model().page(), ImportWizardModel::Page::SaveTo);
    EXPECT_FALSE(wizard.saveToBox()->text().isEmpty());
    const QString target = NewScratchFolder(QStringLiteral("target"));
    wizard.saveToBox()->setText(target);
    emit wizard.saveToBox()->textEdited(target);

    wizard.nextButton()->click();
    ASSERT_EQ(wizard.model().page(), ImportWizardModel::Page::Confirm);
    wizard.nextButton()->click();
    ASSERT_EQ(wizard.model().page(), ImportWizardModel::Page::Finish);
    EXPECT_TRUE(wizard.finishBox()->toPlainText().startsWith(QStringLiteral("提出データの読み込みは正常に終了しました。")));
    EXPECT_EQ(wizard.cancelButton()->text(), QStringLiteral("完了(&F)"));
    wizard.cancelButton()->click();
    EXPECT_TRUE(wizard.model().finished());
    EXPECT_EQ(wizard.result(), QDialog::Accepted);
    EXPECT_EQ(wizard.model().ThisFile(), target);
}
