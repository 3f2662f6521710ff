#pragma once

#include <QDateTime>
#include <functional>

namespace zel {

// Where Date() and Now() read the current moment: the system clock unless a test replaced it.
using TClock = std::function<QDateTime()>;

// An empty clock puts the system clock back.
void SetClock(TClock clock);
void ResetClock();
QDateTime ClockTime();

// Installs a clock for its lifetime and puts the previous one back when destroyed.
class TClockOverride
{
public:
    explicit TClockOverride(TClock clock);
    ~TClockOverride();
    TClockOverride(const TClockOverride &) = delete;
    TClockOverride &operator=(const TClockOverride &) = delete;

private:
    TClock saved_;
};

} // namespace zel
