// The descriptor tables of the three candidate-list editors. Texts are the windows' own, character for
// character; table names are the masters' (data/schema/kojiinfo.schema, dsgninfo.schema, picinfo.schema).
#include "master/model/CandidateDescriptors.h"

#include <QStringList>

namespace dt::master {

using namespace Qt::StringLiterals;

namespace {

// The input rules of the one-part lists, by the names the editors' tables give them.
constexpr InputRule W254{1, 6, 254};
// In these names the letters stand for the first two numbers: W is input method 1 with type 6, S
// and N are 2 with 6, and A is 2 with 3. The digits repeat the byte limit, so a changed limit
// needs a changed name.
constexpr InputRule W128{1, 6, 128};
constexpr InputRule W80{1, 6, 80};
constexpr InputRule W64{1, 6, 64};
constexpr InputRule W32{1, 6, 32};
constexpr InputRule S16{2, 6, 16};
constexpr InputRule N254{2, 6, 254};
constexpr InputRule A127{2, 3, 127};
constexpr InputRule A64{2, 3, 64};

// The shape keeps its default, OnePart, and the labels, headers and explanation stay empty. With
// an empty explanation, ExplanationLine falls back to the tab's text.
ListDescriptor onePart(const QString &text, const QString &table, InputRule rule)
{
    ListDescriptor list;
    list.chooserText = text;
    list.table = table;
    list.rule = rule;
    return list;
}

// Builds on onePart, so rule1 lands in the same field a one-part list uses, and only the second
// box needs rule2. The model reads the labels too: their text before "(&" becomes part of its
// messages about an empty box.
ListDescriptor twoPart(const QString &text, const QString &table, const QString &label1, InputRule rule1,
                       const QString &label2, InputRule rule2, ListShape shape = ListShape::TwoPart)
{
    ListDescriptor list = onePart(text, table, rule1);
    list.shape = shape;
    list.label1 = label1;
    list.rule2 = rule2;
    list.label2 = label2;
    // Headers are set for the TwoPart shape alone, because ShowsTwoColumns accepts no other shape.
    // A label such as "名称(&N):" gives the header "名称"; a PhotoFolder list leaves both headers
    // empty.
    if (shape == ListShape::TwoPart) {
        list.header1 = LabelWithoutAccelerator(label1);
        list.header2 = LabelWithoutAccelerator(label2);
    }
    return list;
}

// The two two-part lists of the drawings: sub-folders (name and note) and added drawing kinds
// (abbreviation and note).
ListDescriptor subFolders(const QString &table)
{
    // The name box takes 8 bytes at most with the input method off, the note 254 with it on. The
    // caller passes the whole table name, since the civil and design tables are prefixed
    // differently.
    return twoPart(u"サブフォルダ"_s, table, u"名称(&N):"_s, {2, 12, 8}, u"概要(&C):"_s, {1, 6, 254});
}

ListDescriptor userDrawingKinds(const QString &table)
{
    // The abbreviation is limited to 2 bytes. It is the first part of the entry, so it alone
    // decides whether an entry counts as a duplicate; the same abbreviation with another note is
    // refused.
    return twoPart(u"追加図面種類"_s, table, u"略語(&M):"_s, {2, 3, 2}, u"概要(&C):"_s, {1, 6, 254});
}

// The ten lists of the civil drawings (tDrawings...) and completion drawings (tDrawingf...).
std::vector<ListDescriptor> civilDrawingLists(const QString &prefix)
{
    // Each table name is the prefix plus a fixed ending: "tDrawings" gives tDrawingsZumenName and
    // "tDrawingf" gives tDrawingfZumenName. An entry added or moved here therefore changes both
    // civil drawing tabs, and a new one needs a table under each prefix.
    return {
        onePart(u"図面名"_s, prefix + u"ZumenName"_s, W128),
        onePart(u"作成者名"_s, prefix + u"Maker"_s, W64),
        onePart(u"作成ソフトウェア名"_s, prefix + u"SoftwareName"_s, W128),
        onePart(u"縮尺（図面尺度）"_s, prefix + u"ZumenSyakudo"_s, S16),
        onePart(u"追加対象工種（概要）"_s, prefix + u"UserKoshuNote"_s, W254),
        subFolders(prefix + u"SubFolder"_s),
        userDrawingKinds(prefix + u"UserZumenType"_s),
        onePart(u"新規レイヤ（概要）"_s, prefix + u"LayerNote"_s, W254),
        onePart(u"詳細住所"_s, prefix + u"PlaceAddr"_s, W128),
        onePart(u"成果品保存場所"_s, prefix + u"Storage"_s, W80),
    };
}

// Fields not set here keep the defaults of TabDescriptor: the candidate database, a visible tab,
// one column, the plain "名前" refusal for an empty first part, and refusal of an empty second part.
TabDescriptor tab(const QString &caption, std::vector<ListDescriptor> lists)
{
    TabDescriptor t;
    t.caption = caption;
    t.lists = std::move(lists);
    return t;
}

// A tab whose two-part lists show both parts and ask about an empty note.
TabDescriptor drawingTab(const QString &caption, std::vector<ListDescriptor> lists, EmptyFirstPart emptyFirst)
{
    TabDescriptor t = tab(caption, std::move(lists));
    t.twoColumns = true;
    t.emptyFirst = emptyFirst;
    // With this set, AcceptTwoPart asks whether to go on without the note instead of refusing it.
    // One-part lists on the same tab are not affected, as they never reach that test.
    t.asksEmptySecond = true;
    return t;
}

// A tab of the photo-information master, hidden in the civil editor.
TabDescriptor photoTab(const QString &caption, std::vector<ListDescriptor> lists)
{
    TabDescriptor t = tab(caption, std::move(lists));
    // The model asks its database callback for this kind both when it reads and when it saves a
    // list, so a wrong value here would send the lists of the whole tab to the other database.
    t.database = ListDatabase::PhotoInfo;
    // Only a flag for display: Save does not test it, so a changed list on a hidden tab is written
    // like one on a visible tab.
    t.hidden = true;
    t.classLabel = u"項目名(&N):"_s;
    return t;
}

// The order of the push_back calls numbers the tabs, and the order inside each brace list numbers
// its lists. The model files working copies and changed flags under these two 0-based numbers.
VariantDescriptor civil()
{
    VariantDescriptor v;
    v.formName = u"frmCandidateC"_s;
    v.duplicatePrefix = u"'"_s;
    v.duplicateSuffix = u"’は既に存在しています。"_s;
    v.tabs.push_back(tab(u"工事情報"_s, {
        onePart(u"対象水系路線名（路線水系名等）"_s, u"tRosen"_s, W254),
        onePart(u"施設名称"_s, u"tShisetsu"_s, W254),
        onePart(u"請負者コード"_s, u"tCompCode"_s, A127),
        onePart(u"請負者名"_s, u"tCompName"_s, N254),
    }));
    // LabelMustEnter makes the refusal two sentences. An empty abbreviation in the list of added
    // drawing kinds reads "略語が入力されていません。略語は必ず入力してください。"
    v.tabs.push_back(drawingTab(u"発注図面"_s, civilDrawingLists(u"tDrawings"_s), EmptyFirstPart::LabelMustEnter));
    v.tabs.push_back(tab(u"打合せ簿"_s, {
        onePart(u"種類"_s, u"tMeetTypeName"_s, W32),
        onePart(u"名称"_s, u"tMeetName"_s, W254),
        onePart(u"管理区分"_s, u"tMeetKanriKubun"_s, W254),
        onePart(u"作成者"_s, u"tMeetMaker"_s, W254),
        onePart(u"提出先"_s, u"tMeetOrderName"_s, W254),
        onePart(u"オリジナルファイル日本語名"_s, u"tMeetFileNameJP"_s, W254),
        onePart(u"オリジナルファイル作成ソフトバージョン情報"_s, u"tMeetSoftwareName"_s, W254),
        onePart(u"オリジナルファイル内容"_s, u"tMeetNaiyo"_s, W254),
    }));
    v.tabs.push_back(tab(u"施工計画書"_s, {
        onePart(u"名称"_s, u"tPlanName"_s, W254),
        onePart(u"オリジナルファイル日本語名"_s, u"tPlanFileNameJP"_s, W254),
        onePart(u"オリジナルファイル作成ソフトバージョン情報"_s, u"tPlanSoftwareName"_s, W254),
        onePart(u"オリジナルファイル内容"_s, u"tPlanNaiyo"_s, W254),
    }));
    // The same ten lists as the other drawing tab, on the tDrawingf tables. Label gives only the
    // first sentence of the refusal: "略語が入力されていません。"
    v.tabs.push_back(drawingTab(u"完成図面"_s, civilDrawingLists(u"tDrawingf"_s), EmptyFirstPart::Label));
    // The two PhotoFolder lists differ in the limit of the name, 16 bytes against 254. photoTab
    // leaves asksEmptySecond off, so an empty フリガナ is refused rather than asked about, and only
    // the first part is shown in the list.
    v.tabs.push_back(photoTab(u"写真情報"_s, {
        onePart(u"写真タイトル"_s, u"tPicFileTitle"_s, W254),
        onePart(u"参考図タイトル"_s, u"tDraFileTitle"_s, W254),
        twoPart(u"写真-大分類"_s, u"tFolderBunrui"_s, u"名前(&N):"_s, {4, 6, 16}, u"フリガナ(&K):"_s, {5, 0, 255},
                ListShape::PhotoFolder),
        twoPart(u"写真区分"_s, u"tFolderKubun"_s, u"名前(&N):"_s, {4, 6, 254}, u"フリガナ(&K):"_s, {5, 0, 255},
                ListShape::PhotoFolder),
        onePart(u"工種区分予備"_s, u"tFolderNote"_s, W254),
        onePart(u"写真ファイル情報予備"_s, u"tPicFileNote"_s, W254),
        onePart(u"付加情報予備"_s, u"tDraFileNote"_s, W254),
        onePart(u"撮影箇所"_s, u"tPlace"_s, W254),
        onePart(u"撮影情報予備"_s, u"tShootNote"_s, W254),
        onePart(u"施工管理値予備"_s, u"tManagedNote"_s, W254),
        onePart(u"状況説明予備"_s, u"tStateNote"_s, W254),
        onePart(u"請負者説明文"_s, u"tContractorNote"_s, W254),
        onePart(u"写真情報予備"_s, u"tPicInfoNote"_s, W254),
    }));
    v.tabs.push_back(tab(u"その他資料"_s, {
        onePart(u"その他サブフォルダ日本語名"_s, u"tOthrsSubFolderName"_s, W254),
        onePart(u"資料名"_s, u"tOthrsName"_s, W254),
        onePart(u"種類"_s, u"tOthrsTypeName"_s, W32),
        onePart(u"保管場所"_s, u"tOthrsStorage"_s, W80),
        onePart(u"オリジナルファイル日本語名"_s, u"tOthrsFileNameJP"_s, W254),
        onePart(u"オリジナルファイル作成ソフトバージョン情報"_s, u"tOthrsSoftwareName"_s, W254),
        onePart(u"オリジナルファイル内容"_s, u"tOthrsNaiyo"_s, W254),
    }));
    // Held in a variable because its lists get explanations of their own before the tab is added.
    TabDescriptor words = photoTab(u"その他"_s, {
        onePart(u"施工管理値接頭語"_s, u"tWordManaged"_s, A64),
        onePart(u"測点接頭語"_s, u"tWordSokuten"_s, A64),
    });
    // The texts are tied to the lists by index: 0 is tWordManaged and 1 is tWordSokuten.
    // Reordering the lists above means reordering these lines, or each list would show the other's
    // explanation.
    words.lists[0].explanation = u"施工管理値作成時の入力候補を追加、編集します。"_s;
    words.lists[1].explanation = u"測点名編集時の入力候補を追加、編集します。"_s;
    v.tabs.push_back(std::move(words));
    // Hidden tabs keep their place in the numbering, so this tab is number 8 counted from 0, after
    // 写真情報 (5), その他資料 (6) and その他 (7).
    v.tabs.push_back(tab(u"設備図書"_s, {
        onePart(u"名称"_s, u"tFacilityName"_s, W254),
        onePart(u"オリジナルファイル日本語名"_s, u"tFacilityFileNameJP"_s, W254),
        onePart(u"オリジナルファイル作成ソフトバージョン情報"_s, u"tFacilitySoftwareName"_s, W254),
        onePart(u"オリジナルファイル内容"_s, u"tFacilityNaiyo"_s, W254),
    }));
    return v;
}

VariantDescriptor design()
{
    VariantDescriptor v;
    v.formName = u"frmCandidateD"_s;
    v.duplicatePrefix = u"'"_s;
    v.duplicateSuffix = u"’は既に存在しています。"_s;
    // The rules of this variant are written out as input method, conversion type and byte limit;
    // {2, 3, 127} equals A127. Changing a named rule at the top therefore does not reach the lists
    // of this function.
    v.tabs.push_back(tab(u"業務情報"_s, {
        onePart(u"施設名称"_s, u"tShisetsu"_s, {1, 6, 254}),
        onePart(u"受注者コード"_s, u"tCompCode"_s, {2, 3, 127}),
        onePart(u"受注者名"_s, u"tCompName"_s, {2, 6, 254}),
    }));
    v.tabs.push_back(tab(u"報告書"_s, {
        onePart(u"報告書名"_s, u"tReportName"_s, {1, 6, 254}),
        onePart(u"報告書副題"_s, u"tReportSubtitle"_s, {1, 6, 254}),
        onePart(u"報告書ファイル日本語名"_s, u"tReportFileNameJP"_s, {1, 6, 254}),
        onePart(u"報告書ファイル作成ソフトウェア名"_s, u"tReportSoftwareName"_s, {1, 6, 128}),
        onePart(u"設計項目"_s, u"tReportDsgnitem"_s, {1, 6, 32}),
        onePart(u"成果品項目"_s, u"tReportResultitem"_s, {1, 6, 32}),
        onePart(u"オリジナルファイル日本語名"_s, u"tReportOrgFileNameJP"_s, {1, 6, 254}),
        onePart(u"オリジナルファイル作成ソフトウェア名"_s, u"tReportOrgSoftwareName"_s, {1, 6, 254}),
    }));
    // The ten lists match those of civilDrawingLists in order, but the layer table is
    // tDrawingLayer, while that function would form tDrawingLayerNote from the prefix "tDrawing".
    // Hence the lists are spelled out.
    v.tabs.push_back(drawingTab(u"図面"_s, {
        onePart(u"図面名"_s, u"tDrawingZumenName"_s, {1, 6, 128}),
        onePart(u"作成者名"_s, u"tDrawingMaker"_s, {1, 6, 64}),
        onePart(u"作成ソフトウェア名"_s, u"tDrawingSoftwareName"_s, {1, 6, 128}),
        onePart(u"縮尺（図面尺度）"_s, u"tDrawingZumenSyakudo"_s, {2, 6, 16}),
        onePart(u"追加対象工種（概要）"_s, u"tDrawingUserKoshuNote"_s, {1, 6, 254}),
        subFolders(u"tDrawingSubFolder"_s),
        userDrawingKinds(u"tDrawingUserZumenType"_s),
        onePart(u"新規レイヤ（概要）"_s, u"tDrawingLayer"_s, {1, 6, 254}),
        onePart(u"詳細住所"_s, u"tDrawingPlaceAddr"_s, {1, 6, 128}),
        onePart(u"成果品保存場所"_s, u"tDrawingStorage"_s, {1, 6, 80}),
    }, EmptyFirstPart::LabelMustEnter));
    v.tabs.push_back(tab(u"測量"_s, {
        onePart(u"製品仕様書または作業規程名"_s, u"tSurveySpecName"_s, {1, 6, 254}),
        onePart(u"測量区域名称"_s, u"tSurveyPlaceName"_s, {1, 6, 128}),
        onePart(u"測量成果ファイル形式"_s, u"tSurveyFileType"_s, {1, 6, 12}),
        onePart(u"測量成果レコードフォーマット"_s, u"tSurveyFormat"_s, {1, 6, 128}),
        onePart(u"測量成果作成ソフトウェア名"_s, u"tSurveySoftwareName"_s, {1, 6, 128}),
        onePart(u"測量成果作成ソフトウェアバージョン情報"_s, u"tSurveySoftwareVersion"_s, {1, 6, 254}),
        onePart(u"測量成果作成ソフトウェアメーカ名"_s, u"tSurveySoftMakerName"_s, {1, 6, 128}),
        onePart(u"測量成果ソフトウェアメーカ連絡先"_s, u"tSurveySoftMakerAddr"_s, {1, 6, 254}),
        onePart(u"測量成果ファイル名副題"_s, u"tSurveyFileSubtitle"_s, {1, 6, 128}),
    }));
    // Three byte limits meet on this tab: 128 for the three software names, 254 for the two 撮影
    // lists and 255 for the others.
    v.tabs.push_back(tab(u"ボーリング/コア写真"_s, {
        onePart(u"ボーリング交換データ作成ソフトウェア名"_s, u"tBoringSoft"_s, {1, 6, 128}),
        onePart(u"電子柱状図作成ソフトウェア名"_s, u"tBoringPillarSoft"_s, {1, 6, 128}),
        onePart(u"電子簡略柱状図作成ソフトウェア名"_s, u"tBoringPillarSSoft"_s, {1, 6, 128}),
        onePart(u"調査会社-調査業者名"_s, u"tBoringCompName"_s, {1, 6, 255}),
        onePart(u"調査会社-電話番号"_s, u"tBoringCompTEL"_s, {1, 6, 255}),
        onePart(u"調査会社-主任技師"_s, u"tBoringCompReader"_s, {1, 6, 255}),
        onePart(u"調査会社-現場代理人"_s, u"tBoringCompDairi"_s, {1, 6, 255}),
        onePart(u"調査会社-コア鑑定者"_s, u"tBoringCompCore"_s, {1, 6, 255}),
        onePart(u"調査会社-ボーリング責任者"_s, u"tBoringCompBoring"_s, {1, 6, 255}),
        onePart(u"試錐機名称"_s, u"tBoringConeName"_s, {1, 6, 255}),
        onePart(u"エンジン名称"_s, u"tBoringEngineName"_s, {1, 6, 255}),
        onePart(u"ハンマー落下用具名称"_s, u"tBoringHammerName"_s, {1, 6, 255}),
        onePart(u"N値記録用具名称"_s, u"tBoringNRecName"_s, {1, 6, 255}),
        onePart(u"ポンプ名称"_s, u"tBoringPumpName"_s, {1, 6, 255}),
        onePart(u"撮影日天候"_s, u"tBoringPicWeather"_s, {1, 6, 254}),
        onePart(u"撮影箇所"_s, u"tBoringPicPlace"_s, {1, 6, 254}),
        onePart(u"色調名"_s, u"tBoringDataColorname"_s, {1, 6, 255}),
        onePart(u"載荷パターン"_s, u"tBoringDataLoadPattern"_s, {1, 6, 255}),
        onePart(u"起振方式"_s, u"tBoringDataShakesway"_s, {1, 6, 255}),
        onePart(u"その他の試験の名称"_s, u"tBoringDataTestName"_s, {1, 6, 255}),
        onePart(u"地層・岩体名"_s, u"tBoringDataRockName"_s, {1, 6, 255}),
        onePart(u"コアチューブ名"_s, u"tBoringDataTubeName"_s, {1, 6, 255}),
        onePart(u"ビット名"_s, u"tBoringDataBitName"_s, {1, 6, 255}),
        onePart(u"計測機器種別"_s, u"tBoringDataMeasureInstr"_s, {1, 6, 255}),
        onePart(u"地下水検層結果"_s, u"tBoringDataGWChk"_s, {1, 6, 255}),
    }));
    // back() is the tab added just before, so this line has to stay directly behind its push_back.
    // Without it the line would be built from the caption and begin "ボーリング/コア写真編集時の".
    v.tabs.back().explanation = u"地質調査(ボーリング、コア写真)編集時の入力候補を追加、編集します。"_s;
    v.tabs.push_back(tab(u"土質試験"_s, {
        onePart(u"試験者"_s, u"tBoringGtstTester"_s, {1, 6, 254}),
        onePart(u"整理担当者"_s, u"tBoringTsArrPerson"_s, {1, 6, 128}),
    }));
    // The one tab of this variant that replaces the default "入力項目(&I):"; the photo tabs of the
    // civil variant use the same text.
    v.tabs.back().classLabel = u"項目名(&N):"_s;
    v.tabs.back().explanation = u"地質調査(土質試験及び地盤調査)編集時の入力候補を追加、編集します。"_s;
    v.tabs.push_back(tab(u"地質調査その他"_s, {
        onePart(u"電子データ用ソフトウェア名"_s, u"tBoringOthrsSoftwareName"_s, {1, 6, 128}),
        onePart(u"電子データ用ソフトウェアバージョン情報"_s, u"tBoringOthrsSoftwareVersion"_s, {1, 6, 254}),
        onePart(u"電子データ用ソフトウェアメーカ名"_s, u"tBoringOthrsSoftMakerName"_s, {1, 6, 128}),
        onePart(u"電子データファイル内容"_s, u"tBoringOthrsNaiyo"_s, {1, 6, 254}),
    }));
    // The text differs from the built one by its brackets: "地質調査(その他)編集時の" in place of
    // "地質調査その他編集時の".
    v.tabs.back().explanation = u"地質調査(その他)編集時の入力候補を追加、編集します。"_s;
    return v;
}

VariantDescriptor building()
{
    VariantDescriptor v;
    v.formName = u"frmCandidateB"_s;
    v.duplicatePrefix = u"'"_s;
    // For the name ABC the refusal reads "'ABC' は既に追加されています。内容を変更してください。"
    v.duplicateSuffix = u"' は既に追加されています。内容を変更してください。"_s;
    // Both values replace defaults, 5100 and 1: the eleven tabs of this variant have their
    // captions in two rows, and the window is 300 twips higher.
    v.heightTwips = 5400;
    v.tabRows = 2;
    // These four table names also appear on the first civil tab. The rule of tCompName differs:
    // input method 1 here, 2 there.
    v.tabs.push_back(tab(u"工事情報"_s, {
        onePart(u"対象水系路線名（路線水系名等）"_s, u"tRosen"_s, W254),
        onePart(u"施設名称"_s, u"tShisetsu"_s, W254),
        onePart(u"請負者コード"_s, u"tCompCode"_s, A127),
        onePart(u"請負者名"_s, u"tCompName"_s, W254),
    }));
    // The six standard lists of a kind: "tB", the kind word and the suffix.
    const auto standardLists = [](const QString &kind) {
        // For "Plan" the names run from tBPlanGroup1 to tBPlanOrgSoftwareName. Changing an ending
        // here changes it for all nine tabs made through this lambda.
        const QString t = u"tB"_s + kind;
        // The type has to be named, since a lambda cannot deduce its return type from a bare brace
        // list.
        return std::vector<ListDescriptor>{
            onePart(u"資料大分類"_s, t + u"Group1"_s, W254),
            onePart(u"資料小分類"_s, t + u"Group2"_s, W254),
            onePart(u"資料名称"_s, t + u"Name"_s, W254),
            onePart(u"資料副題"_s, t + u"SubName"_s, W254),
            onePart(u"資料ファイル作成ソフトウェア名"_s, t + u"SoftwareName"_s, W254),
            onePart(u"資料オリジナルファイル作成ソフトウェア名"_s, t + u"OrgSoftwareName"_s, W254),
        };
    };
    // Rows are in tab order, and each pairs a caption with the kind word for the table names.
    // Adding a row adds a tab with six lists and shifts the number of every tab after it.
    const struct
    {
        const char16_t *caption;
        const char16_t *kind;
    } kinds[] = {{u"施工計画書", u"Plan"},      {u"工程表", u"Schedule"},       {u"打合せ簿", u"Meet"},
                 {u"機材関係資料", u"Material"}, {u"施工関係資料", u"Process"}, {u"検査関係資料", u"Inspect"},
                 {u"発生材関係資料", u"Salvage"}};
    for (const auto &k : kinds)
        v.tabs.push_back(tab(QString::fromUtf16(k.caption), standardLists(QString::fromUtf16(k.kind))));
    // This tab has four lists of its own. The scale uses A127, where the civil drawings use S16.
    v.tabs.push_back(tab(u"完成図"_s, {
        onePart(u"図面名称"_s, u"tBDrawFName"_s, W254),
        onePart(u"図面尺度"_s, u"tBDrawFZumenSyakudo"_s, A127),
        onePart(u"図面ファイル作成ソフトウェア名"_s, u"tBDrawFSoftwareName"_s, W254),
        onePart(u"図面オリジナルファイル作成ソフトウェア名"_s, u"tBDrawFOrgSoftwareName"_s, W254),
    }));
    // Made like the seven tabs of the loop, but added separately because 完成図 stands between them
    // in the tab order.
    v.tabs.push_back(tab(u"保全に関する資料"_s, standardLists(u"Maint"_s)));
    v.tabs.push_back(tab(u"その他資料"_s, standardLists(u"Othrs"_s)));
    return v;
}

} // namespace

// Adds up the lists of all tabs, hidden ones included; a variant without tabs gives 0.
int VariantDescriptor::ListCount() const
{
    int count = 0;
    for (const TabDescriptor &t : tabs)
        count += int(t.lists.size());
    return count;
}

// The table is built on the first call and kept until the program ends, so the reference stays
// valid for a model that holds it. Since it is const and shared, no window can alter it for
// another. The two functions below work the same way, and a variant never asked for is never
// built.
const VariantDescriptor &CivilCandidateLists()
{
    static const VariantDescriptor v = civil();
    return v;
}

const VariantDescriptor &DesignCandidateLists()
{
    static const VariantDescriptor v = design();
    return v;
}

const VariantDescriptor &BuildingCandidateLists()
{
    static const VariantDescriptor v = building();
    return v;
}

// The list's text wins over the tab's, and the tab's over the built line. 工事情報 has neither, so its
// line is "工事情報編集時の入力候補を追加、編集します。"
QString ExplanationLine(const TabDescriptor &tab, const ListDescriptor &list)
{
    if (!list.explanation.isEmpty())
        return list.explanation;
    if (!tab.explanation.isEmpty())
        return tab.explanation;
    return tab.caption + u"編集時の入力候補を追加、編集します。"_s;
}

QString LabelWithoutAccelerator(const QString &label)
{
    const qsizetype at = label.indexOf(u"(&"_s);
    // Everything from "(&" on is dropped, the colon included: in "略語(&M):" it is found at 2, which
    // leaves "略語". A label without it keeps its colon, which would then show up in headers and
    // messages.
    return at < 0 ? label : label.left(at);
}

} // namespace dt::master
