// Captions, shortcuts and placement of the main window's tools. Texts are the users' own words and
// stay character for character; a change here shows in the menus, toolbars and tooltips at once.
#include "shell/ToolTable.h"

#include <QRegularExpression>
#include <array>

namespace dt {

namespace {

using K = ToolKind;
// Names for the last column of kTools, so that a row does not end in a bare true or false.
// DATA_DOCEDIT is the one button marked Idle; among the menus the edit and view menus and the four
// pop-ups are marked Run.
constexpr bool Run = true;
constexpr bool Idle = false;

// Shortcut codes (see ShortcutFromCode).
constexpr int CtrlA = 1, CtrlC = 3, CtrlD = 4, CtrlE = 5, CtrlF = 6, CtrlH = 8, CtrlI = 9, CtrlK = 11,
              CtrlL = 12, CtrlM = 13, CtrlN = 14, CtrlO = 15, CtrlT = 20, CtrlV = 22, CtrlX = 24,
              F1 = 27, F3 = 29, Del = 77;

// A null tooltip makes ToolTipOf build the text from the caption.
constexpr const char *Derived = nullptr;
// An empty text is not null, so ToolTipOf returns it as it stands and the tool gets no tooltip
// text.
constexpr const char *None = "";
// A null icon makes IconNameOf use the tool's own key as the image name.
constexpr const char *OwnIcon = nullptr;

// Each row gives key, caption, kind, shortcut code, tooltip, icon name and the Run or Idle mark.
// Keys must be unique, since FindTool stops at the first match. The menu, toolbar and ribbon
// tables below refer to tools by these keys, and ToolStateTable starts with one state for each
// row, so a renamed key has to be changed in all those places.
constexpr ToolDef kTools[] = {
    // Menus of the menu bar, the context menus and the submenus.
    {"MENU_FILE", "ファイル(&F)", K::Menu, 0, Derived, OwnIcon, Idle},
    {"MENU_EDIT", "編集(&E)", K::Menu, 0, Derived, OwnIcon, Run},
    {"MENU_VIEW", "表示(&V)", K::Menu, 0, Derived, OwnIcon, Run},
    {"MENU_DATA", "データ(&D)", K::Menu, 0, Derived, OwnIcon, Idle},
    {"MENU_TOOL", "ツール(&T)", K::Menu, 0, Derived, OwnIcon, Idle},
    {"MENU_HELP", "ヘルプ(&H)", K::Menu, 0, Derived, OwnIcon, Idle},
    {"MENU_MOVE", "移動(&M)", K::Menu, 0, Derived, OwnIcon, Idle},
    {"POPUP_TREE", "", K::Menu, 0, Derived, OwnIcon, Run},
    {"POPUP_LIST", "", K::Menu, 0, Derived, OwnIcon, Run},
    {"POPUP_GRID", "", K::Menu, 0, Derived, OwnIcon, Run},
    {"POPUP_FILE", "", K::Menu, 0, Derived, OwnIcon, Run},
    {"SORT_DOC", "標題の並び順(&D)", K::Menu, 0, Derived, OwnIcon, Idle},
    {"SORT_FILE", "ファイルの並び順(&O)", K::Menu, 0, Derived, OwnIcon, Idle},
    {"WEB_LINK", "リンク(&L)", K::Menu, 0, Derived, OwnIcon, Idle},

    // ファイル
    {"FILE_NEW", "新規作成(&N)...", K::Button, CtrlN, Derived, OwnIcon, Run},
    {"FILE_OPEN", "工事一覧(&O)...", K::Button, CtrlO, Derived, OwnIcon, Run},
    {"FILE_CLOSE", "閉じる(&C)", K::Button, 0, Derived, OwnIcon, Run},
    {"DATA_STANDARD", "適用する要領・基準(案)の選択(&D)...", K::Button, 0, Derived, OwnIcon, Run},
    {"FILE_XMLEXPORT", "提出データ作成ウィザード(&E)...", K::Button, 0, Derived, OwnIcon, Run},
    {"FILE_XMLIMPORT", "提出データ読み込みウィザード(&I)...", K::Button, 0, Derived, OwnIcon, Run},
    {"FILE_PHOTOXMLIMPORT", "写真提出データ読み込みウィザード(&H)...", K::Button, 0, Derived, OwnIcon, Run},
    {"FILE_LKIMPORT", "Lumenark データ読み込みウィザード(&G)...", K::Button, 0, Derived, OwnIcon, Run},
    {"FILE_SENDMAIL", "メール送信(&M)...", K::Button, CtrlM, Derived, OwnIcon, Run},
    {"TOOL_STATEMENT", "納品書作成(&S)", K::Button, 0, Derived, OwnIcon, Run},
    {"TOOL_LABELPRINT", "CD ラベル作成(&L)...", K::Button, CtrlL, Derived, OwnIcon, Run},
    {"TOOL_EXPFILELIST", "提出ファイル一覧出力(&T)...", K::Button, 0, Derived, OwnIcon, Run},
    {"FILE_QUIT", "終了(&X)", K::Button, 0, Derived, OwnIcon, Run},

    // 編集
    {"DATA_DOCADD", "標題の追加(&H)", K::Button, CtrlT, Derived, OwnIcon, Run},
    {"DATA_FILEADD", "ファイル追加(&I)...", K::Button, CtrlH, Derived, OwnIcon, Run},
    {"DATA_TEMPLATE", "テンプレート ファイル追加(&T)...", K::Button, 0, Derived, OwnIcon, Run},
    {"DATA_LAYERLIST", "レイヤリスト(&L)...", K::Button, 0, Derived, OwnIcon, Run},
    {"EDIT_CUT", "切り取り(&X)", K::Button, CtrlX, Derived, OwnIcon, Run},
    {"EDIT_COPY", "コピー(&C)", K::Button, CtrlC, Derived, OwnIcon, Run},
    {"EDIT_PASTE", "貼り付け(&P)", K::Button, CtrlV, Derived, OwnIcon, Run},
    {"EDIT_DELETE", "削除(&D)", K::Button, Del, Derived, OwnIcon, Run},
    {"EDIT_SELALL", "すべて選択(&A)", K::Button, CtrlA, Derived, OwnIcon, Run},

    // 表示
    {"SHOW_KOJIINFO", "工事情報(&K)...", K::Button, CtrlK, Derived, OwnIcon, Run},
    {"TOOL_PHOTO", "写真管理(&P)", K::Button, 0, Derived, OwnIcon, Run},
    {"DATA_FILEINFO", "ファイル情報(&F)...", K::Button, CtrlI, Derived, OwnIcon, Run},
    {"SHELL_OPEN", "ファイルを開く(&O)", K::Button, 0, Derived, OwnIcon, Run},
    {"SHELL_PROPERTIES", "ファイルのプロパティ(&R)", K::Button, 0, Derived, OwnIcon, Run},
    {"VIEW_EXPAND", "フォルダ展開(&+)", K::Button, 0, Derived, OwnIcon, Run},
    {"VIEW_COLLAPSE", "フォルダ省略(&-)", K::Button, 0, Derived, OwnIcon, Run},
    {"SORT_DOC_UP", "上へ移動(&U)", K::Button, 0, Derived, OwnIcon, Run},
    {"SORT_DOC_DOWN", "下へ移動(&W)", K::Button, 0, Derived, OwnIcon, Run},
    {"SORT_DOC_COMMIT", "並び順の確定(&S)", K::Button, 0, Derived, OwnIcon, Run},
    {"SORT_FILE_UP", "上へ移動(&U)", K::Button, 0, Derived, OwnIcon, Run},
    {"SORT_FILE_DOWN", "下へ移動(&W)", K::Button, 0, Derived, OwnIcon, Run},
    {"SORT_FILE_COMMIT", "並び順の確定(&S)", K::Button, 0, Derived, OwnIcon, Run},
    {"MOVE_UP", "上へ移動(&U)", K::Button, 0, Derived, OwnIcon, Run},
    {"MOVE_DOWN", "下へ移動(&W)", K::Button, 0, Derived, OwnIcon, Run},
    {"COMMIT_SORT_ORDER", "並び順の確定(&S)", K::Button, 0, Derived, OwnIcon, Run},

    // データ
    {"TOOL_DATACHK", "データチェック(&C)", K::Button, CtrlD, Derived, OwnIcon, Run},
    {"TOOL_DATACHKSET", "データチェック設定(&E)...", K::Button, 0, Derived, OwnIcon, Run},
    {"TOOL_CHKLIST", "チェック結果一覧(&L)...", K::StateButton, 0, Derived, OwnIcon, Run},
    {"DATA_DRAWS_FOLDERS", "発注図サブフォルダ(&S)...", K::Button, 0, "発注図サブフォルダの編集", OwnIcon, Run},
    {"DATA_DRAWF_FOLDERS", "完成図サブフォルダ(&N)...", K::Button, 0, "完成図サブフォルダの編集", OwnIcon, Run},
    {"DATA_OTHRS_FOLDERS", "その他サブフォルダ(&O)...", K::Button, 0, "その他サブフォルダの編集", OwnIcon, Run},
    {"DATA_DRAWS_KOSYU", "発注図追加対象工種(&J)...", K::Button, 0, "発注図の追加対象工種の編集", OwnIcon, Run},
    {"DATA_DRAWF_KOSYU", "完成図追加対象工種(&K)...", K::Button, 0, "完成図の追加対象工種の編集", OwnIcon, Run},
    {"DATA_SEARCH", "検索(&F)...", K::Button, CtrlF, Derived, OwnIcon, Run},
    {"DATA_SEARCHNEXT", "次を検索(&N)", K::Button, F3, Derived, OwnIcon, Run},
    {"DATA_LINKSEARCH", "リンク切れファイル検索(&A)...", K::Button, 0, Derived, OwnIcon, Run},

    // ツール
    {"TOOL_CANDIDATE", "マスター編集(&M)...", K::Button, 0, "マスター編集を表示します", OwnIcon, Run},
    {"MASTER_TEMPLATE", "テンプレート管理(&F)...", K::Button, 0, Derived, OwnIcon, Run},
    {"TOOL_SOFTINFO", "ソフトウェア登録(&S)...", K::Button, 0, Derived, OwnIcon, Run},
    // Lists of registered templates that this version does not have: they say so, as the sort
    // submenus' items do.
    {"TOOL_STATEMENT_LIST", "納品書一覧(&T)...", K::Button, 0, Derived, OwnIcon, Run},
    {"TOOL_LABELPRINT_LIST", "CD ラベル一覧(&L)...", K::Button, 0, Derived, OwnIcon, Run},
    {"SHELL_EXPLORER", "エクスプローラ(&E)", K::Button, CtrlE, Derived, OwnIcon, Run},
    {"TOOL_VIRUSCHK", "ウイルスチェック(&V)...", K::Button, 0, Derived, OwnIcon, Run},
    {"TOOL_DISKCHK", "納品ディスクチェック(&D)", K::Button, 0, Derived, OwnIcon, Run},
    {"TOOL_COMPACT", "データの最適化/修復(&C)...", K::Button, 0, Derived, OwnIcon, Run},
    {"TOOL_OPTION", "オプション(&O)...", K::Button, 0, Derived, OwnIcon, Run},

    // ヘルプ
    {"HELP_CONTENTS", "目次(&C)", K::Button, 0, Derived, OwnIcon, Run},
    {"HELP_DEMO", "デモムービー(&M)...", K::Button, 0, Derived, OwnIcon, Run},
    {"IDM_MANUAL", "操作マニュアル(&N)", K::Button, 0, Derived, OwnIcon, Run},
    {"WEB_PELVORN", "ペルヴォンのホームページを表示(&W)", K::Button, 0, Derived, OwnIcon, Run},
    {"WEB_DOWNLOAD", "ペルヴォンのダウンロードページを表示(&D)", K::Button, 0, None, "WEB_PELVORN", Run},
    {"WEB_SUPPORT", "ペルヴォンのサポートページを表示(&S)", K::Button, 0, Derived, "WEB_PELVORN", Run},
    {"IDM_QUESTIONMAIL", "お問合せ(&Q)", K::Button, 0, None, OwnIcon, Run},
    {"IDM_UPDATECHECK", "最新のアップデートファイルを確認(&U)", K::Button, 0, Derived, OwnIcon, Run},
    {"HELP_VERSION", "バージョン情報(&A)", K::Button, 0, Derived, OwnIcon, Run},

    // On no menu or toolbar: F1 alone reaches the context help.
    {"HELP_DEPENDENT", "ヘルプ", K::Button, F1, Derived, OwnIcon, Run},
    {"PRINT_PAGESET", "ページ設定(&U)...", K::Button, 0, Derived, OwnIcon, Run},
    {"DATA_DOCEDIT", "標題の編集(&E)", K::Button, 0, Derived, OwnIcon, Idle},
};

// A nullptr stands between groups and names no tool, so code that walks a list must test for it
// before making a string of the entry.
constexpr const char *kMenuFile[] = {
    "FILE_NEW", "FILE_OPEN", "FILE_CLOSE", nullptr, "DATA_STANDARD", nullptr, "FILE_XMLEXPORT",
    "FILE_XMLIMPORT", "FILE_PHOTOXMLIMPORT", "FILE_LKIMPORT", nullptr, "FILE_SENDMAIL", nullptr,
    "TOOL_STATEMENT", "TOOL_LABELPRINT", "TOOL_EXPFILELIST", nullptr, "FILE_QUIT"};
constexpr const char *kMenuEdit[] = {
    "DATA_DOCADD", "DATA_FILEADD", "DATA_TEMPLATE", nullptr, "DATA_LAYERLIST", nullptr, "EDIT_CUT",
    "EDIT_COPY", "EDIT_PASTE", "EDIT_DELETE", nullptr, "EDIT_SELALL"};
// SORT_DOC and SORT_FILE are submenus, not commands: an entry is a submenu when FindMenuDef knows
// its key.
constexpr const char *kMenuView[] = {
    "SHOW_KOJIINFO", "TOOL_PHOTO", nullptr, "DATA_FILEINFO", "SHELL_OPEN", "SHELL_PROPERTIES", nullptr,
    "VIEW_EXPAND", "VIEW_COLLAPSE", nullptr, "SORT_DOC", "SORT_FILE", "MOVE_UP", "MOVE_DOWN",
    "COMMIT_SORT_ORDER"};
constexpr const char *kMenuData[] = {
    "TOOL_DATACHK", "TOOL_DATACHKSET", "TOOL_CHKLIST", nullptr, "DATA_DRAWS_FOLDERS",
    "DATA_DRAWF_FOLDERS", "DATA_OTHRS_FOLDERS", nullptr, "DATA_DRAWS_KOSYU", "DATA_DRAWF_KOSYU", nullptr,
    "DATA_SEARCH", "DATA_SEARCHNEXT", "DATA_LINKSEARCH"};
constexpr const char *kMenuTool[] = {
    "TOOL_CANDIDATE", "MASTER_TEMPLATE", "TOOL_SOFTINFO", nullptr, "TOOL_STATEMENT_LIST",
    "TOOL_LABELPRINT_LIST", nullptr, "SHELL_EXPLORER", "TOOL_VIRUSCHK", "TOOL_DISKCHK", nullptr,
    "TOOL_COMPACT", nullptr, "TOOL_OPTION"};
constexpr const char *kMenuHelp[] = {
    "HELP_CONTENTS", "HELP_DEMO", "IDM_MANUAL", nullptr, "WEB_PELVORN", "WEB_DOWNLOAD", "WEB_SUPPORT",
    "WEB_LINK", nullptr, "IDM_QUESTIONMAIL", nullptr, "IDM_UPDATECHECK", "HELP_VERSION"};
// Tools listed here and in a menu of the bar share one key and so one state: when the standard
// hides DATA_LAYERLIST, that holds for both places.
constexpr const char *kPopupTree[] = {
    "SHOW_KOJIINFO", nullptr, "DATA_DOCADD", "DATA_FILEADD", "DATA_TEMPLATE", nullptr,
    "DATA_DRAWS_FOLDERS", "DATA_DRAWF_FOLDERS", "DATA_OTHRS_FOLDERS", "DATA_LAYERLIST", nullptr,
    "EDIT_DELETE", nullptr, "VIEW_EXPAND", "VIEW_COLLAPSE"};
constexpr const char *kPopupList[] = {
    "SHELL_OPEN", "SHELL_PROPERTIES", nullptr, "DATA_DOCADD", "DATA_FILEADD", "DATA_TEMPLATE", nullptr,
    "EDIT_DELETE", nullptr, "MOVE_UP", "MOVE_DOWN", "COMMIT_SORT_ORDER"};
// The one pop-up with cut, copy and paste, whose states depend on the focused grid cell.
constexpr const char *kPopupGrid[] = {
    "DATA_DOCADD", "DATA_FILEADD", "DATA_TEMPLATE", nullptr, "EDIT_CUT", "EDIT_COPY", "EDIT_PASTE",
    nullptr, "EDIT_DELETE"};
constexpr const char *kPopupFile[] = {
    "DATA_FILEINFO", "SHELL_OPEN", "SHELL_PROPERTIES", nullptr, "DATA_FILEADD", "DATA_TEMPLATE",
    nullptr, "EDIT_DELETE", nullptr, "MOVE_UP", "MOVE_DOWN", "COMMIT_SORT_ORDER"};
constexpr const char *kSortDoc[] = {"SORT_DOC_UP", "SORT_DOC_DOWN", "SORT_DOC_COMMIT"};
constexpr const char *kSortFile[] = {"SORT_FILE_UP", "SORT_FILE_DOWN", "SORT_FILE_COMMIT"};

// The order matters: MenuBarKeys and CategoryOf read just the first kMenuBarCount entries, so
// submenus have to stay behind them. WEB_LINK and MENU_MOVE have an empty item list but can still
// be found by FindMenuDef.
constexpr MenuDef kMenus[] = {
    {"MENU_FILE", kMenuFile},   {"MENU_EDIT", kMenuEdit},   {"MENU_VIEW", kMenuView},
    {"MENU_DATA", kMenuData},   {"MENU_TOOL", kMenuTool},   {"MENU_HELP", kMenuHelp},
    {"POPUP_TREE", kPopupTree}, {"POPUP_LIST", kPopupList}, {"POPUP_GRID", kPopupGrid},
    {"POPUP_FILE", kPopupFile},
    // Submenus, and the empty ones.
    {"SORT_DOC", kSortDoc},     {"SORT_FILE", kSortFile},   {"WEB_LINK", {}},
    {"MENU_MOVE", {}},
};
// Six menus and four pop-ups. A menu added to or taken from that first part of kMenus needs this
// number changed with it, or the last pop-up drops out or a submenu slips in.
constexpr int kMenuBarCount = 10;

// The toolbar texts are separate, shorter captions, so changing a caption in kTools does not
// change them. A pair of nullptrs divides groups, as the single nullptr does in the menus.
constexpr ToolbarItem kStandard[] = {
    {"FILE_NEW", "新規作成"}, {"FILE_OPEN", "工事一覧"}, {nullptr, nullptr},
    {"SHELL_EXPLORER", "エクスプローラ"}, {nullptr, nullptr}, {"HELP_CONTENTS", "目次"},
    {nullptr, nullptr}, {"IDM_QUESTIONMAIL", "お問合せ"}};
constexpr ToolbarItem kView[] = {
    {"TOOL_PHOTO", "写真管理"}, {"SHOW_KOJIINFO", "工事情報"}, {nullptr, nullptr},
    {"FILE_XMLEXPORT", "提出データ"}, {"TOOL_STATEMENT", "納品書"},
    {"TOOL_LABELPRINT", "CD ラベル作成"}, {nullptr, nullptr}, {"TOOL_DATACHK", "データチェック"},
    {"TOOL_CHKLIST", "結果一覧"}};

constexpr ToolbarDef kToolbars[] = {{"標準", "tbStandard", kStandard}, {"ビュー", "tbView", kView}};

// The position is the button's index, which UpdateAddToolStates also uses as a plain number, so
// new entries belong at the end. A tool may stand here more than once: MOVE_UP is at 4 and at 7.
// The index therefore tells the buttons apart where the key cannot.
constexpr std::array<const char *, 13> kFileRibbons = {
    "DATA_DOCADD", "DATA_FILEADD", "DATA_TEMPLATE", "EDIT_DELETE", "MOVE_UP", "MOVE_DOWN",
    "COMMIT_SORT_ORDER", "MOVE_UP", "MOVE_DOWN", "COMMIT_SORT_ORDER", "DATA_FILEINFO",
    "SHELL_PROPERTIES", "DATA_LAYERLIST"};
constexpr std::array<const char *, 2> kFolderRibbons = {"VIEW_EXPAND", "VIEW_COLLAPSE"};

// The size comes from the array's type, so the range check follows the table when it grows. For
// the 13 file ribbons, indexes 0 to 12 give a key, while -1 and 13 give an empty string.
template <std::size_t N>
QString RibbonKey(const std::array<const char *, N> &table, int index)
{
    if (index < 0 || index >= int(N))
        return {};
    return QString::fromLatin1(table[std::size_t(index)]);
}

} // namespace

std::span<const ToolDef> ToolTable()
{
    return kTools;
}

// Compares keys exactly, including letter case, and returns nullptr for an unknown one. The result
// points into the constant table, so it stays valid while the program runs.
const ToolDef *FindTool(const QString &key)
{
    for (const ToolDef &tool : kTools) {
        if (key == QLatin1StringView(tool.key))
            return &tool;
    }
    return nullptr;
}

std::span<const MenuDef> MenuTable()
{
    return kMenus;
}

// The nullptr for a key without a menu is also an answer in itself: CategoryOf takes it to mean
// that the entry is a plain tool with nothing below it.
const MenuDef *FindMenuDef(const QString &key)
{
    for (const MenuDef &menu : kMenus) {
        if (key == QLatin1StringView(menu.key))
            return &menu;
    }
    return nullptr;
}

// Besides the six menus the list holds the four pop-ups, in table order; submenus are left out.
QStringList MenuBarKeys()
{
    QStringList keys;
    for (int i = 0; i < kMenuBarCount; ++i)
        keys << QString::fromLatin1(kMenus[i].key);
    return keys;
}

std::span<const ToolbarDef> ToolbarTable()
{
    return kToolbars;
}

QString FileRibbonToolKey(int index)
{
    return RibbonKey(kFileRibbons, index);
}

QString FolderRibbonToolKey(int index)
{
    return RibbonKey(kFolderRibbons, index);
}

// Codes outside the three ranges, among them the 0 of tools without a shortcut, give an empty
// sequence.
QKeySequence ShortcutFromCode(int code)
{
    // The letters follow one another in Qt's key codes: 14 is Key_A + 13, which makes Ctrl+N.
    if (code >= 1 && code <= 26)
        return QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(Qt::Key_A + code - 1)));
    // Covers F1 to F12: 29 is Key_F1 + 2, which is F3.
    if (code >= 27 && code <= 38)
        return QKeySequence(Qt::Key(Qt::Key_F1 + code - 27));
    if (code == 77)
        return QKeySequence(Qt::Key_Delete);
    return {};
}

// Turns a menu caption into plain text: "新規作成(&N)..." loses "(&N)", then the dots, and "新規作成" is
// left. The steps for the ampersands depend on their order.
QString CaptionWithoutAccessKey(const QString &caption)
{
    // Any single character may follow the ampersand, so "(&+)" and "(&-)" of the folder commands
    // go as well. The whole bracket has to go before lone ampersands do, or "(N)" would stay in
    // the text.
    static const QRegularExpression accessKey(QStringLiteral("\\(&.\\)"));
    static const QRegularExpression trailingDots(QStringLiteral("[.…]+$"));
    QString text = caption;
    text.remove(accessKey);
    // A doubled ampersand stands for a real one. It is parked as a control character while the
    // single ones are removed, then put back: "A && B" becomes "A & B" and not "A  B".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    text.remove(trailingDots);
    // Trimming comes last because removing the bracket or the dots can leave a space at the end.
    return text.trimmed();
}

QString ToolTipOf(const ToolDef &tool)
{
    // Tests for null and not for empty, which keeps Derived and None apart. Tooltips and captions
    // hold Japanese text and are read as UTF-8; the keys are plain ASCII, for which Latin-1 is
    // enough.
    if (tool.tooltip)
        return QString::fromUtf8(tool.tooltip);
    return CaptionWithoutAccessKey(QString::fromUtf8(tool.caption));
}

// Several tools can share one picture by naming another tool's key as their icon, as two of the
// web page commands do.
QString IconNameOf(const ToolDef &tool)
{
    return QString::fromLatin1(tool.icon ? tool.icon : tool.key);
}

// Returns the first entry of the menu bar part that holds the key, directly or through a submenu.
// DATA_FILEADD is also in all four pop-ups but gives MENU_EDIT, because the menus come first in
// kMenus. SORT_DOC_UP gives MENU_VIEW by way of SORT_DOC. A tool on no menu, such as
// HELP_DEPENDENT, gives an empty string, and so does the key of a top-level menu itself.
QString CategoryOf(const QString &key)
{
    // Submenus count as the top-level menu that holds them.
    const auto holds = [](const MenuDef &menu, const QString &wanted, auto &self) -> bool {
        for (const char *item : menu.items) {
            if (!item)
                continue;
            // Tested before looking for a submenu, so a submenu's own key also finds its parent:
            // SORT_FILE gives MENU_VIEW.
            if (wanted == QLatin1StringView(item))
                return true;
            const MenuDef *sub = FindMenuDef(QString::fromLatin1(item));
            // A lambda cannot call itself by name, so it is handed to itself as self. The search
            // ends because no menu in the table contains itself, directly or further down; an
            // entry that broke this could make it recurse without end.
            if (sub && self(*sub, wanted, self))
                return true;
        }
        return false;
    };
    for (int i = 0; i < kMenuBarCount; ++i) {
        if (holds(kMenus[i], key, holds))
            return QString::fromLatin1(kMenus[i].key);
    }
    return {};
}

} // namespace dt
