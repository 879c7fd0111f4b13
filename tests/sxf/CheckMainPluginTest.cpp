// DTSXF3 loads from the install folder as a component library and answers by member names, as the
// check library binds it.
#include "platform/components/ComponentPlugin.h"
#include "sxf/SxfTestSupport.h"

#include <QMetaObject>
#include <QPluginLoader>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

namespace dt::test {
namespace DT_FILE_LOCAL {

// Loads the plugin through Qt, checks what its factory offers and drives the created object
// through properties and invoked methods alone. CreateCheckMain hands the object to its caller, or
// null when the library gives no ComponentFactory; "checkmain" must find the class listed as
// "CheckMain", so case does not matter. The object outlives the local loader because destroying a
// QPluginLoader does not unload its library. The test then uses that one object throughout, so
// what an earlier step sets stays until cleared.
std::unique_ptr<QObject> CreateCheckMain()
{
    QPluginLoader loader(QStringLiteral(DT_APP_DIR "/DTSXF3.so"));
    auto *factory = qobject_cast<dt::components::ComponentFactory *>(loader.instance());
    if (!factory)
        return nullptr;
    EXPECT_EQ(factory->classNames(), QStringList{QStringLiteral("CheckMain")});
    EXPECT_EQ(factory->create(QStringLiteral("StringCtrl")), nullptr);
    return std::unique_ptr<QObject>(factory->create(QStringLiteral("checkmain")));
}

QString Item(QObject *checker, const QVariant &key)
{
    // Stays empty if the call finds no matching member; the expectation tells that failure from a
    // layer that answers empty.
    QString item;
    EXPECT_TRUE(QMetaObject::invokeMethod(checker, "LayerItem", Q_RETURN_ARG(QString, item), Q_ARG(QVariant, key)));
    return item;
}

TEST(CheckMainPlugin, MembersAnswerByName)
{
    const std::unique_ptr<QObject> checker = CreateCheckMain();
    ASSERT_NE(checker, nullptr);
    EXPECT_EQ(checker->property("StandardType").toInt(), 0);
    EXPECT_EQ(checker->property("LayerCount").toInt(), 0);

    for (const char *name : {"C-MYLAYER", "C-TWO", "C-MYLAYER"})
        QMetaObject::invokeMethod(checker.get(), "AddLayer", Q_ARG(QString, QString::fromLatin1(name)));
    // The repeated name counts too, so the valid indexes are 0 to 2.
    EXPECT_EQ(checker->property("LayerCount").toInt(), 3);
    EXPECT_EQ(Item(checker.get(), 0), QStringLiteral("C-MYLAYER"));
    EXPECT_EQ(Item(checker.get(), QStringLiteral("1")), QStringLiteral("C-TWO"));
    // One past the end, a negative index and a text that is no number each answer empty, without
    // failing the call.
    EXPECT_EQ(Item(checker.get(), 3), QString());
    EXPECT_EQ(Item(checker.get(), -1), QString());
    EXPECT_EQ(Item(checker.get(), QStringLiteral("first")), QString());

    // As the content check drives it: a standard, no added layers, one file.
    QMetaObject::invokeMethod(checker.get(), "ClearLayer");
    EXPECT_EQ(checker->property("LayerCount").toInt(), 0);
    checker->setProperty("StandardType", 6);
    EXPECT_EQ(checker->property("StandardType").toInt(), 6);
    const QString path = WriteFile(NewScratchFolder() + QStringLiteral("/D0PL001Z.SFC"),
                                   SfcDrawing({QStringLiteral("X-ABC"), QStringLiteral("S-WORK")}, QStringLiteral("②")));
    // Starts at 0, so the -1 expected below can only come from the call.
    int read = 0;
    ASSERT_TRUE(QMetaObject::invokeMethod(checker.get(), "CheckFile", Q_RETURN_ARG(int, read), Q_ARG(QString, path)));
    EXPECT_EQ(read, -1);
    EXPECT_EQ(checker->property("ErrLayer").toString(), QStringLiteral("「X-ABC」"));
    EXPECT_EQ(checker->property("DisscussLayer").toString(), QStringLiteral("「S-WORK」"));
    EXPECT_EQ(checker->property("ErrString").toString(), QStringLiteral("「②」"));
}

} // namespace
} // namespace dt::test
