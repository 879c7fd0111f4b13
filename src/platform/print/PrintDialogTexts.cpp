// Keyed as Qt's forms ask for their texts: the form's class as the context and the English text.
#include "platform/print/PrintDialogTexts.h"

#include <cstring>

namespace dt::print {

namespace {

struct QtText
{
    const char *context;
    const char *english;
    const char16_t *japanese;
};

// The printer properties' page of the options the printer's description offers (its paper source
// among them).
constexpr QtText kTexts[] = {
    {"QPrintPropertiesWidget", "Advanced", u"詳細設定"},
};

} // namespace

QString PrintDialogTexts::translate(const char *context, const char *sourceText, const char *, int) const
{
    if (!context || !sourceText)
        return QString();
    for (const QtText &text : kTexts)
        if (std::strcmp(context, text.context) == 0 && std::strcmp(sourceText, text.english) == 0)
            return QString::fromUtf16(text.japanese);
    return QString();
}

} // namespace dt::print
