// A run-time fault with the number, source and description that the common error box shows.
// Code that "raises" an error throws this; handlers catch it, clean up and show or pass it on.
#pragma once

#include <QString>
#include <stdexcept>

namespace dt {

struct RuntimeError : std::runtime_error
{
    RuntimeError(long number, QString source, QString description)
        : std::runtime_error(description.toStdString()), Number(number), Source(std::move(source)),
          Description(std::move(description))
    {
    }

    long Number;
    QString Source;
    QString Description;
};

// Frequently raised numbers.
namespace err {
inline constexpr long OutOfMemory = 7;
inline constexpr long BadFileName = 52;
inline constexpr long FileNotFound = 53;
inline constexpr long BadFileMode = 54;
inline constexpr long FileAlreadyOpen = 55;
inline constexpr long DiskFull = 57;
inline constexpr long BadFileNameOrNumber = 64;
inline constexpr long DeviceUnavailable = 68;
// A file or folder that cannot be used as it must, told in the raiser's own words. The common error
// box shows its fixed text for 75 (a file it cannot overwrite) and would drop those words; for this
// number it shows the description given.
inline constexpr long FileRefused = 70;
inline constexpr long DiskNotReady = 71;
inline constexpr long PathFileAccess = 75;
inline constexpr long PathNotFound = 76;
inline constexpr long CannotCreateObject = 429;
inline constexpr long FileNameDetail = 20477;
inline constexpr long DialogCancelled = 32755;
inline constexpr long DatabaseNotInitialized = 60001;
} // namespace err

} // namespace dt
