// The command table of the designer window and its shipped menus and toolbars.
#include "label/model/DesignCommands.h"

#include <array>

namespace dt::label {

namespace {

using K = CommandKind;

// Each row gives a command's key, label, kind, a numeric value, a description and, for some rows,
// a trailing flag; rows that leave the flag out take its default. Menus and toolbars refer to
// commands by key text alone, so renaming a key here means changing it in the lists below too. The
// compiler does not check those strings. The array size is deduced from the rows, so a row can be
// added without editing a count.
constexpr std::array kCommands = {
    DesignCommand{"IDM_MNUFILE", "ファイル(&F)", K::Menu, 15, ""},
    DesignCommand{"IDM_MNUFILENEW", "新規(&N)...", K::Button, 14, "新規レイアウトを作成します"},
    DesignCommand{"IDM_MNUFILEOPEN", "開く(&O)...", K::Button, 14, "レイアウト選択画面を開きます"},
    DesignCommand{"IDM_MNUFILEOVWRITE", "保存(&S)", K::Button, 14, "ファイルを保存します"},
    DesignCommand{"IDM_MNUFILEREFER", "レイアウトの読み込み(&R)...", K::Button, 14, "他のレイアウトを読み込みます。"},
    DesignCommand{"IDM_MNUFILEPRTPOS", "印刷位置の設定(&I)...", K::Button, 6, "印刷位置の設定を行います"},
    DesignCommand{"IDM_MNUFILEPREV", "印刷プレビュー(&V)", K::Button, 6, "印刷プレビューを表示します"},
    DesignCommand{"IDM_MNUFILEPRINT", "印刷(&P)...", K::Button, 6, "印刷します"},
    DesignCommand{"IDM_MNUFILEEXIT", "終了(&X)", K::Button, 15, "システムの終了"},
    DesignCommand{"IDM_MNUEDIT", "編集(&E)", K::Menu, 6, ""},
    DesignCommand{"IDM_MNUEDITUNDO", "元に戻す(&U)", K::Button, 0, "元に戻す"},
    DesignCommand{"IDM_MNUEDITCUT", "切り取り(&T)", K::Button, 4, "切り取り"},
    DesignCommand{"IDM_MNUEDITCOPY", "コピー(&C)", K::Button, 4, "コピー"},
    DesignCommand{"IDM_MNUEDITPASTE", "貼り付け(&V)", K::Button, 4, "貼り付け"},
    DesignCommand{"IDM_MNUEDITDEL", "削除(&D)", K::Button, 6, "削除"},
    DesignCommand{"IDM_MNUEDITFUKUSHA", "複写(&F)...", K::Button, 4, "複写"},
    DesignCommand{"IDM_MNUEDITSHEET", "レイアウト名の変更(&N)", K::Button, 6, "レイアウト名の変更"},
    DesignCommand{"IDM_MNUEDITALL", "すべて選択(&A)", K::Button, 4, "すべて選択"},
    DesignCommand{"IDM_MNUPOPUP1", "ポップアップ１", K::Menu, 4, ""},
    DesignCommand{"IDM_MNUPOPCUT", "切り取り(&T)", K::Button, 4, "切り取り"},
    DesignCommand{"IDM_MNUPOPCOPY", "コピー(&C)", K::Button, 4, "コピー"},
    DesignCommand{"IDM_MNUPOPPASTE", "貼り付け(&P)", K::Button, 4, "貼り付け"},
    DesignCommand{"IDM_MNUPOPDEL", "削除(&D)", K::Button, 4, "削除"},
    DesignCommand{"IDM_MNUVIEW", "表示(&V)", K::Menu, 7, ""},
    DesignCommand{"IDM_MNUVIEWPRO", "プロパティウィンドウ(&P)", K::Button, 4, "コントロールのプロパティウィンドウを表示します"},
    DesignCommand{"IDM_MNUVIEWMOVETOOL", "移動ツールバー(&M)", K::Button, 4, "移動ツールバーを表示します"},
    DesignCommand{"IDM_MNUVIEWZOOM", "ズーム(&Z)...", K::Button, 4, "ズーム"},
    DesignCommand{"IDM_MNUFMTVIEWPIC", "図の表示切り替え(&V)", K::Check, 4, "背景図を表示したり非表示にしたりします"},
    DesignCommand{"IDM_MNUVIEWTLBC", "ツールバーの文字(&T)", K::Check, 15, "ツールバーの文字"},
    DesignCommand{"IDM_MNUVIEWTLB", "ツールバー(&B)", K::Menu, 7, ""},
    DesignCommand{"IDM_MNUTLB0", "標準", K::Check, 15, "", true},
    DesignCommand{"IDM_MNUTLB1", "整列", K::Check, 15, "", true},
    DesignCommand{"IDM_MNUTLB2", "デザイン", K::Check, 15, "", true},
    DesignCommand{"IDM_MNUTLB3", "コントロール", K::Check, 15, "", true},
    DesignCommand{"IDM_MNUTLB4", "位置", K::Check, 15, ""},
    DesignCommand{"IDM_MNUTLB5", "フォント", K::Check, 15, "", true},
    DesignCommand{"IDM_MNUTLB6", "編集", K::Check, 15, "", true},
    DesignCommand{"IDM_MNUTLB7", "ページ", K::Check, 15, "", true},
    DesignCommand{"IDM_MNUINSERT", "挿入(&I)", K::Menu, 6, ""},
    DesignCommand{"IDM_MNUINSCTRL0", "選択", K::Group, 4, "選択", true},
    DesignCommand{"IDM_MNUINSCTRL1", "ラベル", K::Group, 4, "ラベル"},
    DesignCommand{"IDM_MNUINSCTRL2", "データ", K::Group, 4, "データボックス"},
    DesignCommand{"IDM_MNUINSCTRL3", "線", K::Group, 4, "線"},
    DesignCommand{"IDM_MNUINSCTRL4", "長方形", K::Group, 4, "四角"},
    DesignCommand{"IDM_MNUINSCTRL8", "円弧", K::Group, 4, "円弧"},
    DesignCommand{"IDM_MNUINSCTRL7", "画像", K::Group, 4, "画像"},
    DesignCommand{"IDM_MNUINSBACKGR", "背景図(&B)...", K::Button, 4, "背景図を挿入します"},
    DesignCommand{"IDM_MNUFORMAT", "書式(&O)", K::Menu, 4, ""},
    DesignCommand{"IDM_MNUALIGNL", "左揃え(&L)", K::Button, 4, "左揃え"},
    DesignCommand{"IDM_MNUALIGNR", "右揃え(&R)", K::Button, 4, "右揃え"},
    DesignCommand{"IDM_MNUALIGNT", "上揃え(&T)", K::Button, 4, "上揃え"},
    DesignCommand{"IDM_MNUALIGNB", "下揃え(&B)", K::Button, 4, "下揃え"},
    DesignCommand{"IDM_MNUORDERFRONT", "最前面に移動(&T)", K::Button, 4, "最前面に移動"},
    DesignCommand{"IDM_MNUORDERBACK", "最背面に移動(&B)", K::Button, 4, "最背面に移動"},
    DesignCommand{"IDM_MNUFMTLABEL", "ラベルの直接編集(&E)", K::Check, 4, "ラベルの内容を直接編集できるようにします"},
    DesignCommand{"IDM_MNUFMTPIC", "背景図の書式設定(&P)...", K::Button, 4, "背景図の書式設定をします"},
    DesignCommand{"IDM_MNUFMTROCK", "コントロールのロック(&L)", K::Check, 4, "コントロールをロックします"},
    DesignCommand{"IDM_FONT", "フォント(&F)", K::Combo, 4, "フォント"},
    DesignCommand{"IDM_FONTSIZE", "フォントサイズ(&S)", K::Combo, 4, "フォントサイズ"},
    DesignCommand{"IDM_MNUFONTZOOM0", "フォントの拡大(&P)", K::Button, 4, "フォントを大きくします"},
    DesignCommand{"IDM_MNUFONTZOOM1", "フォントの縮小(&M)", K::Button, 4, "フォントを小さくします"},
    DesignCommand{"IDM_BOLD", "太字(&B)", K::Check, 4, "太字"},
    DesignCommand{"IDM_ITALIC", "斜体(&I)", K::Check, 4, "斜体"},
    DesignCommand{"IDM_UNDERLINE", "下線(&U)", K::Check, 4, "下線"},
    DesignCommand{"IDM_MNUFMTZOOM", "ズーム(&Z)", K::Combo, 4, "ズーム"},
    DesignCommand{"IDM_MNUCTRLX", "Ｘ(cm)", K::Text, 4, ""},
    DesignCommand{"IDM_MNUCTRLY", "Ｙ(cm)", K::Text, 4, ""},
    DesignCommand{"IDM_MNUCTRLW", "幅(cm)", K::Text, 4, ""},
    DesignCommand{"IDM_MNUCTRLH", "高さ(cm)", K::Text, 4, ""},
    DesignCommand{"IDM_MNUTOOL", "ツール(&T)", K::Menu, 15, ""},
    DesignCommand{"IDM_MNUTOOLKOJI", "工事情報(&K)...", K::Button, 15, "工事情報を表示します"},
    DesignCommand{"IDM_MNUTOOLOPT", "オプション(&O)...", K::Button, 15, "オプション画面を表示します"},
    DesignCommand{"IDM_MNUHELP", "ヘルプ(&H)", K::Menu, 15, ""},
    DesignCommand{"IDM_MNUHELPTOPIC", "トピックの検索(&H)", K::Button, 15, "トピックの検索"},
    DesignCommand{"IDM_MNUWINDOW", "ウィンドウ(&W)", K::Menu, 7, ""},
    DesignCommand{"IDM_MNUWINTILEH", "上下に並べて表示(&H)", K::Button, 7, "上下に並べて表示"},
    DesignCommand{"IDM_MNUWINTILEV", "左右に並べて表示(&V)", K::Button, 7, "左右に並べて表示"},
    DesignCommand{"IDM_MNUWINCASCADE", "重ねて表示(&C)", K::Button, 7, "重ねて表示"},
    DesignCommand{"IDM_MNUINSCTRL", "コントロール", K::Menu, 4, ""},
    DesignCommand{"IDM_MNUFMTALIGN", "整列(&A)", K::Menu, 4, ""},
    DesignCommand{"IDM_MNUFMTORDER", "順序(&O)", K::Menu, 4, ""},
    DesignCommand{"IDM_MNUHELPVERSION", "バージョン情報(&A)", K::Button, 15, "バージョン情報を表示します"},
    DesignCommand{"IDM_MNUFILESELECTLAYOUT", "レイアウト選択(&L)...", K::Button, 14, "レイアウトを選択します"},
    DesignCommand{"IDM_MNUFILESETPRI", "プリンタの設定(&U)", K::Button, 0, "プリンタの設定をします"},
};

// A nullptr entry breaks the list into groups, so code walking it must handle null before using an
// entry as a key. Here 11 entries hold three breaks, which leaves eight commands in groups of 3,
// 1, 3 and 1.
constexpr CommandEntry kFileMenu[] = {"IDM_MNUFILENEW",   "IDM_MNUFILEOPEN",   "IDM_MNUFILEOVWRITE", nullptr,
                                      "IDM_MNUFILEREFER", nullptr,             "IDM_MNUFILEPRTPOS",  "IDM_MNUFILEPREV",
                                      "IDM_MNUFILEPRINT", nullptr,             "IDM_MNUFILEEXIT"};
constexpr CommandEntry kEditMenu[] = {"IDM_MNUEDITUNDO", nullptr,           "IDM_MNUEDITCUT",     "IDM_MNUEDITCOPY",
                                      "IDM_MNUEDITPASTE", "IDM_MNUEDITDEL", nullptr,              "IDM_MNUEDITFUKUSHA",
                                      "IDM_MNUEDITSHEET", nullptr,          "IDM_MNUEDITALL"};
// The last entry, IDM_MNUVIEWTLB, is itself a Menu command. Its contents are not nested here but
// come from the kSubmenus row with the same key.
constexpr CommandEntry kViewMenu[] = {"IDM_MNUVIEWPRO",    nullptr, "IDM_MNUVIEWMOVETOOL", "IDM_MNUVIEWZOOM", nullptr,
                                      "IDM_MNUFMTVIEWPIC", nullptr, "IDM_MNUVIEWTLB"};
// The trailing digit is the number InsertKindOfCommand returns, and 8 comes before 7 in this list.
// An entry's position is therefore no substitute for its number: index 5 holds IDM_MNUINSCTRL8.
constexpr CommandEntry kInsertMenu[] = {"IDM_MNUINSCTRL0", "IDM_MNUINSCTRL1", "IDM_MNUINSCTRL2", "IDM_MNUINSCTRL3",
                                        "IDM_MNUINSCTRL4", "IDM_MNUINSCTRL8", "IDM_MNUINSCTRL7", nullptr,
                                        "IDM_MNUINSBACKGR"};
// The align and order commands sit directly in this menu, while the submenu rows IDM_MNUFMTALIGN
// and IDM_MNUFMTORDER have empty lists.
constexpr CommandEntry kFormatMenu[] = {"IDM_MNUALIGNL",   "IDM_MNUALIGNR",   "IDM_MNUALIGNT",     "IDM_MNUALIGNB",
                                        nullptr,           "IDM_MNUORDERFRONT", "IDM_MNUORDERBACK", nullptr,
                                        "IDM_MNUFMTLABEL", "IDM_MNUFMTPIC",   nullptr,             "IDM_MNUFMTROCK"};
constexpr CommandEntry kToolMenu[] = {"IDM_MNUTOOLKOJI", nullptr, "IDM_MNUTOOLOPT"};
constexpr CommandEntry kHelpMenu[] = {"IDM_MNUHELPTOPIC"};

// Pairs the key of a Menu command with its entries, in the order callers receive them. The label
// is not repeated here and has to be looked up in kCommands by key. The entry arrays must be
// declared above this table because it refers to them.
constexpr std::array kMenus = {
    CommandMenu{"IDM_MNUFILE", kFileMenu},     CommandMenu{"IDM_MNUEDIT", kEditMenu},
    CommandMenu{"IDM_MNUVIEW", kViewMenu},     CommandMenu{"IDM_MNUINSERT", kInsertMenu},
    CommandMenu{"IDM_MNUFORMAT", kFormatMenu}, CommandMenu{"IDM_MNUTOOL", kToolMenu},
    CommandMenu{"IDM_MNUHELP", kHelpMenu},
};

// These are the check commands that kToolbars names in its second field, which ties a toolbar to
// its menu item.
constexpr CommandEntry kToolbarMenu[] = {"IDM_MNUTLB0", "IDM_MNUTLB1", "IDM_MNUTLB2", "IDM_MNUTLB3",
                                         "IDM_MNUTLB4", "IDM_MNUTLB5", "IDM_MNUTLB6", "IDM_MNUTLB7"};
constexpr CommandEntry kWindowMenu[] = {"IDM_MNUWINTILEH", "IDM_MNUWINTILEV", "IDM_MNUWINCASCADE"};
// Cut, copy, paste and delete have their own IDM_MNUPOP keys here, while the other entries reuse
// main menu keys. Code that handles IDM_MNUEDITCUT by key does not thereby cover IDM_MNUPOPCUT.
// The rows can differ as well: IDM_MNUEDITDEL carries 6 and IDM_MNUPOPDEL carries 4.
constexpr CommandEntry kPopupMenu[] = {"IDM_MNUPOPCUT",    "IDM_MNUPOPCOPY",   "IDM_MNUPOPPASTE",   "IDM_MNUPOPDEL",
                                       nullptr,            "IDM_MNUEDITFUKUSHA", nullptr,           "IDM_MNUORDERFRONT",
                                       "IDM_MNUORDERBACK", nullptr,            "IDM_MNUALIGNL",     "IDM_MNUALIGNR",
                                       "IDM_MNUALIGNT",    "IDM_MNUALIGNB",    nullptr,             "IDM_MNUVIEWPRO"};

// Holds the Menu commands that kMenus does not list, so a key missing there has to be sought here.
// IDM_MNUWINDOW is one of them. Rows with {} have no entries, and walking them simply does
// nothing.
constexpr std::array kSubmenus = {
    CommandMenu{"IDM_MNUVIEWTLB", kToolbarMenu},
    CommandMenu{"IDM_MNUWINDOW", kWindowMenu},
    CommandMenu{"IDM_MNUPOPUP1", kPopupMenu},
    CommandMenu{"IDM_MNUINSCTRL", {}},
    CommandMenu{"IDM_MNUFMTALIGN", {}},
    CommandMenu{"IDM_MNUFMTORDER", {}},
};

// Toolbars use the same keys as the menus, so one kCommands row supplies the data for both places.
// The order is independent of the menu: print precedes preview here but follows it in kFileMenu.
constexpr CommandEntry kStandardBar[] = {"IDM_MNUFILENEW", "IDM_MNUFILEOPEN",  "IDM_MNUFILEOVWRITE", nullptr,
                                         "IDM_MNUFILEPRINT", "IDM_MNUFILEPREV", nullptr,              "IDM_MNUEDITCUT",
                                         "IDM_MNUEDITCOPY", "IDM_MNUEDITPASTE", "IDM_MNUEDITDEL",     nullptr,
                                         "IDM_MNUEDITUNDO"};
constexpr CommandEntry kAlignBar[] = {"IDM_MNUALIGNL", "IDM_MNUALIGNR",     "IDM_MNUALIGNT",   "IDM_MNUALIGNB",
                                      nullptr,         "IDM_MNUORDERFRONT", "IDM_MNUORDERBACK"};
constexpr CommandEntry kDesignBar[] = {"IDM_MNUVIEWPRO", "IDM_MNUVIEWMOVETOOL", "IDM_MNUINSBACKGR", "IDM_MNUFMTPIC",
                                       nullptr,          "IDM_MNUTOOLKOJI",     nullptr,            "IDM_MNUFMTROCK"};
constexpr CommandEntry kControlBar[] = {"IDM_MNUINSCTRL0", "IDM_MNUINSCTRL1", "IDM_MNUINSCTRL2", "IDM_MNUINSCTRL3",
                                        "IDM_MNUINSCTRL4", "IDM_MNUINSCTRL8", "IDM_MNUINSCTRL7"};
// These four are Text commands, unlike the Button and Check entries found on most other bars, so
// code that builds a bar must look at each command's kind.
constexpr CommandEntry kPositionBar[] = {"IDM_MNUCTRLX", "IDM_MNUCTRLY", "IDM_MNUCTRLW", "IDM_MNUCTRLH"};
constexpr CommandEntry kFontBar[] = {"IDM_FONT", "IDM_FONTSIZE",  "IDM_MNUFONTZOOM0", "IDM_MNUFONTZOOM1", nullptr,
                                     "IDM_BOLD", "IDM_ITALIC",    "IDM_UNDERLINE",    "IDM_MNUFMTZOOM"};

// The boolean repeats the trailing flag of the matching IDM_MNUTLB row in kCommands: true for five
// bars, and false for IDM_MNUTLB4, whose row omits the flag. Change both together, or the bar and
// its check item will start out disagreeing.
constexpr std::array kToolbars = {
    CommandToolbar{"標準", "IDM_MNUTLB0", true, kStandardBar},
    CommandToolbar{"整列", "IDM_MNUTLB1", true, kAlignBar},
    CommandToolbar{"デザイン", "IDM_MNUTLB2", true, kDesignBar},
    CommandToolbar{"コントロール", "IDM_MNUTLB3", true, kControlBar},
    CommandToolbar{"位置", "IDM_MNUTLB4", false, kPositionBar},
    CommandToolbar{"フォント", "IDM_MNUTLB5", true, kFontBar},
};

// Sizes rise by 1 up to 12, then by 2 up to 28, then jump to 36, 48 and 72. They are held as text,
// so a caller needing a number must convert them.
constexpr const char *kFontSizes[] = {"2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12",
                                      "14", "16", "18", "20", "22", "24", "26", "28", "36", "48", "72"};
// The percent sign is part of each entry, so it must be removed before a numeric conversion:
// QString::toInt fails on "75%".
constexpr const char *kZooms[] = {"75%", "100%", "150%", "200%", "500%"};

} // namespace

// The span views a constant with static lifetime, so it stays valid for the whole run and nothing
// is copied. The same holds for the other span getters below.
std::span<const DesignCommand> DesignCommands()
{
    return kCommands;
}

// Returns a pointer into the constant table, which the caller must not delete, or nullptr for an
// unknown key. Check the result before using it, since group breaks and mistyped keys have no row.
const DesignCommand *FindDesignCommand(const QString &key)
{
    // The scan is linear and case-sensitive, and the first match wins, so a second row with the
    // same key would never be found. Keys are plain ASCII, which makes the Latin-1 view correct
    // and spares a QString per row; the Japanese labels cannot be read that way.
    for (const DesignCommand &c : kCommands)
        if (key == QLatin1StringView(c.Key))
            return &c;
    return nullptr;
}

std::span<const CommandMenu> DesignMenus()
{
    return kMenus;
}

std::span<const CommandMenu> DesignSubmenus()
{
    return kSubmenus;
}

std::span<const CommandToolbar> DesignToolbars()
{
    return kToolbars;
}

// Turns an insert command's key into the number in its last character, or -1 for anything else.
// Since 0 is a valid result, callers must compare with -1 rather than test for nonzero.
int InsertKindOfCommand(const QString &key)
{
    static const QString prefix = QStringLiteral("IDM_MNUINSCTRL");
    // Requiring exactly one character after the prefix rejects the bare IDM_MNUINSCTRL, which is a
    // command of its own, and longer keys such as IDM_MNUINSCTRL12. It also ensures that back()
    // below reads the suffix and not part of the prefix.
    if (!key.startsWith(prefix) || key.size() != prefix.size() + 1)
        return -1;
    // digitValue gives -1 for a non-digit, which the list below turns into -1 as well. Only
    // numbers with a row in kCommands pass: IDM_MNUINSCTRL8 yields 8, while IDM_MNUINSCTRL5 yields
    // -1. A new insert command needs its number added here.
    const int n = key.back().digitValue();
    return n == 0 || n == 1 || n == 2 || n == 3 || n == 4 || n == 7 || n == 8 ? n : -1;
}

std::span<const char *const> FontSizeEntries()
{
    return kFontSizes;
}

std::span<const char *const> ZoomEntries()
{
    return kZooms;
}

// Supplies label, description and plain title for the project information command, with wording
// chosen by designWork. The fixed IDM_MNUTOOLKOJI row always holds the 工事 wording, so a caller
// must apply these texts over it to show 業務.
ProjectInfoTexts ProjectInfoCommandTexts(bool designWork)
{
    if (designWork)
        return {QStringLiteral("業務情報(&K)"), QStringLiteral("業務情報を表示します"), QStringLiteral("業務情報")};
    // The description equals the one in the IDM_MNUTOOLKOJI row, but the label lacks that row's
    // trailing dots. Keep the wording in both places in step.
    return {QStringLiteral("工事情報(&K)"), QStringLiteral("工事情報を表示します"), QStringLiteral("工事情報")};
}

} // namespace dt::label
