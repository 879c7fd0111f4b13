// Our reader of the two SXF drawing forms: the file is read once on Open into what a drawing check
// can use (the table entries' names, the assemblies with their names and kinds, each feature's
// kind and text), and then handed out record by record in the reading contract's order.
#pragma once

#include "sxf/SxfReader.h"

#include <QByteArray>
#include <cstddef>
#include <vector>

namespace dt::sxf {

// The STEP physical-file form of AP202 (".p21") and the feature-comment form (".sfc").
enum class SxfForm { P21, Sfc };

struct SxfFeature
{
    // The kind name; held for the life of the library.
    const char *kind;
    // The text or name the feature carries, at most one field long; empty when it has none.
    QByteArray text;
};

struct SxfAssembly
{
    QByteArray name;
    std::int32_t kind = 0;
    std::vector<SxfFeature> features;
};

struct SxfDrawing
{
    // Entry names of tables 1 to 7 (index 0 to 6), each at most one field long.
    std::vector<QByteArray> tables[kTableCount];
    // Sheets, composite figures, composite curves (index 0 to 2), in the order of the file.
    std::vector<SxfAssembly> assemblies[3];
};

// Reads the whole drawing; false when the file is not a complete, well-formed file of the form.
bool ReadSxfDrawing(const QString &path, SxfForm form, SxfDrawing &drawing);

class SxfDrawingReader : public SxfReader
{
public:
    explicit SxfDrawingReader(SxfForm form) : form_(form) {}

    int Open(const QString &fileName) override;
    int ReadTable(int table, TableRecord &record, std::int32_t &endFlag) override;
    int ReadAssemblyName(int type, AssemblyRecord &record, std::int32_t &endFlag) override;
    int ReadNextFeature(char *kind, unsigned char *feature, int featureBytes, std::int32_t &endFlag) override;
    void GetData(const char *kind, FeatureData &data) override;
    int Close() override;

private:
    SxfForm form_;
    SxfDrawing drawing_;
    std::size_t tableCursor_[kTableCount] = {};
    std::size_t assemblyCursor_[3] = {};
    const SxfAssembly *assembly_ = nullptr;
    std::size_t featureCursor_ = 0;
    const SxfFeature *feature_ = nullptr;
};

} // namespace dt::sxf
