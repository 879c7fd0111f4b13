// The names original files are delivered under: prefix, serial code, "_", sequence code, "." and the
// upper-case extension (PLA05_01.PDF). A number too large for its width takes a letter for its
// leading digits (100 is A0 in two places), up to Z. Also the names of the special-provision files
// (SPEC01.PDF) and of the other documents' original files, by sub-folder settings (ORG01_01.PDF)
// or, in the older family, by document kind (PRG01_01.PDF).
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace dt {

// The code of the number in `width` places: zero-padded decimal below 10^width; above, one letter
// "A" + (n - 10^width) / 10^(width-1) and the last width-1 digits. Nothing past "Z" (or for a
// negative number).
std::optional<QString> MakeNumberCode(std::int64_t number, int width);

// The delivery name of a stored file name; nothing when either number has no code.
std::optional<QString> MakeDeliveryFileName(const QString &storedName, std::int64_t serialNo, std::int64_t sequenceNo,
                                            const QString &prefix, int serialWidth, int sequenceWidth);

// "SPEC" + the code of the sequence number in two places + "." + the upper-case extension
// (SPEC01.PDF); nothing from 360 on.
std::optional<QString> MakeSpecFileName(const QString &storedName, std::int64_t sequenceNo);

// The code of the number in `width` places as the sub-folder naming writes it: empty for no
// places; zero-padded decimal below 10^width; above, the letter of k = (n - 10^width) / 10^(width-1)
// + 1 ("A" for 1) and the last width-1 digits; past "Z" a run of width "Z"s, which names no longer
// tell apart.
QString FormatNumberCode(std::int64_t number, int width);

// How the original files of one sub-folder of the other documents are named.
struct OthrsNaming
{
    QString prefix = QStringLiteral("ORG");
    QString separator = QStringLiteral("_");
    int folderWidth = 2;
    int fileWidth = 2;
};
// The sub-folder's settings: its own with naming mode 2, the automatic ones with any other mode.
OthrsNaming OthrsNamingOf(std::int64_t mode, const QString &prefix, const QString &separator, std::int64_t folderWidth,
                          std::int64_t fileWidth);
// The number a sub-folder gives its files: the digits after "ORG" in the first three places of a
// name "ORGnnn" (0 when there are none), the folder id for any other name.
std::int64_t OthrsFolderNumber(const QString &folderName, std::int64_t folderId);
// prefix + folder code + separator + file code + "." + upper-case extension (ORG01_02.DOC).
QString MakeOthrsOrgFileName(const OthrsNaming &naming, const QString &storedName, std::int64_t folderNo,
                             std::int64_t sequenceNo);

// The older family: kind prefix ("PRG", "CHK") + document code + "_" + sequence code + "." +
// extension, codes in two places. Nothing for an empty prefix, an empty extension, or a number
// past Z9.
std::optional<QString> MakeOthrs02OrgFileName(const QString &storedName, const QString &kindPrefix,
                                              std::int64_t documentNo, std::int64_t sequenceNo);

} // namespace dt
