// Plain text made into a tip Qt cannot take for markup, with Qt's own test of what is rich text.
#include "platform/ui/PlainToolTip.h"

#include <QTextDocument>

namespace dt::ui {

QString PlainToolTip(const QString &text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap) : text;
}

} // namespace dt::ui
