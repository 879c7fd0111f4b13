// The layer-name rule: one layer name judged under a drawing standard's layer table, with the
// user's own additional layer names as a last resort. Verdicts are numbers because the readers
// sort names by them into the error and consult findings.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

namespace dt::sxf {

namespace layer_verdict {
inline constexpr std::int32_t Permitted = 0;
inline constexpr std::int32_t NotPermitted = 1;
inline constexpr std::int32_t Consult = 2;
} // namespace layer_verdict

class CCheckLayer
{
public:
    std::int32_t StandardType() const { return standardType_; }
    void setStandardType(std::int32_t code) { standardType_ = code; }
    void setLayerCount(std::int32_t count) { layerCount_ = count; }
    // Taken only once a count above 0 has been set, as the readers hand them over.
    void setAddLayers(const QStringList &names);

    // One of layer_verdict.
    std::int32_t Check(const QString &layerName) const;

private:
    std::int32_t standardType_ = 0;
    std::int32_t layerCount_ = 0;
    QStringList addLayers_;
};

} // namespace dt::sxf
