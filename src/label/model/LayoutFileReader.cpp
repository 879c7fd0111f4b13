// Reading a layout file. The whole file is in memory; a cursor takes each field and checks first
// that the file still holds it, and every count is checked against the bytes left before anything
// is made for it (a record of each kind has a smallest size), so a damaged or hostile file costs
// at most its own size and ends in a message naming what is wrong with it.
#include "label/model/LayoutFile.h"

#include "common/basFileIO.h"
#include "common/mdlValueRules.h"
#include "platform/codepage/CodePage932.h"

#include <QtEndian>
#include <cstring>
#include <limits>

namespace dt::label {

namespace {

// The smallest size of each record (its texts empty, its picture empty).
constexpr qsizetype kLabelRecordMin = 52;
constexpr qsizetype kDataRecordMin = 61;
constexpr qsizetype kLineRecordSize = 26;
constexpr qsizetype kSquareRecordSize = 34;
constexpr qsizetype kPictureRecordMin = 42;
constexpr qsizetype kArcRecordSize = 42;
constexpr qsizetype kPageMin = 38 + 6 * 2;  // page record and six empty counts
constexpr qsizetype kSheetMin = 58 + 2;     // sheet record and the page count
constexpr std::int16_t kByteArrayType = 0x2011;

struct ReadFault
{
    QString detail;
};

class Cursor
{
public:
    explicit Cursor(const QByteArray &bytes) : data_(bytes.constData()), size_(bytes.size()) {}

    qsizetype Left() const { return size_ - pos_; }

    void Need(qsizetype n)
    {
        if (n < 0 || n > Left())
            throw ReadFault{QStringLiteral("ファイルが途中で終わっています")};
    }
    std::uint8_t U8()
    {
        Need(1);
        return std::uint8_t(data_[pos_++]);
    }
    std::int16_t I16()
    {
        Need(2);
        const auto v = qFromLittleEndian<std::int16_t>(data_ + pos_);
        pos_ += 2;
        return v;
    }
    std::int32_t I32()
    {
        Need(4);
        const auto v = qFromLittleEndian<std::int32_t>(data_ + pos_);
        pos_ += 4;
        return v;
    }
    float F32()
    {
        const std::uint32_t bits = std::uint32_t(I32());
        float v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    QByteArray Bytes(qsizetype n)
    {
        Need(n);
        QByteArray out(data_ + pos_, n);
        pos_ += n;
        return out;
    }
    void Skip(qsizetype n)
    {
        Need(n);
        pos_ += n;
    }
    // A text: its byte count (16 bits) and its bytes in code page 932.
    QString Text()
    {
        const auto n = qsizetype(std::uint16_t(I16()));
        return codepage::FromCP932(Bytes(n));
    }
    // An array of texts: one dimension, its element count, its lower bound, the texts.
    TextArray Texts(const char *what)
    {
        const std::int16_t dims = I16();
        if (dims != 1)
            throw ReadFault{QStringLiteral("%1の配列の次元数が %2 です").arg(QString::fromUtf8(what)).arg(dims)};
        const std::int32_t count = I32();
        TextArray array;
        array.LowerBound = I32();
        CheckCount(count, 2, what);
        array.Items.reserve(count);
        for (std::int32_t i = 0; i < count; ++i)
            array.Items << Text();
        return array;
    }
    // A count of records of at least `recordMin` bytes each: never negative, never more than the
    // bytes left can hold.
    void CheckCount(qint64 count, qsizetype recordMin, const char *what) const
    {
        if (count < 0)
            throw ReadFault{QStringLiteral("%1の数が負の値 (%2) です").arg(QString::fromUtf8(what)).arg(count)};
        if (count > Left() / recordMin)
            throw ReadFault{QStringLiteral("%1の数 (%2) がファイルの大きさを超えています").arg(QString::fromUtf8(what)).arg(count)};
    }
    std::int16_t Count16(qsizetype recordMin, const char *what)
    {
        const std::int16_t count = I16();
        CheckCount(count, recordMin, what);
        return count;
    }

private:
    const char *data_;
    qsizetype size_;
    qsizetype pos_ = 0;
};

// A value read as a float and kept as a whole number: rounded, halves to even; a value that does
// not fit keeps 0.
std::int32_t Rounded(float value)
{
    bool ok = false;
    const std::int32_t v = CLngRound(double(value), &ok);
    return ok ? v : 0;
}

ProjectItem ReadItem(Cursor &in)
{
    ProjectItem item;
    item.Text = in.Text();
    item.LinkToProject = in.I16();
    return item;
}

void ReadLabelData(Cursor &in, LabelProjectData &data)
{
    ProjectRecord &p = data.Project;
    for (ProjectItem *item : {&p.KojiNendo, &p.KojiNo, &p.KojiRosen, &p.KojiName, &p.KojiPlace})
        *item = ReadItem(in);
    p.KojiAddress.Codes = in.Texts("住所コード");
    p.KojiAddress.Names = in.Texts("住所");
    p.KojiAddress.LinkToProject = in.I16();
    p.KojiBegin = ReadItem(in);
    p.KojiEnd = ReadItem(in);
    OrdererRecord &o = data.Orderer;
    for (ProjectItem *item : {&o.OrderCode, &o.OrderL, &o.OrderM, &o.OrderS, &o.OrderLbl, &o.OrderChargeName,
                              &o.OrderChargeEmail, &o.OrderNote, &o.CompCode, &o.CompName, &o.CompNote})
        *item = ReadItem(in);
    DiscRecord &d = data.Disc;
    for (QString *text : {&d.CreateDate, &d.Page, &d.VirusSoft, &d.VirusDef, &d.CheckDate, &d.Format})
        *text = in.Text();
    for (QString &text : d.KojiReserve)
        text = in.Text();
}

void ReadRect(Cursor &in, BoxElement &e)
{
    e.setLeft(in.I32());
    e.setTop(in.I32());
    e.setRight(in.I32());
    e.setBottom(in.I32());
}

void ReadFont(Cursor &in, CFont &font)
{
    font.setName(in.Text());
    font.setSIZE(in.F32());
    font.setBold(in.I16());
    font.setItalic(in.I16());
    font.setUnderline(in.I16());
    font.setColor(in.I32());
}

// The fields a label and a data box share, from Text on.
void ReadTextBox(Cursor &in, TextBoxElement &e)
{
    e.setText(in.Text());
    e.setEqual(in.I16());
    e.setAlign(in.U8());
    e.setWordWrap(in.I16());
    e.setRowHeight(in.I32());
    e.setBorderStyle(in.U8());
    ReadRect(in, e);
    ReadFont(in, e.Font());
    e.setBorderColor(in.I32());
}

void ReadPage(Cursor &in, CDesignPage &page)
{
    page.setLblNum(in.I32());
    page.setDtNum(in.I32());
    page.setLinNum(in.I32());
    page.setSquNum(in.I32());
    in.Skip(8);
    page.setPicFilePath(in.Text());
    page.setPicFileZoom(in.F32());
    page.setPicFileOffX(in.I32());
    page.setPicFileOffY(in.I32());

    for (std::int16_t n = in.Count16(kLabelRecordMin, "ラベル"); n > 0; --n) {
        auto e = page.Labels().Add();
        e->setPrt(in.I32());
        ReadTextBox(in, *e);
    }
    for (std::int16_t n = in.Count16(kDataRecordMin, "データボックス"); n > 0; --n) {
        auto e = page.Datas().Add();
        e->setPrt(in.I32());
        e->setShNo(in.U8());
        e->setDtNo(in.I32());
        e->setStartRow(in.I32());
        ReadTextBox(in, *e);
    }
    for (std::int16_t n = in.Count16(kLineRecordSize, "線"); n > 0; --n) {
        auto e = page.Lines().Add();
        e->setPrt(in.I32());
        e->setX1(Rounded(in.F32()));
        e->setY1(Rounded(in.F32()));
        e->setX2(Rounded(in.F32()));
        e->setY2(Rounded(in.F32()));
        e->setBorderStyle(in.U8());
        e->setBorderWidth(in.U8());
        e->setBorderColor(in.I32());
    }
    for (std::int16_t n = in.Count16(kSquareRecordSize, "四角形"); n > 0; --n) {
        auto e = page.Squares().Add();
        e->setPrt(in.I32());
        const std::int32_t shape = in.I32();
        // The model holds 16 bits; a value beyond them keeps the default.
        if (shape >= std::numeric_limits<std::int16_t>::min() && shape <= std::numeric_limits<std::int16_t>::max())
            e->setShape(std::int16_t(shape));
        ReadRect(in, *e);
        e->setBorderStyle(in.U8());
        e->setBorderWidth(in.U8());
        e->setBorderColor(in.I32());
        e->setPattern(in.I32());
    }
    for (std::int16_t n = in.Count16(kPictureRecordMin, "画像"); n > 0; --n) {
        auto e = page.Pics().Add();
        e->setPrt(in.I32());
        const std::int16_t type = in.I16();
        const std::int16_t dims = in.I16();
        if (type != kByteArrayType || dims != 1)
            throw ReadFault{QStringLiteral("画像のデータの形式が正しくありません")};
        const std::int32_t size = in.I32();
        in.I32(); // lower bound
        if (size < 0)
            throw ReadFault{QStringLiteral("画像のデータの大きさが負の値 (%1) です").arg(size)};
        if (size > in.Left())
            throw ReadFault{QStringLiteral("画像のデータがファイルの終わりを越えています")};
        if (size > 0)
            e->setPic(LabelPicture::FromBlock(in.Bytes(size)));
        e->setPicZoom(in.I32());
        ReadRect(in, *e);
        in.Skip(1);
        e->setBorderStyle(in.U8());
        e->setBorderColor(in.I32());
    }
    for (std::int16_t n = in.Count16(kArcRecordSize, "円弧"); n > 0; --n) {
        auto e = page.Cirs().Add();
        e->setPrt(in.I32());
        e->setRd(in.I32());
        ReadRect(in, *e);
        e->setStAn(in.F32());
        e->setEdAn(in.F32());
        e->setBorderStyle(in.U8());
        e->setBorderWidth(in.U8());
        e->setBorderColor(in.I32());
        e->setPattern(in.I32());
    }
}

void ReadSheet(Cursor &in, CDesignSheet &sheet)
{
    sheet.setName(in.Text());
    sheet.setSizeNo(in.I32());
    sheet.SIZE().cx = in.I32();
    sheet.SIZE().cy = in.I32();
    sheet.setShType(in.I32());
    sheet.setPrtMode(in.I32());
    sheet.setPrtPosiX(in.I32());
    sheet.setPrtPosiY(in.I32());
    sheet.setMainShNo(in.I32());
    sheet.setMaxPage(in.I32());
    sheet.Margin().X = Rounded(in.F32());
    sheet.Margin().y = Rounded(in.F32());
    sheet.setPageRow(in.I32());
    sheet.setOrientation(in.I32());
    sheet.setComment(in.Text());
    sheet.setPosName(in.Text());
    sheet.DPages().Clear();
    for (std::int16_t n = in.Count16(kPageMin, "ページ"); n > 0; --n)
        ReadPage(in, *sheet.DPages().Add());
}

} // namespace

LayoutFileResult ParseLayout(const QByteArray &bytes, const QString &path, LayoutContent &content)
{
    Cursor in(bytes);
    try {
        in.Text(); // the magic; the header check has judged it
        in.I16();
        in.I16();
        content.WriterShowType = in.I32();
        content.Data.AddressRowCount = in.I32();
        ReadLabelData(in, content.Data);
        in.I32(); // the sheet count; the name list that follows counts them again
        const TextArray names = in.Texts("レイアウト名");
        in.CheckCount(names.Items.size(), kSheetMin, "レイアウト");
        for (const QString &name : names.Items) {
            auto sheet = std::make_shared<CDesignSheet>();
            ReadSheet(in, *sheet);
            // A name that came before keeps its first sheet; this one was read to stay in step.
            if (!content.Sheets.Contains(name))
                content.Sheets.Place(sheet, 0, name);
        }
        return {};
    } catch (const ReadFault &fault) {
        return {LayoutFileResult::Fault,
                QStringLiteral("%1 は壊れているため読み込めません。\r\n（%2）").arg(DisplayPath(path), fault.detail),
                321, QStringLiteral("DTLABEL3")};
    }
}

} // namespace dt::label
