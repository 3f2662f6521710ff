#pragma once

#include <zel/platform/db/DBExceptions.h>

#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace zel::test {

// The message of the EDatabaseError that action raises; a test failure when it raises none.
inline QString DatabaseFailure(const std::function<void()> &action)
{
    try {
        action();
    } catch (const EDatabaseError &error) {
        return error.Message();
    }
    ADD_FAILURE() << "no EDatabaseError was raised";
    return {};
}

} // namespace zel::test
