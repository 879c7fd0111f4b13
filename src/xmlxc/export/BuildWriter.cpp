// The shared part of the building-works writers. Delivery names are positional, so a position past
// the last serial would give two files one name: such a file gets no name and a finding instead of
// overwriting another on the medium.
#include "xmlxc/export/BuildWriter.h"

#include "common/HiddenControls.h"
#include "common/basFileIO.h"
#include "database/mdlDTDB.h"
#include "exchange/basDOMDocument.h"
#include "exchange/mdlXMLBuild.h"
#include "exchange/mdlXmlText.h"
#include "xmlxc/export/PlanFacilityWriter.h"
#include "xmlxc/export/mdlDeliveryName.h"

namespace dt {

namespace {

// Turns the rows of a building-works kind into delivery names, XML elements and copy records. The
// kind set through setKind selects one row of the table below, which supplies the root element,
// the DTD and the name parts. A derived writer passes each row's position to nameFile, which
// builds the name, claims its path, writes it back to the project outside check mode and lists the
// source for copying; the result then goes to nameElement. Original files take the same path
// through appendOriginalFiles. Claimed paths, space and missing files are state of the base class
// and build up over one run.
constexpr BuildKindFormat kFormats[kBuildKindCount] = {
    {u"plandata", u"PLAN_B01.DTD", u"PLAN", u"PL"},
    {u"scheduledata", u"SCHD_B01.DTD", u"SCHED", u"SC"},
    {u"meetdata", u"MEET_B01.DTD", u"MEET", u"ME"},
    {u"materialdata", u"MTRL_B01.DTD", u"MATER", u"MR"},
    {u"processdata", u"PROC_B01.DTD", u"PROCE", u"PR"},
    {u"inspectdata", u"INSP_B01.DTD", u"INSPE", u"IN"},
    {u"salvagedata", u"SLVG_B01.DTD", u"SALVA", u"SA"},
    {u"drawingdata", u"DRAW_B01.DTD", u"DRAWF", u"DF"},
    {u"maintdata", u"MNT_B01.DTD", u"MAINT", u"MA"},
    {u"othrsdata", u"OTHR_B01.DTD", u"OTHRS", u"OT"},
};

// "." + the upper-case extension, or nothing when the extension is empty.
QString extensionSuffix(const QString &storedName)
{
    const QString extension = GetExtensionPart(storedName).toUpper();
    return extension.isEmpty() ? QString() : u'.' + extension;
}

} // namespace

const BuildKindFormat *GetBuildKindFormat(int kind)
{
    // Kind numbers start at 1 and the table at 0, so kind 1 reads entry 0 and kind 10 reads entry
    // 9. The order of the table is therefore part of its meaning: a row inserted in the middle
    // would give the later kinds another kind's DTD and names.
    return kind >= 1 && kind <= kBuildKindCount ? &kFormats[kind - 1] : nullptr;
}

QString BuildDtdVersion(std::int32_t standardType)
{
    if (standardType == 1)
        return QStringLiteral("02");
    if (standardType == 6 || standardType == 7)
        return QStringLiteral("03");
    return QStringLiteral("01");
}

std::optional<QString> BuildDocumentSerial(std::int64_t position)
{
    // Positions count from 1; 0 or less has no serial. Three places hold 999 numbers and 26 × 100
    // letter codes, 3599 in all, so 1000 becomes A00 and 3600 yields nothing. The finding text in
    // nameFile quotes that limit and has to change with the width.
    return position >= 1 ? MakeNumberCode(position, 3) : std::nullopt;
}

std::optional<QString> BuildOriginalSerial(std::int64_t position)
{
    // Two places hold 99 numbers and 26 × 10 letter codes, 359 in all: 100 becomes A0 and 360
    // yields nothing. nameFile quotes this limit too.
    return position >= 1 ? MakeNumberCode(position, 2) : std::nullopt;
}

std::optional<QString> MakeBuildDocumentName(const QString &stem, const QString &storedName, std::int64_t position)
{
    const std::optional<QString> serial = BuildDocumentSerial(position);
    if (storedName.isEmpty() || !serial)
        return std::nullopt;
    return stem + *serial + extensionSuffix(storedName);
}

std::optional<QString> MakeBuildOriginalName(const QString &prefix, const QString &storedName, std::int64_t position,
                                             std::int64_t filePosition)
{
    const std::optional<QString> serial = BuildDocumentSerial(position);
    const std::optional<QString> fileSerial = BuildOriginalSerial(filePosition);
    // Both serials must exist: document 1 with file 2 gives PL001_02.DOC, but file 360 of that
    // document gets no name even though 001 is valid.
    if (storedName.isEmpty() || !serial || !fileSerial)
        return std::nullopt;
    return prefix + *serial + u'_' + *fileSerial + extensionSuffix(storedName);
}

const BuildKindFormat &BuildWriter::format() const
{
    // buildType_ is 0 until setKind is called, and the lookup then returns null. The first entry
    // stands in, so callers get a valid reference in any case.
    const BuildKindFormat *f = GetBuildKindFormat(buildType_);
    return f ? *f : kFormats[0];
}

QString BuildWriter::rootName() const { return QString::fromUtf16(format().root); }
QString BuildWriter::kindTitle() const { return GetBuildKindTitle(buildType_); }
QString BuildWriter::deliveryFileName() const { return GetBuildKindXmlFile(buildType_); }

QStringList BuildWriter::headerLinesFor(std::int32_t code) const
{
    // Any other code gets an empty list, so a writer can ask for several codes in turn and join
    // the answers.
    if (StandardType() != code)
        return {};
    return {QStringLiteral("<!DOCTYPE ") + rootName() + QStringLiteral(" SYSTEM \"") + QString::fromUtf16(format().dtd) +
            QStringLiteral("\" >")};
}

void BuildWriter::appendSoftwareInfo(xml::Document &doc, xml::Node *root) const
{
    root->appendChild(CreateSoftwareInfoElement(doc, 21002, false));
}

void BuildWriter::listBuildFile(const QString &deliveryPath, const QString &sourcePath)
{
    const QFileInfo source = NativeFileInfo(sourcePath);
    if (!source.isFile())
        return;
    // The last argument keeps listFile from adding the exact length, because the next line adds
    // the rounded one. With 4096-byte sectors a 5000-byte file adds 8192 to needSpace_; counting
    // in both places would add 13192.
    listFile(deliveryPath, sourcePath, source.size(), 0, GetBuildKindFolderId(buildType_), 1, false);
    needSpace_ += RoundUpToUnit(source.size(), SectorSize() > 0 ? SectorSize() : 4096);
}

BuildWriter::NamedFile BuildWriter::nameFile(const dao::DatabasePtr &db, const QString &table, const QString &idColumn,
                                             const QVariant &rowId, const QString &storedName, std::int64_t position,
                                             std::int64_t filePosition, const QString &findingHead, const QString &label)
{
    // File positions start at 1, so 0 marks the document itself. This one flag selects the work
    // folder, the delivery folder, the name pattern and the limit quoted in the finding, which
    // keeps them in step.
    const bool original = filePosition > 0;
    NamedFile file;
    file.storedName = storedName;
    const QString workFolder = original ? GetBuildKindWorkOrgFolder(buildType_) : GetBuildKindWorkFolder(buildType_);
    file.sourcePath = projectFolder() + u'\\' + workFolder + u'\\' + storedName;
    const QString deliveryFolder = u'\\' + (original ? GetBuildKindOrgFolder(buildType_) : GetBuildKindFolder(buildType_));

    std::optional<QString> name = original ? MakeBuildOriginalName(QString::fromUtf16(format().prefix), storedName, position, filePosition)
                                           : MakeBuildDocumentName(QString::fromUtf16(format().stem), storedName, position);
    QString finding;
    // The checks run in this order so that a path is claimed only for a name that will be used. A
    // refused stored name or a missing serial leaves the path free for another file.
    if (!storedName.isEmpty() && !IsNameInsideFolder(storedName)) {
        finding = RefusedNameSentence(findingHead + label + QStringLiteral("' のファイル名 "), storedName,
                                      QStringLiteral("提出データに出力できませんでした。"));
        name.reset();
    } else if (!name) {
        finding = findingHead + label + QStringLiteral("' の提出データ用ファイル名を作成できませんでした。");
        if (!storedName.isEmpty())
            finding += original ? QStringLiteral("1 つの資料のオリジナルファイルは 359 個までです。")
                                : QStringLiteral("1 つの種類の資料は 3599 件までです。");
    } else if (!claimDeliveryPath(deliveryFolder + u'\\' + *name)) {
        finding = findingHead + label + QStringLiteral("' の提出データ用ファイル名 ") + *name +
                  QStringLiteral(" がほかのファイルと重複するため、提出データに出力できませんでした。");
        name.reset();
    }
    // The update also runs when the name was refused and then stores an empty text, so that a name
    // from an earlier run does not stay in the row. A failed write is noted and the export goes
    // on, since the XML takes the name from memory.
    if (!DataCheck()) {
        try {
            db->Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET OutputFileName = ? WHERE ") + idColumn +
                            QStringLiteral(" = ?"),
                        {name ? *name : QString(), rowId});
        } catch (const RuntimeError &e) {
            noteProjectWriteFault(e, kindTitle() + QStringLiteral("の"));
        }
    }
    if (!name) {
        ErrorLogs().AddMessage(finding);
        return file;
    }
    file.deliveryName = *name;
    // A missing source does not take back the name: the row keeps it in the project and in the
    // XML, and only the copy record is left out.
    if (NativeFileInfo(file.sourcePath).isFile())
        listBuildFile(deliveryFolder + u'\\' + *name, file.sourcePath);
    else
        missingFiles_ << file.sourcePath;
    return file;
}

xml::Node *BuildWriter::nameElement(xml::Document &doc, const QString &elementName, const NamedFile &file) const
{
    // deliveryNameElement reads only these two fields, so the row's columns can stay empty.
    OriginalFile shown;
    shown.deliveryName = file.deliveryName;
    shown.sourcePath = file.sourcePath;
    return deliveryNameElement(doc, elementName, shown);
}

void BuildWriter::appendOriginalFiles(xml::Document &doc, xml::Node *parent, const dao::DatabasePtr &db, const QVariant &dataId,
                                      std::int64_t position, const QString &groupName, const QString &nameElementName,
                                      const QString &softwareElementName, const QString &findingHead)
{
    const QString table = GetBuildKindOrgFilesTable(buildType_);
    dao::RecordsetPtr rs = db->OpenRecordset(QStringLiteral("SELECT ID, FileName, OutputFileName, SoftwareName FROM ") + table +
                                                 QStringLiteral(" WHERE DataID = ? ORDER BY vno, ID"),
                                             {dataId});
    std::int64_t filePosition = 0;
    for (; !rs->Eof(); rs->MoveNext()) {
        const QString stored = DBText(rs->Value(QStringLiteral("FileName")));
        // The position advances for each row, refused or not, so a refused second file leaves a
        // gap: _01, then _03. The group below is appended in either case, with an empty name for
        // the refused file.
        const NamedFile file = nameFile(db, table, QStringLiteral("ID"), rs->Value(QStringLiteral("ID")), stored, position,
                                        ++filePosition, findingHead, stored);
        xml::Node *group = parent->appendChild(doc.createElement(groupName));
        group->appendChild(nameElement(doc, nameElementName, file));
        group->appendChild(CreateTextElement(&doc, softwareElementName, ConvertedValue(rs->Value(QStringLiteral("SoftwareName")))));
    }
}

void BuildWriter::appendOther(xml::Document &doc, xml::Node *parent, const dao::DatabasePtr &db, const QVariant &dataId,
                              const QVariant &compNote) const
{
    xml::Node *other = doc.createElement(QStringLiteral("その他"));
    // Tested after conversion, so a note that converts to nothing adds no element.
    const QString note = ConvertedValue(compNote);
    if (!note.isEmpty())
        other->appendChild(CreateTextElement(&doc, QStringLiteral("受注者説明文"), note));
    AppendElementsFromTable(&doc, QStringLiteral("予備"), db, other, GetBuildKindReserveTable(buildType_), QStringLiteral("Reserve"),
                            QStringLiteral("[DataID]=?"), QStringLiteral("[vno]"), false, {dataId});
    if (other->hasChildNodes()) // an unattached node stays with the document, unwritten
        parent->appendChild(other);
}

} // namespace dt
