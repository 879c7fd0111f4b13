// ConvertString: the converter of the type, then the date check (type 14) or the byte limit in code
// page 932 bytes, cut by whole characters so that no double-byte character is ever split.
#include "strlib/StringCtrlComponent.h"

#include "platform/codepage/CodePage932.h"
#include "strlib/Converters.h"
#include "strlib/mdlStringReplace.h"

namespace dt::strlib {

StringCtrlComponent::StringCtrlComponent(QObject *parent) : QObject(parent) {}

bool IsDateForm(QStringView text)
{
    if (text.size() != 10)
        return false;
    auto digit = [&](int i, char16_t low = u'0', char16_t high = u'9') {
        return text[i].unicode() >= low && text[i].unicode() <= high;
    };
    return digit(0) && digit(1) && digit(2) && digit(3) && text[4] == u'-' && digit(5, u'0', u'1') &&
           digit(6) && text[7] == u'-' && digit(8, u'0', u'3') && digit(9);
}

void StringCtrlComponent::addNote(const QString &note)
{
    setLastDescription(lastDescription_.isEmpty() ? note : lastDescription_ + QStringLiteral("\r\n") + note);
}

int StringCtrlComponent::ConvertString(QString &NewText, const QString &SrcText, ConvertTypeOption ConvertType,
                                       int MaxLength, ConvertStringFlags Flags)
{
    const int type = int(ConvertType);
    const Converter converter = ConverterOf(type);
    if (!converter) {
        NewText = SrcText;
        setLastResult(0);
        setLastDescription(QString());
        return 0;
    }

    ConversionContext context;
    context.flags = int(Flags);
    context.previousRules = type >= int(ConvertTypeOption::PrevWideCharOnly);
    context.replaceCR = replaceCR_;
    context.replaceLF = replaceLF_;

    Conversion conversion;
    // Most texts of a delivery file need nothing of the original-string type: handed back as the
    // same text, neither passed over again nor copied.
    if (ConvertType == ConvertTypeOption::OriginalString && OriginalStringKeepsWhole(SrcText, context))
        conversion.newText = SrcText;
    else
        converter(conversion, SrcText, context);
    setLastResult(conversion.lastResult);
    setLastDescription(conversion.description);

    if (ConvertType == ConvertTypeOption::DateFormat) {
        if (!IsDateForm(conversion.newText))
            addNote(MakeDateFormatMessage());
    } else if (MaxLength > 0 && codepage::ByteLength(conversion.newText) > MaxLength) {
        conversion.newText = codepage::CutToBytes(conversion.newText, MaxLength);
        addNote(MakeTooLongMessage(MaxLength));
    }
    NewText = conversion.newText;
    return 1;
}

} // namespace dt::strlib
