// The construction forms' CORINS and TECRIS read-in without a window: fixture files of each version
// chosen through the scripted file dialog, the check list answered by a scripted tick set, and what
// reaches a recording form: each ticked value converted as typed input in its field and put where
// the form takes it, unticked items and Cancel changing nothing.
#include "info/construction/InfoTestProject.h"
#include "info/construction/readin/KojiReadIn.h"
#include "info/construction/readin/RegistrationFileFixtures.h"

#include "common/RuntimeError.h"
#include "common/mdlStringConv.h"
#include "info/construction/pickers/PickerFixtures.h"
#include "info/construction/record/KojiFieldItems.h"
#include "platform/ui/MessageSeam.h"
#include "support/CostRatio.h"

#include <set>

using namespace dt;
using namespace dt::test;

namespace DT_FILE_LOCAL {

// A form that writes down what the read-in does to it.
class RecordingForm : public KojiReadInForm
{
public:
    // The read-in asks for this to choose which items apply and where they go; a test sets it
    // before it starts a command.
    CheckListForm targets = CheckListForm::C3;
    // One "control=value" entry for each value put, in the order of the calls. Comparing the whole
    // list therefore checks the order too, and that nothing else was put.
    QStringList calls;
    // Counted apart from the calls, so that the expected lists hold values only.
    int notices = 0;

    CheckListForm ReadInTargets() const override { return targets; }
    QWidget *ReadInWindow() override { return nullptr; }
    void ShowPendingNotice() override { ++notices; }
    void PutReadInText(const QString &control, const QString &text) override { calls << control + QLatin1Char('=') + text; }
    void PutReadInDate(const QString &control, const QDate &date) override
    {
        calls << control + QLatin1Char('=') + date.toString(Qt::ISODate);
    }
    // Work kinds, addresses and routes arrive without a control name, so a Japanese label stands
    // in its place, and the two parts of a pair are split by a bar: 工種=河川土工|掘削工.
    void AddReadInWorkKind(const QString &kind, const QString &method) override { calls << QStringLiteral("工種=") + kind + u'|' + method; }
    void AddReadInAddress(const QString &code, const QString &name) override { calls << QStringLiteral("住所=") + code + u'|' + name; }
    void AddReadInRoute(const QString &name) override { calls << QStringLiteral("路線=") + name; }
};

// Joins the read-in to the recording form and answers both of its dialogs by script. A test names
// a file with answers.choose, runs a command, the lambda given to setCheckListShow plays the user
// at the check list, and what was accepted ends up in form.calls.
class KojiReadInTest : public InfoTestBase
{
protected:
    void SetUp() override
    {
        InfoTestBase::SetUp();
        WriteAppSetting(QStringLiteral("Options"), QStringLiteral("AutoConvertNoMessage"), 1);
        // Ticked values are converted like typed input, so the string converter stays open for the
        // whole test and is closed again in TearDown.
        OpenStringConverter();
        ws = dao::DBEngine::CreateWorkspace(QString(), QString(), QString());
        masters.workspace = ws;
        masters.orderMaster = AppFile("Order3.dat");
        masters.oldOrderMaster = AppFile("Order.dat");
        masters.addressMaster = AppFile("Address.dat");
        // The code database is opened when it is first asked for, so a test that never needs it
        // opens nothing.
        masters.tecrisCodes = [this] { return open(tecris, "Tecris.dat"); };
        // A construction project: under these standards the reader takes the orderer by its CORINS
        // code, which is why the TECRIS test also expects 10103001.
        masters.standards = [] { return Guideline::Of(6, 0).Codes(); };
        readIn.setMasters(masters, [this] { return open(corins, "Corins.dat"); });
        // The list is copied before any tick is changed, so offered holds what the user was first
        // shown. When ok is false the list is left without accept, which counts as Cancel.
        readIn.setCheckListShow([this](ReadCheckList &list, bool systemCaptions) {
            ++shown;
            offered = list;
            captions = systemCaptions;
            for (int i : untick)
                list.setChecked(i, false);
            if (ok)
                list.accept();
        });
        folder = NewScratchFolder(QStringLiteral("files"));
    }
    void TearDown() override
    {
        // Either pointer is null when the test never asked for that database. Both are closed
        // before the workspace they were opened in.
        for (const dao::DatabasePtr &db : {corins, tecris})
            if (db)
                db->Close();
        ws->Close();
        CloseStringConverter();
        InfoTestBase::TearDown();
    }

    // Opens the file once and keeps it in the member passed by reference; later calls return the
    // same database, and TearDown finds it there to close.
    dao::DatabasePtr open(dao::DatabasePtr &db, const char *file)
    {
        if (!db)
            db = ws->OpenDatabase(AppFile(file), false, true);
        return db;
    }

    dao::WorkspacePtr ws;
    dao::DatabasePtr corins, tecris;
    RegistrationMasters masters;
    RecordingForm form;
    // Declared after form, because members are built in order of declaration and the read-in is
    // handed the form when it is built.
    KojiReadIn readIn{form};
    ui::ScriptedAnswerer answers;
    QString folder;
    // The scripted check list: what it was offered, the items the user unticks, OK or Cancel.
    int shown = 0;
    ReadCheckList offered{ReadCheckList::Kind::Construction};
    bool captions = false;
    // Item indexes counted from 0, as the check list counts them.
    std::set<int> untick;
    bool ok = true;
};

// The same record is read under three versions and must give the same values apart from the
// version itself. Version 4.1 looks its orderer up in the older master, Order.dat, and the other
// two in Order3.dat; both must lead to the same names.
TEST_F(KojiReadInTest, ACorinsFileOfEachVersionFillsTheCivil03FormConvertedAsTyped)
{
    const struct
    {
        const char *version, *shown;
    } versions[] = {{"6.0.0", "6.0"}, {"5.0", "5.0"}, {"4.1", "4.1"}};
    for (const auto &v : versions) {
        SCOPED_TRACE(v.version);
        // Cleared for each version, while form.notices runs on and reaches 3 after the loop.
        form.calls.clear();
        // An answer serves one file dialog, so each command needs its own choose before it.
        answers.choose({WriteCorinsFile(folder, QStringLiteral("CORINS,工事カルテ,") + QLatin1String(v.version), {FullCorinsRecord()})});
        readIn.ReadCorinsFile();
        // The text after the arrows is evaluated only when the check fails, so first() is never
        // called on an empty list.
        ASSERT_TRUE(answers.messages.isEmpty()) << answers.messages.first().text.toStdString();
        EXPECT_EQ(answers.fileRequests.last().filter, KojiReadIn::CorinsFileFilter());
        EXPECT_TRUE(captions);
        EXPECT_EQ(offered.SystemName(), "CORINS");
        EXPECT_EQ(offered.SystemVersion(), v.shown);
        EXPECT_EQ(offered.Shown(4), "河川土工 掘削工");
        // February 2007 has 28 days, so the 30th lies two days beyond its end and becomes 2 March.
        EXPECT_EQ(offered.Shown(12), "2007/03/02") << "the thirtieth of February rolls over";
        // The work kinds the record does not give stay blank and enabled; ticking nothing adds nothing.
        EXPECT_EQ(offered.Shown(5), "");
        EXPECT_TRUE(offered.Enabled(5));
        // The entries follow the item order of the check list. The full-width １ of the route and
        // the project name has become 1, the single orderer code fills two boxes, and the two
        // addresses are added one by one while the place box gets both names in one text.
        EXPECT_EQ(form.calls, QStringList({
                                  "路線=一般国道1号",
                                  "txtKojiName=国道1号改良工事",
                                  "cboKojiBunya=河川",
                                  "cboKojiGyosyu=土木一式工事",
                                  "工種=河川土工|掘削工",
                                  "住所=13101|千代田区",
                                  "住所=13102|中央区",
                                  "dtpKojiBegin=2005-04-01",
                                  "dtpKojiEnd=2007-03-02",
                                  "cboKojiPlace=千代田区, 中央区",
                                  "txtOrderCodeKKC=10103001",
                                  "txtOrderCodeNN=10103001",
                                  "txtOrderL=国土交通省",
                                  "txtOrderM=関東地方整備局",
                                  "txtOrderS=東京国道事務所",
                                  "cboCompName=鳩尾建設株式会社",
                                  QStringLiteral("cboCorinsVer=") + QLatin1String(v.shown),
                              }));
    }
    EXPECT_EQ(form.notices, 3) << "a pending conversion notice is shown first";
}

TEST_F(KojiReadInTest, UntickedItemsAndCancelChangeNothing)
{
    const QString path = WriteCorinsFile(folder, QStringLiteral("CORINS,工事カルテ,6.0.0"), {FullCorinsRecord()});
    // Every index but 14, the orderer code, and 5 to 8, the further work kinds, which put nothing
    // into the form in the test above even when left alone.
    untick = {0, 1, 2, 3, 4, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19};
    answers.choose({path});
    readIn.ReadCorinsFile();
    // One ticked item, two calls: the orderer code goes into both code boxes.
    EXPECT_EQ(form.calls, QStringList({"txtOrderCodeKKC=10103001", "txtOrderCodeNN=10103001"}));

    form.calls.clear();
    untick.clear();
    ok = false;
    answers.choose({path});
    readIn.ReadCorinsFile();
    // The second command did reach the check list, so the empty calls below come from Cancel and
    // not from a read that failed earlier.
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(form.calls.isEmpty());

    // A cancelled file dialog ends the command without a word.
    readIn.ReadCorinsFile();
    // No file was chosen for this third command, so it stops at the file dialog and the count
    // stays at 2.
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(answers.messages.isEmpty());
}

TEST_F(KojiReadInTest, EachFormTakesTheItemsItHas)
{
    const QString path = WriteCorinsFile(folder, QStringLiteral("CORINS,工事カルテ,6.0.0"), {FullCorinsRecord()});
    // The 02 form: the route is a text, no version; the building-works form: no route, no addresses.
    form.targets = CheckListForm::C2;
    answers.choose({path});
    readIn.ReadCorinsFile();
    EXPECT_FALSE(offered.Enabled(19)) << "only the civil 03 form is offered the version";
    // On this form the route is put into a box as text, where the 03 form takes it through
    // AddReadInRoute.
    EXPECT_TRUE(form.calls.contains("cboKojiRosen=一般国道1号"));
    EXPECT_TRUE(form.calls.contains("住所=13101|千代田区"));
    EXPECT_FALSE(form.calls.filter("路線=").size());

    form.targets = CheckListForm::B1;
    form.calls.clear();
    answers.choose({path});
    readIn.ReadCorinsFile();
    EXPECT_TRUE(form.calls.filter("住所=").isEmpty());
    EXPECT_TRUE(form.calls.filter("Rosen").isEmpty());
    EXPECT_TRUE(form.calls.contains("工種=河川土工|掘削工"));
    EXPECT_TRUE(form.calls.contains("cboKojiPlace=千代田区, 中央区"));
    // The expected name is worked out with the converter itself, at a limit of 254 bytes, so this
    // checks which rule the form's field is given and not what that rule makes of the text.
    EXPECT_TRUE(form.calls.contains(QStringLiteral("txtKojiName=") + ConvertText(QStringLiteral("国道１号改良工事"),
                                                                                ConvertTypeOption::PrevWideCharAlphabetNumber, 254,
                                                                                ConvertStringFlags::rsNormal)));
}

TEST_F(KojiReadInTest, ATecrisFileFillsTheRouteRegionPeriodAndOrderer)
{
    answers.choose({WriteTecrisFile(folder, FullTecrisLines())});
    readIn.ReadTecrisFile();
    ASSERT_TRUE(answers.messages.isEmpty()) << answers.messages.first().text.toStdString();
    EXPECT_EQ(answers.fileRequests.last().filter, KojiReadIn::TecrisFileFilter());
    EXPECT_FALSE(captions) << "a TECRIS file shows no system name or version";
    EXPECT_TRUE(offered.SystemName().isEmpty());
    // TECRIS fills this item with an empty text, which means no data and disables it. A CORINS
    // name that could not be looked up is left unfilled instead, and stays blank but enabled.
    EXPECT_FALSE(offered.Enabled(2));
    // Both river names arrive as one route, joined by a comma. Items that a TECRIS file does not
    // supply, such as the work kinds, the company and the version, make no call at all.
    EXPECT_EQ(form.calls, QStringList({
                              "路線=利根川,荒川",
                              "txtKojiName=利根川護岸詳細設計業務",
                              "住所=13101|東京都千代田区",
                              "dtpKojiBegin=2005-04-01",
                              "dtpKojiEnd=2006-03-31",
                              "txtOrderCodeKKC=10103001",
                              "txtOrderCodeNN=10103001",
                              "txtOrderL=国土交通省",
                              "txtOrderM=関東地方整備局",
                              "txtOrderS=東京国道事務所",
                          }));
    form.targets = CheckListForm::C2;
    form.calls.clear();
    // Only the second route name is set, so it must come out without a leading comma, and the
    // empty items must not blank any box. HENKO.FD is one of the three file names the reader
    // accepts.
    answers.choose({WriteTecrisFile(folder, {{36, QStringLiteral("荒川")}}, QStringLiteral("HENKO.FD"))});
    readIn.ReadTecrisFile();
    EXPECT_EQ(form.calls, QStringList({"cboKojiRosen=荒川"}));
}

TEST_F(KojiReadInTest, HostileFilesGiveTheFailureMessageAndChangeNothing)
{
    // Each is refused at a small multiple of what reading the bytes of a sound file of its kind and its
    // own bytes once costs, plainly (up to 11 times seen on a loaded machine): a reading that shares no
    // code with the read-in, so that no fault of the read-in can make the yardstick dearer. The sound
    // file is read to its check list once, as the hostile ones are not.
    constexpr double kCostBound = 25;
    constexpr qint64 kCeilingMs = 1000;
    // One row per file kind, so the same loop drives both commands through a member function
    // pointer. All files are written while this table is built, which keeps their writing out of
    // the timing below.
    const struct
    {
        const char *check;
        QList<HostileFile> files;
        void (KojiReadIn::*command)();
        QString sound, text, title;
    } kinds[] = {
        {"corins", HostileCorinsFiles(folder), &KojiReadIn::ReadCorinsFile,
         WriteCorinsFile(NewScratchFolder(QStringLiteral("sc")), QStringLiteral("CORINS,工事カルテ,6.0.0"), {FullCorinsRecord()}),
         QStringLiteral("CORINS ファイルからデータの読み込みに失敗しました。"), QStringLiteral("CORINS データ読み込み")},
        {"tecris", HostileTecrisFiles(NewScratchFolder(QStringLiteral("t"))), &KojiReadIn::ReadTecrisFile,
         WriteTecrisFile(NewScratchFolder(QStringLiteral("st")), FullTecrisLines()),
         QStringLiteral("TECRIS ファイルからデータの読み込みに失敗しました。\r\n(読み込み可能なファイルは KEIYAKU.FD, HENKO.FD, KANRYO.FD の 3 "
                        "種類です。\r\n TECRIS.FD ファイルは読み込めません。)"),
         QStringLiteral("TECRIS データ読み込み")},
    };
    for (const auto &kind : kinds) {
        // The sound file is answered with Cancel, so it leaves no calls behind and the final check
        // on form.calls speaks for the hostile files alone.
        ok = false;
        answers.messages.clear();
        answers.choose({kind.sound});
        (readIn.*kind.command)();
        ASSERT_EQ(shown, 1) << "the sound file was read to its check list";
        // The yardstick reads the file's bytes without the read-in.
        const qint64 soundNs = PlainReadingNs(kind.sound);
        ASSERT_TRUE(answers.messages.isEmpty()) << answers.messages.first().text.toStdString();
        // Back to zero, so that any later count can only come from a hostile file. One that
        // reached the list in the first round would also upset the check for exactly 1 in the
        // second.
        shown = 0;
        // From here a list that did appear would be accepted, and its values would show up in
        // form.calls.
        ok = true;
        for (const HostileFile &file : kind.files) {
            SCOPED_TRACE(file.name);
            // The lambda clears the messages and chooses the file anew, so it can be run
            // repeatedly and the checks below see the messages of the last run only.
            const Cost hostile = FastestCost([&] {
                answers.messages.clear();
                answers.choose({file.path});
                (readIn.*kind.command)();
            });
            // The file's own bytes count towards the allowance, so a large file gets more time
            // than a short one. If the two plain readings took 40 and 60 microseconds, 25 times
            // their sum would allow 2.5 milliseconds.
            EXPECT_TRUE(CostWithin(kind.check, hostile, soundNs + PlainReadingNs(file.path), kCostBound, kCeilingMs, file.name));
            ASSERT_FALSE(answers.messages.isEmpty());
            // Only the last message is compared, since others may come before it.
            EXPECT_EQ(answers.messages.last().text, kind.text);
            EXPECT_EQ(answers.messages.last().title, kind.title);
            EXPECT_EQ(answers.messages.last().icon, ui::Icon::Warning);
        }
    }
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(form.calls.isEmpty());
}

// Compares two tables that must agree: where the read-in puts each item, and how the form's own
// field converts typing. If a field's type or byte limit changes in one table only, a value read
// in would differ from the same value typed.
TEST(KojiReadInTargets, ConvertEachValueAsTheFieldConvertsWhatIsTyped)
{
    using H = CheckItemTarget::How;
    for (const auto &[targets, form] : {std::pair{CheckListForm::C3, KojiForm::C3}, std::pair{CheckListForm::C2, KojiForm::C2},
                                        std::pair{CheckListForm::B1, KojiForm::B1}}) {
        for (int index = 0; index < 20; ++index) {
            const CheckItemTarget &t = CheckItemTargetOf(targets, index);
            SCOPED_TRACE(index);
            // The place box converts on its own rule, the dates are no text.
            // The building-works grid has no conversion of its own: its work kinds take the read-in's rule.
            if (t.how == H::None || t.how == H::Date || QLatin1String(t.control) == QLatin1String("cboKojiPlace")
                || (form == KojiForm::B1 && t.how == H::WorkKind))
                continue;
            // A route target may name the tab that holds the routes, tabRosenInfo on the 03 form,
            // but the conversion rule belongs to the route box.
            const QString control = t.how == H::Route ? QStringLiteral("cboKojiRosen") : QLatin1String(t.control);
            // Grid items are looked up by their second column, which is column 1; a single box has
            // column -1.
            const int column = t.how == H::WorkKind || t.how == H::Address ? 1 : -1;
            const KojiFieldItem *field = nullptr;
            for (const KojiFieldItem &f : KojiFieldItems(form))
                if (QLatin1String(f.control) == control && f.column == column)
                    field = &f;
            // Stops here when the form has no such field, before the pointer is used.
            ASSERT_NE(field, nullptr) << control.toStdString();
            EXPECT_EQ(field->type, t.type);
            EXPECT_EQ(field->bytes, t.bytes);
            if (t.how == H::WorkKind || t.how == H::Address) {
                // The grid's first column (the kind, the address code) is the item before.
                const KojiFieldItem *first = FindKojiFieldItem(form, field->item - 1);
                ASSERT_NE(first, nullptr);
                EXPECT_EQ(first->column, 0);
                // An address code has its own rule, type 3 and 5 bytes on the 02 form, while both
                // columns of a work kind share one.
                EXPECT_EQ(first->type, t.how == H::Address ? t.codeType : t.type);
                EXPECT_EQ(first->bytes, t.how == H::Address ? t.codeBytes : t.bytes);
            }
        }
    }
}

TEST_F(KojiReadInTest, WithoutTheCorinsCodesTheNamesStayBlankAndTickingOneEmptiesItsField)
{
    // Replaces the provider from SetUp with one that returns no database; the other masters stay
    // as they were.
    readIn.setMasters(masters, [] { return dao::DatabasePtr(); });
    answers.choose({WriteCorinsFile(folder, QStringLiteral("CORINS,工事カルテ,6.0.0"), {FullCorinsRecord()})});
    readIn.setCheckListShow([this](ReadCheckList &list, bool) {
        // Copied before the loop below ticks anything, so the checks further down find items 2 and
        // 4 still unticked.
        offered = list;
        // Ticks exactly two blank items, one for a plain box and one for a work kind, and unticks
        // all the rest, so that form.calls shows the effect of these two alone.
        for (int i = 0; i < list.Count(); ++i)
            list.setChecked(i, i == 2 || i == 4);
        list.accept();
    });
    readIn.ReadCorinsFile();
    // Items 2 to 8 are the ones whose names come from Corins.dat.
    for (int i = 2; i <= 8; ++i) {
        EXPECT_EQ(offered.Shown(i), "") << i;
        EXPECT_TRUE(offered.Enabled(i)) << i;
        EXPECT_EQ(offered.Check(i), 0) << i;
    }
    // The blank field item empties its box; a blank work kind has no space to split at and adds nothing.
    EXPECT_EQ(form.calls, QStringList({"cboKojiBunya="}));
}

} // namespace
