// Marks a writer of the 03 family that can refer to a style sheet from its file; a driver asks a
// writer for this interface and only then hands it the user's choice.
#pragma once

namespace dt {

class IStyleSheet
{
public:
    virtual ~IStyleSheet() = default;
    virtual bool ExportStyleSheet() const = 0;
    virtual void setExportStyleSheet(bool on) = 0;
};

} // namespace dt
