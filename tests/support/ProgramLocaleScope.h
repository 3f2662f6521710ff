#pragma once

#include <zel/platform/ui/ProgramLocale.h>

namespace zel::test {

// The program as it runs for a user whose locale is system, while the scope lasts; then as it
// runs in the tests' own locale again.
class ProgramLocaleScope
{
public:
    explicit ProgramLocaleScope(const QLocale &system) { UseProgramLocale(system); }
    ~ProgramLocaleScope() { UseProgramLocale(); }
    ProgramLocaleScope(const ProgramLocaleScope &) = delete;
    ProgramLocaleScope &operator=(const ProgramLocaleScope &) = delete;
};

} // namespace zel::test
