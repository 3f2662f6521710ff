// One of several programs writing to the same log. It says "ready" on standard output, waits for a
// line on standard input so that all writers start together, writes its lines and ends.
// Arguments: log path, keep open (0 or 1), size limit in bytes, writer number, line count.

#include "WriterLine.h"

#include <zel/platform/core/Exceptions.h>
#include <zel/platform/core/TStringList.h>
#include <zel/tools/KQTextFile.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s log-path keep-open(0|1) max-bytes writer count\n", argv[0]);
        return 2;
    }
    const int writer = std::atoi(argv[4]);
    const int count = std::atoi(argv[5]);
    std::cout << "ready" << std::endl;
    std::string go;
    std::getline(std::cin, go);
    try {
        zel::KQTextFile log(nullptr);
        log.SetKeepOpen(argv[2][0] == '1');
        log.SetMaxLines(std::atoi(argv[3]));
        log.SetpathFileName(QString::fromLocal8Bit(argv[1]));
        for (int n = 1; n <= count;) {
            // Every fifth write is a list of three lines.
            if (n % 5 == 0 && n + 2 <= count) {
                zel::TStringList lines;
                for (int i = 0; i < 3; ++i)
                    lines.Add(zel::test::WriterLine(writer, n + i));
                log.WriteLines(&lines, true);
                n += 3;
            } else {
                log.WriteText(zel::test::WriterLine(writer, n), true);
                ++n;
            }
        }
    } catch (const zel::Exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
