// The list dialogs and the dialogs that add boxes to a family's under real Tab keys sent through the X
// server: the focus goes through the fields as they stand on screen, the list's own buttons included,
// then OK, キャンセル and ヘルプ, and comes round again. Offscreen these tests skip; the x11 run of the
// program runs them.
#include "DialogTestSupport.h"

#include "dialogs/frmBuildFloors.h"
#include "dialogs/frmDrawLayers.h"
#include "dialogs/frmDrawTargetKoshus.h"
#include "dialogs/frmEditFileProperty.h"
#include "dialogs/frmEditOrgFileInfo.h"
#include "dialogs/frmEditOthrsFolders.h"
#include "support/RealInput.h"
#include "support/Waits.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTreeWidget>
#include <functional>
#include <memory>

using namespace dt;
using dt::test::DialogProject;

namespace DT_FILE_LOCAL {

class DialogTabOrder : public DialogProject
{
protected:
    void SetUp() override
    {
        QString why;
        if (!test::RealInputAvailable(&why))
            GTEST_SKIP() << why.toStdString();
        DialogProject::SetUp();
    }

    // The controls the Tab key visits, once round from `first`: their names, else a button's caption,
    // else their kind.
    static QStringList tabRound(QWidget *first)
    {
        QStringList names;
        if (!test::FocusForRealInput(first))
            return {QStringLiteral("(no focus)")};
        for (int i = 0; i < 20; ++i) {
            QWidget *focused = test::WaitForFocusWidget(first->window());
            if (!focused)
                names << QStringLiteral("(none)");
            else if (!focused->objectName().isEmpty())
                names << focused->objectName();
            else if (auto *button = qobject_cast<QAbstractButton *>(focused))
                names << button->text();
            else
                names << QString::fromLatin1(focused->metaObject()->className());
            test::RealKeys({QStringLiteral("Tab")});
            if (test::WaitForFocusWidget(first->window()) == first)
                break;
        }
        return names;
    }
};

TEST_F(DialogTabOrder, AListsFocusGoesThroughItsFieldsThenOkCancelAndHelp)
{
    const std::int32_t drawing = newDrawing();
    for (int id = 1; id <= 3; ++id)
        exec("INSERT INTO tDRAWING_S_LAYER (LayerID, LinkID, LayerName, LayerNote, vno) VALUES (?, ?, 'D-STR', '構造', ?)",
             {id, drawing, id});
    exec("DELETE FROM tOTHRS_SUBFOLDER");
    for (int id = 1; id <= 3; ++id)
        exec("INSERT INTO tOTHRS_SUBFOLDER (FolderID, FolderName, FolderNameJP, vno) VALUES (?, ?, ?, ?)",
             {id, QStringLiteral("ORG00%1").arg(id), QStringLiteral("資料%1").arg(id), id});

    const struct
    {
        const char *name;
        std::function<std::unique_ptr<frmSubList>()> make;
        QStringList round; // from the first field on screen
    } dialogs[] = {
        {"layers",
         [&] {
             auto d = std::make_unique<frmDrawLayers>();
             d->setFolderType(0);
             d->setLinkID(drawing);
             return d;
         },
         {"lvwList", "cmdAdd", "cmdEdit", "cmdDelete", "cmdUp", "cmdDown", "cmdOK", "cmdCancel", "cmdHelp"}},
        {"other-document sub-folders", [] { return std::make_unique<frmEditOthrsFolders>(); },
         {"lvwList", "cmdAdd", "cmdEdit", "cmdDelete", "cmdUp", "cmdDown", "cmdCommitOrder", "cmdOK", "cmdCancel", "cmdHelp"}},
        {"target work types, picked from the standard list",
         [] {
             auto d = std::make_unique<frmDrawTargetKoshus>();
             d->setFolderType(0);
             d->setKoshuNumber(QStringLiteral("002"));
             return d;
         },
         {"optList0", "lvwDefault", "cmdOK", "cmdCancel", "cmdHelp"}},
        {"floors", [] {
             auto d = std::make_unique<frmBuildFloors>();
             d->setFloorArray(QStringLiteral("1,2,3"));
             return d;
         },
         {"lvwList", "cmdAdd", "cmdEdit", "cmdDelete", "cmdUp", "cmdDown", "cmdOK", "cmdCancel", "cmdHelp"}},
    };
    for (const auto &d : dialogs) {
        SCOPED_TRACE(d.name);
        std::unique_ptr<frmSubList> dialog = d.make();
        dialog->show();
        // The middle row selected: every button of the list is at work.
        if (dialog->lvwList()->isVisible() && dialog->lvwList()->topLevelItemCount() == 3)
            dialog->lvwList()->setCurrentItem(dialog->lvwList()->topLevelItem(1));
        QWidget *first = dialog->findChild<QWidget *>(d.round.first());
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(tabRound(first).join(u',').toStdString(), d.round.join(u',').toStdString());
        dialog->hide();
    }
}

// The others' original-file dialog adds its serial number and reserve boxes under the standard boxes
// but above the file's buttons; the file-name rule's separator stands between the two digit counts;
// the file properties end with OK, キャンセル and ヘルプ too.
TEST_F(DialogTabOrder, OtherDialogsGoThroughTheirFieldsAsTheyStandThenOkCancelAndHelp)
{
    frmEditOrgFileInfoOthrs orgFile;
    orgFile.show();
    EXPECT_EQ(tabRound(orgFile.txtFileTitle()).join(u',').toStdString(),
              "txtFileTitle,cboFileTitleJP,cboSoftware,cboContents,txtSerialNo,txtReserve,cmdOpen,cmdProperty,cmdOK,cmdCancel,"
              "cmdHelp");
    orgFile.hide();

    frmEditOthrsFile fileName;
    fileName.show();
    EXPECT_EQ(tabRound(fileName.findChild<QWidget *>(QStringLiteral("txtStr1"))).join(u',').toStdString(),
              "txtStr1,cboFolderNo,chkStr2,cboFileNo,cmdReset,cmdOK,cmdCancel");
    fileName.hide();

    frmEditFileProperty properties;
    properties.show();
    EXPECT_EQ(tabRound(properties.findChild<QLineEdit *>()).join(u',').toStdString(),
              "QLineEdit,QLineEdit,QLineEdit,QLineEdit,QLineEdit,変更(&W),変更(&A),OK,キャンセル,ヘルプ(&H)");
}

} // namespace
