// A project filled as its user fills it, for the tests and the benchmark that export a whole
// delivery: every category made through the category modules' own calls (new records, files added,
// links saved), and the photo database as the photo management leaves it. Kept apart from the
// writers' headers, whose file categories share a namespace name with the categories' own.
#pragma once

#include <QString>

namespace dt::test {

// Into the open project, sources made in sourceFolder: two plans and a facility with original
// files, an ordering and a completion drawing each with its file and a ".TIF" image beside it, two
// Special-provision files, a meeting with an original file linked to both drawings, and a document
// with an original file in each of the first two sub-folders of the other documents. Empty when
// everything was made; what failed otherwise.
QString AddEveryCategory(const QString &sourceFolder);

// What the user of the project made by AddEveryCategory still enters before a delivery passes the
// check: the construction information (codes, work types, address, place, orderer, contractor), each
// drawing's maker, scale, work type, datum and reference point, the meeting's maker, addressee and
// dates, and a document with an original file (made in sourceFolder) in the third sub-folder of the
// other documents. Empty when everything was entered; what failed otherwise.
QString FillWhatTheUserEnters(const QString &sourceFolder);

// `count` completion drawings (at most 29,970), each added with a 4 KB file and a small ".TIF" image
// beside it, and its delivery name typed in (plans D0PL001Z.P21 on, then structures, then sections,
// then the same from D1PL001Z.P21 on).
QString AddCompletionDrawings(const QString &sourceFolder, int count);

// Photos in photo.dt of the open project: `folders` folders (the first four at the top, the rest
// below them), `photos` photos spread over them with their files in PHOTO\PIC, every fourth with
// a reference drawing in PHOTO\DRA, each with a classification note and the drawings with a note.
QString AddPhotos(int folders, int photos);

} // namespace dt::test
