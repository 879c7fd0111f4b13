// One row per kind; the folders and tables follow from the row's two stems (the final drawings are
// "DRAWINGF" on the medium but "DRAWF" in the project and its tables).
#include "exchange/mdlXMLBuild.h"

namespace dt {

namespace {

struct BuildKind
{
    const char16_t *title;
    const char16_t *deliveryStem; // PLAN: PLAN.XML, PLAN, PLAN\ORG
    const char16_t *projectStem;  // PLAN: B_PLAN, tBUILD_PLAN
    const char16_t *root;         // the management file's root element
};

constexpr BuildKind kKinds[kBuildKindCount] = {
    {u"施工計画書", u"PLAN", u"PLAN", u"plandata"},
    {u"工程表", u"SCHEDULE", u"SCHEDULE", u"scheduledata"},
    {u"打合せ簿", u"MEET", u"MEET", u"meetdata"},
    {u"機材関係資料", u"MATERIAL", u"MATERIAL", u"materialdata"},
    {u"施工関係資料", u"PROCESS", u"PROCESS", u"processdata"},
    {u"検査関係資料", u"INSPECT", u"INSPECT", u"inspectdata"},
    {u"発生材関係資料", u"SALVAGE", u"SALVAGE", u"salvagedata"},
    {u"完成図", u"DRAWINGF", u"DRAWF", u"drawingdata"},
    {u"保全に関する資料", u"MAINT", u"MAINT", u"maintdata"},
    {u"その他資料", u"OTHRS", u"OTHRS", u"othrsdata"},
};

// The first building file category; the civil kinds use 1 to 7.
constexpr std::int32_t kFirstBuildCategory = 8;

const BuildKind *kindOf(int kind)
{
    return kind >= 1 && kind <= kBuildKindCount ? &kKinds[kind - 1] : nullptr;
}

QString delivery(int kind, const char16_t *suffix)
{
    const BuildKind *k = kindOf(kind);
    return k ? QString::fromUtf16(k->deliveryStem) + QString::fromUtf16(suffix) : QString();
}

QString project(int kind, const char16_t *prefix, const char16_t *suffix)
{
    const BuildKind *k = kindOf(kind);
    return k ? QString::fromUtf16(prefix) + QString::fromUtf16(k->projectStem) + QString::fromUtf16(suffix) : QString();
}

} // namespace

QString GetBuildKindTitle(int kind)
{
    const BuildKind *k = kindOf(kind);
    return k ? QString::fromUtf16(k->title) : QString();
}

QString GetBuildKindXmlFile(int kind) { return delivery(kind, u".XML"); }

QString GetBuildKindRoot(int kind)
{
    const BuildKind *k = kindOf(kind);
    return k ? QString::fromUtf16(k->root) : QString();
}
QString GetBuildKindFolder(int kind) { return delivery(kind, u""); }
QString GetBuildKindOrgFolder(int kind) { return delivery(kind, u"\\ORG"); }
QString GetBuildKindWorkFolder(int kind) { return project(kind, u"B_", u""); }
QString GetBuildKindWorkOrgFolder(int kind) { return project(kind, u"B_", u"\\ORG"); }
QString GetBuildKindTable(int kind) { return project(kind, u"tBUILD_", u""); }
QString GetBuildKindOrgFilesTable(int kind) { return project(kind, u"tBUILD_", u"_ORGFILES"); }
QString GetBuildKindReserveTable(int kind) { return project(kind, u"tBUILD_", u"_RESERVE"); }

std::int32_t GetBuildKindFolderId(int kind)
{
    return kindOf(kind) ? kFirstBuildCategory + kind - 1 : 0;
}

} // namespace dt
