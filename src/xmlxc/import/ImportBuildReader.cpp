// The building readers' common run. Unlike the civil readers, a building reader that finds no
// management file or no project database says so and fails: the driver has located the file before
// it reads it.
#include "xmlxc/import/ImportBuildReader.h"

#include "common/basFileIO.h"
#include "common/HiddenControls.h"
#include "database/mdlDTDB.h"
#include "platform/codepage/CodePage932.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace dt {

namespace {

// Runs the import of one management file and gives the building readers their shared steps.
// ImportXML checks both files, opens the database, loads the document and calls Walk and then
// AfterWalk inside one InTransaction call. During the walk, readers collect an element's values
// with ReadGroup, shorten them with CutColumns or CutBytes, write rows, and register files through
// ListBuildFile. Two conditions outlast a single step: the abort flag, which Events reports, and
// refused_, which turns the final result into a failure.
constexpr int kByteLimit = 255;

// Strips only the ordinary space at both ends; tabs and full-width spaces stay.
QString TrimBlanks(const QString &text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

bool ImportBuildReader::ImportXML()
{
    if (!QFileInfo(DatabaseFile()).isFile()) {
        told().message(QStringLiteral("データファイルが見つかりません。"), messageTitle_, ui::Icon::Warning);
        return false;
    }
    if (!QFileInfo(importFile_).isFile()) {
        told().message(QStringLiteral("管理ファイルが見つかりません。"), messageTitle_, ui::Icon::Warning);
        return false;
    }
    if (!OpenDatabase())
        return false;
    // Remains true when RootName is empty, so a reader without a kind succeeds without having read
    // anything.
    bool ok = true;
    // A reader given no kind knows no root element: it reads nothing.
    if (!RootName().isEmpty()) {
        bool missing = false;
        const auto doc = LoadManagementFile(importFile_, RootName(), nullptr, VersionLabel(), &missing);
        ok = doc && InTransaction(QFileInfo(importFile_).fileName(), [&] {
                 Walk(doc->documentElement());
                 if (!AbortFlag())
                     AfterWalk();
             });
    }
    db_.reset();
    // A refused file name does not stop the walk; it makes the whole import report failure here.
    return ok && Events() && !refused_;
}

QString ImportBuildReader::CutToByteLimit(const QString &text, bool *cut)
{
    // Length is measured on the text after ShowHiddenControls, since that is what gets stored. In
    // code page 932 a kanji takes two bytes, so 127 of them (254 bytes) pass and 128 (256 bytes)
    // are cut.
    const QString shown = ShowHiddenControls(text);
    if (codepage::ByteLength(shown) <= kByteLimit)
        return shown;
    *cut = true;
    // Blanks are trimmed only from a text that was cut. The flag is set but not cleared here, so
    // the caller must start it as false.
    return TrimBlanks(codepage::CutToBytes(shown, kByteLimit));
}

bool ImportBuildReader::Events()
{
    QCoreApplication::processEvents();
    return !AbortFlag();
}

FieldValues ImportBuildReader::ReadGroup(const xml::Node *group, std::span<const ElementField> table)
{
    FieldValues values;
    // Each field starts as empty text, so an element absent from the file still yields a value for
    // its column.
    for (const ElementField &f : table)
        values.insert(QString::fromUtf16(f.field), QString());
    for (const xml::Node *child : ChildElements(group)) {
        if (!Events())
            break;
        // Elements not in the table are skipped, and a repeated element leaves its last value.
        for (const ElementField &f : table)
            if (child->nodeName() == QStringView(f.element))
                values[QString::fromUtf16(f.field)] = ElementValue(child);
    }
    return values;
}

QString ImportBuildReader::CutBytes(const QString &text)
{
    bool cut = false;
    const QString result = CutToByteLimit(text, &cut);
    if (cut)
        setCutString();
    return result;
}

void ImportBuildReader::CutColumns(std::span<const ElementField> table, const FieldValues &read, QStringList &fields,
                                   QVariantList &values)
{
    for (const ElementField &f : table) {
        // Names and values are appended in pairs, so equal indexes in the two lists belong
        // together; callers rely on this when they add vno.
        fields << QString::fromUtf16(f.field);
        values << CutBytes(read.value(fields.last()));
    }
}

void ImportBuildReader::EditFirstRow(const QString &table, const QString &idField, const QStringList &fields,
                                     const QVariantList &values)
{
    // Taking the row with the lowest id keeps a single record: a second software element in the
    // file overwrites the first instead of adding a row.
    auto rs = db_->OpenRecordset(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(idField, table));
    if (rs->Eof())
        AddRow(table, idField, fields, values);
    else
        UpdateRow(table, idField, rs->Value(0), fields, values);
}

void ImportBuildReader::WriteKojiSoftRecord(const xml::Node *group)
{
    const FieldValues read = ReadGroup(group, SoftwareFields());
    // After an abort the values may be incomplete, so the existing record is left as it is.
    if (AbortFlag())
        return;
    QStringList fields;
    QVariantList values;
    CutColumns(SoftwareFields(), read, fields, values);
    fields << QStringLiteral("vno");
    values << 1;
    EditFirstRow(QStringLiteral("tKOJI_SOFT"), QStringLiteral("ID"), fields, values);
}

void ImportBuildReader::ListBuildFile(const QString &projectFolder, const QString &deliveryFolder, const QString &fileName)
{
    // Checked before the name becomes part of a path. A refused name is reported as a failure and
    // not listed, and the walk goes on, so one run can report several.
    if (!IsNameInsideFolder(fileName)) {
        refused_ = true;
        AddFailure(QStringLiteral("%1 のファイル名「%2」は%3ため読み込みません。提出データを確認してください。")
                       .arg(QFileInfo(importFile_).fileName(), ShownName(fileName), RefusedNameReason(fileName)));
        return;
    }
    CFile &file = Files().Add();
    // The target is a full path below the project folder, while the source holds just the delivery
    // folder and name with a leading backslash and no drive or root.
    file.FileName = ProjectFolder() + u'\\' + projectFolder + u'\\' + fileName;
    file.SrcFileName = u'\\' + deliveryFolder + u'\\' + fileName;
    file.MediaNo = 1;
}

} // namespace dt
