// One converter per conversion type: which characters a delivery field keeps, which it replaces and
// which it cuts, each change noted for the user. Only the StringCtrl component calls these.
#pragma once

#include "strlib/CharTables.h"

#include <QString>
#include <QStringView>

namespace dt::strlib {

// What a converter hands back to the component: the new text, its notes (CR LF separated) and the
// last result (-1 when anything was noted).
struct Conversion
{
    QString newText;
    QString description;
    int lastResult = 0;
};

// Each returns 1. The context carries the flags, the previous-rules mode (types 18-21, for the wide
// converters) and the component's CR and LF replacer texts.
int ConvertOriginalString(Conversion &out, QStringView text, const ConversionContext &context);
// Whether ConvertOriginalString gives the text back as it is, with no note: every character one the
// code page holds and its loop keeps (no control character, so no CR, LF or TAB, and no NUL, which
// would end the text) and none that an entity step of the flags touches.
bool OriginalStringKeepsWhole(QStringView text, const ConversionContext &context);
int ConvertNumberOnly(Conversion &out, QStringView text, const ConversionContext &context);
int ConvertUCAlphabetNumber(Conversion &out, QStringView text, const ConversionContext &context);
int ConvertAlphabetNumber(Conversion &out, QStringView text, const ConversionContext &context);
int ConvertWideCharOnly(Conversion &out, QStringView text, const ConversionContext &context);
int ConvertWideCharUCAlphabetNumber(Conversion &out, QStringView text, const ConversionContext &context);
int ConvertWideCharAlphabetNumber(Conversion &out, QStringView text, const ConversionContext &context);
int ConvertNumberString(Conversion &out, QStringView text, const ConversionContext &context);
int ConvertUCAlphabetOnly(Conversion &out, QStringView text, const ConversionContext &context);
int ConvertAlphabetOnly(Conversion &out, QStringView text, const ConversionContext &context);
int ConvertUCAlphabetNumberOnly(Conversion &out, QStringView text, const ConversionContext &context);
int ConvertAlphabetNumberOnly(Conversion &out, QStringView text, const ConversionContext &context);
int ConvertISO9660Level1String(Conversion &out, QStringView text, const ConversionContext &context);
int ConvertWindowsFileNameString(Conversion &out, QStringView text, const ConversionContext &context);
int ConvertDateFormat(Conversion &out, QStringView text, const ConversionContext &context);
int ConvertWideCharWideAlphabetNumber(Conversion &out, QStringView text, const ConversionContext &context);
int ConvertSignNumberString(Conversion &out, QStringView text, const ConversionContext &context);
int ConvertSignNumberOnly(Conversion &out, QStringView text, const ConversionContext &context);

// The converter of a conversion type (0-21; 18-21 are those of 4, 5, 6 and 15 and need the
// previous-rules mode set by the caller), or nullptr for an unknown type.
using Converter = int (*)(Conversion &, QStringView, const ConversionContext &);
Converter ConverterOf(int convertType);

} // namespace dt::strlib
