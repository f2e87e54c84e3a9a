// What opening an archive costs as its directory grows: the same archive
// layout with 10,000 and 100,000 entries whose names come in descending
// order (the order that costs a sorted insertion the most). Reading the
// directory and sorting its names once grows as n log n, so ten times the
// entries should cost about ten to fifteen times as much; inserting each
// name into a sorted list would cost about a hundred times.
// After the runs the ratio is printed.

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_times.h"
#include "platform/resources.h"
#include "platform/stream.h"
#include "resources/archive_writer.h"
#include "resources/storage.h"

namespace {

constexpr int kSmall = 10000, kLarge = 100000;

const std::vector<uint8_t>& DescendingArchive(int entries) {
    static std::map<int, std::vector<uint8_t>> archives;
    std::vector<uint8_t>& bytes = archives[entries];
    if (bytes.empty()) {
        std::vector<ArchiveItem> items;
        for (int i = entries - 1; i >= 0; --i) {
            char name[32];
            std::snprintf(name, sizeof name, "i\\layout\\entry%07d.png", i);
            items.push_back({name, {static_cast<uint8_t>(i)}});
        }
        platform::MemoryStream out;
        WriteArchive(items, out);
        bytes = out.Bytes();
    }
    return bytes;
}

void BM_OpenDescending(benchmark::State& state) {
    const std::vector<uint8_t>& bytes = DescendingArchive(static_cast<int>(state.range(0)));
    platform::RegisterResource("BENCH", bytes.data(), bytes.size());
    TiStorage storage;
    storage.SetFileName("res:BENCH");
    for (auto _ : state) {
        storage.SetOpened(true);
        benchmark::DoNotOptimize(storage.Entries().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_OpenDescending)->Arg(kSmall)->Arg(kLarge)->Unit(benchmark::kMillisecond);

void PrintRatio(const BenchTimes& times) {
    const double small = times.Seconds("BM_OpenDescending/" + std::to_string(kSmall)),
                 large = times.Seconds("BM_OpenDescending/" + std::to_string(kLarge));
    if (small <= 0 || large <= 0) return;
    std::printf("opening %d entries costs %.1f x opening %d (n log n: about 12 x; n^2: 100 x)\n", kLarge,
                large / small, kSmall);
}

}  // namespace

int main(int argc, char** argv) { return RunBenchmarks(argc, argv, PrintRatio); }
