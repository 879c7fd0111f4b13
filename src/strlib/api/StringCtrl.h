// The public face of DTSTRLIB3: the text converter that every attribute field passes through before
// it is stored or delivered. Callers create "DTSTRLIB3.StringCtrl" through the component factory and
// reach this interface with qobject_cast; nothing else of the library is theirs to include.
#pragma once

#include <QString>
#include <QtPlugin>

namespace dt {

// What a delivery field allows; the number is stored with every field definition.
enum class ConvertTypeOption : int {
    OriginalString = 0,
    NumberOnly = 1,
    UCAlphabetNumber = 2,
    AlphabetNumber = 3,
    WideCharOnly = 4,
    WideCharUCAlphabetNumber = 5,
    WideCharAlphabetNumber = 6,
    NumberString = 7,
    UCAlphabetOnly = 8,
    AlphabetOnly = 9,
    UCAlphabetNumberOnly = 10,
    AlphabetNumberOnly = 11,
    ISO9660Level1String = 12,
    WindowsFileNameString = 13,
    DateFormat = 14,
    WideCharWideAlphabetNumber = 15,
    SignNumberString = 16,
    SignNumberOnly = 17,
    PrevWideCharOnly = 18,
    PrevWideCharUCAlphabetNumber = 19,
    PrevWideCharAlphabetNumber = 20,
    PrevWideCharWideAlphabetNumber = 21,
};

// Entity steps (bits 0 and 1) and the CR field (0xF0) and LF field (0xF00); a caller adds one entity
// value and one CR/LF value.
enum class ConvertStringFlags : int {
    rsNormal = 0,
    rsSystemToXml = 1,
    rsXmlToSystem = 2,
    rsCutCRLF = 0,
    rsKeepCRLF = 0x110,
    rsConvCRLFToReplacer = 0x220,
    rsConvReplacerToCRLF = 0x330,
};

constexpr ConvertStringFlags operator|(ConvertStringFlags a, ConvertStringFlags b)
{
    return ConvertStringFlags(int(a) | int(b));
}

class StringCtrl
{
public:
    virtual ~StringCtrl() = default;

    // Converts SrcText by the field's conversion type and cuts it to MaxLength bytes of code page
    // 932 (0 or less: no limit; type 14 ignores it). Returns 1 when a converter ran, 0 for an unknown
    // type (NewText is then SrcText). The notes of what changed are in LastDescription afterwards.
    virtual int ConvertString(QString &NewText, const QString &SrcText, ConvertTypeOption ConvertType,
                              int MaxLength = 0, ConvertStringFlags Flags = ConvertStringFlags::rsNormal) = 0;

    // -1 when the converter of the last call noted a change, else 0.
    virtual int LastResult() const = 0;
    // The notes of the last call, separated by CR LF.
    virtual QString LastDescription() const = 0;

    // The texts written for CR and LF under rsConvCRLFToReplacer ("&#xD;" and "&#xA;" at first).
    virtual QString ReplaceCR() const = 0;
    virtual void setReplaceCR(const QString &text) = 0;
    virtual QString ReplaceLF() const = 0;
    virtual void setReplaceLF(const QString &text) = 0;
    virtual QString ReplaceCRLF() const = 0;
};

} // namespace dt

#define DT_STRINGCTRL_IID "jp.dovetrace.DTSTRLIB3.StringCtrl/3.0"
Q_DECLARE_INTERFACE(dt::StringCtrl, DT_STRINGCTRL_IID)
