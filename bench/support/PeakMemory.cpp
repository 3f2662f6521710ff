/*
 * Reads this process's resident memory from Linux: the current figure in pages from procfs, the
 * peak in kibibytes from getrusage, both scaled to bytes.
 */
#include "PeakMemory.h"

#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace zel::bench {

std::size_t CurrentResidentBytes()
{
    long pages = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        long size = 0;
        // Resident pages are the second field; a failed read gives 0.
        if (std::fscanf(statm, "%ld %ld", &size, &pages) != 2)
            pages = 0;
        std::fclose(statm);
    }
    return std::size_t(pages) * std::size_t(sysconf(_SC_PAGESIZE));
}

std::size_t PeakResidentBytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return std::size_t(usage.ru_maxrss) * 1024;
}

} // namespace zel::bench
