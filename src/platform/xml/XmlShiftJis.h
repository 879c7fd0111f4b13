// Delivery files declare "Shift_JIS" (or "shift_jis"), and the program that wrote them meant the
// Japanese Windows code page 932. The parser's own Shift_JIS table lacks its NEC and IBM rows and
// reads 0x5C and 0x8160 differently, so the names are taken over by a handler of ours.
#pragma once

namespace dt::xml {

// Registers the code page 932 reader for the declaration names "Shift_JIS", "SJIS", "MS_Kanji",
// "CP932", "Windows-31J" and their spellings (names compare without regard to case). Safe to call
// any number of times, from any thread; the document loader calls it before every parse.
void RegisterShiftJisEncoding();

// While one is held, the handler notes on this thread whether it met bytes that the code page
// cannot decode (the parse reads a substitute for each): the document loader holds one around its
// parse, so that a file need not be decoded a second time to learn it.
class UndecodableWatch
{
public:
    UndecodableWatch();
    ~UndecodableWatch();
    UndecodableWatch(const UndecodableWatch &) = delete;
    UndecodableWatch &operator=(const UndecodableWatch &) = delete;

    bool Seen() const;

private:
    bool outerSeen_;
};

} // namespace dt::xml
