// The window's events during a run, a few times a second.
#include "exchange/OwnerEventPump.h"

#include <QCoreApplication>

namespace dt {

void OwnerEventPump::operator()()
{
    if (last_.isValid() && !last_.hasExpired(50))
        return;
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    last_.start();
}

} // namespace dt
