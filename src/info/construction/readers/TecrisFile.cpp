// Names left empty in the file (region, routes) are completed from the masters once the whole file
// is read, so that each is looked up with the code the file gave for it.
#include "info/construction/readers/TecrisFile.h"

#include "common/RuntimeError.h"
#include "common/basErrTrap.h"
#include "common/mdlValueRules.h"
#include "info/construction/pickers/mdlCodeMasterDB.h"
#include "info/construction/readers/RegistrationLookups.h"
#include "info/construction/readers/RegistrationText.h"

namespace dt {

namespace {

const QString kSource = QStringLiteral("TECRIS データ読み込み");

// Strips only the ordinary space U+0020. QString::trimmed would also take tabs and full-width
// spaces, which here stay part of the value. A line of spaces comes out empty, which readLine
// takes as no value.
QString trimmedSpaces(const QString &text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b) == u' ')
        ++b;
    while (e > b && text.at(e - 1) == u' ')
        --e;
    return text.mid(b, e - b);
}

} // namespace

TecrisFile::TecrisFile(RegistrationMasters masters) : masters_(std::move(masters)) {}

bool TecrisFile::ReadFile(const QString &fileName, ui::Feedback &feedback)
{
    // The record is added before the file is opened, so it is there even when the read fails. The
    // reference stays good because the list holds the record through a shared_ptr.
    TecrisKarte &k = kartes_.Add();
    try {
        RegistrationText text(fileName, kSource);
        // Fetched after the file has opened, so a file that does not open is reported ahead of a
        // missing project.
        const Guideline guideline(masters_.standards());
        QString line;
        int number = 0; // counted from 0
        for (; text.next(line); ++number) {
            // Lines past the 54th are still read but ignored, so one that is too long or not
            // Shift_JIS fails the read all the same.
            if (number < kTecrisLinesRead)
                readLine(k, number, trimmedSpaces(line), guideline);
        }
        // The counter now equals the number of lines read: a file of 53 lines stops here, one of
        // 54 passes.
        if (number < kTecrisLinesRead)
            throw RuntimeError(kRegistrationFormatError, kSource,
                               QStringLiteral("ファイルが %1 行で終わっています（%2 行が必要です）。ファイルが途中で切れている可能性があります。")
                                   .arg(number)
                                   .arg(kTecrisLinesRead));
        // A look-up that finds nothing answers empty text, so the name stays empty and the read
        // still succeeds.
        if (k.Ji_chiiki_name.isEmpty() && !k.Ji_chiiki_code.isEmpty())
            k.Ji_chiiki_name = LookupTecrisRegionName(masters_, k.Ji_chiiki_code);
        if (k.Ji_rosenname1.isEmpty() && !k.Ji_rosencode1.isEmpty())
            k.Ji_rosenname1 = LookupTecrisRouteName(masters_, k.Ji_rosencode1);
        if (k.Ji_rosenname2.isEmpty() && !k.Ji_rosencode2.isEmpty())
            k.Ji_rosenname2 = LookupTecrisRouteName(masters_, k.Ji_rosencode2);
        initialized_ = true;
        return true;
    } catch (const RuntimeError &e) {
        ReportRuntimeError(feedback, e);
        return false;
    }
}

void TecrisFile::readLine(TecrisKarte &k, int line, const QString &value, const Guideline &guideline)
{
    // Keeps a blank line from being a fault: without this an empty date would raise a type
    // mismatch.
    if (value.isEmpty())
        return;
    const auto date = [&] {
        // The length is checked first, so 240401 is refused without being parsed.
        const std::optional<QDate> d = value.size() == 8 ? DateFromCompactText(value) : std::nullopt;
        if (!d || !d->isValid())
            throw RuntimeError(kRegistrationTypeMismatch, kSource,
                               // The user counts the lines of the file from 1.
                               QStringLiteral("%1 行目の日付「%2」を読み取れません。").arg(line + 1).arg(value));
        return d->toString(QStringLiteral("yyyy/MM/dd"));
    };
    QString *const keywords[] = {&k.Ji_gyomukeyword1, &k.Ji_gyomukeyword2, &k.Ji_gyomukeyword3, &k.Ji_gyomukeyword4,
                                 &k.Ji_gyomukeyword5};
    switch (line) {
    case 7: k.Ji_entryno = value; break;
    case 9:
        // Two digits of the major number, one of the minor, then the rest: 0310 is 3.1.0.
        systemVersion_ = QString::number(ValLong(value.left(2))) + QLatin1Char('.') + value.mid(2, 1) + QLatin1Char('.') + value.mid(3);
        break;
    case 13: k.Ji_name = value; break;
    case 14: k.Ji_code = value; break;
    case 16:
        // The code goes through convertOrderer only when HasNoIndexC() is false and HasNoIndexD()
        // is true; in the other cases the TECRIS code is stored as the file gives it.
        if (!guideline.HasNoIndexC() && guideline.HasNoIndexD())
            convertOrderer(value, k);
        else
            k.Ji_hacode = value;
        break;
    case 17: k.Ji_haname = value; break;
    case 29: k.Ji_koki_s = date(); break;
    case 30: k.Ji_koki_e = date(); break;
    case 31: k.Ji_chiiki_code = value; break;
    case 32: k.Ji_chiiki_name = value; break;
    case 33: k.Ji_rosencode1 = value; break;
    case 34: k.Ji_rosenname1 = value; break;
    case 35: k.Ji_rosencode2 = value; break;
    case 36: k.Ji_rosenname2 = value; break;
    case 41: k.Ji_gyomubunya1 = value; break;
    case 42: k.Ji_gyomubunya2 = value; break;
    case 43: k.Ji_gyomubunya3 = value; break;
    case 44: case 45: case 46: case 47: case 48:
        *keywords[line - 44] = LookupTecrisKeyword(masters_, value);
        break;
    case 49: k.Ji_gyomugaiyo = value; break;
    case 53: k.Ji_gyomunaiyo = value; break;
    default: break;
    }
}

// A construction project keeps the orderer by its CORINS code: the TECRIS code itself is not kept.
// A master that cannot be read leaves the fields as they are.
void TecrisFile::convertOrderer(const QString &tecrisCode, TecrisKarte &k)
{
    const RegistrationMaster master(masters_, masters_.orderMaster);
    if (!master)
        return;
    // A fault part way ends the conversion quietly and keeps the fields already set.
    Ignoring([&] {
        const std::optional<std::array<QString, 4>> codes = FindOrderByTecrisCode(master.db, tecrisCode);
        if (!codes)
            return;
        if (const std::optional<OrderCodes> order = ReadOrderCodes(master.db, *codes); order && !order->corins.isEmpty())
            k.Ji_hacode = order->corins;
        // The level 4 name is written only when found; the other three are assigned even when the
        // look-up answers empty text.
        if (const QString name = OrderLevelName(master.db, 4, *codes); !name.isEmpty())
            k.Ji_haorder4 = name;
        k.Ji_haorder1 = OrderLevelName(master.db, 1, *codes);
        k.Ji_haorder2 = OrderLevelName(master.db, 2, *codes);
        k.Ji_haorder3 = OrderLevelName(master.db, 3, *codes);
    });
}

QString TecrisReadFailedText()
{
    return QStringLiteral("TECRIS ファイルからデータの読み込みに失敗しました。\r\n"
                          "(読み込み可能なファイルは KEIYAKU.FD, HENKO.FD, KANRYO.FD の 3 種類です。\r\n"
                          " TECRIS.FD ファイルは読み込めません。)");
}

QString TecrisOpenFilter()
{
    // Entries are separated by ;; in Qt's filter syntax. The first offers just the three names
    // that TecrisReadFailedText calls readable.
    return QStringLiteral("TECRIS ファイル (KEIYAKU.FD HENKO.FD KANRYO.FD);;すべての TECRIS ファイル (*.FD *.fd);;すべてのファイル (*)");
}

QString TecrisReadFailedTitle()
{
    return QStringLiteral("TECRIS データ読み込み");
}

} // namespace dt
