// The choice is stored only when ticked: clearing the box in a forced display keeps a stored 1.
#include "common/mdlStringConvMsg.h"

#include "common/frmStringConvMsg.h"
#include "common/mdlRegConst.h"
#include "common/mdlStringConv.h"

#include <QWidget>

namespace dt {

void ShowConversionNotice(QWidget *owner, bool force)
{
    const QString notes = GetConversionMessages();
    if (notes.isEmpty())
        return;
    if (!force && ReadAppSettingLong(QStringLiteral("Options"), QStringLiteral("AutoConvertNoMessage"), 0) != 0)
        return;

    frmStringConvMsg window(owner);
    window.setDetailMessage(notes);
    window.exec();
    if (owner) {
        owner->activateWindow();
        owner->setFocus();
    }
    if (window.InvisibleMessage() == 1)
        WriteAppSetting(QStringLiteral("Options"), QStringLiteral("AutoConvertNoMessage"), window.InvisibleMessage());
}

} // namespace dt
