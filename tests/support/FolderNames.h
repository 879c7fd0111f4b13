// Folder names that the new-project window lets through and that a text built around a path trips
// on: the separators of connect texts, URLs and lists, SQL's quote, the markers of format texts,
// brackets, their full-width forms, and a name that reads as a connect text of its own. The tests of
// every flow that takes a project's path (make, open, export, import, back up, compact, the program's
// home) run over this one table.
#pragma once

#include <QStringList>

namespace dt::test {

inline QStringList TrickyFolderNames()
{
    return {
        QStringLiteral("工事 &amp; 試験"),
        QStringLiteral("a;b"),
        QStringLiteral("x;DATABASE=y"),
        QStringLiteral("a=b"),
        QStringLiteral("A&B"),
        QStringLiteral("50% %1 %20"),
        QStringLiteral("#1 工区"),
        QStringLiteral("O'Brien 工事"),
        QStringLiteral("a,b"),
        QStringLiteral("(仮)[A]{B}"),
        QStringLiteral("工事＆試験；第１＝２"),
        QStringLiteral("％＃＇，（仮）［Ａ］｛Ｂ｝"),
    };
}

} // namespace dt::test
