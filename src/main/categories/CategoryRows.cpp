// Row texts, stored file names and grid block sizes as every category module writes them.
#include "categories/CategoryRows.h"

#include "categories/GridRowDefs.h"
#include "common/basFileIO.h"
#include "database/mdlDTDB.h"
#include "platform/dao/Dao.h"

namespace dt {

// Both branches give exactly `width` characters for a positive width: "12" in 4 becomes two spaces
// and "12", while "12345" in 4 loses its front and becomes "2345".
QString RightAlign(const QString &text, int width)
{
    if (text.size() >= width)
        return text.right(width);
    // One text made rather than two: every row of a long list has its number aligned.
    QString aligned;
    // Room for the full width is taken first, so that appending the text after the spaces needs no
    // second allocation.
    aligned.reserve(width);
    aligned.resize(width - text.size(), QLatin1Char(' '));
    return aligned += text;
}

int ClampNumberWidth(int width)
{
    if (width < 1)
        return 1;
    // 8 stays 8, while 9 and 12 both give 9.
    return width > 8 ? 9 : width;
}

std::optional<QString> RecordFieldText(const dao::Recordset &record, const QString &key)
{
    // Asked before the value is read, so that a caller can tell a missing column (nothing) from a
    // field whose text is empty.
    if (!record.HasField(key))
        return std::nullopt;
    return DBText(record.Value(key));
}

// ---- Stored file names ----------------------------------------------------------------------------

RowFile CategoryRowFile(const QString &folder, const QString &storedName, ui::Feedback *reportRefusalTo)
{
    // A record without a file is an ordinary case and is answered without a message, even when
    // `reportRefusalTo` is given.
    if (storedName.isEmpty() || folder.isEmpty())
        return {};
    // The name is checked before it is paired with the folder, so a refused name never reaches a
    // caller as a RowFile.
    if (!IsNameInsideFolder(storedName, false)) {
        if (reportRefusalTo)
            ReportRefusedFileName(*reportRefusalTo, storedName);
        return {};
    }
    return {folder, storedName};
}

QString CategoryFilePath(const QString &folder, const QString &storedName, ui::Feedback *reportRefusalTo)
{
    // Built through CategoryRowFile so that a path passes the same name check and reports a
    // refusal the same way.
    return CategoryRowFile(folder, storedName, reportRefusalTo).Path();
}

void ReportRefusedFileName(ui::Feedback &feedback, const QString &storedName)
{
    feedback.message(QStringLiteral("登録されているファイル名 '%1' はフォルダーの外を指しているため、このファイルは扱えません。\r\n"
                                    "属性表のファイル名を確認し、ファイルを登録し直してください。")
                         .arg(NativeSeparators(storedName)),
                     QStringLiteral("ファイル名の確認"), ui::Icon::Warning, ui::Buttons::Ok, 0);
}

// ---- Property grid --------------------------------------------------------------------------------

int GridBlockRowCount(int base)
{
    // The lookup gives a null pointer for a base without a block, hence the test before `count` is
    // read.
    const GridBlock *block = FindGridBlock(base);
    return block ? block->count : 0;
}

} // namespace dt
