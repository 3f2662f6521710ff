// Writes numbered lines to a log until it is killed. After each write returns it reports the
// numbers written on standard output, one per line, so the parent knows what must have survived.
// Arguments: log path, keep open (0 or 1), size limit in bytes, and optionally a line to cut: of
// that line only the first part goes out, without its line end, and the child waits to be killed.

#include "CrashLine.h"

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TStringList.h>
#include <zel/tools/KQTextFile.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

void report(int first, int last)
{
    std::string numbers;
    for (int n = first; n <= last; ++n)
        numbers += std::to_string(n) + '\n';
    // Fewer than PIPE_BUF bytes: one write the parent sees whole or not at all.
    if (::write(STDOUT_FILENO, numbers.data(), numbers.size()) != ssize_t(numbers.size()))
        std::exit(3);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s log-path keep-open(0|1) max-bytes [line-to-cut]\n",
                     argv[0]);
        return 2;
    }
    const int cutAt = argc == 5 ? std::atoi(argv[4]) : 0;
    try {
        zel::KQTextFile log(nullptr);
        log.SetKeepOpen(argv[2][0] == '1');
        log.SetpathFileName(QString::fromLocal8Bit(argv[1]));
        log.SetMaxLines(std::atoi(argv[3]));
        for (int n = 1;;) {
            if (n == cutAt) {
                log.WriteText(zel::test::CutCrashLine(n), false);
                report(n, n);
                for (;;)
                    ::pause();
            }
            // Every fourth write is a list of three lines, which spans more than one buffer; a
            // list stops short of the line to cut, so that the child reaches it.
            if (n % 4 == 0 && (cutAt == 0 || n + 2 < cutAt)) {
                zel::TStringList lines;
                for (int i = 0; i < 3; ++i)
                    lines.Add(zel::test::CrashLine(n + i));
                log.WriteLines(&lines, true);
                report(n, n + 2);
                n += 3;
            } else {
                log.WriteText(zel::test::CrashLine(n), true);
                report(n, n);
                ++n;
            }
        }
    } catch (const zel::Exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
