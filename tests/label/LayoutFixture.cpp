// The label tests' layouts and label data.
#include "label/LayoutFixture.h"

#include "database/mdlDTDB.h"
#include "support/TestEnv.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

namespace dt::label::test {

// Returns the picture encoded as a file of the given format, held in memory. The pixel format
// ignores alpha, so the colour is always opaque. The buffer writes straight into `bytes`, which is
// therefore declared before it.
QByteArray PictureBytes(int width, int height, QRgb color, const char *format)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

LabelProjectData FilledLabelData()
{
    LabelProjectData data;
    // Sets the start values first; a field not assigned below keeps what this call gave it.
    InitLabelProjectData(data, QDate(2020, 3, 31));
    ProjectRecord &p = data.Project;
    p.KojiNendo.Text = QStringLiteral("2019");
    p.KojiNo.Text = QStringLiteral("第123号");
    p.KojiRosen.Text = QStringLiteral("一般国道１号");
    p.KojiName.Text = QStringLiteral("○○橋補修工事");
    p.KojiPlace.Text = QStringLiteral("東京都千代田区");
    // Codes and names belong together by position: 13102 is 中央区. Both lists and AddressRowCount
    // must change together.
    p.KojiAddress.Codes.Items = {QStringLiteral("13101"), QStringLiteral("13102"), QStringLiteral("13103")};
    p.KojiAddress.Names.Items = {QStringLiteral("千代田区"), QStringLiteral("中央区"), QStringLiteral("港区")};
    p.KojiAddress.LinkToProject = 1; // a flag as another writer may store it
    data.AddressRowCount = 3;
    p.KojiBegin.Text = QStringLiteral("20190501");
    p.KojiEnd.Text = QStringLiteral("20200331");
    OrdererRecord &o = data.Orderer;
    o.OrderCode.Text = QStringLiteral("1234567");
    o.OrderL.Text = QStringLiteral("国土交通省");
    o.OrderM.Text = QStringLiteral("関東地方整備局");
    o.OrderS.Text = QStringLiteral("東京国道事務所");
    o.OrderLbl.Text = QStringLiteral("東京国道事務所長");
    o.OrderChargeName.Text = QStringLiteral("国交 太郎");
    o.OrderChargeEmail.Text = QStringLiteral("taro@example.jp");
    o.OrderNote.Text = QStringLiteral("発注者の備考");
    o.CompCode.Text = QStringLiteral("00042");
    o.CompName.Text = QStringLiteral("株式会社ドーブ建設");
    o.CompNote.Text = QStringLiteral("請負者の備考");
    // The one link switched off explicitly, so linked and unlinked fields occur in the same data.
    o.CompNote.setLinked(false);
    DiscRecord &d = data.Disc;
    d.Page = QStringLiteral("3");
    d.VirusSoft = QStringLiteral("ウイルスバスター");
    d.VirusDef = QStringLiteral("2020.03.30");
    // The texts count from 1 and the array from 0, so the first entry is "予備の1" and the last
    // "予備の10".
    for (int i = 0; i < 10; ++i)
        d.KojiReserve[size_t(i)] = QStringLiteral("予備の%1").arg(i + 1);
    return data;
}

// Replaces the show type, label data and sheets of `state`. One sheet is made for each kind from 0
// to 3, and the first sheet then gets a page with elements of every sort used here: labels, a data
// field, a line, squares, pictures and an arc.
void FillFullLayout(DesignerState &state)
{
    state.ShowType = kShowTypeConstruction;
    state.LabelData = FilledLabelData();
    state.LayoutSheets.Clear();
    const QString names[] = {QStringLiteral("CDラベル"), QStringLiteral("CDシール"), QStringLiteral("MOシール"),
                             QStringLiteral("ケース")};
    for (int kind = 0; kind < 4; ++kind) {
        auto sheet = state.LayoutSheets.Add(nullptr, 0, names[kind], names[kind]);
        sheet->setShType(kind);
        sheet->setComment(QStringLiteral("種類%1の見本").arg(kind));
        sheet->setPosName(QStringLiteral("標準印刷位置"));
        // The settings are derived from the kind so that no two sheets are alike. Kind 3 gets
        // print mode 0, position 300 and -150, margins 30 and -60, and a maximum of 4 pages; the
        // negative values show whether signs are kept.
        sheet->setPrtMode(kind % 3);
        sheet->setPrtPosiX(100 * kind);
        sheet->setPrtPosiY(-50 * kind);
        sheet->Margin() = {kind * 10, -kind * 20};
        sheet->setMaxPage(kind + 1);
        sheet->setPageRow(2);
        sheet->setMainShNo(kind);
        // Only the last kind carries a size and an orientation of its own; the others keep what a
        // new sheet starts with.
        if (kind == 3) {
            sheet->setSizeNo(42);
            sheet->SIZE() = {7000, 7000};
            sheet->setOrientation(1);
        }
    }
    // Items are counted from 1 while kinds count from 0, so this is the sheet of kind 0.
    auto first = state.LayoutSheets.Item(1);
    first->DPages().Add();
    auto page = first->DPages().Item(1);
    page->setPicFilePath(QStringLiteral("C:\\背景\\logo.bmp"));
    page->setPicFileZoom(150.5f);
    page->setPicFileOffX(12);
    page->setPicFileOffY(-34);
    page->setLblNum(7);
    page->setDtNum(8);
    page->setLinNum(9);
    page->setSquNum(10);

    auto label = page->Labels().Add();
    label->setPrt(1);
    // In a double-byte code such as Shift-JIS this is 32767 × 2 + 1 bytes, the largest length an
    // unsigned 16-bit count can hold. One more character would no longer fit.
    label->setText(QString(32767, QChar(u'あ')) + QLatin1Char('a')); // 65535 bytes
    label->setEqual(-1);
    label->setAlign(4);
    label->setWordWrap(1);
    label->setRowHeight(300);
    label->setBorderStyle(kBorderDoubleLine);
    label->setLeft(1000), label->setTop(1100), label->setRight(5000), label->setBottom(1600);
    label->Font().setName(QStringLiteral("ＭＳ ゴシック"));
    label->Font().setSIZE(10.5f);
    // Bold is -1 and italic is 1, so both nonzero forms of a set flag occur beside a cleared one.
    label->Font().setBold(-1);
    label->Font().setItalic(1);
    label->Font().setUnderline(0);
    label->Font().setColor(0x0000FF);
    label->setBorderColor(0x00FF00);
    // Only the text is set, so this label shows the values a new element starts with.
    auto plain = page->Labels().Add();
    plain->setText(QStringLiteral("工事名"));

    auto data = page->Datas().Add();
    data->setShNo(0);
    data->setDtNo(3);
    data->setStartRow(2);
    data->setText(QStringLiteral("残しておく文字"));
    data->setAlign(8);
    data->setBorderStyle(kBorderUnderline);
    data->setLeft(1000), data->setTop(2000), data->setRight(9000), data->setBottom(2500);
    data->setBorderColor(0x123456);

    auto line = page->Lines().Add();
    line->setPrt(1);
    // The negative start puts one end of the line outside the zero edge.
    line->Move(-100, 200, 3000, 4000);
    line->setBorderStyle(kLineDashDot);
    line->setBorderWidth(7);
    line->setBorderColor(0xFFFFFF);

    // Shape 0 is unfilled with a dashed border of width 3 and a height of 1000. Shape 1 is
    // cross-hatched without a border line, and its top and bottom are both 3000, giving an element
    // of zero height.
    for (int shape = 0; shape < 2; ++shape) {
        auto square = page->Squares().Add();
        square->setShape(std::int16_t(shape));
        square->setPattern(shape ? kFillDiagCross : kFillNone);
        square->setLeft(500), square->setTop(3000), square->setRight(2500), square->setBottom(shape ? 3000 : 4000);
        square->setBorderStyle(std::uint8_t(shape ? kLineNone : kLineDash));
        square->setBorderWidth(std::uint8_t(3 + shape));
        square->setBorderColor(0x808080);
    }

    auto picture = page->Pics().Add();
    // The 20 by 10 picture and its 2000 by 1000 frame have the same proportions, so keeping the
    // aspect still fills the frame.
    picture->setPic(LabelPicture::FromBlock(PictureBytes(20, 10, qRgb(255, 0, 0))));
    picture->setPicZoom(kPictureKeepAspect);
    picture->setLeft(6000), picture->setTop(6000), picture->setRight(8000), picture->setBottom(7000);
    picture->setBorderStyle(1);
    picture->setBorderColor(0x0000FF);
    page->Pics().Add(); // a picture element without a picture

    auto arc = page->Cirs().Add();
    // The frame is 2000 on each side, twice the radius, so the full circle would just fit in it.
    arc->setRd(1000);
    arc->setLeft(2000), arc->setTop(2000), arc->setRight(4000), arc->setBottom(4000);
    // The end angle is negative and below the start angle, so neither sign nor order may be
    // normalised if the values are to come back as set.
    arc->setStAn(0.785f);
    arc->setEdAn(-3.14f);
    arc->setBorderStyle(std::uint8_t(kLineDashDotDot));
    arc->setBorderWidth(2);
    arc->setPattern(6);
}

// Makes a project folder whose index.dt holds one project row, two addresses and the given
// standards. The workspace and database are returned open for the caller to use. Failures are
// reported with EXPECT because ASSERT cannot be used in a function that returns a value.
Project MakeProject(std::int32_t indexC, std::int32_t indexD, std::int32_t useCorinsCode)
{
    Project p;
    p.folder = dt::test::NewScratchFolder(QStringLiteral("project"));
    const QString path = p.folder + QStringLiteral("/index.dt");
    EXPECT_TRUE(QFile::copy(QStringLiteral(DT_APP_DIR "/index-upgraded.tpl"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    p.workspace = dao::DBEngine::CreateWorkspace(QStringLiteral("fill"), QStringLiteral("admin"), QString());
    p.db = p.workspace->OpenDatabase(path);
    // Clears the rows of the template first, so the row inserted with ID 1 is the only one.
    p.db->Execute(QStringLiteral("DELETE FROM tKOJI"));
    // ID is written in the statement and the other 21 columns are bound by position, so the column
    // list and the value list must keep the same order. The three order codes differ, so a test
    // can tell which one was picked; useCorinsCode goes into UseKKOrderCode.
    p.db->Execute(QStringLiteral("INSERT INTO tKOJI (ID, KojiNendo, KojiNo, KojiRosen, KojiName, KojiPlace, KojiBegin, "
                                 "KojiEnd, OrderCode, GyomuOrderCode, NNOrderCode, UseKKOrderCode, OrderName1, OrderName2, "
                                 "OrderName3, GyomuOrderName, OrderChargeName, OrderChargeEmail, CompCode, CompName, "
                                 "OrderNote, CompNote) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {QStringLiteral("2019"), QStringLiteral("K-0001"), QStringLiteral("国道１号"), QStringLiteral("△△川護岸工事"),
                   QStringLiteral("○○市地内"), QStringLiteral("20190501"), QStringLiteral("20200331"),
                   QStringLiteral("CORINS01"), QStringLiteral("TECRIS01"), QStringLiteral("MAFF0001"), useCorinsCode,
                   QStringLiteral("国土交通省"), QStringLiteral("関東地方整備局"), QStringLiteral("○○河川国道事務所"),
                   QStringLiteral("○○河川国道事務所長"), QStringLiteral("担当 花子"), QStringLiteral("hanako@example.jp"),
                   QStringLiteral("C-42"), QStringLiteral("株式会社ドーブ建設"), QStringLiteral("発注者備考"),
                   QStringLiteral("請負者備考")});
    p.db->Execute(QStringLiteral("DELETE FROM tKOJI_ADDR"));
    // The vno order is the reverse of the ID order: 千代田区 has ID 2 but vno 1, so reading by ID
    // instead of vno gives a visibly different list.
    p.db->Execute(QStringLiteral("INSERT INTO tKOJI_ADDR (ID, AddrCode, Addr, vno) VALUES (1, '14100', '横浜市', 2), "
                                 "(2, '13101', '千代田区', 1)"));
    // The braces clear all entries, so only the two standards passed in are set when the whole
    // table is written.
    StandardTypes standards{};
    standards[standard::IndexC] = indexC;
    standards[standard::IndexD] = indexD;
    EXPECT_TRUE(WriteStandardTypes(p.db, standards));
    return p;
}

} // namespace dt::label::test
