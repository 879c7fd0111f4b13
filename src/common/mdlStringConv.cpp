// Module state: the one converter of this library and the pending-notice flag. The converter is
// reached through its public interface only; a library built without it (or a plugin file that
// will not load) leaves the texts unconverted but never longer than their fields allow.
#include "common/mdlStringConv.h"

#include "common/mdlAppCommon.h"
#include "common/mdlCreateObject.h"
#include "platform/codepage/CodePage932.h"

#include <utility>

namespace dt {

namespace {

struct ConverterState
{
    std::unique_ptr<QObject> object;
    StringCtrl *converter = nullptr; // the interface of object
    bool pending = false;
    bool missingTold = false;
    bool openedByConvert = false; // ConvertText tried once since the last explicit open
    std::function<bool()> isAutoConvert;
    std::function<std::unique_ptr<QObject>()> maker;
    ui::Feedback *feedback = nullptr; // told that the converter is missing
};

ConverterState &state()
{
    static ConverterState s;
    return s;
}

bool autoConvertOn()
{
    const auto &test = state().isAutoConvert;
    return !test || test();
}

void tellConverterMissing()
{
    if (state().missingTold)
        return;
    state().missingTold = true;
    static ui::LogFeedback log;
    ui::Feedback &feedback = state().feedback ? *state().feedback : log;
    feedback.message(QStringLiteral("文字変換ライブラリ (DTSTRLIB3) を読み込めないため、入力された文字を要領・基準(案)に沿って自動変換できません。") +
                         QStringLiteral("\r\n入力された文字は変換せずに、項目の文字数の範囲で保存します。") +
                         QStringLiteral("\r\nアプリケーションを再インストールして下さい。"),
                     GetAppTitle(), ui::Icon::Warning);
}

} // namespace

void SetAutoConvertTest(std::function<bool()> isAutoConvert) { state().isAutoConvert = std::move(isAutoConvert); }

void SetStringConverterMaker(std::function<std::unique_ptr<QObject>()> maker) { state().maker = std::move(maker); }

void SetConverterFeedback(ui::Feedback *feedback) { state().feedback = feedback; }

namespace {

void openConverter()
{
    CloseStringConverter();
    ConverterState &s = state();
    std::unique_ptr<QObject> object = s.maker ? s.maker() : CreateStringCtrl();
    StringCtrl *converter = object ? qobject_cast<StringCtrl *>(object.get()) : nullptr;
    if (!converter)
        return;
    s.object = std::move(object);
    s.converter = converter;
}

} // namespace

void OpenStringConverter()
{
    state().openedByConvert = false;
    openConverter();
}

void CloseStringConverter()
{
    state().converter = nullptr;
    state().object.reset();
}

QString ConvertText(const QString &text, ConvertTypeOption type, int maxBytes, ConvertStringFlags flags, bool force)
{
    ConverterState &s = state();
    // One more try after a failed start-up, not one per field: the factory may tell the user each
    // time it fails.
    if (!s.converter && !s.openedByConvert) {
        s.openedByConvert = true;
        openConverter();
    }
    if (type != ConvertTypeOption::OriginalString && !force && !autoConvertOn())
        type = ConvertTypeOption::OriginalString;
    if (!s.converter) {
        tellConverterMissing();
        return maxBytes > 0 ? codepage::CutToBytes(text, maxBytes) : text;
    }
    QString converted;
    s.converter->ConvertString(converted, text, type, maxBytes, flags);
    return converted;
}

QString ConvertTextPlain(const QString &text)
{
    return ConvertText(text, ConvertTypeOption::OriginalString, 0, ConvertStringFlags::rsSystemToXml, false);
}

QString GetConversionMessages() { return state().converter ? state().converter->LastDescription() : QString(); }

int GetConversionResult() { return state().converter ? state().converter->LastResult() : 0; }

void SetConversionPending(bool pending) { state().pending = pending; }

bool IsConversionPending() { return state().pending; }

void detail::ResetConverterNotice() { state().missingTold = false; }

QString TrimTrailingZeros(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u'0')
        --end;
    return text.left(end);
}

QString TrimLeadingZeros(const QString &text)
{
    qsizetype start = 0;
    while (text.size() - start > 1 && text.at(start) == u'0' && text.at(start + 1) != u'.')
        ++start;
    return text.mid(start);
}

} // namespace dt
