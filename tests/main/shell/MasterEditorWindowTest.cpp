// The candidate-list command through the real main window and the built master editor library: the
// editor opens on this user's copy of the candidate master, a scale added, a software renamed and a
// maker deleted are offered by the drop-downs of a completion drawing's grid, a name added is offered
// by the record on screen as soon as the editor closes, the master holds exactly the changed lists
// renumbered, and Cancel leaves the file as it was, byte for byte.
#include "MainWindowProject.h"

#include "common/mdlUserData.h"
#include "platform/dao/Dao.h"
#include "support/ModalAnswers.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

using namespace dt;
using dt::test::MainWindowProject;
using dt::test::ModalAnswers;

namespace DT_FILE_LOCAL {

QString userMaster()
{
    return GetUserDataFolder() + QStringLiteral("/Data/KojiInfo.dat");
}

class MasterEditorWindow : public MainWindowProject
{
protected:
    void SetUp() override
    {
        // A fresh copy of the shipped master, made again after the test for the tests that follow.
        QFile::remove(userMaster());
        CategoryProject::SetUp();
        WriteAppSetting(QStringLiteral("Options"), QStringLiteral("AutoConvertNoMessage"), 1);
        ASSERT_TRUE(AddCandidateName(17, QStringLiteral("設計太郎")));
        ASSERT_TRUE(AddCandidateName(17, QStringLiteral("設計花子")));
        ASSERT_TRUE(AddCandidateName(18, QStringLiteral("CADソフト")));
        SetUpWindow(6, true);
    }

    void TearDown() override
    {
        MainWindowProject::TearDown();
        QFile::remove(userMaster());
    }

    // The drop-down the grid offers for the row titled so, read from its editor.
    QStringList dropDown(const QString &title)
    {
        int row = -1;
        for (int r = 0; r < grid->Rows() && row < 0; ++r)
            for (int c = 0; c < 2; ++c)
                if (grid->TextMatrix(r, c) == title)
                    row = r;
        EXPECT_GE(row, 0) << title.toStdString();
        if (row < 0)
            return {};
        focus(grid);
        grid->setCurrentCell(row, 2);
        EXPECT_TRUE(grid->EditCell());
        QStringList items;
        for (QComboBox *combo : grid->viewport()->findChildren<QComboBox *>(QStringLiteral("detailGridCombo")))
            if (combo->isVisible())
                for (int i = 0; i < combo->count(); ++i)
                    items << combo->itemText(i);
        grid->setFocus();
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        for (QComboBox *combo : grid->viewport()->findChildren<QComboBox *>(QStringLiteral("detailGridCombo")))
            if (combo->isVisible())
                QApplication::sendEvent(combo, &escape);
        QCoreApplication::processEvents();
        return items;
    }

    QStringList master(const QString &sql)
    {
        const dao::WorkspacePtr ws = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        const dao::DatabasePtr db = ws->OpenDatabase(userMaster(), false, true);
        QStringList values;
        for (dao::RecordsetPtr rs = db->OpenRecordset(sql); !rs->Eof(); rs->MoveNext())
            values << rs->Value(0).toString();
        return values;
    }

    // The editor's window answered by `steps` (its widgets found by name, as the library's own).
    void runEditor(const std::function<void(QWidget *)> &steps)
    {
        modals.then([&](QWidget *w) {
            EXPECT_EQ(w->objectName(), QStringLiteral("frmCandidateC"));
            steps(w);
        });
        run("TOOL_CANDIDATE");
        EXPECT_TRUE(modals.done());
        EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(u' ').toStdString();
        EXPECT_NE(GetMasterDB(), nullptr);
    }

    // Chooses the tab and its list as the user does.
    static void choose(QWidget *w, const QString &tab, int tabIndex, int item)
    {
        for (QToolButton *b : w->findChild<QWidget *>(QStringLiteral("tabMain"))->findChildren<QToolButton *>())
            if (b->text() == tab)
                b->click();
        auto *chooser = w->findChild<QComboBox *>(QStringLiteral("cboClass%1").arg(tabIndex));
        ASSERT_NE(chooser, nullptr);
        chooser->setCurrentIndex(item);
        emit chooser->activated(item);
    }

    static void selectRow(QWidget *w, int tabIndex, const QString &text)
    {
        auto *view = w->findChild<QTreeWidget *>(QStringLiteral("lvwList%1").arg(tabIndex));
        const QList<QTreeWidgetItem *> found = view->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        view->setCurrentItem(found[0]);
        found[0]->setSelected(true);
    }

    // One name typed into the line dialog the next add or edit opens.
    void typeName(const QString &name)
    {
        modals.then([name](QWidget *d) {
            d->findChild<QLineEdit *>(QStringLiteral("txtName"))->setText(name);
            d->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
            if (d->isVisible())
                d->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
        });
    }

    static void click(QWidget *w, const char *button)
    {
        w->findChild<QPushButton *>(QString::fromLatin1(button))->click();
    }

    ModalAnswers modals;
};

TEST_F(MasterEditorWindow, ListsChangedInTheEditorAreOfferedByTheGridAndWrittenRenumbered)
{
    clickNode(QStringLiteral("drawingf"));
    run("DATA_DOCADD");
    const QStringList scales = master(QStringLiteral("SELECT Name FROM tDrawingfZumenSyakudo ORDER BY viewno"));
    const QStringList meetIds = master(QStringLiteral("SELECT id FROM tMeetTypeName ORDER BY viewno"));
    ASSERT_FALSE(scales.isEmpty());
    EXPECT_TRUE(dropDown(QStringLiteral("縮尺")).contains(scales.first()));
    EXPECT_FALSE(dropDown(QStringLiteral("縮尺")).contains(QStringLiteral("1/250")));

    runEditor([&](QWidget *w) {
        choose(w, QStringLiteral("完成図面"), 4, 3); // 縮尺（図面尺度）
        typeName(QStringLiteral("1/250"));
        click(w, "cmdAdd");
        choose(w, QStringLiteral("完成図面"), 4, 2); // 作成ソフトウェア名
        selectRow(w, 4, QStringLiteral("CADソフト"));
        typeName(QStringLiteral("CADソフト 2024"));
        click(w, "cmdEdit");
        choose(w, QStringLiteral("完成図面"), 4, 1); // 作成者名
        selectRow(w, 4, QStringLiteral("設計太郎"));
        click(w, "cmdDel");
        click(w, "cmdOK");
    });

    // The drawings' lists are read again when their list is filled, as going to the node fills it.
    clickNode(QStringLiteral("drawings"));
    clickNode(QStringLiteral("drawingf"));
    clickRow(0);
    EXPECT_TRUE(dropDown(QStringLiteral("縮尺")).contains(QStringLiteral("1/250")));
    const QStringList software = dropDown(QStringLiteral("図面ファイル作成ソフトウェア名"));
    EXPECT_TRUE(software.contains(QStringLiteral("CADソフト 2024")));
    EXPECT_FALSE(software.contains(QStringLiteral("CADソフト")));
    const QStringList makers = dropDown(QStringLiteral("作成者名"));
    EXPECT_TRUE(makers.contains(QStringLiteral("設計花子")));
    EXPECT_FALSE(makers.contains(QStringLiteral("設計太郎")));

    EXPECT_EQ(master(QStringLiteral("SELECT Name FROM tDrawingfZumenSyakudo ORDER BY viewno")), scales + QStringList{QStringLiteral("1/250")});
    QStringList order;
    for (int i = 1; i <= scales.size() + 1; ++i)
        order << QString::number(i);
    EXPECT_EQ(master(QStringLiteral("SELECT viewno FROM tDrawingfZumenSyakudo ORDER BY viewno")), order);
    EXPECT_EQ(master(QStringLiteral("SELECT Name || viewno FROM tDrawingfSoftwareName")), QStringList{QStringLiteral("CADソフト 20241")});
    EXPECT_EQ(master(QStringLiteral("SELECT Name || viewno FROM tDrawingfMaker")), QStringList{QStringLiteral("設計花子1")});
    EXPECT_EQ(master(QStringLiteral("SELECT id FROM tMeetTypeName ORDER BY viewno")), meetIds);
}

TEST_F(MasterEditorWindow, ANameAddedInTheEditorIsOfferedByTheRecordOnScreenAsSoonAsItCloses)
{
    const struct
    {
        const char *node, *tab;
        int tabIndex, item;
        const char *row, *name;
    } cases[] = {
        {"drawingf", "完成図面", 4, 3, "縮尺", "1/250"},
        {"meet", "打合せ簿", 2, 1, "打合せ簿名称", "立会確認"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.node);
        const QString name = QString::fromUtf8(c.name);
        clickNode(QString::fromLatin1(c.node));
        run("DATA_DOCADD");
        const QString row = QString::fromUtf8(c.row);
        EXPECT_FALSE(dropDown(row).contains(name));
        runEditor([&](QWidget *w) {
            choose(w, QString::fromUtf8(c.tab), c.tabIndex, c.item);
            typeName(name);
            click(w, "cmdAdd");
            click(w, "cmdOK");
        });
        // Nothing else done: the record on screen offers the name at once, and after a click on its row.
        EXPECT_TRUE(dropDown(row).contains(name));
        clickRow(docList->indexOfTopLevelItem(SelectedRow(docList)));
        EXPECT_TRUE(dropDown(row).contains(name));
    }
}

TEST_F(MasterEditorWindow, CancelLeavesTheMasterByteForByte)
{
    runEditor([](QWidget *w) { click(w, "cmdCancel"); });
    const QByteArray before = test::ReadFile(userMaster());
    runEditor([&](QWidget *w) {
        choose(w, QStringLiteral("打合せ簿"), 2, 0);
        typeName(QStringLiteral("立会"));
        click(w, "cmdAdd");
        click(w, "cmdDel");
        click(w, "cmdCancel");
    });
    EXPECT_EQ(test::ReadFile(userMaster()), before);
}

} // namespace
