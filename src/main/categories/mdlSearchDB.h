// The queries of the main window's two searches. The text search: the ids of the records whose
// attributes, reserve lines or original files contain a text, per category. The broken-link search:
// the file each record or original-file entry names, with the number and name the list shows. A
// table that cannot be read contributes nothing.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace dt {

// ---- The text search ---------------------------------------------------------------------------------

// The pattern that finds the text anywhere in a field: the text between two "*", with every
// character the engine's LIKE would read as a wildcard ("*", "?", "#", "[") and the SQL wildcards
// "%" and "_" each enclosed in brackets, so that the user's text is matched as typed.
QString ContainsPattern(const QString &text);

// Each answers the ids of the matching records in ascending order, each once; an empty text finds
// nothing. `family02`: the project follows index standard 1 or 2, whose records have other fields.
// The drawings of a drawing table (27, 31) by the folder's drawing standard; none for a standard
// without searched fields.
std::vector<std::int32_t> FindDrawingIds(int tableCode, std::int32_t drawingRule, const QString &text);
std::vector<std::int32_t> FindSpecFileIds(const QString &text);
std::vector<std::int32_t> FindMeetIds(bool family02, const QString &text);
std::vector<std::int32_t> FindPlanIds(bool family02, const QString &text);
std::vector<std::int32_t> FindOthrsIds(bool family02, const QString &text);
std::vector<std::int32_t> FindFacilityIds(bool family02, const QString &text);
// A building kind ("b_plan" … "b_drawf"); none for another key.
std::vector<std::int32_t> FindBuildDataIds(const QString &kind, const QString &text);

// ---- The broken-link search --------------------------------------------------------------------------

// One stored file name with what the list shows of its record: the number (the record id or its
// serial number) and the name.
struct NamedFile
{
    QString number;
    QString name;
    QString fileName; // as stored, trimmed; empty: none registered
};
// Asked with each stored file name; the rows it refuses are passed over without reading further.
using FileNameFilter = std::function<bool(const QString &fileName)>;

// In id order: ordering and completion drawings (27, 31) with their drawing file, and the special
// provision files (number the id, no name).
std::vector<NamedFile> ReadDrawingFiles(int tableCode, const FileNameFilter &wanted);
std::vector<NamedFile> ReadSpecFiles(const FileNameFilter &wanted);
// A record of the kind with each of its original files, in record and display order; a record
// without original files once, with no file name. Meetings, plans and facility documents are
// numbered by serial number; other documents are listed only with their files, numbered by
// serial number under index standards 1 and 2 (`family02`), else by the document id.
std::vector<NamedFile> ReadMeetOriginalFiles(const FileNameFilter &wanted);
std::vector<NamedFile> ReadPlanOriginalFiles(const FileNameFilter &wanted);
std::vector<NamedFile> ReadOthrsOriginalFiles(bool family02, const FileNameFilter &wanted);
std::vector<NamedFile> ReadFacilityOriginalFiles(const FileNameFilter &wanted);
// A building kind's records with their data file, and with each of their original files (a record
// without one once, with no file name), in id and display order.
std::vector<NamedFile> ReadBuildDataFiles(const QString &kind, const FileNameFilter &wanted);
std::vector<NamedFile> ReadBuildOriginalFiles(const QString &kind, const FileNameFilter &wanted);

} // namespace dt
