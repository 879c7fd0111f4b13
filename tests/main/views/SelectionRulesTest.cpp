// The hints of the folder pane: their titles and first lines, as the view rules split them.
#include "categories/GridRowDefs.h"
#include "views/SelectionRules.h"

#include <gtest/gtest.h>

using namespace dt;

TEST(FolderHints, TitlesAndFirstLinesOfThePaneHints)
{
    struct Case
    {
        int id;
        QString title, firstLine;
    };
    // The titles show that the id selects the wording: 40011 has the long folder name, while 40110
    // and 40130 give a folder and its file list different titles.
    for (const Case &c : {Case{40001, "ヒント", "各フォルダをクリックすると"},
                          Case{40011, "発注図面フォルダ", "図面管理ファイル(DRAWINGS.XML)の内容を表示します。"},
                          Case{40021, "(その他)フォルダ", "打合せ簿管理ファイル(MEET.XML)の内容のうち、既定の打合せ簿種類に分類されないもののみを表示します。"},
                          Case{40050, "オリジナルファイル情報", "オリジナルファイル名"},
                          Case{40056, "その他サブフォルダ(オリジナルファイルフォルダ)", "その他資料を格納するためのフォルダです。"},
                          Case{40110, "完成図フォルダ", "完成図管理ファイル(DRAWINGF.XML)の内容を表示します。"},
                          Case{40130, "完成図", "完成図のオリジナルファイル一覧です。"}}) {
        QString title, detail;
        SplitHint(LoadResString(c.id), &title, &detail);
        EXPECT_EQ(title, c.title) << c.id;
        // Takes the text up to the first line break, so later lines of a hint may change without
        // failing here.
        EXPECT_EQ(detail.section(u'\n', 0, 0), c.firstLine) << c.id;
    }
    // An id without a text gives an empty string, although its neighbours are in use.
    EXPECT_EQ(LoadResString(40049), "");
}
