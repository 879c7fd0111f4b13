// What the check library's tests share: a settings registry of their own, the install folder the
// build lays out as the program's folder, and small helpers to read and write check settings.
#pragma once

#include "common/basRegCtrl2.h"
#include "common/mdlAppCommon.h"
#include "platform/registry/Registry.h"
#include "support/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

namespace dt::test {

inline const QString kProductPath = QStringLiteral("SOFTWARE\\Pelvorn Corporation\\Gantrel\\3.0\\");

// The stored value exactly as the registry holds it (nothing when missing), past any overlay.
inline std::optional<registry::Value> StoredValue(const QString &key, const QString &name)
{
    return registry::ReadValue(HKEY_CURRENT_USER, kProductPath + key, name);
}

inline void StoreText(const QString &key, const QString &name, const QString &text)
{
    registry::WriteValue(HKEY_CURRENT_USER, kProductPath + key, name, registry::Value::Text(text));
}

// A golden file of the result views' tests.
inline QByteArray ViewGolden(const char *name)
{
    QFile file(QStringLiteral(DT_FIXTURES "/xmlcc/view/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// A golden file of the export's tests: the sample project's delivery files.
inline QByteArray ExportGolden(const char *name)
{
    QFile file(QStringLiteral(DT_SOURCE_DIR "/tests/xmlxc/export/golden/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

class XmlccTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry::SetFolder(NewScratchFolder(QStringLiteral("reg")));
        detail::ResetAppIdentityCaches();
        StoreText(QStringLiteral("Common"), QStringLiteral("Path"), QStringLiteral(DT_APP_DIR));
        folder = NewScratchFolder(QStringLiteral("x"));
    }

    void TearDown() override
    {
        registry::SetFolder(QString());
        detail::ResetAppIdentityCaches();
    }

    QString folder;
};

} // namespace dt::test
