// Photographs of the master editor's dialogs on request (DT_SCREENSHOT_DIR): the line input dialogs
// in both modes and the classification CSV window with a file read. The candidate and work-type
// folder windows are photographed by their own tests.
#include "FormsTestSupport.h"

#include "master/forms/frmCSVReadOption.h"
#include "master/forms/frmLineText1.h"
#include "master/forms/frmLineText2.h"
#include "support/Screenshots.h"

#include <QLineEdit>

using namespace dt;
using namespace dt::master;
using namespace dt::master::mastertest;

namespace DT_FILE_LOCAL {

class MasterPhotographs : public FormsTest
{
};

TEST_F(MasterPhotographs, LineDialogsAndTheCsvWindow)
{
    DT_SKIP_UNLESS_PHOTOGRAPHING();
    QWidget owner;
    frmLineText1 one(&owner);
    one.setWindowTitle(QStringLiteral("新しい名前の追加"));
    one.setEditMode(false);
    one.setText(QStringLiteral("1/500"));
    dt::test::Photograph(&one, QStringLiteral("master-frmLineText1"));
    frmLineText2 two(&owner);
    two.setWindowTitle(QStringLiteral("名前の変更"));
    two.setTextLabel(QStringLiteral("名称(&N):"));
    two.setKanaLabel(QStringLiteral("概要(&C):"));
    two.setEditMode(true);
    two.setText(QStringLiteral("PLAN1"));
    two.setKana(QStringLiteral("施工計画の図面"));
    dt::test::Photograph(&two, QStringLiteral("master-frmLineText2"));

    ui::ScriptedAnswerer answers;
    answers.choose({QStringLiteral(DT_FIXTURES "/master/taikei-title.csv")});
    frmCSVReadOption csv(&owner);
    csv.show();
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    dt::test::Photograph(&csv, QStringLiteral("master-frmCSVReadOption"));
}

} // namespace
