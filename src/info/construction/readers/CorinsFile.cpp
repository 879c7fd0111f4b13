// Fields are taken by position and never trimmed; there is no quoting. Only the fields the system
// uses are kept, so a record costs the same whatever else its line carries.
#include "info/construction/readers/CorinsFile.h"

#include "common/RuntimeError.h"
#include "common/basErrTrap.h"
#include "common/basFileIO.h"
#include "common/mdlValueRules.h"
#include "info/construction/pickers/mdlCodeMasterDB.h"
#include "info/construction/readers/RegistrationLookups.h"
#include "info/construction/readers/RegistrationText.h"

namespace dt {

namespace {

const QString kSource = QStringLiteral("CORINS データ読み込み");

} // namespace

CorinsFile::CorinsFile(RegistrationMasters masters) : masters_(std::move(masters)) {}

// The steps must run in this order: readHeader sets layoutVersion_, which resolveOrderer uses for
// each record to choose the master and the way a code is resolved. Only RuntimeError is caught
// here, and any other exception passes to the caller.
bool CorinsFile::ReadFile(const QString &fileName, ui::Feedback &feedback)
{
    try {
        RegistrationText text(fileName, kSource);
        QString line;
        if (text.next(line) && !line.isEmpty())
            readHeader(line);
        // The result is ignored on purpose: when the file ends here, the loop below finds no line
        // either and the read succeeds without records.
        text.next(line); // the column titles
        while (text.next(line)) {
            if (!line.isEmpty())
                readRecord(line, text.lineNumber());
        }
        orderMaster_ = RegistrationMaster();
        initialized_ = true;
        return true;
    } catch (const RuntimeError &e) {
        // The master is released on this path too, before the message is shown, so it does not
        // stay open after a fault.
        orderMaster_ = RegistrationMaster();
        ReportRuntimeError(feedback, e);
        return false;
    }
}

// Splits at the first two commas only, so the version is all the text after the second one. An
// empty part leaves its member as it was, and a line without a version keeps the layout at its
// default of 6.
void CorinsFile::readHeader(const QString &line)
{
    const qsizetype first = line.indexOf(u',');
    const QString name = first < 0 ? line : line.left(first);
    if (!name.isEmpty())
        systemName_ = name;
    if (first < 0)
        return;
    const qsizetype second = line.indexOf(u',', first + 1);
    // A length of -1 makes mid() take everything to the end of the line, for a header with only
    // two parts.
    const QString type = line.mid(first + 1, second < 0 ? -1 : second - first - 1);
    if (!type.isEmpty())
        systemFileType_ = type;
    if (second < 0)
        return;
    const QString version = line.mid(second + 1);
    if (version.isEmpty())
        return;
    // "6.0.0" is stored as "6.0"; any other version is kept as written.
    systemVersion_ = version.trimmed() == QLatin1String("6.0.0") ? QStringLiteral("6.0") : version;
    const qsizetype dot = systemVersion_.indexOf(u'.');
    if (dot < 0)
        throw RuntimeError(kRegistrationTypeMismatch, kSource,
                           QStringLiteral("システムのバージョン「%1」を読み取れません。").arg(systemVersion_));
    const int major = ValLong(systemVersion_.left(dot));
    // Only 4, 5 and 6 are accepted as layouts: "5.1" gives 5, while "3.0" and "7.0" both give 6.
    layoutVersion_ = major >= 4 && major <= 6 ? major : 6;
}

void CorinsFile::readRecord(const QString &line, int lineNumber)
{
    const QStringList fields = line.split(u',');
    // Every field read ends at a comma: a line with fewer has been cut short.
    if (fields.size() <= kCorinsFieldsRead)
        throw RuntimeError(kRegistrationFormatError, kSource,
                           QStringLiteral("%1 行目の項目が足りません（%2 項目が必要です）。ファイルが途中で切れている可能性があります。")
                               .arg(lineNumber)
                               .arg(kCorinsFieldsRead));
    // Positions count from 1, as in the comments of CorinsKarte. The size check above makes every
    // position up to kCorinsFieldsRead valid.
    const auto field = [&](int position) { return fields[position - 1]; };
    const auto date = [&](int position) {
        const QString f = field(position);
        // Text that is not exactly eight characters long counts as no date and gives an empty
        // text; eight characters that form no valid date stop the whole read.
        if (f.size() != 8)
            return QString();
        const std::optional<QDate> d = DateFromCompactText(f);
        if (!d || !d->isValid())
            throw RuntimeError(kRegistrationTypeMismatch, kSource,
                               QStringLiteral("%1 行目の日付「%2」を読み取れません。").arg(lineNumber).arg(f));
        return d->toString(QStringLiteral("yyyy/MM/dd"));
    };

    CorinsKarte k;
    k.Ji_name = field(3);
    k.Ji_rosen = field(4);
    k.Ji_gy_name = field(18);
    k.Ji_kojibunya = field(22);
    k.Ji_kojiGyousyu = field(24);
    QString *kinds[] = {&k.Ji_kojino1, &k.Ji_kojino2, &k.Ji_kojino3, &k.Ji_kojino4, &k.Ji_kojino5};
    for (int i = 0; i < 5; ++i)
        *kinds[i] = field(26 + i);
    k.Ji_basho_code_s = field(31);
    k.Ji_basho_name_s = field(32);
    k.Ji_basho_code_e = field(33);
    k.Ji_basho_name_e = field(34);
    k.Ji_basho_name = k.Ji_basho_name_s;
    // The separator is added only between two names: "A" and "B" give "A, B", and an end place
    // alone gives "B".
    if (!k.Ji_basho_name_e.isEmpty())
        k.Ji_basho_name += (k.Ji_basho_name.isEmpty() ? QString() : QStringLiteral(", ")) + k.Ji_basho_name_e;
    k.Ji_koki_s = date(58);
    k.Ji_koki_e = date(59);
    // With any other length the code and all orderer names stay empty. The code must be stored
    // before the call, because resolveOrderer reads it from the record.
    if (field(6).size() == 8) {
        k.Ji_hacode = field(6);
        resolveOrderer(k);
    }
    // Appended last, so a record that throws above never enters the list half filled.
    kartes_.Add() = k;
}

void CorinsFile::resolveOrderer(CorinsKarte &k)
{
    const Guideline guideline(masters_.standards());
    if (guideline.HasNoIndexC() && !guideline.HasNoIndexD()) {
        // A design-work project carries the TECRIS code of the same orderer.
        k.Ji_hacode = LookupTecrisOrderCode(masters_, k.Ji_hacode).left(8);
        return;
    }
    // The master is opened by the first record that needs it and reused for the rest of the file.
    // A file without orderer codes never opens it.
    if (!orderMaster_) {
        const QString path = layoutVersion_ == 4 ? masters_.oldOrderMaster : masters_.orderMaster;
        orderMaster_ = RegistrationMaster(masters_, path);
        if (!orderMaster_)
            throw RuntimeError(kRegistrationMasterRefused, kSource, QStringLiteral("発注者マスタ「%1」を開けません。").arg(DisplayPath(path)));
    }
    const dao::DatabasePtr &orderDb = orderMaster_.db;
    std::array<QString, 4> codes;
    if (layoutVersion_ == 4) {
        // Layout 4 holds the level codes in the text itself, cut as 1, 2, 2 and 3 characters:
        // "12345678" gives "1", "23", "45" and "678".
        codes = {k.Ji_hacode.mid(0, 1), k.Ji_hacode.mid(1, 2), k.Ji_hacode.mid(3, 2), k.Ji_hacode.mid(5, 3)};
        k.Ji_haorder4 = OrderLevelName(orderDb, 4, codes);
    } else {
        // In the other layouts the code is a key to look up. With Any, the first orderer in code
        // order wins when several share it; when none has it, the record keeps its code and the
        // names stay empty.
        const std::optional<std::array<QString, 4>> found = FindOrderByCorinsCode(orderDb, k.Ji_hacode, Order4Name::Any);
        if (!found)
            return;
        codes = *found;
        k.Ji_haorder4 = OrderLevelName(orderDb, 4, codes);
        if (k.Ji_haorder4.isEmpty())
            k.Ji_haorder4 = QStringLiteral("(空白)");
    }
    k.Ji_haorder1 = OrderLevelName(orderDb, 1, codes);
    k.Ji_haorder2 = OrderLevelName(orderDb, 2, codes);
    k.Ji_haorder3 = OrderLevelName(orderDb, 3, codes);
}

QString CorinsReadFailedText()
{
    return QStringLiteral("CORINS ファイルからデータの読み込みに失敗しました。");
}

// Qt separates the filters by ";;". Both spellings of the extension are listed for file systems
// that tell upper from lower case.
QString CorinsOpenFilter()
{
    return QStringLiteral("CORINS ファイル (*.CFD *.cfd);;すべてのファイル (*)");
}

QString CorinsReadFailedTitle()
{
    return QStringLiteral("CORINS データ読み込み");
}

} // namespace dt
