// The CORINS and TECRIS readers over files the tests write in the system code page: fields and lines
// by position (TECRIS lines counted from 0), orderer codes resolved per project kind and layout,
// names completed from the masters, hostile files refused quickly with a Japanese message, and the
// read check list with the values each form is offered.
#include "info/construction/pickers/PickerFixtures.h"
#include "info/construction/readers/ReadCheckList.h"
#include "info/construction/record/KojiRecordFixture.h"

#include "platform/codepage/CodePage932.h"
#include "support/CostRatio.h"

#include <memory>
#include <sys/stat.h>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

QString app(const char *file)
{
    return QStringLiteral(DT_APP_DIR) + QLatin1Char('/') + QLatin1String(file);
}

// An orderer master whose CORINS and TECRIS codes differ, with one level-4 name left Null.
QString orderMaster(const QString &fileName, const QString &prefix)
{
    return MakeMaster(fileName, {
        {"tOrder1", {"code1", "Order1"}, {{"1", prefix + "国"}}},
        {"tOrder2", {"Code1", "Code2", "Order2"}, {{"1", "01", prefix + "国土交通省"}}},
        {"tOrder3", {"Code1", "Code2", "Code3", "order3"}, {{"1", "01", "03", prefix + "関東地方整備局"}}},
        {"tOrder4", {"Code1", "Code2", "Code3", "code4", "order4", "OrderCodeCorins", "OrderCodeTecris", "NNOrderCode", "OrderName"},
         {{"1", "01", "03", "001", prefix + "東京国道事務所", "10103001", "T0103001", "", ""},
          {"1", "01", "03", "002", QVariant(), "10103002", "T0103002", "", ""}}},
    });
}

class RegistrationReaders : public InfoTestBase
{
protected:
    void SetUp() override
    {
        InfoTestBase::SetUp();
        ws = dao::DBEngine::CreateWorkspace(QString(), QString(), QString());
        masters.workspace = ws;
        masters.orderMaster = orderMaster(QStringLiteral("Order3.dat"), QString());
        masters.oldOrderMaster = orderMaster(QStringLiteral("Order.dat"), QStringLiteral("旧"));
        masters.addressMaster = app("Address.dat");
        masters.tecrisCodes = [this] {
            if (!tecris)
                tecris = ws->OpenDatabase(app("Tecris.dat"), false, true);
            return tecris;
        };
        masters.standards = [this] {
            if (!projectOpen)
                throw RuntimeError(err::DatabaseNotInitialized, QStringLiteral("Dovetrace"), QStringLiteral("データベースが初期化されていません。"));
            return standards;
        };
        folder = NewScratchFolder(QStringLiteral("reg"));
    }
    void TearDown() override
    {
        if (tecris)
            tecris->Close();
        ws->Close();
        InfoTestBase::TearDown();
    }

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder + QLatin1Char('/') + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // A CORINS file: the header, the column titles, then the record lines (CR LF).
    QString corins(const QString &header, const QList<QStringList> &records, const QString &name = QStringLiteral("a.CFD"))
    {
        QString text = header + QStringLiteral("\r\n") + QStringLiteral("項目1,項目2\r\n");
        for (const QStringList &r : records)
            text += r.join(u',') + QStringLiteral("\r\n");
        return write(name, codepage::ToCP932(text));
    }

    // A record line of 60 fields (positions from 1) with the given ones set.
    static QStringList record(const QList<std::pair<int, QString>> &set)
    {
        QStringList fields(60);
        for (const auto &[position, value] : set)
            fields[position - 1] = value;
        return fields;
    }

    // A TECRIS file of `count` lines (counted from 0) with the given ones set; in a folder of its own
    // where `own` is given, since the reader takes only its few file names.
    QString tecrisFile(const QList<std::pair<int, QString>> &set, int count = 60, const QString &own = QString())
    {
        QStringList lines(count);
        for (const auto &[line, value] : set)
            lines[line] = value;
        const QByteArray bytes = codepage::ToCP932(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        if (!own.isEmpty())
            return WriteFile(NewScratchFolder(own) + QStringLiteral("/KEIYAKU.FD"), bytes);
        return write(QStringLiteral("KEIYAKU.FD"), bytes);
    }

    dao::WorkspacePtr ws;
    dao::DatabasePtr tecris;
    RegistrationMasters masters;
    StandardTypes standards = Guideline::Of(6, 0).Codes();
    bool projectOpen = true;
    QString folder;
    RecordingFeedback feedback;
};

TEST_F(RegistrationReaders, CorinsRecordsAreReadByPositionWithTheirOrdererNames)
{
    const QString path = corins(QStringLiteral("CORINS,工事カルテ,6.0.0"),
                                {record({{3, "国道１号改良工事"}, {4, "一般国道１号"}, {6, "10103001"}, {18, "鳩尾建設株式会社"},
                                         {22, "1"}, {24, "1"}, {26, "101"}, {27, "999"}, {31, "13101"}, {32, "千代田区"},
                                         {33, "13102"}, {34, "中央区"}, {58, "20050401"}, {59, "20070230"}}),
                                 {},
                                 record({{3, "二件目"}, {6, "10103002"}, {34, "中央区"}, {58, "2005041"}})});
    CorinsFile file(masters);
    ASSERT_TRUE(file.ReadFile(path, feedback)) << feedback.texts().join('\n').toStdString();
    EXPECT_TRUE(file.Initialized());
    EXPECT_EQ(file.SystemName(), "CORINS");
    EXPECT_EQ(file.SystemFileType(), "工事カルテ");
    EXPECT_EQ(file.SystemVersion(), "6.0");
    EXPECT_EQ(file.LayoutVersion(), 6);
    // The empty line between the records gives none.
    ASSERT_EQ(file.Kartes().Count(), 2);
    const CorinsKarte &k = *file.Kartes().Item(1);
    EXPECT_EQ(k.Ji_name, "国道１号改良工事");
    EXPECT_EQ(k.Ji_rosen, "一般国道１号");
    EXPECT_EQ(k.Ji_hacode, "10103001");
    EXPECT_EQ(QStringList({k.Ji_haorder1, k.Ji_haorder2, k.Ji_haorder3, k.Ji_haorder4}),
              QStringList({"国", "国土交通省", "関東地方整備局", "東京国道事務所"}));
    EXPECT_EQ(k.Ji_gy_name, "鳩尾建設株式会社");
    EXPECT_EQ(k.Ji_basho_name, "千代田区, 中央区");
    EXPECT_EQ(k.Ji_koki_s, "2005/04/01");
    // The thirtieth of February rolls into March.
    EXPECT_EQ(k.Ji_koki_e, "2007/03/02");
    // The second record: a Null level-4 name shows as blank; the end name alone; a short date none.
    const CorinsKarte &second = *file.Kartes().Item(2);
    EXPECT_EQ(second.Ji_haorder4, "(空白)");
    EXPECT_EQ(second.Ji_basho_name, "中央区");
    EXPECT_EQ(second.Ji_koki_s, "");
    EXPECT_EQ(file.Kartes().Item(3), nullptr);

    // What the civil forms are offered: names from Corins.dat, an unknown work kind left unfilled.
    const dao::DatabasePtr codes = ws->OpenDatabase(app("Corins.dat"), false, true);
    const QList<std::optional<QString>> values = CorinsCheckValues(k, codes, file.SystemVersion());
    codes->Close();
    ASSERT_EQ(values.size(), 20);
    EXPECT_EQ(values[0], "一般国道１号");
    EXPECT_EQ(values[2], "河川");
    EXPECT_EQ(values[3], "土木一式工事");
    EXPECT_EQ(values[4], "河川土工 掘削工");
    EXPECT_EQ(values[5], std::nullopt);
    EXPECT_EQ(values[6], std::nullopt);
    EXPECT_EQ(values[9], "13101 千代田区");
    EXPECT_EQ(values[13], "千代田区, 中央区");
    EXPECT_EQ(values[15], "国土交通省");
    EXPECT_EQ(values[19], "6.0");
    // Without Corins.dat the items 2 to 8 stay unfilled: blank and enabled.
    ReadCheckList list(ReadCheckList::Kind::Construction);
    FillReadCheckList(list, CorinsCheckValues(k, nullptr, QString()));
    EXPECT_EQ(list.Shown(2), "");
    EXPECT_TRUE(list.Enabled(2));
    EXPECT_EQ(list.Check(2), 0);
    EXPECT_EQ(list.Check(19), 0);
    EXPECT_FALSE(list.Enabled(19));
}

TEST_F(RegistrationReaders, TheCorinsVersionChoosesTheOrdererLayoutAndTheProjectKindTheCode)
{
    const struct
    {
        const char *version;
        int layout;
        const char *level1;
    } cases[] = {{"4.1", 4, "旧国"}, {"5.0", 5, "国"}, {"7.0", 6, "国"}, {"3.0", 6, "国"}, {"", 6, "国"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        CorinsFile file(masters);
        ASSERT_TRUE(file.ReadFile(corins(QStringLiteral("CORINS,K,") + c.version, {record({{6, "10103001"}})}), feedback));
        EXPECT_EQ(file.LayoutVersion(), c.layout);
        EXPECT_EQ(file.Kartes().Item(1)->Ji_haorder1, c.level1);
    }
    // Codes of 7 or 9 characters are not taken; a code the master does not know leaves the names empty.
    for (const char *code : {"1010300", "101030011", "99999999"}) {
        CorinsFile file(masters);
        ASSERT_TRUE(file.ReadFile(corins(QStringLiteral("CORINS,K,6.0"), {record({{6, code}})}), feedback));
        const CorinsKarte &k = *file.Kartes().Item(1);
        EXPECT_EQ(k.Ji_hacode, QString::fromLatin1(code).size() == 8 ? QString::fromLatin1(code) : QString()) << code;
        EXPECT_EQ(k.Ji_haorder1 + k.Ji_haorder4, "") << code;
    }
    // A design-work project carries the orderer's TECRIS code and no names.
    standards = Guideline::Of(0, 4).Codes();
    CorinsFile design(masters);
    ASSERT_TRUE(design.ReadFile(corins(QStringLiteral("CORINS,K,6.0"), {record({{6, "10103001"}})}), feedback));
    EXPECT_EQ(design.Kartes().Item(1)->Ji_hacode, "T0103001");
    EXPECT_EQ(design.Kartes().Item(1)->Ji_haorder1, "");
    EXPECT_TRUE(feedback.requests.empty()) << feedback.texts().join('\n').toStdString();
}

TEST_F(RegistrationReaders, TecrisLinesAreCountedFromZeroAndCompletedFromTheMasters)
{
    const QList<std::pair<int, QString>> lines = {
        {7, "  1234567890 "}, {9, "0310"}, {12, "前の行"}, {13, "河川堤防詳細設計業務"}, {14, "D-001"}, {15, "次の行"},
        {16, "T0103001"}, {17, "東京国道事務所"}, {29, "20050401"}, {30, "20060331"}, {31, "13101"}, {33, "11001"},
        {36, "荒川"}, {41, "0101"}, {44, "01"}, {45, "99"}, {49, "概要"}, {53, "07"}};
    TecrisFile file(masters);
    ASSERT_TRUE(file.ReadFile(tecrisFile(lines), feedback)) << feedback.texts().join('\n').toStdString();
    ASSERT_EQ(file.Kartes().Count(), 1);
    const TecrisKarte &k = *file.Kartes().Item(1);
    EXPECT_EQ(k.Ji_entryno, "1234567890");
    EXPECT_EQ(file.SystemVersion(), "3.1.0");
    EXPECT_EQ(k.Ji_name, "河川堤防詳細設計業務");
    EXPECT_EQ(k.Ji_code, "D-001");
    EXPECT_EQ(k.Ji_haname, "東京国道事務所");
    EXPECT_EQ(k.Ji_koki_s, "2005/04/01");
    EXPECT_EQ(k.Ji_koki_e, "2006/03/31");
    // An empty region name comes from the address master, prefecture and municipality joined.
    EXPECT_EQ(k.Ji_chiiki_name, "東京都千代田区");
    EXPECT_EQ(k.Ji_rosenname1, "利根川");
    EXPECT_EQ(k.Ji_rosenname2, "荒川");
    EXPECT_EQ(k.Ji_gyomubunya1, "0101");
    EXPECT_EQ(k.Ji_gyomukeyword1, "堤防");
    EXPECT_EQ(k.Ji_gyomukeyword2, "");
    EXPECT_EQ(k.Ji_gyomugaiyo, "概要");
    EXPECT_EQ(k.Ji_gyomunaiyo, "07");
    // A construction project takes the orderer by its CORINS code and names.
    EXPECT_EQ(k.Ji_hacode, "10103001");
    EXPECT_EQ(QStringList({k.Ji_haorder1, k.Ji_haorder2, k.Ji_haorder3, k.Ji_haorder4}),
              QStringList({"国", "国土交通省", "関東地方整備局", "東京国道事務所"}));

    const QList<std::optional<QString>> values = TecrisCheckValues(k);
    EXPECT_EQ(values[0], "利根川,荒川");
    EXPECT_EQ(values[9], "13101 東京都千代田区");
    EXPECT_EQ(values[14], "10103001");
    EXPECT_EQ(values[17], "東京国道事務所");
    EXPECT_EQ(values[2], "");

    // A code the master does not know leaves the orderer empty; a design-work project keeps the code.
    TecrisFile unknown(masters);
    ASSERT_TRUE(unknown.ReadFile(tecrisFile({{16, "X9999999"}, {36, "荒川"}}), feedback));
    EXPECT_EQ(unknown.Kartes().Item(1)->Ji_hacode, "");
    EXPECT_EQ(TecrisCheckValues(*unknown.Kartes().Item(1))[0], "荒川");
    standards = Guideline::Of(0, 4).Codes();
    TecrisFile design(masters);
    ASSERT_TRUE(design.ReadFile(tecrisFile({{16, "T0103001"}}), feedback));
    EXPECT_EQ(design.Kartes().Item(1)->Ji_hacode, "T0103001");
    EXPECT_EQ(design.Kartes().Item(1)->Ji_haorder2, "");
}

TEST_F(RegistrationReaders, HostileFilesAreRefusedQuicklyWithAMessage)
{
    constexpr double kCostBound = 70;
    constexpr qint64 kCeilingMs = 1000;
    const QByteArray header = codepage::ToCP932(QStringLiteral("CORINS,K,6.0\r\nt\r\n"));
    const QByteArray good = codepage::ToCP932(record({{3, "x"}}).join(u',') + QStringLiteral("\r\n"));
    const QString fifo = folder + QStringLiteral("/pipe.CFD");
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    // What the box says of a file that is no file: the reader's own words, not the common box's text of
    // its error number.
    const QString notAFile = QStringLiteral("」はファイルではありません。");
    const struct
    {
        const char *name;
        QString path;
        QString says = QString();
    } cases[] = {
        {"missing", folder + QStringLiteral("/none.CFD")},
        {"a folder", folder, notAFile},
        {"a pipe", fifo, notAFile},
        {"truncated in a record", write("t.CFD", header + good + codepage::ToCP932(QStringLiteral("a,b,c,工事")))},
        {"a line of 10 MB", write("long.CFD", header + QByteArray(10 * 1024 * 1024, 'a'))},
        {"bytes that are not Shift_JIS", write("sjis.CFD", header + QByteArray("\x81,") + good)},
        {"a version without a dot", write("v.CFD", codepage::ToCP932(QStringLiteral("CORINS,K,60\r\nt\r\n")) + good)},
        {"date digits that are no number", write("d.CFD", header + codepage::ToCP932(record({{58, "2005ab01"}}).join(u',')))},
    };
    // Each is refused at a small multiple of what reading the bytes of a sound file and its own bytes
    // once costs, plainly (up to 28 times seen on a loaded machine): a reading that shares no code with
    // the reader, so that no fault of the reader can make the yardstick dearer.
    const QString soundCorins = corins(QStringLiteral("CORINS,K,6.0"), {record({{6, "10103001"}})}, QStringLiteral("sound.CFD"));
    {
        CorinsFile file(masters);
        ASSERT_TRUE(file.ReadFile(soundCorins, feedback));
    }
    const qint64 soundCorinsNs = PlainReadingNs(soundCorins);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CorinsFile> read;
        const Cost hostile = FastestCost([&] {
            feedback.requests.clear();
            read = std::make_unique<CorinsFile>(masters);
            EXPECT_FALSE(read->ReadFile(c.path, feedback));
        });
        const CorinsFile &file = *read;
        EXPECT_TRUE(CostWithin("corins", hostile, soundCorinsNs + PlainReadingNs(c.path), kCostBound, kCeilingMs, c.name));
        EXPECT_FALSE(file.Initialized());
        ASSERT_EQ(feedback.requests.size(), 1u);
        EXPECT_EQ(feedback.requests[0].icon, ui::Icon::Warning);
        EXPECT_FALSE(feedback.requests[0].text.isEmpty());
        EXPECT_TRUE(feedback.requests[0].text.contains(c.says)) << feedback.requests[0].text.toStdString();
    }
    // An empty file or one with only its header gives no record: the import says it read nothing.
    for (const QByteArray &bytes : {QByteArray(), header}) {
        CorinsFile file(masters);
        EXPECT_TRUE(file.ReadFile(write("e.CFD", bytes), feedback));
        EXPECT_EQ(file.Kartes().Count(), 0);
    }
    EXPECT_EQ(CorinsReadFailedText(), "CORINS ファイルからデータの読み込みに失敗しました。");

    // No open project: the orderer cannot be resolved and the read fails.
    projectOpen = false;
    feedback.requests.clear();
    CorinsFile noProject(masters);
    EXPECT_FALSE(noProject.ReadFile(corins(QStringLiteral("CORINS,K,6.0"), {record({{6, "10103001"}})}), feedback));
    ASSERT_EQ(feedback.requests.size(), 1u);
    projectOpen = true;

    // No orderer master: the read fails and says which master it could not open, by the path in the
    // system's own form (the install folder's masters are named with backslashes).
    masters.orderMaster = folder + QStringLiteral("\\none\\Order3.dat");
    feedback.requests.clear();
    CorinsFile noMaster(masters);
    EXPECT_FALSE(noMaster.ReadFile(corins(QStringLiteral("CORINS,K,6.0"), {record({{6, "10103001"}})}), feedback));
    ASSERT_EQ(feedback.requests.size(), 1u);
    EXPECT_EQ(feedback.requests[0].text, QStringLiteral("発注者マスタ「%1/none/Order3.dat」を開けません。 (#3051)").arg(folder));

    // TECRIS: empty, cut before line 53, a 10 MB line, bad bytes, a bad date, a folder and a pipe.
    const struct
    {
        const char *name;
        QString path;
        QString says = QString();
    } tecrisCases[] = {
        {"empty", write("E.FD", QByteArray())},
        {"truncated", tecrisFile({{13, "名称"}}, 53, QStringLiteral("cut"))},
        {"a line of 10 MB", write("L.FD", QByteArray(10 * 1024 * 1024, '1'))},
        {"bytes that are not Shift_JIS", write("S.FD", QByteArray(20, '\n') + QByteArray("\x81") + QByteArray(40, '\n'))},
        {"a bad date", tecrisFile({{29, "20051301x"}})},
        {"a folder", folder, notAFile},
        {"a pipe", fifo, notAFile},
    };
    const QString soundTecris = tecrisFile({{16, "T0103001"}}, 60, QStringLiteral("sound"));
    {
        TecrisFile file(masters);
        ASSERT_TRUE(file.ReadFile(soundTecris, feedback));
    }
    const qint64 soundTecrisNs = PlainReadingNs(soundTecris);
    for (const auto &c : tecrisCases) {
        SCOPED_TRACE(c.name);
        const Cost hostile = FastestCost([&] {
            feedback.requests.clear();
            TecrisFile file(masters);
            EXPECT_FALSE(file.ReadFile(c.path, feedback));
        });
        EXPECT_TRUE(CostWithin("tecris", hostile, soundTecrisNs + PlainReadingNs(c.path), kCostBound, kCeilingMs, c.name));
        ASSERT_EQ(feedback.requests.size(), 1u);
        EXPECT_TRUE(feedback.requests[0].text.contains(c.says)) << feedback.requests[0].text.toStdString();
    }
    EXPECT_TRUE(TecrisReadFailedText().startsWith(QStringLiteral("TECRIS ファイルからデータの読み込みに失敗しました。\r\n")));
}

TEST(ReadCheckListTest, ItemsWithDataAreTickedAndOnlyTickedItemsAreTakenOverAfterOk)
{
    ReadCheckList list(ReadCheckList::Kind::Construction);
    EXPECT_EQ(list.Count(), 20);
    EXPECT_EQ(list.Caption(19), "工事実績システムバージョン番号(&V):");
    EXPECT_EQ(ReadCheckList(ReadCheckList::Kind::DesignWork).Count(), 21);
    list.setData(1, "工事名");
    list.setData(2, "   ");
    list.setData(3, "道路");
    list.setData(99, "nowhere");
    EXPECT_EQ(list.Check(1), 1);
    EXPECT_EQ(list.Shown(2), "(読み込みデータがありません)");
    EXPECT_EQ(list.Data(2), "");
    EXPECT_EQ(list.Check(2), 0);
    EXPECT_FALSE(list.Enabled(2));
    list.setChecked(2, true);
    EXPECT_EQ(list.Check(2), 0);
    list.setChecked(3, false);
    EXPECT_EQ(list.Check(3), 0);
    // Cancel takes nothing over.
    list.reject();
    EXPECT_FALSE(list.Edit());
    EXPECT_TRUE(list.Chosen().isEmpty());
    list.accept();
    EXPECT_EQ(list.Chosen(), (QList<std::pair<int, QString>>{{1, "工事名"}}));

    EXPECT_EQ(SplitCheckValue("河川土工 掘削工"), (std::pair<QString, QString>{"河川土工", "掘削工"}));
    EXPECT_EQ(SplitCheckValue("掘削工"), std::nullopt);
}

TEST(ReadCheckListTest, EachFormTakesTheItemsItHasWithItsOwnConversion)
{
    using H = CheckItemTarget::How;
    const struct
    {
        CheckListForm form;
        int index;
        H how;
        const char *control;
        int type, bytes;
    } cases[] = {
        {CheckListForm::C3, 0, H::Route, "tabRosenInfo", 6, 254}, {CheckListForm::C2, 0, H::Text, "cboKojiRosen", 6, 128},
        {CheckListForm::B1, 0, H::None, nullptr, 0, 0},           {CheckListForm::B1, 9, H::None, nullptr, 0, 0},
        {CheckListForm::B1, 10, H::None, nullptr, 0, 0},          {CheckListForm::B1, 13, H::Unconverted, "cboKojiPlace", 0, 0},
        {CheckListForm::C2, 6, H::WorkKind, "vfaKojiKosyu", 6, 128}, {CheckListForm::B1, 1, H::Text, "txtKojiName", 20, 254},
        {CheckListForm::C2, 17, H::Text, "txtOrderS", 6, 32},     {CheckListForm::C3, 19, H::Text, "cboCorinsVer", 1, 12},
        {CheckListForm::C2, 19, H::None, nullptr, 0, 0},          {CheckListForm::C3, 20, H::None, nullptr, 0, 0},
    };
    for (const auto &c : cases) {
        const CheckItemTarget &t = CheckItemTargetOf(c.form, c.index);
        EXPECT_EQ(t.how, c.how) << c.index;
        EXPECT_STREQ(t.control, c.control) << c.index;
        EXPECT_EQ(std::pair(t.type, t.bytes), std::pair(c.type, c.bytes)) << c.index;
    }
    const CheckItemTarget &address = CheckItemTargetOf(CheckListForm::C2, 9);
    EXPECT_EQ(std::pair(address.codeType, address.codeBytes), std::pair(3, 5));
}

} // namespace
