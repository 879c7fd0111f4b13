// Civil projects of completion drawings and photos for the benchmarks that export, check or import a
// whole delivery: made from the install folder's template as the export's tests make them, and
// exported by the civil driver where a benchmark starts from the delivery.
#pragma once

#include <QString>

namespace dt::test {

// The files in `folder` and every folder below it: what a delivery or a project holds.
int FilesUnder(const QString &folder);

// A copy of the tree at `from` in `to` with every name below `from` in lower case, as a disc in ISO
// 9660 without extensions shows a delivery written in upper case on Linux. Empty when made; what
// failed otherwise.
QString CopyInLowerCase(const QString &from, const QString &to);

// What is wrong after a driver wrote a delivery or a project (`what` names which) into `folder`:
// empty when the driver succeeded and the PHOTO and DRAWINGF folders hold `expected` files together;
// otherwise "the <what> does not hold every file (n of m): " and the driver's first error.
QString ShortOfFiles(bool succeeded, const QString &folder, int expected, const QString &what, const QString &firstError);

// What a benchmark's project holds.
struct DeliveryContents
{
    int drawings = 0;     // completion drawings, each with its file and a small ".TIF" image
    int photos = 0;       // photos, every fourth with a reference drawing
    int folders = 20;     // the photo folders they are spread over
    int photoEdition = 0; // the photo edition the project is set to; 0 keeps the template's
};

// Makes a civil project in `folder` (construction information in edition 06, completion drawings in
// 05, the construction's name, route and dates) holding `contents`, the drawings made from files
// written in `sources`, and leaves it open with its files settled on the disk. Empty when made;
// what failed otherwise.
QString MakeDeliveryProject(const QString &folder, const QString &sources, const DeliveryContents &contents);

// Exports the open project in `folder` whole (completion drawings and photos) into `delivery` by the
// civil driver. Empty when written; what failed otherwise.
QString ExportDelivery(const QString &folder, const QString &delivery);

} // namespace dt::test
