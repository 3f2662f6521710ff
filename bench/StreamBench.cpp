// Writing and reading a description of 10,000 components with mixed property kinds.

#include "support/PeakMemory.h"

#include <zel/platform/core/ClassRegistry.h>
#include <zel/platform/core/TComponent.h>
#include <zel/platform/core/TMemoryStream.h>
#include <zel/platform/core/TStringList.h>

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace zel::bench {

// Measures writing a component tree to a memory stream and creating it again from that image. The
// root is the owner of every component, while the tree's shape comes from the parent links: the
// root finds its groups by asking each owned component for its parent, and a group keeps its items
// in a list of its own. makeTree builds this shape with values derived from a serial number, for
// both timings. The classes must be registered before anything is read.
class TBenchItem : public TComponent
{
    Q_OBJECT

public:
    enum TKind { bkFirst, bkSecond, bkThird };
    Q_ENUM(TKind)
    enum class TOption { boA = 1, boB = 2, boC = 4 };
    // The values are single bits, so 0 to 7 covers every combination; 5 is boA with boC.
    Q_DECLARE_FLAGS(TOptions, TOption)
    Q_FLAG(TOptions)

private:
    Q_PROPERTY(int Number MEMBER Number)
    Q_PROPERTY(qint64 Big MEMBER Big)
    Q_PROPERTY(QString Caption MEMBER Caption)
    Q_PROPERTY(bool Flag MEMBER Flag)
    Q_PROPERTY(TKind Kind MEMBER Kind)
    Q_PROPERTY(TOptions Options READ GetOptions WRITE SetOptions)
    Q_PROPERTY(double Ratio MEMBER Ratio)
    Q_PROPERTY(zel::TStrings *Lines READ Lines)

public:
    Q_INVOKABLE explicit TBenchItem(zel::TComponent *AOwner)
        : TComponent(AOwner)
    {
    }
    TOptions GetOptions() const { return Options; }
    void SetOptions(TOptions value) { Options = value; }
    // The property has no WRITE: callers fill the item's own list through this pointer, which
    // stays valid only as long as the item.
    TStrings *Lines() { return &lines_; }
    bool HasParent() const override { return true; }
    TComponent *GetParentComponent() const override { return parent_; }
    // Sets the upward link alone; Adopt also enters the child in children_, from which GetChildren
    // reports.
    void SetParentComponent(TComponent *parent) override { parent_ = parent; }
    void GetChildren(const TGetChildProc &proc, TComponent *root) override
    {
        // as_const keeps the loop from detaching the shared list, which would copy it.
        for (TComponent *child : std::as_const(children_))
            proc(child);
    }
    // Ownership does not change here. A child adopted twice would be reported twice, as nothing
    // checks for duplicates.
    void Adopt(TBenchItem *child)
    {
        child->parent_ = this;
        children_.append(child);
    }

    int Number = 0;
    qint64 Big = 0;
    QString Caption;
    bool Flag = false;
    TKind Kind = bkFirst;
    TOptions Options;
    double Ratio = 0;

private:
    TStringList lines_;
    TComponent *parent_ = nullptr;
    QList<TComponent *> children_;
};

class TBenchRoot : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER Caption)

public:
    Q_INVOKABLE explicit TBenchRoot(zel::TComponent *AOwner)
        : TComponent(AOwner)
    {
    }
    // The root owns all 10,000 components, but only the 100 groups name it as parent. Without that
    // test the items would be reported here as well as by their groups.
    void GetChildren(const TGetChildProc &proc, TComponent *root) override
    {
        for (int i = 0; i < ComponentCount(); ++i)
            if (Components(i)->GetParentComponent() == this)
                proc(Components(i));
    }
    QString Caption;
};

namespace {

constexpr int Groups = 100;
constexpr int ItemsPerGroup = 99; // with the groups: 10,000 components

// A root holding 100 groups of 99 items each, every one with its properties set.
std::unique_ptr<TBenchRoot> makeTree()
{
    auto root = std::make_unique<TBenchRoot>(nullptr);
    root->SetName(QStringLiteral("Root"));
    root->Caption = QStringLiteral("Benchmark tree");
    int serial = 0;
    // Serial 10, for example, gets Number 370, Flag false, Kind bkSecond (10 % 3 = 1), Options boB
    // (10 % 8 = 2) and, being a multiple of ten, two lines of text.
    auto fill = [&serial](TBenchItem *item) {
        item->SetName(QStringLiteral("Item%1").arg(++serial));
        item->Number = serial * 37;
        // Widened before multiplying: from serial 2148 on the product no longer fits 32 bits.
        item->Big = qint64(serial) * 1000003;
        item->Caption = QStringLiteral("Caption of item %1").arg(serial);
        item->Flag = serial % 2;
        item->Kind = TBenchItem::TKind(serial % 3);
        item->Options = TBenchItem::TOptions(serial % 8);
        item->Ratio = serial / 7.0;
        if (serial % 10 == 0)
            item->Lines()->SetText(QStringLiteral("first line\nsecond line\n"));
    };
    for (int g = 0; g < Groups; ++g) {
        auto *group = new TBenchItem(root.get());
        fill(group);
        // No Adopt for groups: the root keeps no child list and recognises them by this link.
        group->SetParentComponent(root.get());
        for (int i = 0; i < ItemsPerGroup; ++i) {
            auto *item = new TBenchItem(root.get());
            fill(item);
            group->Adopt(item);
        }
    }
    return root;
}

void report(benchmark::State &state, qint64 bytes)
{
    // 1 + 100 * (1 + 99) = 10,001, the root included.
    const int components = 1 + Groups * (1 + ItemsPerGroup);
    state.counters["components/s"] = benchmark::Counter(double(components) * state.iterations(),
                                                        benchmark::Counter::kIsRate);
    state.counters["MB/s"] = benchmark::Counter(double(bytes) * state.iterations() / 1e6,
                                                benchmark::Counter::kIsRate);
    state.counters["image_MB"] = double(bytes) / 1e6;
    state.counters["peak_RSS_MB"] = double(PeakResidentBytes()) / 1e6;
}

void BM_WriteTree(benchmark::State &state)
{
    const auto root = makeTree();
    qint64 bytes = 0;
    for (auto _ : state) {
        TMemoryStream stream;
        stream.WriteComponent(root.get());
        bytes = stream.Size();
        benchmark::DoNotOptimize(stream.Memory());
    }
    report(state, bytes);
}
BENCHMARK(BM_WriteTree)->Unit(benchmark::kMillisecond);

void BM_ReadTree(benchmark::State &state)
{
    // The image names its components by class, so both classes have to be known before the first
    // read.
    RegisterClasses({&TBenchRoot::staticMetaObject, &TBenchItem::staticMetaObject});
    TMemoryStream image;
    // The source tree is destroyed at the end of this statement; the loop works from the image
    // alone.
    image.WriteComponent(makeTree().get());
    for (auto _ : state) {
        image.SetPosition(0);
        // The copy has no owner, so it is freed here at the end of each iteration, within the
        // measured time.
        std::unique_ptr<TComponent> copy(image.ReadComponent(nullptr));
        benchmark::DoNotOptimize(copy.get());
    }
    report(state, image.Size());
}
BENCHMARK(BM_ReadTree)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace zel::bench

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // Takes the benchmark library's own flags out of the arguments, so it has to come before the
    // run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "StreamBench.moc"
