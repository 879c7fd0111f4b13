// The construction check list: the shared window with the system lines above the items.
#include "info/construction/readin/frmCorinsC.h"

#include <QLabel>

namespace dt {

namespace {
// The designed size in twips.
constexpr double kWidth = 8610, kHeight = 8415;
} // namespace

// Adds the system name and version to the shared window, each kept both in list_ and in its label,
// while the captions live in the labels alone. Passing true to the base creates those labels,
// which the methods here use without a null check.
frmCorinsC::frmCorinsC(QWidget *owner) : ReadCheckDialog(ReadCheckList::Kind::Construction, kWidth, kHeight, true, owner) {}

void frmCorinsC::setSystemName(const QString &text)
{
    list_.setSystemName(text);
    lblSystemName->setText(text);
}

void frmCorinsC::setSystemVersion(const QString &text)
{
    list_.setSystemVersion(text);
    lblSystemVersion->setText(text);
}

void frmCorinsC::setSystemNameLabel(const QString &caption)
{
    lblSystemNameLabel->setText(caption);
}

void frmCorinsC::setSystemVersionLabel(const QString &caption)
{
    lblSystemVersionLabel->setText(caption);
}

QString frmCorinsC::SystemNameLabel() const
{
    return lblSystemNameLabel->text();
}

QString frmCorinsC::SystemVersionLabel() const
{
    return lblSystemVersionLabel->text();
}

void frmCorinsC::setList(const ReadCheckList &list)
{
    ReadCheckDialog::setList(list);
    // Read from list_, not from the argument: the base may have refused a list of another kind.
    lblSystemName->setText(list_.SystemName());
    lblSystemVersion->setText(list_.SystemVersion());
}

} // namespace dt
