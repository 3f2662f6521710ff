/*
 * Holds a replaceable source of the current time behind a mutex. Replacing it is a swap that
 * returns the previous clock, which TClockOverride keeps and puts back.
 */
#include <zel/platform/core/Clock.h>

#include <mutex>
#include <utility>

namespace zel {

namespace {

std::mutex clockMutex;
TClock installedClock;

TClock swapClock(TClock clock)
{
    std::lock_guard lock(clockMutex);
    std::swap(installedClock, clock);
    return clock;
}

} // namespace

void SetClock(TClock clock)
{
    swapClock(std::move(clock));
}

void ResetClock()
{
    swapClock({});
}

QDateTime ClockTime()
{
    TClock clock;
    {
        // Copied under the lock but called outside it, so a clock that itself calls SetClock does
        // not deadlock.
        std::lock_guard lock(clockMutex);
        clock = installedClock;
    }
    return clock ? clock() : QDateTime::currentDateTime();
}

TClockOverride::TClockOverride(TClock clock)
    : saved_(swapClock(std::move(clock)))
{}

TClockOverride::~TClockOverride()
{
    swapClock(std::move(saved_));
}

} // namespace zel
