// Fixed notation against glibc's printf on the numbers the window writes:
// scales with 4 decimals, diagonals with 2, search radii with 1. printf rounds
// halves to even and ours away from zero; on these inputs the texts agree.
#include "calc/fixednotation.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/ratio_main.h"

namespace {

struct Input {
    long double x;
    int decimals;
};

// Results for a few cameras at common focal lengths, and some of each kind
// of result outside that range.
const std::vector<Input> kInputs = {
    {2.872976785714285714L, 4}, {1.608867L, 4},  {0.5634521L, 4},    {12.3456789L, 4},
    {174.3436951L, 2},          {49.604327L, 2}, {1024.987654L, 2},  {3.14159L, 2},
    {87.1718475L, 1},           {24.8021635L, 1}, {2107.54321L, 1},  {0.04999L, 1},
};

std::string label(const Input& in) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Lf", in.decimals, in.x);
    return buf;
}

void BM_fixed(benchmark::State& state) {
    const Input& in = kInputs[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(label(in));
    for (auto _ : state) benchmark::DoNotOptimize(calc::fixed(in.x, in.decimals));
}

// The same work for printf: the digits into a buffer, then a std::string.
void BM_snprintf(benchmark::State& state) {
    const Input& in = kInputs[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(label(in));
    for (auto _ : state) {
        char buf[64];
        int n = std::snprintf(buf, sizeof buf, "%.*Lf", in.decimals, in.x);
        benchmark::DoNotOptimize(std::string(buf, static_cast<std::size_t>(n)));
    }
}

} // namespace

BENCHMARK(BM_fixed)->DenseRange(0, static_cast<int>(kInputs.size()) - 1);
BENCHMARK(BM_snprintf)->DenseRange(0, static_cast<int>(kInputs.size()) - 1);

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, {{"BM_fixed", "BM_snprintf"}});
}
