// The drawing check of one SXF file: the layer table judged name by name, and every text and name
// of the drawing gathered for the character check. Check_P21 and Check_SFC are the same walk over
// the reader of their form.
#pragma once

#include "sxf/SxfReader.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace dt::sxf {

class CCheckString;

// The three findings of one file, in the form the component answers them.
struct SxfFindings
{
    QString errLayer, consultLayer, errString;
};

class CheckSxf
{
public:
    explicit CheckSxf(std::unique_ptr<SxfReader> reader);
    virtual ~CheckSxf();

    std::int32_t StandardType() const { return standardType_; }
    void setStandardType(std::int32_t code) { standardType_ = code; }
    void setLayerCount(std::int32_t count) { layerCount_ = count; }
    // Taken only once a count above 0 has been set.
    void setAddLayers(const QStringList &names);

    // True when the file was opened, read and closed; the findings are filled in place (the layer
    // findings also when the close failed).
    bool CheckFile(const QString &fileName, SxfFindings &findings);

private:
    void WalkSxfFeatures(QByteArray &collected);
    void TakeFeature(const char *kind, const unsigned char *feature, QByteArray &collected);
    int CloseWithRetries();

    std::unique_ptr<SxfReader> reader_;
    std::int32_t standardType_ = 0;
    std::int32_t layerCount_ = 0;
    QStringList addLayers_;
};

class Check_P21 : public CheckSxf
{
public:
    Check_P21();
};

class Check_SFC : public CheckSxf
{
public:
    Check_SFC();
};

// The text of a fixed field: up to its first NUL, or the whole field.
QByteArray FieldText(const char *field, int width);

} // namespace dt::sxf
