// Only the filling differs from the civil window; moving, showing, hiding and the width box are
// the civil window's own.
#include "xmlcc/viewer/frmSetColsB.h"

#include <QTreeWidget>

namespace dt::xmlcc::viewer {

frmSetColsB::frmSetColsB(QWidget *owner) : frmSetColsC(owner)
{
    lvwList->setHeaderLabels({QStringLiteral("内容"), QStringLiteral("幅")});
}

void frmSetColsB::InitList(const QStringList &sList, const QStringList &sTitle, const QString &sCaption,
                           bool bDetailMode)
{
    setWindowTitle(QStringLiteral("列の設定 ") + sCaption);
    model_.InitTitledList(sList, sTitle, bDetailMode);
    showItems();
}

} // namespace dt::xmlcc::viewer
