// Helpers every category module shares (the record keys are CategoryModule.h's, free file names
// basFileIO's GetUniqueFileName): the station, distance-mark and latitude/longitude texts of the attribute grids,
// and the file texts of list rows. Nothing here but GetKojiName reads the project database.
#pragma once

#include "common/basFileIO.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace dt {

// KojiName of the first tKOJI row; "(工事名称なし)" without a project, a row or a name.
QString GetKojiName();

QString JoinPlus(const QString &a, const QString &b);
QString FormatDMSParts(const QString &degrees, const QString &minutes, const QString &seconds);
// The splitting helpers rewrite `text` into its display form and hand back the stored parts.
void SplitLatLongText(QString &text, QString &degrees, QString &minutes, QString &seconds);
void SplitStationText(QString &text, QString &number, QString &metres);
void SplitDistanceMarkText(QString &text, QString &number, QString &metres);
QString FormatLatLongDMS(const QString &text);
QString NormalizeLatLongText(const QString &text);

// The last-write date "yyyy-mm-dd"; empty when the file's times cannot be read.
QString GetFileDateText(const QString &path);

} // namespace dt
