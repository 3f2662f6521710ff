#pragma once

#include <QTest>

#include <functional>

namespace zel::test {

// Handles events until condition holds or timeoutMs passed; true when it holds. A bound on the
// wait, never a pause that a test relies on.
inline bool WaitUntil(const std::function<bool()> &condition, int timeoutMs = 5000)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

} // namespace zel::test
