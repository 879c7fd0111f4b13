// The shelves follow the tables the category modules write; the civil records and their original
// files take their table and field names from the modules' own definitions.
#include "CrashShelves.h"

#include "categories/mdlRuleMeet.h"
#include "categories/mdlRuleOthrs.h"
#include "categories/mdlRulePlan.h"
#include "common/basFileIO.h"
#include "database/mdlDTDB.h"

namespace dt::crash {

namespace {

// A civil category's records and their original files.
void addCivil(std::vector<Shelf> &shelves, const QString &key, const CivilCategoryDef &def, const QString &orgFolder)
{
    const QString table = GetTableNameByCode(def.recordCode);
    // The initializers are positional in the order of Shelf's fields. A record row has no file
    // here, so the file field, folder and parent fields stay empty.
    shelves.push_back({key, table, def.IdField(), def.NameField(), {}, {}, {}, {}, {}, {}});
    // The files table names its record by a field called like the record's own id field, so
    // def.IdField() serves both as parentLink and as parentId.
    shelves.push_back({key + QStringLiteral("-files"), GetTableNameByCode(def.orgCode), QStringLiteral("id"), {},
                       QStringLiteral("FileName"), NativePath(orgFolder), table, def.IdField(), def.IdField(), def.NameField()});
}

} // namespace

std::vector<Shelf> ProjectShelves()
{
    std::vector<Shelf> shelves;
    // The closing true sets companions: a .TIF sharing its base name with a named drawing file is
    // then not counted as left over.
    shelves.push_back({QStringLiteral("drawings"), QStringLiteral("tDRAWING_F"), QStringLiteral("ZumenID"), QStringLiteral("ZumenName"),
                       QStringLiteral("ZumenFileName"), NativePath(GetDrawingFFolder()), {}, {}, {}, {}, true});
    // With neither a name nor a parent, these rows are checked only by the token in their file's
    // bytes, which must be present and not repeated.
    shelves.push_back({QStringLiteral("spec"), QStringLiteral("tDRAWING_S_SPECFILES"), QStringLiteral("id"), {},
                       QStringLiteral("FileName"), NativePath(GetSpecFolder()), {}, {}, {}, {}});
    addCivil(shelves, QStringLiteral("meetings"), MeetCategory(), GetMeetOrgFolder());
    addCivil(shelves, QStringLiteral("plans"), plantwin::Plans().def, GetPlanOrgFolder());
    addCivil(shelves, QStringLiteral("others"), OthrsCategory(), GetOthrsOrgFolder());
    shelves.push_back({QStringLiteral("build"), QStringLiteral("tBUILD_PLAN"), QStringLiteral("DataID"), QStringLiteral("DataName"),
                       QStringLiteral("DataFileName"), NativePath(GetBuildPlanFolder()), {}, {}, {}, {}});
    shelves.push_back({QStringLiteral("build-files"), QStringLiteral("tBUILD_PLAN_ORGFILES"), QStringLiteral("id"), {},
                       QStringLiteral("FileName"), NativePath(GetBuildPlanOrgFolder()), QStringLiteral("tBUILD_PLAN"),
                       QStringLiteral("DataID"), QStringLiteral("DataID"), QStringLiteral("DataName")});
    return shelves;
}

// The result points into the given vector, so it holds only while that vector lives unchanged. An
// unknown key gives null.
const Shelf *FindShelf(const std::vector<Shelf> &shelves, const QString &key)
{
    for (const Shelf &shelf : shelves)
        if (shelf.key == key)
            return &shelf;
    return nullptr;
}

// Both sides of a comparison must be folded: "Ｒ１Ｐ０" and "r1p0" both become "r1p0".
QString Folded(const QString &text) { return text.normalized(QString::NormalizationForm_KC).toLower(); }

QByteArray SourceBytes(const QString &token, const QString &owner, int padding)
{
    // Token "r1p0n7", owner "r1p0n3" and padding 4 give "r1p0n7|r1p0n3|dddd". An empty owner still
    // keeps both bars, so ReadHead finds each part in its place.
    return (token + u'|' + owner + u'|' + QString(padding, u'd')).toUtf8();
}

FileHead ReadHead(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The head must fit in 400 bytes; the padding beyond is not needed.
    const QStringList parts = QString::fromUtf8(file.read(400)).split(u'|');
    return {parts.value(0), parts.value(1)};
}

Log::Log(const QString &path) : file_(path) { file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered); }

void Log::note(char kind, const QString &shelf, const QStringList &tokens)
{
    // readLogs splits at spaces and skips lines of fewer than three parts, so callers pass "-"
    // where no shelf applies.
    file_.write((QString(QLatin1Char(kind)) + u' ' + shelf + u' ' + tokens.join(u' ') + u'\n').toUtf8());
}

} // namespace dt::crash
