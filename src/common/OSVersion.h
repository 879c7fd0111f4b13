// The running system's version, read once when the object is made: the support mail names it.
// Every system this program runs on is of the NT family's generation (PlatformID 2).
#pragma once

#include <QString>

namespace dt {

class OSVersion
{
public:
    OSVersion();

    int Major() const { return major_; }
    int Minor() const { return minor_; }
    int Build() const { return build_; }
    // 2: a current system (the NT family); 0 when nothing could be read.
    int PlatformID() const { return platformId_; }
    // The update level (service pack) text; empty when the system reports none.
    QString CSDVersion() const { return csdVersion_; }

private:
    int major_ = 0;
    int minor_ = 0;
    int build_ = 0;
    int platformId_ = 0;
    QString csdVersion_;
};

} // namespace dt
