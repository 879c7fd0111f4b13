// Checks of a window as the user reads it that several window tests share.
#pragma once

#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

namespace dt::test {

// The labels of a window whose access key shows as a plain "&": a label marks its key for the control
// it names (its buddy), and without one Qt prints the ampersand.
inline QStringList LabelsShowingAmpersands(const QWidget *window)
{
    static const QRegularExpression key(QStringLiteral("&[^&\\s]"));
    QStringList shown;
    for (const QLabel *label : window->findChildren<QLabel *>())
        if (label->textFormat() != Qt::RichText && !label->buddy() && label->text().contains(key))
            shown << label->text();
    return shown;
}

} // namespace dt::test
