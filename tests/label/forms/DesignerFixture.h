// The designer as the window tests start it: component and window over a project made for the
// test (or over none), with the install folder and the settings of the test's own.
#pragma once

#include "label/forms/CDesign.h"
#include "label/forms/frmDesign.h"

#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "platform/registry/Registry.h"
#include "support/ModalAnswers.h"
#include "support/TestEnv.h"

#include <QCoreApplication>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace dt::label::test {

class DesignerWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry::SetFolder(dt::test::NewScratchFolder(QStringLiteral("reg")));
        WriteAppSetting(QStringLiteral("Common"), QStringLiteral("Path"), QStringLiteral(DT_APP_DIR));
        detail::ResetAppIdentityCaches();
    }

    // The designer started over a project (or none), with its first activation handled: the layout
    // selection it shows is answered with the edit of the selected (first) layout.
    void start(const QString &folder)
    {
        design = std::make_unique<CDesign>();
        design->setShowType(1);
        if (!folder.isEmpty())
            design->setCurrentFolder(folder);
        dt::test::ModalAnswers selection;
        selection.then(EditSelectedLayout);
        design->Show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        window = design->window();
        ASSERT_NE(window, nullptr);
    }

    void TearDown() override
    {
        design.reset();
        registry::SetFolder(QString());
        detail::ResetAppIdentityCaches();
    }

    static void EditSelectedLayout(QWidget *dialog)
    {
        if (auto *edit = dialog->findChild<QPushButton *>(QStringLiteral("cmdEdit")))
            edit->click();
    }

    std::unique_ptr<CDesign> design;
    frmDesign *window = nullptr;
};

} // namespace dt::label::test
