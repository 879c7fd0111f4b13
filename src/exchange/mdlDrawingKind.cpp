// The drawing kind's name by edition.
#include "exchange/mdlDrawingKind.h"

namespace dt {

QString GetDrawingKindText(std::int32_t drawingCode, bool completion)
{
    const bool olderEdition = drawingCode >= 1 && drawingCode <= 3;
    if (completion)
        return olderEdition ? QStringLiteral("完成図面") : QStringLiteral("完成図");
    return olderEdition ? QStringLiteral("発注図面") : QStringLiteral("発注図");
}

} // namespace dt
