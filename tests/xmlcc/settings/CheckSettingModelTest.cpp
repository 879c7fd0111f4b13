// The per-document check settings windows without their window: the key and family each code
// chooses, the defaults a first opening shows and OK stores, how odd stored values read, what a tab
// reset puts back, which items follow a box, and that the engine's guideline lists take their values
// from the same rows.
#include "xmlcc/XmlccTestSupport.h"
#include "xmlcc/settings/CheckSettingModel.h"
#include "xmlcc/settings/mdlCheckSettings.h"
#include "xmlcc/settings/mdlStandardCheckSettings.h"

namespace dt::test {
namespace DT_FILE_LOCAL {

using namespace dt::xmlcc;

// These tests drive CheckSettingModel as a window would: pick a form, load by standard code, read
// or change item states, reset a tab, save. Data runs from registry text through LoadCheckSetting
// into numeric states, and back to text through Save. Texts a test wants the model to show must
// therefore be stored before the load, and changes reach the registry at Save. Items are addressed
// by name through IndexOf, so the checks do not depend on their positions. The last test compares
// the loaded defaults with GuidelineValuesFor, the list that a guideline run uses.
class CheckSettingModelTest : public XmlccTest
{
protected:
    // The ordering flag and the building kind go in before the load, because the key to be read
    // depends on them. With Drawing03, code 3 with the flag set reads DRAWINGS02, while code 2
    // without it reads DRAWINGF02; with Build01, kind 2 reads B_SCHEDULE01.
    static CheckSettingModel Loaded(SettingsForm form, std::int32_t code, bool orderingDrawings = false,
                                    std::int32_t buildType = 0)
    {
        CheckSettingModel m(form);
        m.setIsDrawingS(orderingDrawings);
        m.setBuildType(buildType);
        m.LoadCheckSetting(code);
        return m;
    }
    // The name must be an item of the loaded form: IndexOf answers -1 for one the form lacks, and
    // that index is passed on as it is. Tests for absence call IndexOf themselves.
    static int State(const CheckSettingModel &m, const char *name) { return m.State(m.IndexOf(QLatin1String(name))); }
    static void Set(CheckSettingModel &m, const char *name, int state) { m.setState(m.IndexOf(QLatin1String(name)), state); }
    static bool Enabled(const CheckSettingModel &m, const char *name) { return m.ItemEnabled(m.IndexOf(QLatin1String(name))); }
    // The names OK writes, with the stored texts.
    static QMap<QString, QString> Stored(const CheckSettingModel &m)
    {
        QMap<QString, QString> out;
        // The walk goes over the model's items, not over the registry key, so a value stored under
        // a name this window does not have stays out of the map and out of its size.
        for (int i = 0; i < m.ItemCount(); ++i) {
            const QString name = QLatin1String(m.Item(i).name);
            if (const auto v = StoredValue(m.Key(), name))
                out.insert(name, v->text);
        }
        return out;
    }
};

// The code passed in and the guideline the model settles on can differ, so both are in the table.
// Code 14 becomes type 6 in the IndexC03 window but type 1 in IndexC02, and the key and title
// follow the settled type.
TEST_F(CheckSettingModelTest, EachWindowChoosesItsKeyTitleAndFamilyFromTheCode)
{
    const struct
    {
        SettingsForm form;
        std::int32_t code;
        bool ordering;
        std::int32_t buildType;
        std::int32_t standardType;
        const char *key;
        const char *title;
        // The count depends on the family as well as the form: Meet03 writes 22 values under
        // MEET02 and 26 under MEET03.
        int written; // values OK writes on a fresh machine
    } cases[] = {
        {SettingsForm::IndexC03, 14, false, 0, 6, "xmlchk\\INDEX_C03", "工事完成図書の電子納品要領(案) 平成16年6月 国土交通省", 35},
        {SettingsForm::IndexC02, 7, false, 0, 7, "xmlchk\\INDEX_C02",
         "工事完成図書の電子納品要領(案) 電気通信設備編 平成16年6月 国土交通省", 30},
        {SettingsForm::IndexC02, 14, false, 0, 1, "xmlchk\\INDEX_C02", "工事完成図書の電子納品要領(案) 平成13年8月 国土交通省", 30},
        {SettingsForm::IndexB01, 6, false, 0, 14, "xmlchk\\INDEX_B01", "営繕工事電子納品要領(案) 平成14年11月 国土交通省", 27},
        {SettingsForm::Drawing03, 4, true, 0, 5, "xmlchk\\DRAWINGS03", "CAD製図基準(案) 平成16年6月 国土交通省", 29},
        {SettingsForm::Drawing03, 0, false, 0, 5, "xmlchk\\DRAWINGF03", "CAD製図基準(案) 平成16年6月 国土交通省", 27},
        {SettingsForm::Drawing03, 6, true, 0, 6, "xmlchk\\DRAWINGS03", "CAD製図基準(案) 電気通信設備編 平成16年6月 国土交通省", 27},
        {SettingsForm::Drawing03, 3, true, 0, 3, "xmlchk\\DRAWINGS02", "CAD製図基準(案) 電気通信設備編 平成15年7月 国土交通省", 39},
        {SettingsForm::Drawing03, 2, false, 0, 2, "xmlchk\\DRAWINGF02", "CAD製図基準(案) 平成15年7月 国土交通省", 37},
        {SettingsForm::DrawingB1, 5, false, 0, 9, "xmlchk\\B_DRAWF01",
         "建築CAD図面作成要領(案) 平成14年11月 国土交通省大臣官房官庁営繕部", 24},
        {SettingsForm::Meet03, 1, false, 0, 1, "xmlchk\\MEET02", "工事完成図書の電子納品要領(案) 平成13年8月 国土交通省", 22},
        {SettingsForm::Meet03, 10, false, 0, 10, "xmlchk\\MEET03", "工事完成図書の電子納品要領(案) 平成17年4月 農林水産省", 26},
        {SettingsForm::Plan03, 0, false, 0, 1, "xmlchk\\PLAN02", "工事完成図書の電子納品要領(案) 平成13年8月 国土交通省", 11},
        {SettingsForm::Facility03, 6, false, 0, 2, "xmlchk\\FACILITY02",
         "工事完成図書の電子納品要領(案) 電気通信設備編 平成15年7月 国土交通省", 11},
        {SettingsForm::Facility03, 11, false, 0, 11, "xmlchk\\FACILITY03",
         "工事完成図書の電子納品要領(案) 電気通信設備編 平成17年4月 農林水産省", 12},
        {SettingsForm::Othrs03, 1, false, 0, 6, "xmlchk\\OTHRS03", "工事完成図書の電子納品要領(案) 平成16年6月 国土交通省", 14},
        {SettingsForm::Othrs02, 14, false, 0, 1, "xmlchk\\OTHRS02", "工事完成図書の電子納品要領(案) 平成13年8月 国土交通省", 13},
        {SettingsForm::Build01, 1, false, 2, 14, "xmlchk\\B_SCHEDULE01", "営繕工事電子納品要領(案) 平成14年11月 国土交通省", 17},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + " code " + std::to_string(c.code));
        // Several rows share a key, such as the two for INDEX_C02. Without a new folder for each
        // row, the values saved by the first would already be there when the second expects an
        // empty key.
        registry::SetFolder(NewScratchFolder(QStringLiteral("reg")));
        const CheckSettingModel m = Loaded(c.form, c.code, c.ordering, c.buildType);
        EXPECT_EQ(m.StandardType(), c.standardType);
        EXPECT_EQ(m.Key(), QString::fromLatin1(c.key));
        EXPECT_EQ(m.StandardTypeName(), QString::fromUtf8(c.title));
        // Loading writes nothing: a window left with Cancel leaves the registry as it was.
        EXPECT_TRUE(Stored(m).isEmpty());
        // Save is called on a const model: it writes the states out and leaves the model as it is.
        m.Save();
        EXPECT_EQ(Stored(m).size(), c.written);
    }
}

TEST_F(CheckSettingModelTest, AFirstOpeningShowsTheGuidelineValuesAndOkStoresThem)
{
    CheckSettingModel c03 = Loaded(SettingsForm::IndexC03, 7);
    // This item holds a chosen format number, not a box state. The first choice differs by window:
    // 3 here, but 1 in the 02 and building windows checked below.
    EXPECT_EQ(State(c03, "ICKojiNumberType"), 3);
    EXPECT_EQ(State(c03, "ICBasyoWest"), 1);
    EXPECT_EQ(State(c03, "ICKojiCompCode"), 0);
    EXPECT_EQ(c03.IndexOf(QStringLiteral("ICKojiKasen")), -1); // the 02 window's item
    c03.Save();
    const QMap<QString, QString> stored = Stored(c03);
    EXPECT_EQ(stored.value(QStringLiteral("ICKojiNumberType")), QStringLiteral("3"));
    EXPECT_EQ(stored.value(QStringLiteral("ICBasyoKasen")), QStringLiteral("0"));
    EXPECT_EQ(stored.value(QStringLiteral("ICKojiDate")), QStringLiteral("1"));
    EXPECT_FALSE(stored.contains(QStringLiteral("ICKojiKasen")));

    // These windows read INDEX_C02 and INDEX_B01, which the save above did not touch, so they
    // still show their own defaults.
    EXPECT_EQ(State(Loaded(SettingsForm::IndexC02, 1), "ICKojiNumberType"), 1);
    EXPECT_EQ(State(Loaded(SettingsForm::IndexB01, 14), "ICKojiNumberType"), 1);
    EXPECT_EQ(State(Loaded(SettingsForm::IndexB01, 14), "ICKojiCompCode"), 1);

    const CheckSettingModel build = Loaded(SettingsForm::Build01, 14, false, 3);
    QStringList on;
    for (int i = 0; i < build.ItemCount(); ++i)
        if (build.State(i) == 1)
            on << QLatin1String(build.Item(i).name);
    // The names are gathered in item order and the list comparison respects order, so this pins
    // the sequence of the items as well as which ones start checked.
    EXPECT_EQ(on, QStringList({"ContentsCheck", "DataGroup1", "DataGroup2", "DataName", "CreateDate", "DataFileName",
                               "SoftwareName"}));
    EXPECT_EQ(State(Loaded(SettingsForm::DrawingB1, 9), "OrgFileName"), 1);
}

// An unusable stored value is not treated as a missing one. A missing value takes the guideline
// default, while one out of range or without a number is shown as 0, and Save then replaces the
// old text with that 0.
TEST_F(CheckSettingModelTest, StoredValuesReadAsBoxesAndOddOnesAreShownUncheckedThenWrittenAsShown)
{
    const QString key = QStringLiteral("xmlchk\\INDEX_C02");
    StoreText(key, QStringLiteral("ICKojiName"), QStringLiteral("0"));
    // 2 is a valid third state of a box, so it must survive both the load and the save, unlike the
    // 7 below.
    StoreText(key, QStringLiteral("ICKojiBunya"), QStringLiteral("2"));
    StoreText(key, QStringLiteral("ICKojiGyosyu"), QStringLiteral("7"));
    StoreText(key, QStringLiteral("ICKojiKosyu"), QStringLiteral("abc"));
    StoreText(key, QStringLiteral("ICKojiNumberType"), QStringLiteral("5"));
    StoreText(key, QStringLiteral("ICBasyoSS"), QStringLiteral("1"));
    const CheckSettingModel m = Loaded(SettingsForm::IndexC02, 2);
    EXPECT_EQ(State(m, "ICKojiName"), 0);
    EXPECT_EQ(State(m, "ICKojiBunya"), 2);
    EXPECT_EQ(State(m, "ICKojiGyosyu"), 0);
    EXPECT_EQ(State(m, "ICKojiKosyu"), 0);
    // The stored 5 matches no format, so no choice is shown. It does not fall back to 1, the
    // default of this window.
    EXPECT_EQ(State(m, "ICKojiNumberType"), 0);
    EXPECT_EQ(State(m, "ICBasyoSS"), 1);
    m.Save();
    EXPECT_EQ(StoredValue(key, QStringLiteral("ICKojiBunya"))->text, QStringLiteral("2"));
    EXPECT_EQ(StoredValue(key, QStringLiteral("ICKojiGyosyu"))->text, QStringLiteral("0"));
    EXPECT_EQ(StoredValue(key, QStringLiteral("ICKojiNumberType"))->text, QStringLiteral("0"));
    // This value was not seeded: the load showed its default of 1, and Save wrote it out along
    // with the rest.
    EXPECT_EQ(StoredValue(key, QStringLiteral("ICKojiNaiyou"))->text, QStringLiteral("1"));
}

TEST_F(CheckSettingModelTest, ATabResetPutsBackTheGuidelineValuesOfThatTabOnly)
{
    CheckSettingModel c03 = Loaded(SettingsForm::IndexC03, 6);
    // Every item is moved off its default first, so a value that is put back can be told from one
    // left alone. Boxes are inverted, and the format goes to 1 because its default here is 3.
    for (int i = 0; i < c03.ItemCount(); ++i)
        c03.setState(i, c03.Item(i).kind == ItemKind::NumberFormat ? 1 : (c03.State(i) ? 0 : 1));
    c03.ResetTab(1);
    // The civil reset turns the date order check off, though the guideline checks it.
    EXPECT_EQ(State(c03, "ICKojiDate"), 0);
    EXPECT_EQ(State(c03, "ICKojiNumber"), 1);
    EXPECT_EQ(State(c03, "ICKojiNumberType"), 3);
    // The default is 1 and the inversion made it 0, so a 0 here shows that resetting tab 1 did not
    // reach the place tab.
    EXPECT_EQ(State(c03, "ICBasyoWest"), 0); // tab 2 untouched
    c03.ResetTab(2);
    EXPECT_EQ(State(c03, "ICBasyoWest"), 1);
    EXPECT_EQ(State(c03, "ICKojiComp"), 0); // tab 3 untouched

    CheckSettingModel c02 = Loaded(SettingsForm::IndexC02, 1);
    // The 02 window starts with this box off, the reverse of the 03 window, so it is switched on
    // to give the reset something to undo.
    Set(c02, "ICBasyoWest", 1);
    c02.ResetTab(2);
    EXPECT_EQ(State(c02, "ICBasyoWest"), 0);

    CheckSettingModel b01 = Loaded(SettingsForm::IndexB01, 14);
    Set(b01, "ICKojiDate", 0);
    b01.ResetTab(1);
    // The building window's reset turns the date check back on, while the civil 03 reset above
    // leaves it off. The values put back belong to the window and are not shared.
    EXPECT_EQ(State(b01, "ICKojiDate"), 1);

    // The wording depends on the window: the building one speaks of returning to the initial
    // settings of the guideline. The tab's name is quoted as it stands, including the trailing
    // space in the drawing window's name below.
    EXPECT_EQ(c02.ResetQuestion(2), QStringLiteral("'場所/施設情報' の設定をリセットします。"));
    EXPECT_EQ(b01.ResetQuestion(3), QStringLiteral("'施設/建築物情報' の内容を要領・基準(案)に沿った初期設定に戻します。"));
    EXPECT_EQ(Loaded(SettingsForm::Drawing03, 2).ResetQuestion(2), QStringLiteral("'場所情報 ' の設定をリセットします。"));

    // The 03 drawings have no place tab: its reset changes nothing, its values are never written.
    StoreText(QStringLiteral("xmlchk\\DRAWINGS03"), QStringLiteral("DRFileTypeDefault"), QStringLiteral("SFC"));
    CheckSettingModel d03 = Loaded(SettingsForm::Drawing03, 5, true);
    EXPECT_FALSE(d03.TabAvailable(2));
    EXPECT_TRUE(d03.TabAvailable(4));
    d03.ResetTab(2);
    EXPECT_EQ(State(d03, "DRBasyoNecessary"), 0);
    // Clearing the check box would leave the file-type row disabled. The reset of tab 1 must turn
    // the box on again and also replace the loaded SFC with P21, so the two checks after it cover
    // both effects.
    Set(d03, "DRFileTypeCheck", 0);
    d03.ResetTab(1);
    EXPECT_EQ(d03.FileTypes(), QStringLiteral("P21"));
    EXPECT_TRUE(Enabled(d03, "DRFileTypeDefault"));
    d03.Save();
    EXPECT_FALSE(StoredValue(d03.Key(), QStringLiteral("DRBasyoNecessary")).has_value());
}

TEST_F(CheckSettingModelTest, FamiliesAndDocumentsDisableTheItemsTheyLackAndFollowingItemsTrackTheirBox)
{
    // Code 1 opens the MEET02 family. The items it lacks stay visible but disabled, so a caller
    // must ask ItemEnabled and not judge by visibility. The 03 family does the reverse with
    // MEMeetNo.
    CheckSettingModel meet02 = Loaded(SettingsForm::Meet03, 1);
    for (const char *name : {"MEUpperSerialNo", "MELowerSerialNo", "MEReferZumen", "MEReferPhoto", "MEFileNameJP"}) {
        EXPECT_TRUE(meet02.ItemVisible(meet02.IndexOf(QLatin1String(name)))) << name;
        EXPECT_FALSE(Enabled(meet02, name)) << name;
    }
    EXPECT_TRUE(Enabled(meet02, "MEMeetNo"));
    CheckSettingModel meet03 = Loaded(SettingsForm::Meet03, 10);
    EXPECT_FALSE(Enabled(meet03, "MEMeetNo"));

    // Completion drawings have no special-provision items; 6 and 8 keep the added kinds alone.
    StoreText(QStringLiteral("xmlchk\\DRAWINGF03"), QStringLiteral("DRAddedZumenMark"), QStringLiteral("1"));
    CheckSettingModel f06 = Loaded(SettingsForm::Drawing03, 6, false);
    // An item can be ruled out in two ways: this one is not in the list at all, whereas
    // DRAddedZumenMark is listed but disabled.
    EXPECT_EQ(f06.IndexOf(QStringLiteral("DRSpecDateCheck")), -1);
    EXPECT_FALSE(Enabled(f06, "DRAddedZumenMark"));
    EXPECT_EQ(State(f06, "DRAddedZumenMark"), 0);
    f06.Save();
    // The disabled item shows 0, yet Save leaves the stored 1 alone. Other codes share this key,
    // for instance code 0, so writing the shown 0 would lose a setting that may still apply to
    // them.
    EXPECT_EQ(StoredValue(f06.Key(), QStringLiteral("DRAddedZumenMark"))->text, QStringLiteral("1"));
    EXPECT_FALSE(StoredValue(f06.Key(), QStringLiteral("DRSpecDateCheck")).has_value());
    EXPECT_EQ(f06.Caption(), QStringLiteral("図面管理ファイル[完成図]のデータチェック設定"));

    // The format choice follows the construction-number box, the file-type row its check box.
    StoreText(QStringLiteral("xmlchk\\INDEX_B01"), QStringLiteral("ICKojiNumber"), QStringLiteral("0"));
    CheckSettingModel b01 = Loaded(SettingsForm::IndexB01, 14);
    EXPECT_FALSE(Enabled(b01, "ICKojiNumberType"));
    // Changing an unrelated box must not enable the format choice; it reacts to ICKojiNumber, both
    // at load and when that box is changed later.
    Set(b01, "ICKojiName", 0);
    EXPECT_FALSE(Enabled(b01, "ICKojiNumberType"));
    Set(b01, "ICKojiNumber", 1);
    EXPECT_TRUE(Enabled(b01, "ICKojiNumberType"));
    StoreText(QStringLiteral("xmlchk\\B_DRAWF01"), QStringLiteral("DataFileTypeChk"), QStringLiteral("0"));
    StoreText(QStringLiteral("xmlchk\\B_DRAWF01"), QStringLiteral("DataFileTypeDefault"), QString());
    CheckSettingModel b1 = Loaded(SettingsForm::DrawingB1, 9);
    EXPECT_FALSE(Enabled(b1, "DataFileTypeDefault"));
    // An empty stored list stays empty; only a missing one is "P21".
    EXPECT_EQ(b1.FileTypes(), QString());
    // Loaded passed building kind 0, but the DrawingB1 form reports its own fixed kind.
    EXPECT_EQ(b1.BuildType(), 8);
    EXPECT_EQ(b1.NoteAbove(b1.IndexOf(QStringLiteral("OrgFileName"))),
              QStringLiteral("※以下、電子成果物の有無が「1」の場合のみ "));
    // The stored list is joined with a bar, and the text for display uses a comma and a space
    // instead.
    EXPECT_EQ(CheckSettingModel::ShownFileTypes(QStringLiteral("P21|SFC")), QStringLiteral("P21, SFC"));
}

// The building kinds share one form and one set of value names, so the key alone keeps them apart.
// A 0 stored for B_PLAN01 must not show in the B_SCHEDULE01 window, and saving that window must
// not write to B_PLAN01.
TEST_F(CheckSettingModelTest, EachBuildingKindKeepsItsOwnValues)
{
    StoreText(QStringLiteral("xmlchk\\B_PLAN01"), QStringLiteral("DataName"), QStringLiteral("0"));
    CheckSettingModel schedule = Loaded(SettingsForm::Build01, 3, false, 2);
    EXPECT_EQ(schedule.Caption(), QStringLiteral("資料情報の提出データチェック設定 (工程表)"));
    EXPECT_EQ(State(schedule, "DataName"), 1);
    Set(schedule, "Reserve", 1);
    schedule.Save();
    EXPECT_EQ(StoredValue(QStringLiteral("xmlchk\\B_SCHEDULE01"), QStringLiteral("Reserve"))->text, QStringLiteral("1"));
    EXPECT_EQ(StoredValue(QStringLiteral("xmlchk\\B_PLAN01"), QStringLiteral("DataName"))->text, QStringLiteral("0"));
    EXPECT_FALSE(StoredValue(QStringLiteral("xmlchk\\B_PLAN01"), QStringLiteral("Reserve")).has_value());

    // A kind without a key reads and writes nothing.
    CheckSettingModel none = Loaded(SettingsForm::Build01, 14, false, 11);
    EXPECT_TRUE(none.Key().isEmpty());
    // The caption gets a kind name in brackets, as for kind 2 above; kind 11 has none, so the
    // brackets are left out as well.
    EXPECT_EQ(none.Caption(), QStringLiteral("資料情報の提出データチェック設定"));
    none.Save();
}

TEST_F(CheckSettingModelTest, TheRunsGuidelineValuesAreTheWindowsDefaults)
{
    // What a guideline-mode run lays over a key equals what the window shows on a first opening.
    const struct
    {
        CheckDocument document;
        SettingsForm form;
        std::int32_t code;
        bool ordering;
    } cases[] = {
        {CheckDocument::IndexC, SettingsForm::IndexC02, 2, false}, {CheckDocument::IndexC, SettingsForm::IndexC03, 11, false},
        {CheckDocument::DrawingS, SettingsForm::Drawing03, 3, true}, {CheckDocument::DrawingF, SettingsForm::Drawing03, 7, false},
        {CheckDocument::Meet, SettingsForm::Meet03, 6, false},     {CheckDocument::Plan, SettingsForm::Plan03, 1, false},
        {CheckDocument::Othrs, SettingsForm::Othrs02, 2, false},   {CheckDocument::Othrs, SettingsForm::Othrs03, 10, false},
        {CheckDocument::Facility, SettingsForm::Facility03, 7, false},
    };
    for (const auto &c : cases) {
        // Nothing is stored in this test, so the loaded states are pure defaults and can be
        // compared with the run's list.
        const CheckSettingModel m = Loaded(c.form, c.code, c.ordering);
        int compared = 0;
        for (const auto &[name, value] : GuidelineValuesFor(c.document, c.code)) {
            const int i = m.IndexOf(name);
            if (i < 0)
                continue; // the rule value the run writes under the key itself
            EXPECT_EQ(m.State(i), value) << name.toStdString();
            ++compared;
        }
        // This guards against a loop that passes because it skipped nearly everything. The
        // shortest case, Plan with code 1, has a list of 12 names, so at least 11 must match an
        // item and at most one may be skipped.
        EXPECT_GT(compared, 10) << m.Key().toStdString();
    }
}

} // namespace
} // namespace dt::test
