// Writing a layout file: the records in the order and widths the format gives them, every text in
// code page 932 behind its byte count. The writer refuses, before any byte reaches the disk, what the
// format cannot count: more than 32767 pages or elements of one kind, a text of more than 65535 bytes.
#include "label/model/LayoutFile.h"

#include "platform/codepage/CodePage932.h"

#include <QtEndian>
#include <cstring>

namespace dt::label {

namespace {

// Turns a layout tree into one little-endian byte sequence in a single pass. SerializeLayout
// writes the header, the label data and the array of sheet names, then descends through each sheet
// and page into the element lists. The helpers append to the same buffer through Out, so the order
// of the calls is the order of the fields in the file, and moving a call changes the format. A
// text or list that is too large throws WriteFault, which unwinds to SerializeLayout and becomes
// its failed result.
constexpr std::int16_t kByteArrayType = 0x2011;

// Carries the reason of a refusal up to SerializeLayout, which puts detail in the brackets of its
// message.
struct WriteFault
{
    QString detail;
};

// Appends to a byte array it only refers to, so that array must outlive it. Nothing is buffered
// here: bytes written before a throw stay in the array.
class Out
{
public:
    explicit Out(QByteArray &bytes) : bytes_(bytes) {}

    void U8(std::uint8_t v) { bytes_.append(char(v)); }
    void I16(std::int16_t v)
    {
        char b[2];
        // The byte order is fixed whatever the host uses: 0x2011 goes out as 11 20.
        qToLittleEndian(v, b);
        bytes_.append(b, 2);
    }
    void I32(std::int32_t v)
    {
        char b[4];
        qToLittleEndian(v, b);
        bytes_.append(b, 4);
    }
    void F32(float v)
    {
        // The bit pattern is copied, not the value converted: 100.0f is 0x42C80000 and goes out as
        // 00 00 C8 42.
        std::uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        I32(std::int32_t(bits));
    }
    void Text(const QString &text)
    {
        // The limit and the count apply to the encoded bytes, not the characters: ラベル is three
        // characters but counts as 6.
        const QByteArray encoded = codepage::ToCP932(text);
        if (encoded.size() > kMaxTextBytes)
            throw WriteFault{QStringLiteral("%1 バイトを超える文字列「%2…」は保存できません")
                                 .arg(kMaxTextBytes)
                                 .arg(text.left(20))};
        // The count is unsigned in the file, though it goes through the signed writer. 40000 keeps
        // its bits as 0x9C40, and a reader must take it back as unsigned.
        I16(std::int16_t(std::uint16_t(encoded.size())));
        bytes_.append(encoded);
    }
    void Texts(const TextArray &array)
    {
        // The item count and the lower bound come before the texts, so an empty array still takes
        // 10 bytes (2 + 4 + 4).
        I16(1);
        I32(std::int32_t(array.Items.size()));
        I32(array.LowerBound);
        for (const QString &text : array.Items)
            Text(text);
    }
    void Count(std::int32_t count, const char *what)
    {
        // Tested before the cast, because 32768 would turn negative in a signed 16-bit field.
        if (count > kMaxListCount)
            throw WriteFault{QStringLiteral("%1が %2 個あります（%3 個まで保存できます）")
                                 .arg(QString::fromUtf8(what))
                                 .arg(count)
                                 .arg(kMaxListCount)};
        I16(std::int16_t(count));
    }
    void Zeros(int n) { bytes_.append(n, '\0'); }
    void Raw(const QByteArray &raw) { bytes_.append(raw); }

private:
    QByteArray &bytes_;
};

void WriteItem(Out &out, const ProjectItem &item)
{
    out.Text(item.Text);
    out.I16(item.LinkToProject);
}

void WriteLabelData(Out &out, const LabelProjectData &data)
{
    const ProjectRecord &p = data.Project;
    // The order of this list is the order in the file. Pointers are used so that the items are not
    // copied.
    for (const ProjectItem *item : {&p.KojiNendo, &p.KojiNo, &p.KojiRosen, &p.KojiName, &p.KojiPlace})
        WriteItem(out, *item);
    // The address is two arrays followed by a single link value for both, so it cannot go through
    // WriteItem.
    out.Texts(p.KojiAddress.Codes);
    out.Texts(p.KojiAddress.Names);
    out.I16(p.KojiAddress.LinkToProject);
    WriteItem(out, p.KojiBegin);
    WriteItem(out, p.KojiEnd);
    const OrdererRecord &o = data.Orderer;
    for (const ProjectItem *item : {&o.OrderCode, &o.OrderL, &o.OrderM, &o.OrderS, &o.OrderLbl, &o.OrderChargeName,
                                    &o.OrderChargeEmail, &o.OrderNote, &o.CompCode, &o.CompName, &o.CompNote})
        WriteItem(out, *item);
    const DiscRecord &d = data.Disc;
    for (const QString *text : {&d.CreateDate, &d.Page, &d.VirusSoft, &d.VirusDef, &d.CheckDate, &d.Format})
        out.Text(*text);
    // No count is written before these texts, so their number is a fixed part of the format.
    for (const QString &text : d.KojiReserve)
        out.Text(text);
}

void WriteRect(Out &out, const BoxElement &e)
{
    out.I32(e.Left());
    out.I32(e.Top());
    out.I32(e.Right());
    out.I32(e.Bottom());
}

void WriteFont(Out &out, const CFont &font)
{
    out.Text(font.Name());
    out.F32(font.SIZE());
    out.I16(font.Bold());
    out.I16(font.Italic());
    out.I16(font.Underline());
    out.I32(font.Color());
}

// Align and BorderStyle are 32-bit in the model and a byte in the file.
void WriteTextBox(Out &out, const TextBoxElement &e)
{
    // Labels and data boxes share this tail; WritePage writes the fields peculiar to each kind
    // before calling it.
    out.Text(e.Text());
    out.I16(e.Equal());
    out.U8(std::uint8_t(e.Align()));
    out.I16(e.WordWrap());
    out.I32(e.RowHeight());
    out.U8(std::uint8_t(e.BorderStyle()));
    WriteRect(out, e);
    WriteFont(out, e.Font());
    out.I32(e.BorderColor());
}

void WritePage(Out &out, const CDesignPage &page)
{
    out.I32(page.LblNum());
    out.I32(page.DtNum());
    out.I32(page.LinNum());
    out.I32(page.SquNum());
    // Filler between the counters and the picture path; without these eight bytes every later
    // field would shift.
    out.Zeros(8);
    out.Text(page.PicFilePath());
    out.F32(page.PicFileZoom());
    out.I32(page.PicFileOffX());
    out.I32(page.PicFileOffY());

    // Each of the six lists is preceded by its own 16-bit count. An empty list still writes its
    // zero, which keeps the following lists in their places.
    out.Count(page.Labels().Count(), "ラベル");
    for (const auto &e : page.Labels()) {
        out.I32(e->prt());
        WriteTextBox(out, *e);
    }
    out.Count(page.Datas().Count(), "データボックス");
    for (const auto &e : page.Datas()) {
        out.I32(e->prt());
        out.U8(std::uint8_t(e->shNo()));
        out.I32(e->dtNo());
        out.I32(e->StartRow());
        WriteTextBox(out, *e);
    }
    out.Count(page.Lines().Count(), "線");
    for (const auto &e : page.Lines()) {
        out.I32(e->prt());
        // Line ends are stored as floats, unlike the 32-bit integers of WriteRect. A float holds
        // whole numbers exactly up to 16777216.
        out.F32(float(e->X1()));
        out.F32(float(e->Y1()));
        out.F32(float(e->x2()));
        out.F32(float(e->y2()));
        out.U8(std::uint8_t(e->BorderStyle()));
        out.U8(std::uint8_t(e->BorderWidth()));
        out.I32(e->BorderColor());
    }
    out.Count(page.Squares().Count(), "四角形");
    for (const auto &e : page.Squares()) {
        out.I32(e->prt());
        out.I32(e->Shape());
        WriteRect(out, *e);
        out.U8(e->BorderStyle());
        out.U8(e->BorderWidth());
        out.I32(e->BorderColor());
        out.I32(e->Pattern());
    }
    out.Count(page.Pics().Count(), "画像");
    for (const auto &e : page.Pics()) {
        out.I32(e->prt());
        // An element without a picture gets an empty block, so its array header is still written,
        // with size 0.
        const QByteArray block = e->Pic() ? e->Pic()->Bytes() : QByteArray();
        out.I16(kByteArrayType);
        out.I16(1);
        // The size lets a reader step over the block. With the two 16-bit fields before it and the
        // zero after it, the header takes 12 bytes, so a 1000-byte picture occupies 1012.
        out.I32(std::int32_t(block.size()));
        out.I32(0);
        out.Raw(block);
        out.I32(e->PicZoom());
        WriteRect(out, *e);
        out.U8(0);
        out.U8(std::uint8_t(e->BorderStyle()));
        out.I32(e->BorderColor());
    }
    out.Count(page.Cirs().Count(), "円弧");
    for (const auto &e : page.Cirs()) {
        out.I32(e->prt());
        out.I32(e->rd());
        WriteRect(out, *e);
        out.F32(e->StAn());
        out.F32(e->EdAn());
        out.U8(e->BorderStyle());
        out.U8(e->BorderWidth());
        out.I32(e->BorderColor());
        out.I32(e->Pattern());
    }
}

void WriteSheet(Out &out, const CDesignSheet &sheet)
{
    out.Text(sheet.Name());
    out.I32(sheet.SizeNo());
    out.I32(sheet.SIZE().cx);
    out.I32(sheet.SIZE().cy);
    out.I32(sheet.shType());
    out.I32(sheet.PrtMode());
    out.I32(sheet.PrtPosiX());
    out.I32(sheet.PrtPosiY());
    out.I32(sheet.MainShNo());
    out.I32(sheet.MaxPage());
    out.F32(float(sheet.Margin().X));
    out.F32(float(sheet.Margin().y));
    out.I32(sheet.PageRow());
    out.I32(sheet.Orientation());
    out.Text(sheet.Comment());
    out.Text(sheet.PosName());
    out.Count(sheet.DPages().Count(), "ページ");
    for (const auto &page : sheet.DPages())
        WritePage(out, *page);
}

} // namespace

LayoutFileResult SerializeLayout(const CDesignSheets &sheets, const LabelProjectData &data, std::int32_t showType,
                                 QByteArray &bytes)
{
    // Everything is built in a local array, so a refusal in the last sheet leaves the caller's
    // bytes as they were.
    QByteArray written;
    Out out(written);
    try {
        // The magic has a 16-bit length in front like a text, but its bytes go in raw, without the
        // code page conversion.
        out.I16(std::int16_t(kLayoutMagic.size()));
        out.Raw(kLayoutMagic);
        out.I16(kLayoutMajorVersion);
        out.I16(kLayoutMinorVersion);
        out.I32(showType);
        out.I32(data.AddressRowCount);
        WriteLabelData(out, data);
        TextArray names;
        for (const auto &sheet : sheets)
            names.Items << sheet->Name();
        // The number of sheets goes out here by itself and again inside Texts. Three sheets give
        // 3, then 1, 3 and the lower bound, then the names. Each name is repeated at the head of
        // its sheet's record.
        out.I32(std::int32_t(names.Items.size()));
        out.Texts(names);
        for (const auto &sheet : sheets)
            WriteSheet(out, *sheet);
    } catch (const WriteFault &fault) {
        // Only WriteFault becomes a result; another exception, such as a failed allocation, passes
        // on to the caller.
        return {LayoutFileResult::Fault, QStringLiteral("レイアウトを保存できません。\r\n（%1）").arg(fault.detail), 6,
                QStringLiteral("DTLABEL3")};
    }
    bytes = std::move(written);
    return {};
}

} // namespace dt::label
