// What each form's records mean to a drawing check, as tables: which record is a table entry, an
// assembly or a feature, and which of its arguments holds the name or text. In the feature-comment
// form the features of an assembly are written before the record that names it; in the AP202 form
// the annotations are walked with the sheet. Features that no assembly took are walked with the
// last sheet (an unnamed one when the file has none), so that no text escapes the check.
#include "sxf/SxfDrawingReader.h"

#include "platform/codepage/CodePage932.h"
#include "sxf/ExchangeFile.h"

#include <QHash>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <set>
#include <string>

namespace dt::sxf {

namespace {

enum class Role { Table, Assembly, Feature };

// Where a record keeps its name or text: an argument position from the start, or from the end
// (the text of the feature-comment form's text features is followed by its nine placement values).
struct ArgAt
{
    int index = -1; // -1: none
    bool fromEnd = false;
    // The position counts the name a text literal inherits, which a complex instance writes in its
    // own partial record: there the text is one place earlier.
    bool afterInheritedName = false;
};

struct RecordMeaning
{
    const char *keyword;
    Role role;
    int number; // table number, or assembly type
    const char *featureKind;
    ArgAt text;
    int kindArg = -1;      // composite figures: the argument that gives the kind, or kKindFromPrefix
    std::int32_t kind = 0; // else the kind the record stands for
};

// The AP202 form tells a composite figure's kind by a prefix of its name, which is not part of
// the name the drawing shows.
constexpr int kKindFromPrefix = -2;
struct KindPrefix
{
    const char *prefix;
    std::int32_t kind;
};
constexpr KindPrefix kKindPrefixes[] = {
    {"$$SXF_FM_", 1},
    {"$$SXF_FG_", 2},
    {"$$SXF_G_", 3},
    {"$$SXF_P_", 4},
};

constexpr RecordMeaning Table(const char *keyword, int table, ArgAt name)
{
    return {keyword, Role::Table, table, nullptr, name, -1, 0};
}
constexpr RecordMeaning Assembly(const char *keyword, int type, ArgAt name, int kindArg, std::int32_t kind)
{
    return {keyword, Role::Assembly, type, nullptr, name, kindArg, kind};
}
constexpr RecordMeaning Feature(const char *keyword, const char *kind, ArgAt text)
{
    return {keyword, Role::Feature, 0, kind, text, -1, 0};
}

constexpr ArgAt kNone{-1, false};
constexpr ArgAt kFirst{0, false};
constexpr ArgAt kSecond{1, false};
constexpr ArgAt kFourth{3, false};
constexpr ArgAt kBeforePlacement{10, true};
constexpr ArgAt kLiteral{1, false, true};

constexpr RecordMeaning kSfcRecords[] = {
    Table("LAYER_FEATURE", 1, kFirst),
    Table("PRE_DEFINED_COLOUR_FEATURE", 2, kFirst),
    Table("USER_DEFINED_COLOUR_FEATURE", 3, kNone),
    Table("PRE_DEFINED_FONT_FEATURE", 4, kFirst),
    Table("USER_DEFINED_FONT_FEATURE", 5, kFirst),
    Table("WIDTH_FEATURE", 6, kNone),
    Table("TEXT_FONT_FEATURE", 7, kFirst),
    Assembly("DRAWING_SHEET_FEATURE", kSheet, kFirst, -1, 0),
    Assembly("SFIG_ORG_FEATURE", kCompositeFigure, kFirst, 1, 0),
    Assembly("COMPOSITE_CURVE_ORG_FEATURE", kCompositeCurve, kNone, -1, 0),
    Assembly("COMPOSITE_CURVE_FEATURE", kCompositeCurve, kNone, -1, 0),
    Feature("POINT_MARKER_FEATURE", "POINT_MARKER", kNone),
    Feature("LINE_FEATURE", "LINE", kNone),
    Feature("POLYLINE_FEATURE", "POLYLINE", kNone),
    Feature("CIRCLE_FEATURE", "CIRCLE", kNone),
    Feature("ARC_FEATURE", "ARC", kNone),
    Feature("ELLIPSE_FEATURE", "ELLIPSE", kNone),
    Feature("ELLIPSE_ARC_FEATURE", "ELLIPSE_ARC", kNone),
    Feature("TEXT_STRING_FEATURE", "TEXT", kBeforePlacement),
    Feature("SPLINE_FEATURE", "SPLINE", kNone),
    Feature("CLOTHOID_FEATURE", "CLOTHOID", kNone),
    Feature("SFIG_LOCATE_FEATURE", "SFIG_LOCATE", kSecond),
    Feature("EXTERNALLY_DEFINED_SYMBOL_FEATURE", "EXTERNALLY_DEFINED_SYMBOL", kFourth),
    Feature("SYMBOL_EXTERNALLY_DEFINED_FEATURE", "EXTERNALLY_DEFINED_SYMBOL", kFourth),
    Feature("LINEAR_DIM_FEATURE", "LINEAR_DIMENSION", kBeforePlacement),
    Feature("CURVE_DIM_FEATURE", "CURVE_DIMENSION", kNone),
    Feature("ANGULAR_DIM_FEATURE", "ANGULAR_DIMENSION", kBeforePlacement),
    Feature("RADIUS_DIM_FEATURE", "RADIUS_DIMENSION", kBeforePlacement),
    Feature("DIAMETER_DIM_FEATURE", "DIAMETER_DIMENSION", kBeforePlacement),
    Feature("LABEL_FEATURE", "LABEL", kBeforePlacement),
    Feature("BALLOON_FEATURE", "BALLOON", kBeforePlacement),
    Feature("EXTERNALLY_DEFINED_HATCH_FEATURE", "EXTERNALLY_DEFINED_HATCH", kSecond),
    Feature("FILL_AREA_STYLE_COLOUR_FEATURE", "FILL_AREA_STYLE_COLOUR", kNone),
    Feature("FILL_AREA_STYLE_HATCHING_FEATURE", "FILL_AREA_STYLE_HATCHING", kNone),
    Feature("FILL_AREA_STYLE_TILES_FEATURE", "FILL_AREA_STYLE_TILES", kSecond),
    Feature("FILL_AREA_STYLE_TILES_HATCHING_FEATURE", "FILL_AREA_STYLE_TILES", kSecond),
    Feature("IMAGE_FEATURE", "IMAGE", kNone),
};

// The AP202 entities that carry what a drawing check reads: layers and the definition tables,
// the sheet and the composite figures (subfigure definitions), and every annotation text.
constexpr RecordMeaning kP21Records[] = {
    Table("PRESENTATION_LAYER_ASSIGNMENT", 1, kFirst),
    Table("DRAUGHTING_PRE_DEFINED_COLOUR", 2, kFirst),
    Table("COLOUR_RGB", 3, kNone),
    Table("DRAUGHTING_PRE_DEFINED_CURVE_FONT", 4, kFirst),
    Table("CURVE_STYLE_FONT", 5, kFirst),
    Table("DRAUGHTING_PRE_DEFINED_TEXT_FONT", 7, kFirst),
    Assembly("DRAWING_SHEET_REVISION", kSheet, kFirst, -1, 0),
    // A name without a kind prefix counts as a drawing group.
    Assembly("DRAUGHTING_SUBFIGURE_REPRESENTATION", kCompositeFigure, kFirst, kKindFromPrefix, 3),
    Feature("TEXT_LITERAL", "TEXT", kLiteral),
    Feature("TEXT_LITERAL_WITH_EXTENT", "TEXT", kLiteral),
    Feature("TEXT_LITERAL_WITH_BLANKING_BOX", "TEXT", kLiteral),
    Feature("TEXT_LITERAL_WITH_ASSOCIATED_CURVES", "TEXT", kLiteral),
    Feature("TEXT_LITERAL_WITH_DELINEATION", "TEXT", kLiteral),
    Feature("EXTERNALLY_DEFINED_SYMBOL", "EXTERNALLY_DEFINED_SYMBOL", kFirst),
    Feature("EXTERNALLY_DEFINED_HATCH_STYLE", "EXTERNALLY_DEFINED_HATCH", kFirst),
    Feature("FILL_AREA_STYLE_TILES", "FILL_AREA_STYLE_TILES", kFirst),
};

const QByteArray kSubfigureLayer = QByteArrayLiteral("$$SXF_dummy_layer_for_subfigure");

const RecordMeaning *MeaningOf(SxfForm form, const QByteArray &upperKeyword)
{
    using Index = QHash<QByteArray, const RecordMeaning *>;
    const auto index = [](const auto &table) {
        Index out;
        for (const RecordMeaning &m : table)
            out.insert(QByteArray(m.keyword), &m);
        return out;
    };
    static const Index sfc = index(kSfcRecords), p21 = index(kP21Records);
    return (form == SxfForm::Sfc ? sfc : p21).value(upperKeyword, nullptr);
}

// A field holds 257 bytes; a longer text is cut there, never inside a character.
QByteArray FieldSized(const QByteArray &text)
{
    return text.size() <= kNameBytes ? text : codepage::CutBytes(text, kNameBytes);
}

QByteArray TextOf(const ExchangeRecord &record, ArgAt at)
{
    if (at.index < 0)
        return {};
    const int index = at.afterInheritedName && record.partOfComplex ? at.index - 1 : at.index;
    const ExchangeArg *arg = at.fromEnd ? record.ArgFromEnd(index) : record.Arg(index);
    return arg && arg->isString ? FieldSized(arg->text) : QByteArray();
}

// The name of a kind that no table lists, kept once for the life of the library.
const char *OtherKind(const QByteArray &kind)
{
    static std::set<std::string> kinds;
    return kinds.insert(kind.toStdString()).first->c_str();
}

class DrawingBuilder
{
public:
    DrawingBuilder(SxfForm form, SxfDrawing &drawing) : form_(form), drawing_(drawing) {}

    void Take(const ExchangeRecord &record)
    {
        const QByteArray keyword = record.keyword.toUpper();
        const RecordMeaning *meaning = MeaningOf(form_, keyword);
        if (!meaning) {
            // Other features of the comment form are walked as kinds that carry nothing.
            if (form_ == SxfForm::Sfc && keyword.endsWith("_FEATURE"))
                pending_.push_back({OtherKind(keyword.chopped(8).left(kKindBytes - 1)), {}});
            return;
        }
        switch (meaning->role) {
        case Role::Table: {
            QByteArray name = TextOf(record, meaning->text);
            // The AP202 form puts placed composite figures on a layer of its own that the drawing's
            // layer table does not hold.
            if (!(form_ == SxfForm::P21 && meaning->number == kLayerTable && name == kSubfigureLayer))
                drawing_.tables[meaning->number - 1].push_back(std::move(name));
            break;
        }
        case Role::Feature: pending_.push_back({meaning->featureKind, TextOf(record, meaning->text)}); break;
        case Role::Assembly: {
            SxfAssembly assembly;
            assembly.name = TextOf(record, meaning->text);
            assembly.kind = meaning->kindArg >= 0 ? record.StringAt(meaning->kindArg).trimmed().toInt() : meaning->kind;
            if (meaning->kindArg == kKindFromPrefix) {
                for (const KindPrefix &p : kKindPrefixes) {
                    if (assembly.name.startsWith(p.prefix)) {
                        assembly.name.remove(0, static_cast<qsizetype>(std::strlen(p.prefix)));
                        assembly.kind = p.kind;
                        break;
                    }
                }
            }
            if (form_ == SxfForm::Sfc)
                assembly.features.swap(pending_);
            drawing_.assemblies[meaning->number - 1].push_back(std::move(assembly));
            break;
        }
        }
    }

    void Finish()
    {
        if (pending_.empty())
            return;
        auto &sheets = drawing_.assemblies[kSheet - 1];
        if (sheets.empty())
            sheets.emplace_back();
        auto &home = form_ == SxfForm::Sfc ? sheets.back().features : sheets.front().features;
        home.insert(home.end(), std::make_move_iterator(pending_.begin()), std::make_move_iterator(pending_.end()));
        pending_.clear();
    }

private:
    SxfForm form_;
    SxfDrawing &drawing_;
    std::vector<SxfFeature> pending_;
};

void CopyField(char *field, int width, const QByteArray &text)
{
    std::memset(field, 0, static_cast<std::size_t>(width));
    std::memcpy(field, text.constData(), static_cast<std::size_t>(std::min<qsizetype>(text.size(), width)));
}

} // namespace

bool ReadSxfDrawing(const QString &path, SxfForm form, SxfDrawing &drawing)
{
    drawing = SxfDrawing();
    DrawingBuilder builder(form, drawing);
    const ExchangeContent content = form == SxfForm::Sfc ? ExchangeContent::FeatureComments : ExchangeContent::Instances;
    if (!ParseExchangeFile(path, content, [&](const ExchangeRecord &record) { builder.Take(record); })) {
        drawing = SxfDrawing();
        return false;
    }
    builder.Finish();
    return true;
}

int SxfDrawingReader::Open(const QString &fileName)
{
    Close();
    std::fill(std::begin(tableCursor_), std::end(tableCursor_), 0);
    std::fill(std::begin(assemblyCursor_), std::end(assemblyCursor_), 0);
    featureCursor_ = 0;
    return ReadSxfDrawing(fileName, form_, drawing_) ? 0 : -1;
}

int SxfDrawingReader::ReadTable(int table, TableRecord &record, std::int32_t &endFlag)
{
    if (table < 1 || table > kTableCount) {
        endFlag = 1;
        return -1;
    }
    const auto &entries = drawing_.tables[table - 1];
    std::size_t &cursor = tableCursor_[table - 1];
    if (cursor >= entries.size()) {
        endFlag = 1;
        return 0;
    }
    CopyField(record.name, kNameBytes, entries[cursor++]);
    record.value = 0;
    return 1;
}

int SxfDrawingReader::ReadAssemblyName(int type, AssemblyRecord &record, std::int32_t &endFlag)
{
    if (type < 1 || type > 3) {
        endFlag = 1;
        return -1;
    }
    const auto &list = drawing_.assemblies[type - 1];
    std::size_t &cursor = assemblyCursor_[type - 1];
    if (cursor >= list.size()) {
        endFlag = 1;
        assembly_ = nullptr;
        return -1;
    }
    assembly_ = &list[cursor++];
    featureCursor_ = 0;
    feature_ = nullptr;
    CopyField(record.name, kNameBytes, assembly_->name);
    record.kind = assembly_->kind;
    return 1;
}

int SxfDrawingReader::ReadNextFeature(char *kind, unsigned char *feature, int featureBytes, std::int32_t &endFlag)
{
    feature_ = nullptr;
    if (!assembly_ || featureCursor_ >= assembly_->features.size()) {
        endFlag = 1;
        return 0;
    }
    feature_ = &assembly_->features[featureCursor_++];
    CopyField(kind, kKindBytes - 1, QByteArray::fromRawData(feature_->kind, static_cast<qsizetype>(std::strlen(feature_->kind))));
    kind[kKindBytes - 1] = 0;
    for (const FixedTextRecord &record : kFixedTextRecords) {
        if (std::strcmp(feature_->kind, record.kind) == 0 && record.textOffset + kNameBytes <= featureBytes)
            CopyField(reinterpret_cast<char *>(feature) + record.textOffset, kNameBytes, feature_->text);
    }
    return 1;
}

void SxfDrawingReader::GetData(const char *kind, FeatureData &data)
{
    if (feature_ && std::strcmp(feature_->kind, kind) == 0)
        CopyField(data.text, kNameBytes, feature_->text);
}

int SxfDrawingReader::Close()
{
    drawing_ = SxfDrawing();
    assembly_ = nullptr;
    feature_ = nullptr;
    return 0;
}

} // namespace dt::sxf
