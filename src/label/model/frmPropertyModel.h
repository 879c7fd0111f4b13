// The rules of the designer's property window: which rows the current sheet or element shows, the
// text of each value, the list an edited row offers, and how an edited value is applied to every
// selected element of the current page that has the property (or to the sheet). Headless; the
// window only lays the rows out, hands edits in and shows what comes back.
#pragma once

#include "label/model/LayoutSheets.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace dt::label {

struct DesignerState;

// What the window shows: the designer's current sheet and page and its current element (none: the
// sheet itself).
struct PropertyTarget
{
    DesignerState *State = nullptr;
    QString SheetName;
    std::int32_t PageNo = 1;
    std::shared_ptr<LayoutElement> Shown;

    std::shared_ptr<CDesignSheet> Sheet() const;
    std::shared_ptr<CDesignPage> Page() const;
    // 0 for the sheet, else the element's kind number (1 label … 8 arc).
    int Kind() const;
};

inline const QString kReadOnlyPropertyMessage = QStringLiteral("このプロパティは参照専用です。");
inline const QString kOutsideSheetMessage = QStringLiteral("シートをはみ出すコントロールがあるので変更できません");
inline const QString kCannotChangeMessage = QStringLiteral("変更できません。");
inline const QString kBorderWidthMessage = QStringLiteral("(1 ≦ 入力値 ≦ 20)にして下さい。");

// The window's caption for a kind ("シートのプロパティ" …); "" for a kind without rows.
QString PropertyCaption(int kind);

struct PropertyRow
{
    QString Code; // "ID0102"
    QString Name;
    QString Value;
};
// The rows of the target's kind with their value texts; none for a kind without rows.
std::vector<PropertyRow> PropertyRows(const PropertyTarget &target);
QString PropertyValueText(const PropertyTarget &target, const QString &code);

// How a row is edited: not at all (read only), as plain text, by a fixed list of "n - name" entries,
// by a list the user may also type into, or through the picture button.
struct PropertyEditor
{
    enum Kind { ReadOnly, Text, List, EditableList, Picture } kind = Text;
    QStringList Items;
};
// The font names the font row lists; the window hands the screen's fonts in.
PropertyEditor PropertyEditorFor(const PropertyTarget &target, const QString &code,
                                 const QStringList &fontNames = QStringList());

// Whether an edit is to be applied at all: not when the text is the one shown before and nothing
// was typed.
inline bool PropertyEditChanged(const QString &before, const QString &after, bool typed)
{
    return typed || after != before;
}

// What applying an edited value came to. Refused: Message is the warning to show ("" refuses
// silently), nothing changed and the editor stays open. Fault: the error box's number and text.
struct PropertyChange
{
    enum Outcome { Applied, Refused, Fault } outcome = Applied;
    QString Message;
    long Number = 0;
    bool Renamed = false;    // the sheet's name changed: the designer's title follows
    bool Resized = false;    // the sheet's size changed: the canvas follows
    bool ArcResized = false; // an arc's radius changed: its grabs follow
    bool ok() const { return outcome == Applied; }
};
// Applies the text of the row to the sheet or to the selected elements of the page that have the
// property, and marks the layout changed when it did.
PropertyChange ApplyPropertyValue(PropertyTarget &target, const QString &code, const QString &text);

// The picture row's file: the extensions that load, and the picture set into every selected picture
// at its own size. False when the extension is not one of them or the file is no picture.
bool IsPropertyPictureFile(const QString &path);
bool SetSelectionPicture(CDesignPage &page, const QString &path);

// The eight colours by number (0 black … 7 white; any other number black), and the number a stored
// colour is shown as (0 for any colour not among them).
std::int32_t ColourRgb(int number);
int ColourNumber(std::int32_t rgb);

} // namespace dt::label
