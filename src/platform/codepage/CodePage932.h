// Text in code page 932 (the Japanese Windows code page, "Shift_JIS" of delivery files) exactly as
// Windows writes and reads it: conversion both ways, byte counts and cuts that never split a
// character. Every "ANSI" text file, every byte limit and every delivery XML of the system goes
// through here, so a file written on Linux holds the bytes a Japanese Windows writes for the text.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <cstdint>

namespace dt::codepage {

// The byte written for a character that the code page does not hold.
inline constexpr char kSubstitute = '?';
// What an undefined double-byte code reads as (Windows' reading), and what a lead byte reads as
// when no byte that may follow it does.
inline constexpr char16_t kUndefinedCodeChar = u'\u30FB';
inline constexpr char16_t kLoneLeadByteChar = u'\uFFFD';

// The code page 932 code of one UTF-16 unit: 0x00-0xFF for single-byte codes, 0x8140-0xFCFC for
// double-byte codes, -1 when Windows' code page has no such character (surrogates included; also
// the wave dash, the minus sign and the other forms that other systems write for a code page
// character, which Windows writes as "?").
int CodeOf(char16_t ch);
// True when the code page holds the character.
inline bool Holds(char16_t ch) { return CodeOf(ch) >= 0; }
// Bytes the character takes in code page 932: 1 (ASCII, half-width katakana, and the substitute
// written for an unmapped character) or 2.
int ByteLengthOf(char16_t ch);

// UTF-16 to code page 932; characters outside it become kSubstitute (a surrogate pair becomes one).
QByteArray ToCP932(const QString &text, bool *lossy = nullptr);
// The same, appended to `out` (which grows as an appended array does), for a writer that encodes a
// file piece by piece. Returns where in the text the first character outside the code page
// stands, or -1 when there is none.
qsizetype AppendCP932(QByteArray &out, QStringView text);
// Code page 932 to UTF-16, as Windows reads it: an undefined double-byte code becomes
// kUndefinedCodeChar, a lead byte without a byte that may follow it becomes kLoneLeadByteChar and
// the byte after it is read on its own. lossy tells that the text does not give the same bytes
// back: a caller that reads a file in order to write it again tells the user, since the undefined
// codes would otherwise be written back as "・" without a word.
QString FromCP932(const QByteArray &bytes, bool *lossy = nullptr);

// The length of the text once written in code page 932.
int ByteLength(const QString &text);
// The longest head of the text whose code page 932 length is at most maxBytes, never splitting a
// character (nor a surrogate pair).
QString CutToBytes(const QString &text, int maxBytes);
// The same cut on encoded bytes: never ends between a lead byte and the byte that completes it.
QByteArray CutBytes(const QByteArray &bytes, int maxBytes);
// True when the byte starts a double-byte character.
inline bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
// True when the byte may complete a double-byte character after a lead byte.
inline bool IsTrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

} // namespace dt::codepage
