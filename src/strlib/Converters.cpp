// The converters share one course (decode, pass, the type's own loop, encode, notes); what differs
// per type is which steps it has and how its loop judges each character, kept here as one small
// rule per type.
#include "strlib/Converters.h"

#include "platform/codepage/CodePage932.h"
#include "strlib/CharPasses.h"
#include "strlib/mdlStringReplace.h"

#include <iterator>

namespace dt::strlib {

namespace {

// The table pass that runs over the whole text before the type's loop. With None the loop itself
// has to deal with characters the code page cannot hold (code below 0), as OriginalLoop and
// FileNameLoop do; after a table pass those are already substituted or cut.
enum class Pass { None, TableA, TableB };

// How a type's loop treats one character of the passed text.
enum class Action {
    Keep,        // written unchanged
    KeepJoining, // written unchanged, a sound mark joined to the katakana before it
    UpperCase,   // written upper-cased, without a note
    Convert,     // written as replacement, with a conversion note
    Cut,         // dropped, with a cut note
};

// A loop's decision on one character. replacementText is a view that owns nothing, so it has to
// point at text that outlives the rule's return, such as the replacer texts behind the context.
struct LoopVerdict
{
    Action action;
    char16_t replacement = 0;          // for Convert, a single character...
    QStringView replacementText = {};  // ...or a longer text
};

using LoopRule = LoopVerdict (*)(QStringView ch, int code, const ConversionContext &context);

// The steps of one type, read by Run. entitySteps only permits decoding and encoding; each still
// needs its own bit in the context's flags (2 to decode, 1 to encode).
struct TypeRule
{
    bool entitySteps;
    Pass pass;
    LoopRule loop;
    int capacityFactor = 8;
    bool trimSpaces = false;
};

constexpr LoopVerdict keep{Action::Keep};
constexpr LoopVerdict keepJoining{Action::KeepJoining};
constexpr LoopVerdict upper{Action::UpperCase};
constexpr LoopVerdict cut{Action::Cut};
// ch must not be 0: Run takes a zero replacement to mean that replacementText holds the text.
LoopVerdict convertTo(char16_t ch) { return {Action::Convert, ch}; }

constexpr bool IsDigit(int code) { return code >= 0x30 && code <= 0x39; }
constexpr bool IsUpper(int code) { return code >= 0x41 && code <= 0x5A; }
constexpr bool IsLower(int code) { return code >= 0x61 && code <= 0x7A; }

// Characters that a Windows file name cannot hold, by their code page code (so that "¥", written as
// the backslash, is one of them).
constexpr bool IsFileNameReserved(int code)
{
    switch (code) {
    case 0x5C: case 0x2F: case 0x3A: case 0x2A: case 0x3F: case 0x22: case 0x3C: case 0x3E: case 0x7C:
        return true;
    default:
        // The lower bound keeps -1, the code of a character outside the code page, from counting
        // as a control character.
        return code >= 0x00 && code <= 0x1F;
    }
}

// With no table pass before it, this loop applies table A to CR and LF alone, cuts TAB and leaves
// full-width letters, half-width katakana and the like as they came.
LoopVerdict OriginalLoop(QStringView ch, int code, const ConversionContext &context)
{
    if (code == 0x0D || code == 0x0A) {
        ConversionContext standard = context;
        standard.previousRules = false;
        const CharVerdict v = ConvertChar(ch, standard);
        if (v.result() == CharResult::Kept)
            return keep;
        if (v.result() == CharResult::Cut)
            return cut;
        // For a line break the verdict's text is a view of the context's replacer, so it outlives
        // v and the local copy. A single-character verdict would point into v itself and could not
        // be returned this way.
        return {Action::Convert, 0, v.text()};
    }
    if (code == 0x09)
        return cut;
    // A surrogate pair also has code -1, so an emoji becomes one "?" for its two units, and the
    // wave dash U+301C becomes "～".
    if (code < 0)
        return convertTo(SubstituteOf(ch));
    return keep;
}

LoopVerdict FileNameLoop(QStringView ch, int code, const ConversionContext &)
{
    if (code < 0) {
        const char16_t substitute = SubstituteOf(ch);
        // The substitute is checked again because it can be reserved itself: an emoji's substitute
        // is "?" (0x3F), so the emoji is cut instead of putting a "?" into the name.
        return IsFileNameReserved(codepage::CodeOf(substitute)) ? cut : convertTo(substitute);
    }
    return IsFileNameReserved(code) ? cut : keep;
}

// Table A has already made full-width digits ASCII but, outside the previous rules, keeps the
// full-width period (0x8144), which is converted here: "１２．５" arrives as "12．5" and leaves as
// "12.5".
LoopVerdict NumberOnlyLoop(QStringView, int code, const ConversionContext &)
{
    if (IsDigit(code) || code == 0x2E)
        return keep;
    return code == 0x8144 ? convertTo(u'.') : cut;
}

LoopVerdict UCAlphabetNumberLoop(QStringView, int code, const ConversionContext &)
{
    if (IsLower(code))
        return upper;
    if ((code >= 0x20 && code <= 0x60) || (code >= 0x7B && code <= 0x7E))
        return keep;
    // Without the previous rules table A keeps the full-width symbols, so they are turned into
    // ASCII here: "（" becomes "(". Other double-byte characters, kana and kanji among them, give 0
    // and are cut.
    if (const char16_t ascii = PreviousRulesAscii(code))
        return convertTo(QChar(ascii).toUpper().unicode());
    return cut;
}

LoopVerdict AlphabetNumberLoop(QStringView, int code, const ConversionContext &)
{
    if (code >= 0x20 && code <= 0x7E)
        return keep;
    if (const char16_t ascii = PreviousRulesAscii(code))
        return convertTo(ascii);
    return cut;
}

// Full-width letters and digits are cut too, since table A made them ASCII before this loop: "アＡ"
// arrives as "アA" and leaves as "ア". Half-width katakana survive because the same pass widened
// them.
LoopVerdict WideOnlyLoop(QStringView, int code, const ConversionContext &) { return code > 0xFF ? keepJoining : cut; }
LoopVerdict WideUCLoop(QStringView, int code, const ConversionContext &) { return IsLower(code) ? cut : keepJoining; }
// Nothing is cut here; the loop serves to join sound marks. Half-width "ｶﾞ" comes out of the table
// as "カ" and "゛", and is written as "ガ".
LoopVerdict WideAllLoop(QStringView, int, const ConversionContext &) { return keepJoining; }
// The period is cut as well, so "1.5" becomes "15".
LoopVerdict NumberStringLoop(QStringView, int code, const ConversionContext &) { return IsDigit(code) ? keep : cut; }

LoopVerdict UCAlphabetOnlyLoop(QStringView, int code, const ConversionContext &)
{
    return IsUpper(code) ? keep : IsLower(code) ? upper : cut;
}

LoopVerdict AlphabetOnlyLoop(QStringView, int code, const ConversionContext &)
{
    return IsUpper(code) || IsLower(code) ? keep : cut;
}

LoopVerdict UCAlphabetNumberOnlyLoop(QStringView, int code, const ConversionContext &)
{
    return IsDigit(code) || IsUpper(code) ? keep : IsLower(code) ? upper : cut;
}

LoopVerdict AlphabetNumberOnlyLoop(QStringView, int code, const ConversionContext &)
{
    return IsDigit(code) || IsUpper(code) || IsLower(code) ? keep : cut;
}

// Keeps the period, the underscore, digits and capitals: "read-me.txt" becomes "README.TXT", with
// a note for the hyphen only. Name length and the number of periods are not checked.
LoopVerdict ISO9660Loop(QStringView, int code, const ConversionContext &)
{
    if (code == 0x2E || code == 0x5F || IsDigit(code) || IsUpper(code))
        return keep;
    return IsLower(code) ? upper : cut;
}

// The hyphen is kept wherever it stands. For dates the shape is judged afterwards by IsDateForm:
// "2024/01/05" leaves here as "20240105", which fails that check on its length.
LoopVerdict SignNumberStringLoop(QStringView, int code, const ConversionContext &)
{
    return code == 0x2D || IsDigit(code) ? keep : cut;
}

LoopVerdict SignNumberOnlyLoop(QStringView, int code, const ConversionContext &)
{
    return code == 0x2D || code == 0x2E || IsDigit(code) ? keep : cut;
}

// Runs the steps in a fixed order, each on the output of the one before, with all of them adding
// to the same notes. The loops rely on this order, as they test for the codes the table pass
// produces.
int Run(Conversion &out, QStringView source, const ConversionContext &context, const TypeRule &rule)
{
    // Clears what an earlier call left, before source is read; source must therefore not be a view
    // of out's own strings.
    out = Conversion{};
    if (source.isEmpty())
        return 1;

    QString notes;
    QString text = source.toString();
    // Decoding comes before the pass so that a reference is judged as the character it stands for:
    // table B makes "&lt;" into "＜", not into five full-width characters.
    if (rule.entitySteps && (context.flags & 2))
        DecodeEntities(text, QStringView(text), notes);

    if (rule.pass == Pass::TableA)
        text = ConvertChars(text, notes, context);
    else if (rule.pass == Pass::TableB)
        text = ConvertCharsToWide(text, notes, context);

    // The limit is taken from the decoded and passed text, not from source, so a text that grew in
    // the pass gets a larger buffer.
    OutputBuffer buffer(text.size() * rule.capacityFactor);
    // A view into text, which must stay unchanged until the loop ends.
    const QStringView passed(text);
    for (qsizetype i = 0; i < passed.size();) {
        // Stepping by whole characters hands a surrogate pair to the rule and to the notes in one
        // piece.
        const qsizetype units = CharUnits(passed, i);
        const QStringView ch = passed.mid(i, units);
        i += units;
        const LoopVerdict verdict = rule.loop(ch, CharCode(ch), context);
        switch (verdict.action) {
        case Action::Keep:
            buffer.append(ch);
            break;
        case Action::KeepJoining:
            if (units == 1 && IsSoundMark(ch[0]))
                WriteSoundMark(buffer, ch[0], notes);
            else
                buffer.append(ch);
            break;
        case Action::UpperCase:
            // One unit is enough, as the rules ask for upper case only for the ASCII letters a to
            // z.
            buffer.append(ch[0].toUpper());
            break;
        case Action::Convert: {
            // May point into verdict, so it is used up within this turn of the loop.
            const QStringView replacement =
                verdict.replacement ? QStringView(&verdict.replacement, 1) : verdict.replacementText;
            buffer.append(replacement);
            AppendConvertedNote(notes, ch, replacement);
            break;
        }
        case Action::Cut:
            AppendCutNote(notes, ch);
            break;
        }
    }
    QString result = buffer.result();

    // Encoding has to follow the loop, which would otherwise judge the references letter by
    // letter: UCAlphabetNumberLoop would turn "&lt;" into "&LT;". What encoding adds is also not
    // held to the buffer's limit.
    if (rule.entitySteps && (context.flags & 1))
        EncodeEntities(result, QStringView(result), notes);

    out.description = StripLeadingCrLf(notes);
    // Upper-casing and the trimming below leave no note, so a text changed only in these ways
    // still reports 0.
    out.lastResult = out.description.isEmpty() ? 0 : -1;
    // Trimming after the loop also removes spaces that a cut has bared: "* a" becomes " a" and
    // then "a". Only U+0020 counts, so an ideographic space stays; a name of spaces alone ends up
    // empty.
    if (rule.trimSpaces) {
        qsizetype begin = 0, end = result.size();
        while (begin < end && result.at(begin) == u' ')
            ++begin;
        while (end > begin && result.at(end - 1) == u' ')
            --end;
        result = result.mid(begin, end - begin);
    }
    out.newText = result;
    return 1;
}

} // namespace

// ConvertString skips the converter when this is true, so it must stay at least as strict as
// OriginalLoop and the entity steps. A needless false only costs the full run. Empty text gives
// true, matching Run's empty result without notes.
bool OriginalStringKeepsWhole(QStringView text, const ConversionContext &context)
{
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x20 || codepage::CodeOf(c) < 0)
            return false;
        if ((context.flags & 1) && (c == u'&' || c == u'"' || c == u'\'' || c == u'<' || c == u'>'))
            return false;
        // Each reference that decoding replaces starts with "&", so its absence rules them all
        // out; a lone "&" merely takes the full run.
        if ((context.flags & 2) && c == u'&')
            return false;
    }
    return true;
}

int ConvertOriginalString(Conversion &out, QStringView text, const ConversionContext &context)
{
    return Run(out, text, context, {true, Pass::None, OriginalLoop});
}

int ConvertNumberOnly(Conversion &out, QStringView text, const ConversionContext &context)
{
    return Run(out, text, context, {false, Pass::TableA, NumberOnlyLoop});
}

int ConvertUCAlphabetNumber(Conversion &out, QStringView text, const ConversionContext &context)
{
    return Run(out, text, context, {true, Pass::TableA, UCAlphabetNumberLoop});
}

int ConvertAlphabetNumber(Conversion &out, QStringView text, const ConversionContext &context)
{
    return Run(out, text, context, {true, Pass::TableA, AlphabetNumberLoop});
}

int ConvertWideCharOnly(Conversion &out, QStringView text, const ConversionContext &context)
{
    return Run(out, text, context, {true, Pass::TableA, WideOnlyLoop});
}

int ConvertWideCharUCAlphabetNumber(Conversion &out, QStringView text, const ConversionContext &context)
{
    // Lower-case letters are cut here, not raised, and full-width ones with them, since table A
    // makes them ASCII first.
    return Run(out, text, context, {true, Pass::TableA, WideUCLoop});
}

int ConvertWideCharAlphabetNumber(Conversion &out, QStringView text, const ConversionContext &context)
{
    return Run(out, text, context, {true, Pass::TableA, WideAllLoop});
}

int ConvertNumberString(Conversion &out, QStringView text, const ConversionContext &context)
{
    return Run(out, text, context, {false, Pass::TableA, NumberStringLoop});
}

int ConvertUCAlphabetOnly(Conversion &out, QStringView text, const ConversionContext &context)
{
    return Run(out, text, context, {true, Pass::TableA, UCAlphabetOnlyLoop});
}

int ConvertAlphabetOnly(Conversion &out, QStringView text, const ConversionContext &context)
{
    return Run(out, text, context, {true, Pass::TableA, AlphabetOnlyLoop});
}

int ConvertUCAlphabetNumberOnly(Conversion &out, QStringView text, const ConversionContext &context)
{
    return Run(out, text, context, {true, Pass::TableA, UCAlphabetNumberOnlyLoop});
}

int ConvertAlphabetNumberOnly(Conversion &out, QStringView text, const ConversionContext &context)
{
    return Run(out, text, context, {true, Pass::TableA, AlphabetNumberOnlyLoop});
}

int ConvertISO9660Level1String(Conversion &out, QStringView text, const ConversionContext &context)
{
    return Run(out, text, context, {true, Pass::TableA, ISO9660Loop});
}

int ConvertWindowsFileNameString(Conversion &out, QStringView text, const ConversionContext &context)
{
    // A file name never grows, so its buffer is as long as the input.
    return Run(out, text, context, {false, Pass::None, FileNameLoop, 1, true});
}

int ConvertDateFormat(Conversion &out, QStringView text, const ConversionContext &context)
{
    return Run(out, text, context, {false, Pass::TableA, SignNumberStringLoop});
}

int ConvertWideCharWideAlphabetNumber(Conversion &out, QStringView text, const ConversionContext &context)
{
    // The table pass does the widening, for example "A" (0x41 + 0xFEE0) into "Ａ" (U+FF21); the
    // loop then only joins sound marks.
    return Run(out, text, context, {true, Pass::TableB, WideAllLoop});
}

int ConvertSignNumberString(Conversion &out, QStringView text, const ConversionContext &context)
{
    return Run(out, text, context, {false, Pass::TableA, SignNumberStringLoop});
}

int ConvertSignNumberOnly(Conversion &out, QStringView text, const ConversionContext &context)
{
    return Run(out, text, context, {false, Pass::TableA, SignNumberOnlyLoop});
}

Converter ConverterOf(int convertType)
{
    // The position is the type number, so an entry put in or taken out shifts all types after it.
    // The last four repeat earlier converters, as the previous rules reach them through the
    // context alone.
    static constexpr Converter kByType[] = {
        ConvertOriginalString,         ConvertNumberOnly,
        ConvertUCAlphabetNumber,       ConvertAlphabetNumber,
        ConvertWideCharOnly,           ConvertWideCharUCAlphabetNumber,
        ConvertWideCharAlphabetNumber, ConvertNumberString,
        ConvertUCAlphabetOnly,         ConvertAlphabetOnly,
        ConvertUCAlphabetNumberOnly,   ConvertAlphabetNumberOnly,
        ConvertISO9660Level1String,    ConvertWindowsFileNameString,
        ConvertDateFormat,             ConvertWideCharWideAlphabetNumber,
        ConvertSignNumberString,       ConvertSignNumberOnly,
        ConvertWideCharOnly,           ConvertWideCharUCAlphabetNumber,
        ConvertWideCharAlphabetNumber, ConvertWideCharWideAlphabetNumber,
    };
    if (convertType < 0 || convertType >= int(std::size(kByType)))
        return nullptr;
    return kByType[convertType];
}

} // namespace dt::strlib
