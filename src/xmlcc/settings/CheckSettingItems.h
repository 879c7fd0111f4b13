// The items of every per-document check settings window, as data: tab, control, caption, value name
// and the guideline's value in each family. The windows take their defaults and tab resets from here,
// and the check engine takes its guideline values from the same rows, so the two can never disagree.
#pragma once

#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

namespace dt::xmlcc {

// The settings windows, one per document and guideline family as the option windows open them.
enum class SettingsForm {
    IndexC03, IndexC02, IndexB01, // the index file INDEX_C.XML
    Drawing03, DrawingB1,         // civil drawings (ordering and completion), building completion drawings
    Meet03, Plan03, Othrs03, Othrs02, Facility03,
    Build01,                      // the building document kinds 1 to 7, 9 and 10
};

enum class ItemKind : std::uint8_t {
    Box,          // a check box: "0", "1" (a stored "2" shows grey and is written back)
    NumberFormat, // the construction-number format: 1 to 3, 0 when none is chosen
    FileTypes,    // the permitted drawing file types, "P21|SFC"
};

// Where an item stands beyond its family.
enum class ItemScope : std::uint8_t {
    All,
    OrderingDrawings, // the special-provision items of the ordering drawings only
    Codes5And7,       // the added-drawing-kind items, not in the telecommunication editions 6 and 8
};

// Not in that family's window (a value of -1 in a column).
constexpr std::int16_t kNotInFamily = -1;
// The tab reset puts the guideline value.
constexpr std::int16_t kResetToValue = -2;

struct SettingItem
{
    int tab;             // 1-based
    const char *control; // "chkZumen(13)"
    const char *caption; // the box's caption; the label of a format choice or a file-type row
    const char *name;    // the value name under the document's key
    std::int16_t value02, value03; // the guideline value, also the default of a missing value
    ItemKind kind = ItemKind::Box;
    ItemScope scope = ItemScope::All;
    const char *follows = nullptr; // the box whose checked state enables this item
    std::int16_t reset = kResetToValue;
};

struct SettingsFormDef
{
    SettingsForm form;
    const char *className;          // "frmCheckMEET03"
    const char *caption;            // window caption; the drawing and building-kind windows make theirs
    std::vector<std::int32_t> codes; // accepted standard codes, the first taken for any other
    std::vector<const char *> tabs;
    bool buildingWording;           // the reset question in the building-works words
    const std::vector<SettingItem> *items;
    int widthTwips, heightTwips;    // the window's size
};

const SettingsFormDef &SettingsFormOf(SettingsForm form);

// The column of a code's family in the form's rows: true for the 03 column. A window that serves
// one family always uses its own (the building windows and INDEX_C02 the first column).
bool UsesFamily03Column(SettingsForm form, std::int32_t code);

// The text of a permitted file type's default ("P21").
QString FileTypesDefault();

// The building kind's settings key, "xmlchk\B_SCHEDULE01"; empty outside 1 to 10.
QString BuildSettingsKey(std::int32_t kind);

// One value a window edits under a settings key, with its guideline value.
struct GuidelineSetting
{
    QString name;
    ItemKind kind;
    std::int32_t value; // Box and NumberFormat
    QString text;       // FileTypes
};
// Every value the window of the key edits ("xmlchk\MEET03", "xmlchk\DRAWINGF02", "xmlchk\B_OTHRS01" ...)
// with the guideline's value: what the checkers put in force in guideline mode and read by default.
// Empty for a key no window edits.
const std::vector<GuidelineSetting> &GuidelineSettings(const QString &key);
// The guideline value of one name under the key; nullptr when no window edits it there.
const GuidelineSetting *FindGuidelineSetting(const QString &key, const QString &name);

// What guideline mode fixes of a checker's switches: every one, or only those the guideline turns on
// (the civil documents' checkers; the run lays the guideline's values over their key, so the others
// read the guideline's values from there).
enum class GuidelineFixes { Every, OnOnly };
// The switches of a key as a checker takes them: in guideline mode the guideline's value of each
// switch it fixes; every other switch is the stored value read with the guideline value as default.
QHash<QString, bool> ReadCheckSwitches(const QString &key, bool guideline,
                                       GuidelineFixes fixes = GuidelineFixes::Every);
// A number setting (the construction-number format) taken the same way; a stored text that does
// not convert keeps the guideline value.
std::int32_t ReadCheckNumber(const QString &key, const QString &name, bool guideline);
// A text setting (the permitted file types) taken the same way; an empty stored text stays empty.
QString ReadCheckText(const QString &key, const QString &name, bool guideline);

} // namespace dt::xmlcc
