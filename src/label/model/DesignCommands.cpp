// The command table of the designer window.
#include "label/model/DesignCommands.h"

#include <array>

namespace dt::label {

namespace {

constexpr std::array kCommands = {
    DesignCommand{"IDM_MNUFILE", "ファイル(&F)", nullptr, 15, ""},
    DesignCommand{"IDM_MNUFILEOVWRITE", "保存(&S)", "IDM_MNUFILE", 14, "ファイルを保存します"},
    DesignCommand{"IDM_MNUFILEPRTPOS", "印刷位置の設定(&I)...", "IDM_MNUFILE", 6, "印刷位置の設定を行います", true},
    DesignCommand{"IDM_MNUFILEPREV", "印刷プレビュー(&V)", "IDM_MNUFILE", 6, "印刷プレビューを表示します"},
    DesignCommand{"IDM_MNUFILEPRINT", "印刷(&P)...", "IDM_MNUFILE", 6, "印刷します"},
    DesignCommand{"IDM_MNUFILEEXIT", "終了(&X)", "IDM_MNUFILE", 15, "システムの終了", true},
    DesignCommand{"IDM_MNUTOOL", "ツール(&T)", nullptr, 15, ""},
    DesignCommand{"IDM_MNUTOOLOPT", "オプション(&O)...", "IDM_MNUTOOL", 15, "オプション画面を表示します"},
};

} // namespace

std::span<const DesignCommand> DesignCommands()
{
    return kCommands;
}

const DesignCommand *FindDesignCommand(const QString &key)
{
    for (const DesignCommand &c : kCommands)
        if (key == QLatin1StringView(c.Key))
            return &c;
    return nullptr;
}

} // namespace dt::label
