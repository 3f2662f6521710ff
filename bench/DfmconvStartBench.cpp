// dfmconv converting a typical form of about 5 kB as one process, against /bin/true: a tool run
// once per file should cost little more than starting a process.

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace zel::bench {
namespace {

const char *const form = ZEL_TEST_DATA_DIR "/forms/heidisql-change_password.dfm";

// Seconds that running the program with the arguments takes, start to exit.
double run(std::vector<const char *> arguments)
{
    arguments.push_back(nullptr);
    QElapsedTimer timer;
    timer.start();
    pid_t pid;
    if (posix_spawn(&pid, arguments[0], nullptr, nullptr, const_cast<char **>(arguments.data()),
                    environ) != 0)
        return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

void compare(benchmark::State &state, const std::vector<const char *> &conversion)
{
    double oursSeconds = 0;
    double peerSeconds = 0;
    for (auto _ : state) {
        const double ours = run(conversion);
        const double peer = run({"/bin/true"});
        if (ours < 0 || peer < 0) {
            state.SkipWithError("a process failed");
            return;
        }
        state.SetIterationTime(ours);
        oursSeconds += ours;
        peerSeconds += peer;
    }
    // Ours over the empty process: a tool run once per file should stay below 2.
    state.counters["time_ratio"] = oursSeconds / peerSeconds;
}

void BM_TextToBinaryVsEmptyProcess(benchmark::State &state)
{
    compare(state, {ZEL_DFMCONV, "t2b", form, "/dev/null"});
}
BENCHMARK(BM_TextToBinaryVsEmptyProcess)->Iterations(50)->UseManualTime();

} // namespace
} // namespace zel::bench

BENCHMARK_MAIN();
