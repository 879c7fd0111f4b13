// The walk follows one order for every file: layer table, the other six tables, composite curves,
// composite figures, the sheet, close. A reader that fails is never trusted to end a loop by itself:
// a long run of failed reads without an end flag ends it too.
#include "sxf/Check_SXF.h"

#include "platform/codepage/CodePage932.h"
#include "sxf/CCheckLayer.h"
#include "sxf/CCheckString.h"
#include "sxf/SxfDrawingReader.h"

#include <QCoreApplication>
#include <cstring>

namespace dt::sxf {

namespace {

// Failed reads in a row after which a loop that never sees its end flag gives up.
constexpr int kMaxFailedReads = 1000;
// Features handled between two turns of the event loop.
constexpr int kFeaturesPerEventTurn = 10;

const QByteArray kRasterGroup = QByteArrayLiteral("$$RASTER$$");
const QByteArray kContourGroup = QByteArrayLiteral("$$CONTOUR$$");

void LetEventsRun()
{
    // Without an application object there is no event loop to serve, and the walk simply goes on.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

QString Quoted(const QByteArray &name)
{
    return QStringLiteral("「") + codepage::FromCP932(name) + QStringLiteral("」");
}

} // namespace

QByteArray FieldText(const char *field, int width)
{
    // The search is bounded by the width, so a field filled to its last byte without a NUL is
    // taken whole and nothing behind it is read.
    const void *nul = std::memchr(field, 0, static_cast<std::size_t>(width));
    const int length = nul ? static_cast<int>(static_cast<const char *>(nul) - field) : width;
    return QByteArray(field, length);
}

CheckSxf::CheckSxf(std::unique_ptr<SxfReader> reader) : reader_(std::move(reader)) {}

CheckSxf::~CheckSxf() = default;

void CheckSxf::setAddLayers(const QStringList &names)
{
    // setLayerCount has to come first; names handed over while the count is 0 are dropped
    // silently.
    if (layerCount_ > 0)
        addLayers_ = names;
}

// Layer findings are appended and not cleared here, so the caller passes an empty SxfFindings.
bool CheckSxf::CheckFile(const QString &fileName, SxfFindings &findings)
{
    CCheckLayer layers;
    layers.setStandardType(standardType_);
    QByteArray collected;

    if (!reader_ || reader_->Open(fileName) < 0)
        return false;

    std::int32_t end = 0;
    // Only failures in a row count, as each good read resets the counter. The end flag is tested
    // at the top, so an entry that arrives together with it is still judged.
    for (int failed = 0; !end && failed < kMaxFailedReads;) {
        TableRecord entry{};
        if (reader_->ReadTable(kLayerTable, entry, end) < 1) {
            ++failed;
            continue;
        }
        failed = 0;
        const QByteArray name = FieldText(entry.name, kNameBytes);
        // The count goes before the names, because CCheckLayer also ignores names while its count
        // is 0.
        if (layerCount_ > 0) {
            layers.setLayerCount(layerCount_);
            layers.setAddLayers(addLayers_);
        }
        switch (layers.Check(codepage::FromCP932(name))) {
        case layer_verdict::NotPermitted: findings.errLayer += Quoted(name); break;
        case layer_verdict::Consult: findings.consultLayer += Quoted(name); break;
        default: break;
        }
    }
    for (int table = kLayerTable + 1; table <= kTableCount; ++table) {
        end = 0;
        // Despite its name, the counter holds failed reads in a row; a good read sets it back to
        // 0. The entries themselves are not used.
        for (int reads = 0; !end && reads < kMaxFailedReads;) {
            TableRecord entry{};
            reads = reader_->ReadTable(table, entry, end) < 1 ? reads + 1 : 0;
        }
    }

    for (const int type : {kCompositeCurve, kCompositeFigure, kSheet}) {
        for (;;) {
            AssemblyRecord assembly{};
            end = 0;
            // Only a negative answer ends the assemblies of a type; the end flag is not consulted
            // here.
            if (reader_->ReadAssemblyName(type, assembly, end) < 0)
                break;
            const QByteArray name = FieldText(assembly.name, kNameBytes);
            if (type == kCompositeFigure) {
                // A figure named "$$RASTER$$1" is left out when its kind is 3 but collected when
                // its kind is 4. Other kinds add no name, though their features are still walked.
                const bool hiddenGroup = name.startsWith(kRasterGroup) || name.startsWith(kContourGroup);
                if (assembly.kind == 4 || (assembly.kind == 3 && !hiddenGroup))
                    collected += name;
            } else if (type == kSheet) {
                collected += name;
            }
            WalkSxfFeatures(collected);
        }
    }

    // The character check comes after the close, so errString is left untouched when the close is
    // incomplete.
    if (CloseWithRetries() == kCloseIncomplete)
        return false;
    CCheckString characters;
    // One checker sees the whole collected text, so a character found in several features is
    // listed once.
    findings.errString = characters.Check(codepage::FromCP932(collected));
    return true;
}

// The first answer decides the result. After an incomplete first close, the further attempts
// cannot turn the file into one that was read.
int CheckSxf::CloseWithRetries()
{
    int answer = reader_->Close();
    if (answer != kCloseIncomplete)
        return answer;
    answer = reader_->Close();
    if (answer != kCloseIncomplete)
        return kCloseIncomplete; // the file still counts as not read
    LetEventsRun();
    reader_->Close();
    return kCloseIncomplete;
}

void CheckSxf::WalkSxfFeatures(QByteArray &collected)
{
    LetEventsRun();
    std::int32_t end = 0;
    int handled = 0;
    for (int failed = 0; !end && failed < kMaxFailedReads;) {
        char kind[kKindBytes];
        unsigned char feature[kFeatureBufferBytes];
        // Both buffers are cleared before each read, so that no text of the previous feature can
        // be taken for part of this one.
        std::memset(kind, 0, sizeof kind);
        std::memset(feature, 0, sizeof feature);
        if (reader_->ReadNextFeature(kind, feature, kFeatureBufferBytes, end) <= 0) {
            ++failed;
            continue;
        }
        failed = 0;
        const QByteArray kindName = FieldText(kind, kKindBytes);
        if (kindName.isEmpty())
            continue;
        TakeFeature(kindName.constData(), feature, collected);
        // Features without a kind name are not counted; events run after the 10th, 20th and so on.
        if (++handled % kFeaturesPerEventTurn == 0)
            LetEventsRun();
    }
}

// Fixed records carry their text in the feature buffer, while data records have it fetched through
// GetData. A kind found in neither table adds nothing.
void CheckSxf::TakeFeature(const char *kind, const unsigned char *feature, QByteArray &collected)
{
    for (const FixedTextRecord &record : kFixedTextRecords) {
        if (std::strcmp(record.kind, kind) != 0)
            continue;
        // Only the record's own bytes are taken from the buffer, as a reader fills no more.
        char copy[kFeatureBufferBytes];
        // The table must keep each record within kFeatureBufferBytes and its text field within the
        // record's bytes, since the rest of the copy is uninitialised.
        std::memcpy(copy, feature, static_cast<std::size_t>(record.bytes));
        collected += FieldText(copy + record.textOffset, kNameBytes);
        return;
    }
    for (const DataRecord &record : kDataRecords) {
        if (std::strcmp(record.kind, kind) != 0)
            continue;
        FeatureData data;
        std::memset(data.text, 0, sizeof data.text);
        // GetData is called for records without text too; hasText only decides whether the result
        // is collected.
        reader_->GetData(kind, data);
        if (record.hasText)
            collected += FieldText(data.text, kNameBytes);
        return;
    }
}

Check_P21::Check_P21() : CheckSxf(std::make_unique<SxfDrawingReader>(SxfForm::P21)) {}

Check_SFC::Check_SFC() : CheckSxf(std::make_unique<SxfDrawingReader>(SxfForm::Sfc)) {}

} // namespace dt::sxf
