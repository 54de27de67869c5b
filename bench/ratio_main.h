#pragma once
// A main() for Google Benchmark that, after the usual table, prints for each
// pair of benchmark families (ours, theirs) the time ratio per argument:
// below 1 means ours is faster.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/median.h"

namespace bench {

// A run that measured something: Google Benchmark 1.8 (Debian 13) marks the
// others in Run::skipped, 1.7 (Debian 12) in Run::error_occurred.
template <class Run>
bool measured(const Run& run) {
    if constexpr (requires { run.error_occurred; })
        return !run.error_occurred;
    else
        return static_cast<unsigned>(run.skipped) == 0;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && measured(run)) {
                auto [it, added] = times.try_emplace(run.benchmark_name());
                if (added) order.push_back(run.benchmark_name());
                it->second.push_back(run.GetAdjustedCPUTime());
            }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::vector<double>> times;  // by name with its "/args", each repetition
    std::vector<std::string> order;                     // names as they ran
};

inline int runWithRatios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Colours only on a terminal: in a file or a CI log they are escape codes.
    RatioReporter reporter(isatty(STDOUT_FILENO) ? RatioReporter::OO_Defaults : RatioReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [ours, theirs] : pairs) {
        std::vector<double> ratios;
        for (const std::string& name : reporter.order) {
            const std::vector<double>& t = reporter.times[name];
            if (name.rfind(ours, 0) != 0) continue;
            std::string args = name.substr(ours.size());
            if (!args.empty() && args[0] != '/') continue;
            auto other = reporter.times.find(theirs + args);
            if (other == reporter.times.end()) continue;
            double ratio = median(t) / median(other->second);
            ratios.push_back(ratio);
            std::printf("ratio %s%s / %s%s = %.3f\n", ours.c_str(), args.c_str(), theirs.c_str(), args.c_str(), ratio);
        }
        if (!ratios.empty())
            std::printf("ratio %s / %s, median over %zu inputs = %.3f\n", ours.c_str(), theirs.c_str(), ratios.size(),
                        median(ratios));
    }
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
