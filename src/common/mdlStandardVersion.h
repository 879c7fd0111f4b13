// The full Japanese titles of the editions of the delivery guidelines, photo standards and CAD
// standards, by the version code a project stores for each.
#pragma once

#include <QString>

namespace dt {

// The title of the edition, or an empty text for an unknown code.
QString GetDeliveryGuidelineName(long code);
QString GetPhotoStandardName(long code);
QString GetCadStandardName(long code);

} // namespace dt
