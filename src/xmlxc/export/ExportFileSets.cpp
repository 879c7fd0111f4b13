// The rules are tables by code; a code without an entry takes the row's default. All sources lie
// under define; nothing is looked for anywhere else.
#include "xmlxc/export/ExportFileSets.h"

#include "common/Guideline.h"
#include "common/basFileIO.h"
#include "database/mdlMasterDB.h"
#include "exchange/CErrorLog.h"
#include "exchange/mdlCopyFile.h"

#include <initializer_list>

namespace dt {

namespace {

// One rule: the codes that take `value`; the first rule whose codes hold the code wins, a rule
// without codes is the default.
struct Rule
{
    // An empty list marks the default row. It must stand last in its table, because pick returns
    // there and never reaches a row behind it. The list does not own its array, so a Rule must not
    // be kept beyond the call it is written in.
    std::initializer_list<std::int32_t> codes;
    // Null gives a null QString, which the callers read as "no file" through isEmpty().
    const char16_t *value;
};

// Goes through the rows from top to bottom. With the table of extensionVariant, code 6 stops at
// the first row and gives "kkc", while code 5 matches nothing and falls to the default row, a null
// string.
QString pick(std::int32_t code, std::initializer_list<Rule> rules)
{
    for (const Rule &rule : rules) {
        if (rule.codes.size() == 0)
            return rule.value ? QString::fromUtf16(rule.value) : QString();
        for (std::int32_t c : rule.codes)
            if (c == code)
                return rule.value ? QString::fromUtf16(rule.value) : QString();
    }
    // Reached only by a table without a default row; the tables in this file all end with one.
    return QString();
}

// The same number means different things for different documents, so a table may only be asked
// with the code chosen here. The special-provision files share the code of DrawingS; documents
// without a code of their own go by IndexC.
std::int32_t codeOf(DeliveryDoc doc, const StandardTypes &codes)
{
    switch (doc) {
    case DeliveryDoc::DrawingS:
    case DeliveryDoc::Spec: return codes[standard::DrawingS];
    case DeliveryDoc::DrawingF: return codes[standard::DrawingF];
    case DeliveryDoc::Photo: return codes[standard::Photo];
    default: return codes[standard::IndexC];
    }
}

// An empty folder must not leave a doubled separator: "KKC" and "MEET03.DTD" give
// define\KKC\MEET03.DTD, an empty folder gives define\PHOTO03.DTD.
QString defineFile(const QString &folder, const QString &name)
{
    const QString define = GetDefineFolder();
    return folder.isEmpty() ? define + u'\\' + name : define + u'\\' + folder + u'\\' + name;
}

// Style sheets and extension pages lie in this one folder for every code, unlike the DTDs, whose
// folder changes with it.
QString xslc(const QString &name) { return defineFile(QStringLiteral("XSLC"), name); }

// The suffix selects the stored menu pages: for code 6, Menu1kkc.htm and Menu2kkc.htm. A null
// result also tells GetExtensionPages that the code has no extension.
QString extensionVariant(std::int32_t indexC)
{
    return pick(indexC, {{{6}, u"kkc"}, {{7}, u"kke"}, {{10}, u"nnc"}, {{11}, u"nne"}, {{}, nullptr}});
}

} // namespace

// The index is given as INDEX_C.XML whatever the code; the name that changes with the code comes
// from GetIndexFileName.
QString GetDeliveryXmlName(DeliveryDoc doc)
{
    switch (doc) {
    case DeliveryDoc::Index: return QStringLiteral("INDEX_C.XML");
    case DeliveryDoc::DrawingS: return QStringLiteral("DRAWINGS.XML");
    case DeliveryDoc::Spec: return QString();
    case DeliveryDoc::Meet: return QStringLiteral("MEET.XML");
    case DeliveryDoc::Plan: return QStringLiteral("PLAN.XML");
    case DeliveryDoc::DrawingF: return QStringLiteral("DRAWINGF.XML");
    case DeliveryDoc::Photo: return QStringLiteral("PHOTO.XML");
    case DeliveryDoc::Othrs: return QStringLiteral("OTHRS.XML");
    case DeliveryDoc::Facility: return QStringLiteral("FACILITY.XML");
    }
    return QString();
}

QString GetIndexFileName(std::int32_t indexC)
{
    return Guideline::OfIndexC(indexC).IndexFileName();
}

// The tables are not interchangeable. Code 7 leads to NNC for drawings, to define itself for
// photos and to KKEC for the documents that go by IndexC.
QString GetDtdFolder(DeliveryDoc doc, const StandardTypes &codes)
{
    const std::int32_t code = codeOf(doc, codes);
    switch (doc) {
    case DeliveryDoc::DrawingS:
    case DeliveryDoc::DrawingF:
        return pick(code, {{{3, 6}, u"KKEC"}, {{7}, u"NNC"}, {{8}, u"NNEC"}, {{9}, u"KKBC"}, {{}, u"KKC"}});
    case DeliveryDoc::Photo:
        return pick(code, {{{6, 11}, u"NNC"}, {{7, 8}, u""}, {{}, u"KKC"}});
    default:
        return pick(code, {{{2, 7}, u"KKEC"}, {{10}, u"NNC"}, {{11}, u"NNEC"}, {{}, u"KKC"}});
    }
}

// First picks the names by code, then builds the source paths from them in one place after the
// switch. The options decide whether a style sheet is kept, while the DTD is set for every
// document that has an XML file.
DeliveryFileSet GetDeliveryFileSet(DeliveryDoc doc, const StandardTypes &codes, const FileSetOptions &options)
{
    const std::int32_t code = codeOf(doc, codes);
    DeliveryFileSet set;
    // Stored name of the style sheet where it differs from the name on the medium; left empty, the
    // two are the same.
    QString styleSource;
    switch (doc) {
    case DeliveryDoc::Index:
        set.dtdName = pick(code, {{{1}, u"INDE_C02.DTD"}, {{2}, u"INDE_C01.DTD"}, {{7, 11}, u"IND_EC03.DTD"}, {{}, u"INDE_C03.DTD"}});
        set.styleName = pick(code, {{{6, 10}, u"INDE_C03.XSL"}, {{7, 11}, u"INDEX_EC.XSL"}, {{}, nullptr}});
        break;
    case DeliveryDoc::Meet:
        set.dtdName = pick(code, {{{1, 2}, u"MEET02.DTD"}, {{}, u"MEET03.DTD"}});
        set.styleName = pick(code, {{{6, 10}, u"MEET_03.XSL"}, {{7, 11}, u"MEET.XSL"}, {{}, nullptr}});
        break;
    case DeliveryDoc::Plan:
        set.dtdName = pick(code, {{{1, 2}, u"PLAN02.DTD"}, {{}, u"PLAN03.DTD"}});
        set.styleName = pick(code, {{{6, 10}, u"PLAN_03.XSL"}, {{7, 11}, u"PLAN.XSL"}, {{}, nullptr}});
        break;
    case DeliveryDoc::Othrs:
        set.dtdName = pick(code, {{{1, 2}, u"OTHRS02.DTD"}, {{}, u"OTHRS03.DTD"}});
        set.styleName = pick(code, {{{6, 10}, u"OTHRS_03.XSL"}, {{7, 11}, u"OTHRS.XSL"}, {{}, nullptr}});
        break;
    case DeliveryDoc::Facility:
        set.dtdName = pick(code, {{{2}, u"FCL01.DTD"}, {{}, u"FCL03.DTD"}});
        set.styleName = pick(code, {{{7, 11}, u"FACILITY.XSL"}, {{}, nullptr}});
        break;
    case DeliveryDoc::DrawingS:
    case DeliveryDoc::DrawingF:
        set.dtdName = pick(code, {{{1, 2, 3}, u"DRAW02.DTD"}, {{6, 8}, u"DRAW_E03.DTD"}, {{}, u"DRAW03.DTD"}});
        set.styleName = pick(code, {{{5, 7}, u"DRAW03.XSL"}, {{6, 8}, u"DRAW_E03.XSL"}, {{}, nullptr}});
        // For codes 6 and 8 the stored DRAW03E.XSL goes onto the medium as DRAW_E03.XSL; for 5 and
        // 7 both names are DRAW03.XSL.
        styleSource = pick(code, {{{6, 8}, u"DRAW03E.XSL"}, {{}, nullptr}});
        break;
    case DeliveryDoc::Photo: {
        // The option counts only together with photo code 9; with any other code it changes
        // nothing.
        const bool photo04 = code == 9 && options.photo04;
        // Codes 3 and 4 are written by the earlier family's writer, whose file names PHOTO02.DTD.
        set.dtdName = photo04 ? QStringLiteral("PHOTO04.DTD")
                              : pick(code, {{{1, 2, 3, 4}, u"PHOTO02.DTD"}, {{}, u"PHOTO03.DTD"}});
        set.styleName = pick(code, {{{5, 6, 9, 11}, photo04 ? u"PHOTO04.XSL" : u"PHOTO03.XSL"}, {{}, nullptr}});
        // styleSheetEx changes only which stored file is read. The name on the medium stays the
        // one picked above.
        styleSource = options.styleSheetEx ? QStringLiteral("PHOTO03J.XSL") : QStringLiteral("PHOTO03.XSL");
        break;
    }
    case DeliveryDoc::Spec:
        // Leaves before any path is built, so all four strings stay empty. Going on would join an
        // empty DTD name to a folder and give a source that is no file.
        return set;
    }
    set.dtdSource = defineFile(GetDtdFolder(doc, codes), set.dtdName);
    // Clearing the name makes an empty styleName the one sign of "no style sheet", whether the
    // user did not want it or the code has none. styleSource has not been set yet and stays empty
    // too.
    if (!options.styleSheet || set.styleName.isEmpty()) {
        set.styleName.clear();
    } else {
        set.styleSource = xslc(styleSource.isEmpty() ? set.styleName : styleSource);
    }
    return set;
}

// Only lists the pages; whether a source exists is left to the callers, which size and copy from
// this same list and so cannot drift apart.
QList<ExtensionPage> GetExtensionPages(std::int32_t indexC)
{
    const QString variant = extensionVariant(indexC);
    if (variant.isEmpty())
        return {};
    return {
        {QStringLiteral("Menu.htm"), xslc(QStringLiteral("Menu.htm"))},
        {QStringLiteral("Autorun.inf"), xslc(QStringLiteral("Autorun.inf"))},
        {QStringLiteral("XSLS\\Menu1.htm"), xslc(QStringLiteral("Menu1") + variant + QStringLiteral(".htm"))},
        {QStringLiteral("XSLS\\Menu2.htm"), xslc(QStringLiteral("Menu2") + variant + QStringLiteral(".htm"))},
        {QStringLiteral("XSLS\\INDEX.XSL"), xslc(QStringLiteral("INDEX.XSL"))},
        {QStringLiteral("XSLS\\INDEX2.XSL"), xslc(QStringLiteral("INDEX2.XSL"))},
    };
}

std::int64_t GetExtensionSize(std::int32_t indexC, std::int32_t sectorSize)
{
    std::int64_t total = 0;
    for (const ExtensionPage &page : GetExtensionPages(indexC)) {
        const QFileInfo info = NativeFileInfo(page.source);
        // Rounding is done for each page, not for the sum: with 2048-byte sectors, two pages of
        // 3000 bytes count 4096 each, 8192 together.
        if (info.isFile())
            total += RoundUpToUnit(info.size(), sectorSize);
    }
    return total;
}

void CopyExtensionPages(std::int32_t indexC, const QString &mediumFolder, CErrorLogs &errors)
{
    for (const ExtensionPage &page : GetExtensionPages(indexC)) {
        // Tested beforehand because CopyDeliveryFile would report a missing source as a failed
        // copy. Its result is not used here; a failure shows only in `errors`. The XSLS folder
        // needs no step of its own, since the copy makes the target's folder.
        if (FileExists(page.source))
            CopyDeliveryFile(page.source, mediumFolder + u'\\' + page.target, errors);
    }
}

bool CopyDeliveryFile(const QString &source, const QString &target, CErrorLogs &errors)
{
    if (source.isEmpty()) {
        CreateFolderPath(target);
        // The answer comes from looking at the folder, not from the attempt to make it, so a
        // folder that was already there counts as success.
        return IsExistingFolder(target);
    }
    // No message is added on this way out; the caller learns of it only through the result.
    if (!CreateFolderPath(GetParentPath(target)))
        return false;
    if (CopyFileWithShell(source, target))
        return true;
    // The target is a path of the delivery being made: shown as made, without a look at its folder.
    errors.AddMessage(QStringLiteral("ファイル '") + NativeSeparators(target) + QStringLiteral("' のコピーに失敗しました。"));
    return false;
}

} // namespace dt
