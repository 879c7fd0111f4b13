// What the exchange tests share: a settings registry of their own, a stand-in converter that writes
// the five references as the string engine does, and small databases made in place.
#pragma once

#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "common/mdlStringConv.h"
#include "platform/dao/Dao.h"
#include "platform/registry/Registry.h"
#include "support/StubStringConverter.h"
#include "support/TestEnv.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace dt::test {

// Encodes "&" (not of "&#"), the quotation mark, the apostrophe, "<" and ">" as the engine's XML
// step does, and notes each change.
class EntityConverter : public StubStringConverter
{
    Q_OBJECT
public:
    int ConvertString(QString &NewText, const QString &SrcText, ConvertTypeOption, int, ConvertStringFlags Flags) override
    {
        note_.clear();
        NewText = SrcText;
        if (!(int(Flags) & int(ConvertStringFlags::rsSystemToXml)))
            return 1;
        QString out;
        for (qsizetype i = 0; i < SrcText.size(); ++i) {
            const QChar ch = SrcText.at(i);
            const bool numeric = ch == u'&' && i + 1 < SrcText.size() && SrcText.at(i + 1) == u'#';
            switch (numeric ? 0 : ch.unicode()) {
            case u'&': out += QStringLiteral("&amp;"); break;
            case u'"': out += QStringLiteral("&quot;"); break;
            case u'\'': out += QStringLiteral("&apos;"); break;
            case u'<': out += QStringLiteral("&lt;"); break;
            case u'>': out += QStringLiteral("&gt;"); break;
            default: out += ch; break;
            }
        }
        if (out != SrcText)
            note_ = QStringLiteral("XML の予約文字を変換しました。");
        NewText = out;
        return 1;
    }
};

// A registry of the test's own and the stand-in converter for every test of the fixture.
class ExchangeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registry::SetFolder(NewScratchFolder(QStringLiteral("reg")));
        detail::ResetAppIdentityCaches();
        SetStringConverterMaker([] { return std::unique_ptr<QObject>(new EntityConverter); });
        OpenStringConverter();
        folder = NewScratchFolder(QStringLiteral("x"));
    }

    void TearDown() override
    {
        CloseStringConverter();
        SetStringConverterMaker({});
        registry::SetFolder(QString());
        detail::ResetAppIdentityCaches();
    }

    // A new SQLite database in the scratch folder with the statements run on it.
    dao::DatabasePtr makeDatabase(const QString &name, const QStringList &statements)
    {
        workspace = dao::DBEngine::CreateWorkspace(QString(), QStringLiteral("admin"), QString());
        dao::DatabasePtr db = workspace->CreateDatabase(folder + u'/' + name);
        for (const QString &sql : statements)
            db->Execute(sql);
        return db;
    }

    QString folder;
    dao::WorkspacePtr workspace;
};

} // namespace dt::test
