// The back link is written before the edited record's own cell is saved, as the dialog's choice
// stands even when the user declines to overwrite the other record's link.
#include "views/GridDialogResults.h"

#include "categories/mdlRuleMeet.h"
#include "common/Guideline.h"
#include "platform/ui/MessageSeam.h"
#include "views/DetailGrid.h"
#include "views/DetailGridController.h"

namespace dt {

bool MeetSerialNoDialogOffered(int indexRule) { return Guideline::OfIndexC(indexRule).IsFamily03(); }

MeetSerialLinks DefaultMeetSerialLinks()
{
    return MeetSerialLinks{GetMeetUpperSerialNo, GetMeetLowerSerialNo, SetMeetUpperSerialNo, SetMeetLowerSerialNo};
}

namespace {

std::int32_t LeadingNumber(const QString &text)
{
    bool ok = false;
    QString digits;
    for (QChar c : text.trimmed()) {
        if (!c.isDigit() || c.unicode() > 127)
            break;
        digits += c;
    }
    const qlonglong n = digits.toLongLong(&ok);
    return ok && n <= INT32_MAX ? std::int32_t(n) : 0;
}

} // namespace

void ApplyMeetSerialNoResult(DetailGridController &controller, int row, int col, const QString &selSerialNo,
                             const MeetSerialLinks &links)
{
    DetailGrid *grid = controller.grid();
    if (!grid)
        return;
    const int rowIndex = row - grid->FixedRows();
    const std::int32_t chosen = LeadingNumber(selSerialNo);
    const QString own = grid->TextMatrix(grid->FixedRows(), col).trimmed();
    const bool upperRow = rowIndex == 1;
    // A record that another program changed while the dialog was open links nothing; the save below
    // tells the user.
    if ((upperRow || rowIndex == 2) && chosen > 0 && !controller.EditedRecordChanged()) {
        try {
            const QString existing = upperRow ? links.getLower(chosen) : links.getUpper(chosen);
            bool write = existing.isEmpty();
            if (!write) {
                const QString text = QStringLiteral("シリアル番号 [%1] の打合せ簿の").arg(chosen) +
                                     (upperRow ? QStringLiteral("下位シリアル番号を上書きしてもよろしいですか?")
                                               : QStringLiteral("上位シリアル番号を上書きしてもよろしいですか?"));
                const QString title = upperRow ? QStringLiteral("シリアル番号の選択") : QStringLiteral("シリアル番号選択");
                write = ui::MsgBox(text, title, ui::Icon::Question, ui::Buttons::OkCancel, 0,
                                   controller.views().mainWindow) == ui::Answer::Ok;
            }
            if (write)
                (upperRow ? links.setLower : links.setUpper)(chosen, own);
        } catch (...) {
            // The other record's link is left as it was; the choice is still stored below.
        }
    }
    controller.ApplyDialogResult(row, col, selSerialNo, true);
}

} // namespace dt
