// Our strict conversions against the glibc readers they replace, on the texts
// users actually type: sensor pixel sizes, focal lengths, image widths.
#include "calc/numentry.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/ratio_main.h"

namespace {

const std::vector<std::string> kRealTexts = {"7.8", "560", "4.65", "3032", "1e3", "-2.5E-1", "12345678901234567890"};
const std::vector<std::string> kIntTexts = {"560", "3032", "7", "-17", "2147483647", "12345678901234567890"};

void BM_strToFloat(benchmark::State& state) {
    const std::string& text = kRealTexts[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(text);
    for (auto _ : state) benchmark::DoNotOptimize(calc::strToFloat(text));
}

void BM_strtold(benchmark::State& state) {
    const std::string& text = kRealTexts[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(text);
    for (auto _ : state) benchmark::DoNotOptimize(std::strtold(text.c_str(), nullptr));
}

// The 20-digit text is out of range: ours refuses it, strtol saturates.
void BM_strToInt(benchmark::State& state) {
    const std::string& text = kIntTexts[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(text);
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(calc::strToInt(text));
        } catch (const std::exception&) {
        }
    }
}

void BM_strtol(benchmark::State& state) {
    const std::string& text = kIntTexts[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(text);
    for (auto _ : state) benchmark::DoNotOptimize(std::strtol(text.c_str(), nullptr, 10));
}

} // namespace

// Every text of each list, however many it holds.
BENCHMARK(BM_strToFloat)->DenseRange(0, static_cast<int>(kRealTexts.size()) - 1);
BENCHMARK(BM_strtold)->DenseRange(0, static_cast<int>(kRealTexts.size()) - 1);
BENCHMARK(BM_strToInt)->DenseRange(0, static_cast<int>(kIntTexts.size()) - 1);
BENCHMARK(BM_strtol)->DenseRange(0, static_cast<int>(kIntTexts.size()) - 1);

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, {{"BM_strToFloat", "BM_strtold"}, {"BM_strToInt", "BM_strtol"}});
}
