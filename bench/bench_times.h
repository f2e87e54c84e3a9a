#pragma once
// Runs a program's benchmarks and keeps each one's CPU time per iteration
// (CPU time suffers less from other work on the machine than wall time; with
// repetitions the median stands for the benchmark), so that the program can
// print its figures as ratios to references measured in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

// The director's tick: the time a frame's work must fit in.
inline constexpr double kTickSeconds = 0.025;

// Reports a benchmark's time per iteration as a share of the tick.
inline void ShareOfTick(benchmark::State& state) {
    state.counters["tick_share"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTickSeconds,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

class BenchTimes : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal, so that a saved run reads as plain text.
    BenchTimes() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations <= 0) continue;
            if (!run.aggregate_name.empty() && run.aggregate_name != "median") continue;
            const std::string& name = run.run_name.function_name;
            seconds_[run.run_name.args.empty() ? name : name + "/" + run.run_name.args] =
                run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        }
    }

    // Seconds per iteration of "BM_Name" (or, for a benchmark with an
    // argument, "BM_Name/ARG"); 0 when it did not run.
    double Seconds(const std::string& name) const {
        const auto it = seconds_.find(name);
        return it == seconds_.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> seconds_;
};

// Runs the benchmarks the command line selects, then hands their times to
// print_ratios. The program's exit status.
inline int RunBenchmarks(int argc, char** argv, const std::function<void(const BenchTimes&)>& print_ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    BenchTimes times;
    benchmark::RunSpecifiedBenchmarks(&times);
    print_ratios(times);
    benchmark::Shutdown();
    return 0;
}
