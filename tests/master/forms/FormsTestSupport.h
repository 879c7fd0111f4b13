// What the master editor's window tests share: settings in a scratch folder (the conversion notice
// switched off unless a test wants it), a converter stand-in that turns lower-case letters upper
// case and cuts to the byte limit, noting what it changed, and the modal windows answered in order.
#pragma once

#include "master/MasterTestSupport.h"

#include "common/mdlAppCommon.h"
#include "common/mdlRegConst.h"
#include "common/mdlStringConv.h"
#include "platform/codepage/CodePage932.h"
#include "platform/registry/Registry.h"
#include "support/ModalAnswers.h"
#include "support/StubStringConverter.h"

#include <QApplication>
#include <QKeyEvent>

namespace dt::master::mastertest {

class UpperCaseConverter : public dt::test::StubStringConverter
{
public:
    static inline QList<int> types; // the conversion type of every call

    int ConvertString(QString &NewText, const QString &SrcText, ConvertTypeOption ConvertType, int MaxLength,
                      ConvertStringFlags) override
    {
        types << int(ConvertType);
        NewText = ConvertType == ConvertTypeOption::OriginalString ? SrcText : SrcText.toUpper();
        if (MaxLength > 0)
            NewText = codepage::CutToBytes(NewText, MaxLength);
        note_ = NewText == SrcText ? QString() : QStringLiteral("「%1」を「%2」に変換しました。").arg(SrcText, NewText);
        return 1;
    }
};

// A key pressed and released on the widget, as the keyboard sends it.
inline void PressKey(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &release);
}

// The characters typed one by one.
inline void TypeKeys(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        PressKey(widget, c.isLetter() ? Qt::Key(c.toUpper().unicode()) : Qt::Key(c.unicode()), Qt::NoModifier, QString(c));
}

class FormsTest : public SlotsTest
{
protected:
    void SetUp() override
    {
        registry::SetFolder(NewScratchFolder(QStringLiteral("reg")));
        WriteAppSetting(QStringLiteral("Options"), QStringLiteral("AutoConvertNoMessage"), 1);
        UpperCaseConverter::types.clear();
        SetStringConverterMaker([] { return std::make_unique<UpperCaseConverter>(); });
        OpenStringConverter();
    }
    void TearDown() override
    {
        SlotsTest::TearDown();
        CloseStringConverter();
        SetStringConverterMaker({});
        SetAutoConvertTest({});
        registry::SetFolder(QString());
        detail::ResetAppIdentityCaches();
    }
};

} // namespace dt::master::mastertest
