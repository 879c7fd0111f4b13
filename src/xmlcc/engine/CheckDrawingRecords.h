// What the drawing check keeps of each drawing block for the result window: a CDrawingInfo2 per
// drawing with the texts as read and its new layers. The ordering and the completion drawings are
// kept in collections of the same shape under "K" + the drawing id.
#pragma once

#include "xmlcc/engine/CheckRecords.h"

namespace dt::xmlcc {

// One new layer a drawing declares.
struct CLayer
{
    QString Key;
    std::int32_t LayerID = 0;
    QString AddLayerName;
    QString AddLayerNote;
};

class CLayers : public KeyedRecords<CLayer>
{
public:
    // The new layer under "K" + id; nullptr, and nothing added, when that key is taken.
    CLayer *Add(std::int32_t layerId);
};

// One drawing of a drawing list.
struct CDrawingInfo2
{
    QString Key;
    std::int32_t ZumenID = 0;
    QString ZumenName;
    QString ZumenFileName; // as written in the list, not the full path
    QString Maker;
    QString SoftwareName;
    QString ZumenRatio;
    QString ZumenNo;
    QString TargetKosyu;
    QString AddZumenMark;
    QString AddZumenNote;
    QString SubFolder;
    CLayers Layers;
};

class CDrawingInfos : public KeyedRecords<CDrawingInfo2>
{
public:
    // The new drawing under "K" + id; nullptr, and nothing added, when that key is taken.
    CDrawingInfo2 *Add(std::int32_t drawingId);
};

// The drawings of DRAWINGS and of DRAWINGF; the same records, told apart by the list they came from.
class CDrawingSInfos : public CDrawingInfos
{
};
class CDrawingFInfos : public CDrawingInfos
{
};

} // namespace dt::xmlcc
