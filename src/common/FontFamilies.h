// Font families found by any name they have. fontconfig lists a face under its name in the locale's
// language where the face has one ("IPA明朝" under ja_JP, "IPAMincho" in C) and knows it by its other
// names too, so a family is never found by comparing its text with a list's.
#pragma once

#include <QString>

namespace dt {

// The entry of the font list (QFontDatabase::families) that names the installed face `family` names,
// by whichever of its names; empty when no such face is installed.
QString ListedFontFamily(const QString &family);

// Whether two names name the same face: the same text (case aside), or one installed face.
bool IsSameFontFamily(const QString &a, const QString &b);

// Whether `family` names an installed face that writes Japanese.
bool IsJapaneseFontFamily(const QString &family);

} // namespace dt
