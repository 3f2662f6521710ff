#pragma once

#include <cstddef>

namespace zel::bench {

// The resident memory of this process now and at its peak, in bytes.
std::size_t CurrentResidentBytes();
std::size_t PeakResidentBytes();

} // namespace zel::bench
