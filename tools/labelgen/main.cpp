// labelgen: the build's maker of the shipped label layouts. Reads the layout source (sheets of
// elements in millimetres, and which sheets each file holds) and writes each file through the
// layout model and its file writer, so the shipped files are what the designer itself would save.
//   labelgen <layout source> <output folder>
#include "common/mdlValueRules.h"
#include "label/model/LayoutFile.h"
#include "label/model/PaperSize.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTextStream>

using namespace dt;
using namespace dt::label;

namespace {

// Turns a JSON source into layout files. The main loop takes each entry of "files", and WriteFile
// builds its sheets through MakeSheet, which hands the elements one by one to AddElement; the
// finished sheets are serialized in memory and then saved. Lengths go from millimetres to twips as
// the elements are set, and one default font for the whole source is passed down to the text
// boxes. A mistake in the source is thrown as this struct from whatever depth finds it, and main
// turns it into a message naming the output file and ends with exit code 1.
struct SourceError
{
    QString text;
};

// An inch is 1440 twips or 25.4 mm, which makes about 56.7 twips to the millimetre: 10 mm gives
// 567. Each length is brought to a whole twip on its own, so sums of converted lengths can differ
// by a twip from the converted sum.
std::int32_t Twips(double mm)
{
    bool ok = false;
    const std::int32_t v = CLngRound(mm * 56.7, &ok);
    if (!ok)
        throw SourceError{QStringLiteral("length out of range: %1 mm").arg(mm)};
    return v;
}

// A key that is missing or holds something other than an array reads as an empty array, so it
// fails the same count check as a list of the wrong length. Callers can index up to count without
// a further check.
QJsonArray Numbers(const QJsonObject &o, const char *key, int count)
{
    const QJsonArray a = o.value(QLatin1String(key)).toArray();
    if (a.size() != count)
        throw SourceError{QStringLiteral("\"%1\" needs %2 numbers").arg(QLatin1String(key)).arg(count)};
    return a;
}

// The four numbers are edges, not a position and a size: [10, 20, 60, 30] is a box 50 mm wide and
// 10 mm high, stored as 567, 1134, 3402 and 1701.
void SetRect(BoxElement &e, const QJsonObject &o)
{
    const QJsonArray r = Numbers(o, "rect", 4);
    e.setLeft(Twips(r[0].toDouble()));
    e.setTop(Twips(r[1].toDouble()));
    e.setRight(Twips(r[2].toDouble()));
    e.setBottom(Twips(r[3].toDouble()));
}

void SetCommon(LayoutElement &e, const QJsonObject &o)
{
    // An element is printed unless its source says "print": false.
    e.setPrt(o.value(QStringLiteral("print")).toBool(true) ? kPrinted : kNotPrinted);
    e.setBorderColor(o.value(QStringLiteral("color")).toInt(0));
}

void SetTextBox(TextBoxElement &e, const QJsonObject &o, const QJsonObject &defaultFont)
{
    SetRect(e, o);
    // The element's own font is laid over the default key by key, so {"bold": true} alone keeps
    // the default name and size. A name or size found in neither stays as the new element already
    // has it.
    QJsonObject font = defaultFont;
    const QJsonObject own = o.value(QStringLiteral("font")).toObject();
    for (auto it = own.begin(); it != own.end(); ++it)
        font.insert(it.key(), it.value());
    e.Font().setName(font.value(QStringLiteral("name")).toString(e.Font().Name()));
    e.Font().setSIZE(float(font.value(QStringLiteral("size")).toDouble(e.Font().SIZE())));
    e.Font().setBold(font.value(QStringLiteral("bold")).toBool() ? -1 : 0);
    e.Font().setItalic(font.value(QStringLiteral("italic")).toBool() ? -1 : 0);
    e.Font().setUnderline(font.value(QStringLiteral("underline")).toBool() ? -1 : 0);
    e.Font().setColor(font.value(QStringLiteral("color")).toInt(0));
    e.setAlign(o.value(QStringLiteral("align")).toInt(0));
    e.setWordWrap(o.value(QStringLiteral("wrap")).toBool() ? -1 : 0);
    e.setEqual(o.value(QStringLiteral("equal")).toBool() ? -1 : 0);
    e.setBorderStyle(o.value(QStringLiteral("border")).toInt(0));
    // AddElement calls SetCommon before this, so the border colour taken there from "color" is
    // replaced: a text box gets its border colour from "borderColor", or 0 without one.
    e.setBorderColor(o.value(QStringLiteral("borderColor")).toInt(0));
}

void AddElement(CDesignPage &page, const QJsonObject &o, const QJsonObject &defaultFont)
{
    const QString kind = o.value(QStringLiteral("kind")).toString();
    if (kind == QLatin1String("label")) {
        auto e = page.Labels().Add();
        SetCommon(*e, o);
        SetTextBox(*e, o, defaultFont);
        e->setText(o.value(QStringLiteral("text")).toString());
    } else if (kind == QLatin1String("data")) {
        auto e = page.Datas().Add();
        SetCommon(*e, o);
        SetTextBox(*e, o, defaultFont);
        e->setText(QString());
        const QJsonArray item = Numbers(o, "item", 2);
        e->setShNo(item[0].toInt());
        e->setDtNo(item[1].toInt());
        e->setStartRow(o.value(QStringLiteral("row")).toInt(1));
        // The pair is looked up while the layout is being built, so a mistyped item number stops
        // the run with its two numbers instead of ending up in a shipped file.
        if (DataItemName(e->shNo(), e->dtNo(), false).isEmpty())
            throw SourceError{QStringLiteral("no data item %1/%2").arg(e->shNo()).arg(e->dtNo())};
    } else if (kind == QLatin1String("line")) {
        auto e = page.Lines().Add();
        SetCommon(*e, o);
        const QJsonArray from = Numbers(o, "from", 2), to = Numbers(o, "to", 2);
        e->Move(Twips(from[0].toDouble()), Twips(from[1].toDouble()), Twips(to[0].toDouble()), Twips(to[1].toDouble()));
        e->setBorderStyle(o.value(QStringLiteral("style")).toInt(kLineSolid));
        e->setBorderWidth(o.value(QStringLiteral("width")).toInt(1));
    } else if (kind == QLatin1String("rectangle") || kind == QLatin1String("ellipse")) {
        auto e = page.Squares().Add();
        SetCommon(*e, o);
        SetRect(*e, o);
        e->setShape(kind == QLatin1String("ellipse") ? 1 : 0);
        e->setBorderStyle(std::uint8_t(o.value(QStringLiteral("style")).toInt(kLineSolid)));
        e->setBorderWidth(std::uint8_t(o.value(QStringLiteral("width")).toInt(1)));
        e->setPattern(o.value(QStringLiteral("pattern")).toInt(kFillNone));
    } else if (kind == QLatin1String("circle")) {
        // A whole circle: equal start and end angles.
        auto e = page.Cirs().Add();
        SetCommon(*e, o);
        const QJsonArray center = Numbers(o, "center", 2);
        const double radius = o.value(QStringLiteral("radius")).toDouble();
        e->setLeft(Twips(center[0].toDouble() - radius));
        e->setTop(Twips(center[1].toDouble() - radius));
        e->setRd(Twips(radius));
        // The far edges come from the rounded left, top and radius, so the box is exactly two
        // radii wide and high. With the centre at 11 mm and a radius of 2 mm, left is 510, the
        // radius 113 and right 736; converting 13 mm directly would give 737.
        e->setRight(e->Left() + 2 * e->rd());
        e->setBottom(e->Top() + 2 * e->rd());
        e->setBorderStyle(std::uint8_t(o.value(QStringLiteral("style")).toInt(kLineSolid)));
        e->setBorderWidth(std::uint8_t(o.value(QStringLiteral("width")).toInt(1)));
    } else {
        throw SourceError{QStringLiteral("unknown element kind \"%1\"").arg(kind)};
    }
}

std::shared_ptr<CDesignSheet> MakeSheet(const QJsonObject &def, const QJsonObject &defaultFont)
{
    auto sheet = std::make_shared<CDesignSheet>();
    sheet->setShType(def.value(QStringLiteral("kind")).toInt());
    sheet->setComment(def.value(QStringLiteral("comment")).toString());
    sheet->setSizeNo(def.value(QStringLiteral("paper")).toInt(9));
    sheet->setOrientation(def.value(QStringLiteral("orientation")).toInt(0));
    // Fills the sheet's size from the paper number and orientation, so both must be set before
    // this call.
    GetPaperSizeTwips(sheet->SIZE(), sheet->SizeNo(), sheet->Orientation());
    sheet->setPrtMode(def.value(QStringLiteral("printMode")).toInt(kPrintNormal));
    sheet->setPosName(def.value(QStringLiteral("position")).toString(QStringLiteral("標準印刷位置")));
    // A new sheet already has its first page, counted from 1, and all elements of the definition
    // go onto it.
    auto page = sheet->DPages().Item(1);
    for (const QJsonValue &element : def.value(QStringLiteral("elements")).toArray())
        AddElement(*page, element.toObject(), defaultFont);
    return sheet;
}

void WriteFile(const QJsonObject &file, const QJsonObject &sheetDefs, const QJsonObject &defaultFont, const QString &path)
{
    DesignerState state;
    state.ShowType = file.value(QStringLiteral("showType")).toInt(kShowTypeConstruction);
    // A shipped layout has no dates and no virus checker: the designer fills them in when it copies
    // the layout into a project.
    state.LabelData = NewLabelProjectData(QDate(), QString());
    for (const QJsonValue &entry : file.value(QStringLiteral("sheets")).toArray()) {
        const QJsonArray pair = entry.toArray();
        const QString name = pair.at(0).toString(), def = pair.at(1).toString();
        // Without this check a misspelt definition name would read as an empty object and give a
        // blank sheet with default settings.
        if (!sheetDefs.contains(def))
            throw SourceError{QStringLiteral("no sheet \"%1\"").arg(def)};
        // The sheet is built anew for each entry, so two entries that name the same definition get
        // separate sheets, not one shared object.
        auto sheet = MakeSheet(sheetDefs.value(def).toObject(), defaultFont);
        state.LayoutSheets.Add(sheet, 0, name, name);
    }
    QByteArray bytes;
    // The whole layout is made in memory before the output is opened, so a mistake in any sheet
    // leaves an existing file as it was.
    const LayoutFileResult made = SerializeLayout(state.LayoutSheets, state.LabelData, state.ShowType, bytes);
    if (!made.ok())
        throw SourceError{made.Text};
    QSaveFile out(path);
    // QSaveFile writes to a temporary file and puts it in place only at commit(), so a failed
    // write does not leave a half-written layout under the final name.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw SourceError{QStringLiteral("cannot write %1: %2").arg(path, out.errorString())};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    if (args.size() != 2) {
        err << "usage: labelgen <layout source> <output folder>\n";
        return 2;
    }
    QFile source(args.at(0));
    if (!source.open(QIODevice::ReadOnly)) {
        err << args.at(0) << ": " << source.errorString() << '\n';
        return 1;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(source.readAll(), &parseError);
    // False both for text that does not parse and for valid JSON whose top level is an array.
    if (!doc.isObject()) {
        err << args.at(0) << ": " << parseError.errorString() << " at " << parseError.offset << '\n';
        return 1;
    }
    const QJsonObject root = doc.object();
    QDir().mkpath(args.at(1));
    const QJsonObject files = root.value(QStringLiteral("files")).toObject();
    // The first file that fails ends the run; those written before it stay in the output folder.
    for (auto it = files.begin(); it != files.end(); ++it) {
        try {
            WriteFile(it.value().toObject(), root.value(QStringLiteral("sheets")).toObject(),
                      root.value(QStringLiteral("font")).toObject(), args.at(1) + QLatin1Char('/') + it.key());
        } catch (const SourceError &e) {
            err << args.at(0) << ", " << it.key() << ": " << e.text << '\n';
            return 1;
        }
    }
    return 0;
}
