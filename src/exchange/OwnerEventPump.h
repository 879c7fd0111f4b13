// Letting the window answer during a long run of the exchange and check libraries without paying for
// it at every file: the export, the check and the import's copies ask their owner's cancel question
// before each of thousands of files.
#pragma once

#include <QElapsedTimer>

namespace dt {

// Called where a run asks its cancel question: pending events run when the last time is at least
// 50 ms ago (and at the first call). Letting them run each time would cost more than the copy of a
// small file.
class OwnerEventPump
{
public:
    void operator()();

private:
    QElapsedTimer last_;
};

} // namespace dt
