// Freeing a collection as its count grows tenfold, beside freeing as many plain objects: the time
// per item must stay flat (linear freeing), as the peer's does.

#include <zel/platform/core/TCollection.h>
#include <zel/platform/core/TCollectionItem.h>

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <benchmark/benchmark.h>
#include <memory>

namespace zel::bench {
namespace {

void BM_FreeCollection(benchmark::State &state)
{
    const auto count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto collection = std::make_unique<TCollection>(TCollectionItem::staticMetaObject);
        for (int i = 0; i < count; ++i)
            collection->Add();
        state.ResumeTiming();
        collection.reset();
    }
    state.SetComplexityN(count);
    state.counters["s/item"] =
        benchmark::Counter(double(count) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FreeCollection)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The peer: a list of objects freed one after another.
void BM_FreePlainObjects(benchmark::State &state)
{
    const auto count = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        QList<QObject *> objects;
        objects.reserve(count);
        for (int i = 0; i < count; ++i)
            objects.append(new QObject);
        state.ResumeTiming();
        qDeleteAll(objects);
    }
    state.SetComplexityN(count);
    state.counters["s/item"] =
        benchmark::Counter(double(count) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FreePlainObjects)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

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
