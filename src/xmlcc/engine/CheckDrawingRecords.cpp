// The keyed adds of the drawing records: each drawing and each new layer under "K" and its id.
#include "xmlcc/engine/CheckDrawingRecords.h"

namespace dt::xmlcc {

CLayer *CLayers::Add(std::int32_t layerId)
{
    CLayer *layer = append(RecordKey(layerId));
    if (layer) {
        layer->Key = RecordKey(layerId);
        layer->LayerID = layerId;
    }
    return layer;
}

CDrawingInfo2 *CDrawingInfos::Add(std::int32_t drawingId)
{
    CDrawingInfo2 *drawing = append(RecordKey(drawingId));
    if (drawing) {
        drawing->Key = RecordKey(drawingId);
        drawing->ZumenID = drawingId;
    }
    return drawing;
}

} // namespace dt::xmlcc
