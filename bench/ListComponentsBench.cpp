// Storing and loading a component list of 10,000 members, each a complete image in ListCompo.

#include "support/PeakMemory.h"

#include <zel/platform/core/TMemoryStream.h>
#include <zel/tools/KQListComponents.h>
#include <zel/tools/KQTextFile.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace zel::bench {
namespace {

// Two timings work on one list of 10,000 log components: one writes it to a memory stream, the
// other reads it back from an image built once. makeList supplies the same content to both, and
// report turns the iteration count and image size into counters. Building the list stays outside
// the timed loops.
constexpr int Members = 10000;

// A list of log components, each with its path and settings, as a form might carry them.
std::unique_ptr<KQListComponents> makeList(const QString &directory)
{
    auto list = std::make_unique<KQListComponents>(nullptr);
    list->SetName(QStringLiteral("Logs"));
    for (int i = 0; i < Members; ++i) {
        auto *log = new KQTextFile(nullptr);
        // Numbered from Log0 to Log9999, so no two members share a name.
        log->SetName(QStringLiteral("Log%1").arg(i));
        log->SetKeepOpen(false);
        log->SetpathFileName(directory + QStringLiteral("/log.txt"));
        // Differs per member, from 100000 to 109999.
        log->SetMaxLines(100000 + i);
        list->Add(log);
    }
    return list;
}

void report(benchmark::State &state, qint64 bytes)
{
    // kIsRate divides by the elapsed time, so the total over all iterations goes in: 3 iterations
    // give 30,000 members.
    state.counters["members/s"] =
        benchmark::Counter(double(Members) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["image_MB"] = double(bytes) / 1e6;
    state.counters["peak_RSS_MB"] = double(PeakResidentBytes()) / 1e6;
}

void BM_StoreList(benchmark::State &state)
{
    QTemporaryDir directory;
    const auto list = makeList(directory.path());
    qint64 bytes = 0;
    for (auto _ : state) {
        // A new stream per iteration, so growing its buffer from empty is part of the measured
        // time.
        TMemoryStream stream;
        stream.WriteComponent(list.get());
        bytes = stream.Size();
        benchmark::DoNotOptimize(stream.Memory());
    }
    report(state, bytes);
}
BENCHMARK(BM_StoreList)->Unit(benchmark::kMillisecond);

void BM_LoadList(benchmark::State &state)
{
    QTemporaryDir directory;
    TMemoryStream image;
    image.WriteComponent(makeList(directory.path()).get());
    for (auto _ : state) {
        // Writing left the position at the end, and each read moves it on again, so every
        // iteration has to rewind.
        image.SetPosition(0);
        std::unique_ptr<TComponent> copy(image.ReadComponent(nullptr));
        benchmark::DoNotOptimize(copy.get());
    }
    report(state, image.Size());
}
BENCHMARK(BM_LoadList)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zel::bench

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
