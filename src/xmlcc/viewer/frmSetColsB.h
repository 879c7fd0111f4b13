// The column settings window of the building-works result window "列の設定": the same list and
// buttons as the civil one, but the caller hands in the column names with the entries.
#pragma once

#include "xmlcc/viewer/frmSetColsC.h"

namespace dt::xmlcc::viewer {

class frmSetColsB : public frmSetColsC
{
    Q_OBJECT

public:
    explicit frmSetColsB(QWidget *owner = nullptr);

    // sTitle holds the names by column id (in width mode the two items' names); the caption is
    // taken as given, so the caller appends "(共通)" for the widths.
    void InitList(const QStringList &sList, const QStringList &sTitle, const QString &sCaption, bool bDetailMode);
};

} // namespace dt::xmlcc::viewer
