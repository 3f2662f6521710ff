// One of several programs writing to the same log, in turns that the parent gives: for each line
// read on standard input it writes its next batch of texts and says "done" on standard output.
// It ends when all its lines are written. Arguments: log path, keep open (0 or 1), size limit in
// bytes, writer number, line count.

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
    constexpr int batch = 10;
    std::string turn;
    try {
        zel::KQTextFile log(nullptr);
        log.SetKeepOpen(argv[2][0] == '1');
        log.SetMaxLines(std::atoi(argv[3]));
        log.SetpathFileName(QString::fromLocal8Bit(argv[1]));
        for (int n = 1, turnEnd = 0; n <= count;) {
            if (n > turnEnd) {
                if (turnEnd > 0)
                    std::cout << "done" << std::endl;
                std::getline(std::cin, turn);
                turnEnd += batch;
            }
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
        std::cout << "done" << std::endl;
    } catch (const zel::Exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
