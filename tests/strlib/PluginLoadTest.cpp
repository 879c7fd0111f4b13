// DTSTRLIB3 loads from the install folder as a component library and creates a working StringCtrl.
#include "platform/components/ComponentPlugin.h"
#include "strlib/api/StringCtrl.h"

#include <QPluginLoader>
#include <gtest/gtest.h>
#include <memory>

// Loads the library through QPluginLoader, takes its root object as a ComponentFactory and
// converts a text with the StringCtrl it creates, so the whole path from file to result is
// exercised.
TEST(StrlibPlugin, CreatesStringCtrlByClassName)
{
    QPluginLoader loader(QStringLiteral(DT_APP_DIR "/DTSTRLIB3.so"));
    QObject *root = loader.instance();
    ASSERT_NE(root, nullptr) << loader.errorString().toStdString();
    auto *factory = qobject_cast<dt::components::ComponentFactory *>(root);
    // The calls below go through this pointer, so the test must stop here on null.
    ASSERT_NE(factory, nullptr);
    EXPECT_EQ(factory->classNames(), QStringList{QStringLiteral("StringCtrl")});
    EXPECT_EQ(factory->create(QStringLiteral("XMLExport")), nullptr);

    // The test takes ownership: the unique_ptr deletes the object at the end.
    std::unique_ptr<QObject> object(factory->create(QStringLiteral("StringCtrl")));
    auto *ctrl = qobject_cast<dt::StringCtrl *>(object.get());
    ASSERT_NE(ctrl, nullptr);
    QString out;
    EXPECT_EQ(ctrl->ConvertString(out, QStringLiteral("ｶﾞｽ①"), dt::ConvertTypeOption::WideCharAlphabetNumber), 1);
    EXPECT_EQ(out, QStringLiteral("ガス(1)"));
    // -1 because the conversion noted changes.
    EXPECT_EQ(ctrl->LastResult(), -1);
    EXPECT_EQ(ctrl->ReplaceCRLF(), QStringLiteral("&#xD;&#xA;"));
}
