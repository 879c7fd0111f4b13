// Code page 932 against a second table made independently of ours: Python's cp932 codec, asked at
// test time for every BMP character and every sequence of one and two bytes. Where Python's table
// and Windows' differ, the difference is written out below, so that a change of either table shows.
#include "platform/codepage/CodePage932.h"

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

using namespace dt::codepage;

namespace DT_FILE_LOCAL {

// Writes, as little-endian 16-bit numbers, the code of every BMP character (a lead byte high for two
// bytes), then the character of every single byte, then that of every two bytes lead * 256 + trail;
// 0xFFFF where Python has none (also for two bytes that Python reads as two characters).
constexpr char kPythonTable[] = R"(
import struct, sys
NONE = 0xFFFF
def code(u):
    if 0xD800 <= u <= 0xDFFF:
        return NONE
    try:
        b = chr(u).encode('cp932')
    except UnicodeEncodeError:
        return NONE
    return b[0] if len(b) == 1 else b[0] << 8 | b[1]
def char(b):
    try:
        s = b.decode('cp932')
    except UnicodeDecodeError:
        return NONE
    return ord(s) if len(s) == 1 else NONE
table = [code(u) for u in range(0x10000)]
table += [char(bytes([b])) for b in range(0x100)]
table += [char(bytes([s >> 8, s & 0xFF])) for s in range(0x10000)]
sys.stdout.buffer.write(struct.pack('<%dH' % len(table), *table))
)";

constexpr int kNone = 0xFFFF;

// The differences between Python's cp932 and Windows' code page 932:
//
// 1. Python still writes the JIS X 0208 forms of three characters that Windows' table has no code
//    for: the wave dash U+301C as 0x8160, the double vertical line U+2016 as 0x8161 and the minus
//    sign U+2212 as 0x817C (Windows reads those codes as ～ ∥ －, and writes "?" for the three).
constexpr char16_t kOnlyPythonWrites[] = {u'\u301C', u'\u2016', u'\u2212'};
//
// 2. The 373 characters that have a code among the NEC-selected IBM extensions 0xED40-0xEEFC and
//    another among the IBM extensions 0xFA40-0xFC4B (ⅰ-ⅹ, ￤ ＇ ＂ and the extension kanji): Python
//    writes the first, Windows the second. Both read either code as the character.
constexpr int kNecSelectedFirst = 0xED40, kNecSelectedLast = 0xEEFC;
constexpr int kIbmFirst = 0xFA40, kIbmLast = 0xFC4B;
//
// 3. Reading, Python reports an undefined double-byte code (a lead byte and a byte that may follow
//    it, without a character) as an error, and its "replace" handler even reads the second byte on
//    its own; Windows reads the two bytes as one "・" (U+30FB).
//
// Python and Windows agree where the C library that our tables start from does not: 0x80, 0xA0 and
// 0xFD-0xFF read as U+0080 and U+F8F0-U+F8F3 and are written back as the same bytes, and the yen
// sign U+00A5, the overline U+203E and the em dash U+2014 have no code.

struct PythonTable
{
    std::vector<int> code;     // by UTF-16 unit
    std::vector<int> single;   // by byte
    std::vector<int> twoBytes; // by lead * 256 + trail

    bool isLead(unsigned char b) const { return single[b] == kNone; }
};

// Asks Python; a test skips when there is no python3 and fails when it cannot give the table.
const PythonTable *LoadPythonTable(QString &problem, bool &skip)
{
    static PythonTable table;
    static QString error;
    static bool missing = false;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (python.isEmpty()) {
            missing = true;
            error = QStringLiteral("python3 is not on the PATH; scripts/install-deps installs it");
        } else {
            QProcess process;
            process.start(python, {QStringLiteral("-c"), QString::fromLatin1(kPythonTable)});
            const bool finished = process.waitForFinished(120000);
            const QByteArray out = process.readAllStandardOutput();
            constexpr qsizetype expected = (0x10000 + 0x100 + 0x10000) * 2;
            if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
                out.size() != expected) {
                error = QStringLiteral("%1 gave no cp932 table: %2 %3")
                            .arg(python, process.errorString(), QString::fromLocal8Bit(process.readAllStandardError()));
            } else {
                auto at = [&](qsizetype i) { return uchar(out[2 * i]) | uchar(out[2 * i + 1]) << 8; };
                for (qsizetype i = 0; i < 0x10000; ++i)
                    table.code.push_back(at(i));
                for (qsizetype i = 0; i < 0x100; ++i)
                    table.single.push_back(at(0x10000 + i));
                for (qsizetype i = 0; i < 0x10000; ++i)
                    table.twoBytes.push_back(at(0x10100 + i));
            }
        }
    }
    problem = error;
    skip = missing;
    return error.isEmpty() ? &table : nullptr;
}

// Every test here starts from Python's table, or skips when there is no python3.
class CodePage932Table : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString problem;
        bool skip = false;
        py = LoadPythonTable(problem, skip);
        if (skip)
            GTEST_SKIP() << problem.toStdString();
        ASSERT_TRUE(py) << problem.toStdString();
    }

    const PythonTable *py = nullptr;
};

// Windows' code of a character, from Python's and the differences above (-1: none).
std::vector<int> WindowsCodes(const PythonTable &py)
{
    std::vector<int> ibmCodeOf(0x10000, -1);
    for (int code = kIbmFirst; code <= kIbmLast; ++code) {
        const int ch = py.twoBytes[code];
        if (ch != kNone)
            ibmCodeOf[ch] = code;
    }
    std::vector<int> codes(0x10000);
    for (int u = 0; u < 0x10000; ++u) {
        int code = py.code[u] == kNone ? -1 : py.code[u];
        if (std::find(std::begin(kOnlyPythonWrites), std::end(kOnlyPythonWrites), u) != std::end(kOnlyPythonWrites))
            code = -1;
        else if (code >= kNecSelectedFirst && code <= kNecSelectedLast && ibmCodeOf[u] >= 0)
            code = ibmCodeOf[u];
        codes[u] = code;
    }
    return codes;
}

// How Windows reads the bytes, from Python's table and the differences above; lossy as FromCP932 says.
QString WindowsReading(const PythonTable &py, const QByteArray &bytes, bool &lossy)
{
    auto mayFollowLead = [](uchar b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; };
    QString text;
    lossy = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar b = bytes[i];
        if (!py.isLead(b)) {
            text += QChar(char16_t(py.single[b]));
        } else if (i + 1 < bytes.size() && mayFollowLead(uchar(bytes[i + 1]))) {
            const int ch = py.twoBytes[b << 8 | uchar(bytes[++i])];
            lossy = lossy || ch == kNone;
            text += QChar(char16_t(ch == kNone ? 0x30FB : ch));
        } else {
            lossy = true;
            text += QChar(u'\uFFFD');
        }
    }
    return text;
}

// Collects mismatches and reports the first few, so that one wrong table entry is one short failure.
class Mismatches
{
public:
    explicit Mismatches(const char *what) : what_(what) {}
    ~Mismatches()
    {
        if (count_)
            ADD_FAILURE() << count_ << " " << what_ << " differ from Windows', the first:\n"
                          << lines_.join(u'\n').toStdString();
    }
    void add(const QString &line)
    {
        if (count_++ < 20)
            lines_ << line;
    }

private:
    const char *what_;
    int count_ = 0;
    QStringList lines_;
};

QString Hex(int value) { return value < 0 ? QStringLiteral("none") : QString::number(value, 16).toUpper(); }

QString CodePoints(const QString &text, bool lossy)
{
    QStringList units;
    for (const QChar ch : text)
        units << QStringLiteral("U+") + Hex(ch.unicode());
    return units.join(u' ') + (lossy ? QStringLiteral(" (lossy)") : QString());
}

TEST_F(CodePage932Table, TheDifferencesFromPythonAreStillTheOnesWrittenDown)
{
    for (const char16_t ch : kOnlyPythonWrites)
        EXPECT_NE(py->code[ch], kNone) << "Python no longer writes U+" << Hex(ch).toStdString();
    EXPECT_EQ(py->code[0x2170], 0xEEEF) << "Python no longer prefers the NEC-selected codes";
    EXPECT_EQ(py->twoBytes[0x8540], kNone);
    for (const int byte : {0x80, 0xA0, 0xFD, 0xFE, 0xFF})
        EXPECT_NE(py->single[byte], kNone) << Hex(byte).toStdString();
}

TEST_F(CodePage932Table, EveryBmpCharacterIsWrittenAsWindowsWritesIt)
{
    const std::vector<int> windows = WindowsCodes(*py);
    Mismatches wrong("character codes");
    for (int u = 0; u < 0x10000; ++u) {
        const int code = windows[u];
        const QString ch{QChar(char16_t(u))};
        QByteArray bytes;
        if (code < 0)
            bytes = QByteArray(1, kSubstitute);
        else if (code > 0xFF)
            bytes = QByteArray() + char(code >> 8) + char(code & 0xFF);
        else
            bytes = QByteArray(1, char(code));
        bool lossy = false;
        const QByteArray written = ToCP932(ch, &lossy);
        if (CodeOf(char16_t(u)) != code || written != bytes || lossy != (code < 0) ||
            ByteLengthOf(char16_t(u)) != bytes.size() || ByteLength(ch) != bytes.size())
            wrong.add(QStringLiteral("U+%1: %2 written as %3, Windows %4")
                          .arg(Hex(u), Hex(CodeOf(char16_t(u))), QString::fromLatin1(written.toHex()), Hex(code)));
    }
}

TEST_F(CodePage932Table, EverySequenceOfOneAndTwoBytesIsReadAsWindowsReadsIt)
{
    Mismatches wrong("readings");
    auto check = [&](const QByteArray &bytes) {
        bool expectedLossy = false, lossy = false;
        const QString expected = WindowsReading(*py, bytes, expectedLossy);
        const QString read = FromCP932(bytes, &lossy);
        if (read != expected || lossy != expectedLossy)
            wrong.add(QStringLiteral("%1: %2, Windows %3")
                          .arg(QString::fromLatin1(bytes.toHex(' ')), CodePoints(read, lossy),
                               CodePoints(expected, expectedLossy)));
    };
    for (int b = 0; b < 0x100; ++b)
        check(QByteArray(1, char(b)));
    for (int s = 0; s < 0x10000; ++s)
        check(QByteArray() + char(s >> 8) + char(s & 0xFF));
}

} // namespace
