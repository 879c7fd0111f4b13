// The offices are the agriculture administration's project offices by bureau, in the order of their
// codes; some codes are shared by two or three offices of one bureau, and the first of them is the one
// a given case number chooses.
#include "info/construction/pickers/frmSelectAnkenNoModel.h"

#include "common/mdlValueRules.h"

namespace dt {

namespace {

// Composes and splits a 13-character case number from a bureau, a year, an office and a serial.
// Fixed tables supply the bureaus and offices, and the chosen bureau determines which offices are
// listed, so a bureau has to be set before its office. The parts are held as list indexes and raw
// texts and are padded to their widths only when read. Loading fills the lists in that same order.
struct Bureau
{
    std::int32_t code;
    const char16_t *text;
};

// The number is kept apart from the shown text because lookups and the case number use the
// integer. Codes need not be consecutive: 7 is followed by 9.
constexpr Bureau kBureaus[] = {
    {1, u"01 東北農政局"}, {2, u"02 関東農政局"}, {3, u"03 北陸農政局"}, {4, u"04 東海農政局"},
    {5, u"05 近畿農政局"}, {6, u"06 中国四国農政局"}, {7, u"07 九州農政局"}, {9, u"09 内閣府沖縄総合事務局"},
};

// An office is found by bureau and code together, since the same code occurs under several
// bureaus: 201 is listed under 1, 2, 3, 6 and 9.
struct Office
{
    std::int32_t bureau;
    std::int32_t code;
    const char16_t *text;
};

// Row order matters: lookup by code stops at the first match, so 218 under bureau 1 chooses
// 大崎農業水利事務所 and the second row with 218 can be chosen by index alone.
constexpr Office kOffices[] = {
    // 01 東北農政局
    {1, 4, u"004 北奥羽土地改良調査管理事務所"},
    {1, 11, u"011 相坂川左岸農業水利事業所"},
    {1, 15, u"015 津軽農業水利事務所"},
    {1, 114, u"114 北上土地改良調査管理事務所"},
    {1, 122, u"122 いさわ南部農地整備事業所"},
    {1, 125, u"125 馬淵川沿岸農業水利事業所"},
    {1, 201, u"201 企画調整室"},
    {1, 202, u"202 総務部"},
    {1, 204, u"204 生産経営流通部"},
    {1, 205, u"205 農村計画部"},
    {1, 206, u"206 整備部"},
    {1, 208, u"208 土地改良技術事務所"},
    {1, 216, u"216 迫川上流農業水利事業所"},
    {1, 218, u"218 大崎農業水利事務所"},
    {1, 218, u"218 大崎上流農業水利事業建設所"},
    {1, 307, u"307 西奥羽土地改良調査管理事務所"},
    {1, 309, u"309 男鹿東部農地防災事業所"},
    {1, 310, u"310 平鹿平野農業水利事業所"},
    {1, 416, u"416 寒河江川下流農業水利事業所"},
    {1, 417, u"417 最上川下流沿岸農業水利事業所"},
    {1, 511, u"511 阿武隈土地改良調査管理事務所"},
    {1, 519, u"519 隈戸川農業水利事業所"},
    {1, 522, u"522 新安積農業水利事業所"},
    // 02 関東農政局
    {2, 10, u"010 霞ヶ浦用水農業水利事務所"},
    {2, 12, u"012 那珂川沿岸農業水利事業所"},
    {2, 208, u"208 渡良瀬川中央農地防災事業所"},
    {2, 301, u"301 土地改良技術事務所"},
    {2, 305, u"305 大里農地防災事業所"},
    {2, 306, u"306 神流川沿岸農業水利事業所"},
    {2, 401, u"401 利根川水系土地改良調査管理事務所"},
    {2, 411, u"411 北総中央農業水利事業所"},
    {2, 412, u"412 両総農業水利事業所"},
    {2, 501, u"501 企画調整室"},
    {2, 502, u"502 総務部"},
    {2, 504, u"504 生産経営流通部"},
    {2, 505, u"505 農村計画部"},
    {2, 506, u"506 整備部"},
    {2, 808, u"808 長野西部農地保全事業所"},
    {2, 809, u"809 安曇野農業水利事業所"},
    {2, 810, u"810 中信平二期農業水利事業所"},
    {2, 911, u"911 西関東土地改良調査管理事務所"},
    {2, 912, u"912 大井川用水農業水利事業所"},
    // 03 北陸農政局
    {3, 1, u"001 信濃川水系土地改良調査管理事務所"},
    {3, 29, u"029 佐渡農業水利事業所"},
    {3, 30, u"030 阿賀野川右岸農業水利事業所"},
    {3, 36, u"036 白根郷農地防災事業所"},
    {3, 37, u"037 上越農地保全事業所"},
    {3, 38, u"038 柏崎周辺農業水利事業所"},
    {3, 109, u"109 常願寺川沿岸農地防災事業所"},
    {3, 201, u"201 企画調整室"},
    {3, 202, u"202 総務部"},
    {3, 205, u"205 農村計画部"},
    {3, 206, u"206 整備部"},
    {3, 208, u"208 土地改良技術事務所"},
    {3, 209, u"209 西北陸土地改良調査管理事務所"},
    {3, 225, u"225 石川農地防災事業所"},
    {3, 225, u"225 邑知地溝帯農地防災事業建設所"},
    {3, 304, u"304 日野川用水農業水利事業所"},
    {3, 307, u"307 九頭竜川下流農業水利事業所"},
    // 04 東海農政局
    {4, 101, u"101 企画調整室"},
    {4, 102, u"102 総務部"},
    {4, 105, u"105 農村計画部"},
    {4, 106, u"106 整備部"},
    {4, 108, u"108 土地改良技術事務所"},
    {4, 109, u"109 木曽川水系土地改良調査管理事務所"},
    {4, 132, u"132 新矢作川用水農業水利事業所"},
    {4, 134, u"134 新濃尾農地防災事業所"},
    {4, 207, u"207 宮川用水第二期農業水利事業所"},
    // 05 近畿農政局
    {5, 8, u"008 新愛知川農業水利事業所"},
    {5, 9, u"009 野洲川沿岸農地防災事業所"},
    {5, 10, u"010 新湖北農業水利事業所"},
    {5, 101, u"101 企画調整室"},
    {5, 102, u"102 総務部"},
    {5, 105, u"105 農村計画部"},
    {5, 106, u"106 整備部"},
    {5, 108, u"108 土地改良技術事務所"},
    {5, 109, u"109 淀川水系土地改良調査管理事務所"},
    {5, 109, u"109 亀岡農地整備事業建設所"},
    {5, 114, u"114 巨椋池農地防災事業所"},
    {5, 306, u"306 加古川水系広域農業水利施設総合管理所"},
    {5, 405, u"405 南近畿土地改良調査管理事務所"},
    {5, 406, u"406 大和平野農地防災事業所"},
    {5, 407, u"407 大和紀伊平野農業水利事務所"},
    {5, 407, u"407 紀伊平野農業水利事業建設所"},
    {5, 407, u"407 第二十津川紀の川農業水利事業建設所"},
    // 06 中国四国農政局
    {6, 3, u"003 東伯農業水利事業所"},
    {6, 108, u"108 中海干拓建設事業所"},
    {6, 109, u"109 斐伊川沿岸農業水利事業所"},
    {6, 201, u"201 企画調整室"},
    {6, 202, u"202 総務部"},
    {6, 204, u"204 生産経営流通部"},
    {6, 205, u"205 農村計画部"},
    {6, 206, u"206 整備部"},
    {6, 208, u"208 土地改良技術事務所"},
    {6, 220, u"220 山陽東部土地改良建設事務所"},
    {6, 222, u"222 岡山南部農業水利事業所"},
    {6, 225, u"225 児島湖沿岸農地防災事業所"},
    {6, 303, u"303 中国土地改良調査管理事務所"},
    {6, 405, u"405 豊北農地整備事業所"},
    {6, 504, u"504 四国東部農地防災事務所"},
    {6, 505, u"505 四国土地改良調査管理事務所"},
    {6, 506, u"506 那賀川農地防災事業所"},
    {6, 601, u"601 香川農地防災事業所"},
    {6, 706, u"706 道前道後平野農業水利事業所"},
    {6, 803, u"803 高知三波川帯農地保全事業所"},
    {6, 804, u"804 高瀬農地保全事業所"},
    // 07 九州農政局
    {7, 4, u"004 北部九州土地改良調査管理事務所"},
    {7, 6, u"006 筑後川下流農業水利事務所"},
    {7, 106, u"106 有明海岸保全事業所"},
    {7, 108, u"108 佐賀中部農地防災事業所"},
    {7, 109, u"109 筑後川下流白石平野農業水利事業所"},
    {7, 205, u"205 諫早湾干拓事務所"},
    {7, 301, u"301 企画調整室"},
    {7, 302, u"302 総務部"},
    {7, 304, u"304 生産経営流通部"},
    {7, 305, u"305 農村計画部"},
    {7, 306, u"306 整備部"},
    {7, 308, u"308 土地改良技術事務所"},
    {7, 309, u"309 玉名横島海岸保全事業所"},
    {7, 323, u"323 川辺川農業水利事業所"},
    {7, 407, u"407 大野川上流農業水利事業所"},
    {7, 503, u"503 南部九州土地改良調査管理事務所"},
    {7, 508, u"508 都城盆地農業水利事業所"},
    {7, 509, u"509 尾鈴農業水利事業所"},
    {7, 509, u"509 綾川二期農業水利事業建設所"},
    {7, 510, u"510 西諸農業水利事業所"},
    {7, 611, u"611 曽於農業水利事務所"},
    {7, 611, u"611 曽於北部農業水利事業建設所"},
    {7, 615, u"615 徳之島用水農業水利事業所"},
    {7, 626, u"626 肝属中部農業水利事業所"},
    {7, 626, u"626 肝属土地改良建設事業所"},
    {7, 626, u"626 肝属中部農業水利事業建設所"},
    // 09 内閣府沖縄総合事務局
    {9, 100, u"100 農林水産部土地改良課"},
    {9, 201, u"201 土地改良総合事務所"},
    {9, 202, u"202 羽地大川農業水利事業所"},
    {9, 205, u"205 沖縄本島南部農業水利事業所"},
    {9, 206, u"206 伊是名農業水利事業所"},
    {9, 207, u"207 土地改良総合事務所　伊江支所"},
};

// "00" + the text, its last `width` characters.
QString rightPadded(const QString &text, int width)
{
    // "5" in width 3 becomes "0005" and then "005"; an empty text becomes all zeros. A text longer
    // than the width loses its leading characters: "12345" in width 4 gives "2345".
    return (QString(width, QLatin1Char('0')) + text).right(width);
}

} // namespace

QList<AnkenChoice> OfficesOfBureau(std::int32_t bureau)
{
    QList<AnkenChoice> offices;
    // Keeps the table's order. Bureau 0, used for no choice, matches no row and gives an empty
    // list.
    for (const Office &office : kOffices)
        if (office.bureau == bureau)
            offices.append({QString::fromUtf16(office.text), office.code});
    return offices;
}

frmSelectAnkenNoModel::frmSelectAnkenNoModel(int currentYear, QObject *parent) : QObject(parent), currentYear_(currentYear)
{
}

void frmSelectAnkenNoModel::Load()
{
    edit_ = false;
    // Comes before the office list, which is built from the bureau index reset here. The serial
    // text is not touched by loading.
    FillBureauList();
    FillYearList();
    FillOfficeList();
}

void frmSelectAnkenNoModel::FillBureauList()
{
    // The empty entry with code 0 comes first, so table row i sits at list index i + 1 and index 0
    // means a deliberately empty choice.
    bureaus_ = {{QString(), 0}};
    for (const Bureau &bureau : kBureaus)
        bureaus_.append({QString::fromUtf16(bureau.text), bureau.code});
    bureauIndex_ = -1;
    emit BureausFilled();
}

void frmSelectAnkenNoModel::FillYearList()
{
    years_.clear();
    // Seven years centred on the current one: 2024 gives 2021 to 2027, with 2024 preset.
    for (int year = currentYear_ - 3; year <= currentYear_ + 3; ++year)
        years_ << QString::number(year);
    yearText_ = QString::number(currentYear_);
    emit YearsFilled();
}

void frmSelectAnkenNoModel::FillOfficeList()
{
    // Both no selection (-1) and the empty entry give 0, which leaves just the empty office entry.
    const std::int32_t bureau = bureauIndex_ >= 0 ? bureaus_[bureauIndex_].code : 0;
    offices_ = {{QString(), 0}};
    offices_.append(OfficesOfBureau(bureau));
    officeIndex_ = -1;
    emit OfficesFilled();
}

void frmSelectAnkenNoModel::setBureauIndex(int index)
{
    if (index < -1 || index >= bureaus_.size())
        return;
    // The offices are refilled even when the index is unchanged, so any call with a valid index
    // drops the office choice. -1 is accepted and clears the bureau.
    bureauIndex_ = index;
    FillOfficeList();
}

void frmSelectAnkenNoModel::setOfficeIndex(int index)
{
    if (index >= -1 && index < offices_.size())
        officeIndex_ = index;
}

void frmSelectAnkenNoModel::setYearText(const QString &text)
{
    yearText_ = text;
    emit PartsChanged();
}

void frmSelectAnkenNoModel::setSerialText(const QString &text)
{
    // Keeps the first four characters, so the padding later never has to cut the serial: "12345"
    // is stored as "1234".
    serialText_ = text.left(4);
    emit PartsChanged();
}

bool frmSelectAnkenNoModel::HasAnyPart() const
{
    // An index of 0 counts as a part although its entry is empty. The year preset by loading also
    // counts, so the number is not empty right after `Load()`.
    return bureauIndex_ >= 0 || !yearText_.isEmpty() || officeIndex_ >= 0 || !serialText_.isEmpty();
}

QString frmSelectAnkenNoModel::KyokuNo() const
{
    if (!HasAnyPart())
        return {};
    // No selection gives "00", the same as the empty entry's code 0 after padding.
    return bureauIndex_ < 0 ? QStringLiteral("00") : rightPadded(QString::number(bureaus_[bureauIndex_].code), 2);
}

QString frmSelectAnkenNoModel::Year() const
{
    // The year is not checked as a number: "24" gives "0024", and an emptied year gives "0000"
    // while another part is set.
    return HasAnyPart() ? rightPadded(yearText_, 4) : QString();
}

QString frmSelectAnkenNoModel::JigyoshoNo() const
{
    if (!HasAnyPart())
        return {};
    return officeIndex_ < 0 ? QStringLiteral("000") : rightPadded(QString::number(offices_[officeIndex_].code), 3);
}

QString frmSelectAnkenNoModel::SeiriNo() const
{
    return HasAnyPart() ? rightPadded(serialText_, 4) : QString();
}

QString frmSelectAnkenNoModel::AnkenNo() const
{
    // Bureau 2, year 2024, office 10 and serial "7" give "02", "2024", "010" and "0007", joined as
    // "0220240100007". With no part set, all four are empty and so is the result.
    return KyokuNo() + Year() + JigyoshoNo() + SeiriNo();
}

int frmSelectAnkenNoModel::indexOfCode(const QList<AnkenChoice> &list, std::int32_t code) const
{
    for (int i = 0; i < list.size(); ++i)
        if (list[i].code == code)
            return i;
    // An unknown code falls back to index 0 rather than -1, so it shows as the empty entry and
    // reads back as zeros.
    return 0; // the empty entry
}

void frmSelectAnkenNoModel::setKyokuNo(const QString &code)
{
    // This refills the office list, so an office set earlier is lost and must be set again
    // afterwards.
    setBureauIndex(indexOfCode(bureaus_, ValLong(code)));
    emit PartsChanged();
}

void frmSelectAnkenNoModel::setJigyoshoNo(const QString &code)
{
    // Searches just the offices of the current bureau; a code belonging to another bureau ends on
    // the empty entry.
    setOfficeIndex(indexOfCode(offices_, ValLong(code)));
    emit PartsChanged();
}

void frmSelectAnkenNoModel::setAnkenNo(const QString &number)
{
    // Each part is applied only when all its characters are present: "022024" sets bureau 2 and
    // the year but no office or serial. Characters after the thirteenth are ignored.
    const int n = int(number.size());
    // The bureau goes first because it rebuilds the list in which the office code is looked up; in
    // the reverse order the office would be reset.
    if (n > 1)
        setKyokuNo(number.mid(0, 2));
    if (n > 5)
        setYear(number.mid(2, 4));
    if (n > 8)
        setJigyoshoNo(number.mid(6, 3));
    if (n > 12)
        setSeiriNo(number.mid(9, 4));
}

} // namespace dt
