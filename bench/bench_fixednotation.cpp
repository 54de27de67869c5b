// Fixed notation against glibc's printf on the numbers the window writes:
// scales with 4 decimals, diagonals with 2, search radii with 1. printf rounds
// halves to even and ours away from zero; on these inputs the texts agree.
#include "calc/fixednotation.h"
#include "calc/numentry.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/ratio_main.h"

namespace {

// Each number as text, read by both sides into their own type: the platform's
// long double for printf, calc::Extended for ours (the same type on amd64).
struct Input {
    const char* text;
    int decimals;
};

// Results for a few cameras at common focal lengths, and some of each kind
// of result outside that range.
const std::vector<Input> kInputs = {
    {"2.872976785714285714", 4}, {"1.608867", 4},  {"0.5634521", 4},    {"12.3456789", 4},
    {"174.3436951", 2},          {"49.604327", 2}, {"1024.987654", 2},  {"3.14159", 2},
    {"87.1718475", 1},           {"24.8021635", 1}, {"2107.54321", 1},  {"0.04999", 1},
};

std::string label(const Input& in) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Lf", in.decimals, std::strtold(in.text, nullptr));
    return buf;
}

void BM_fixed(benchmark::State& state) {
    const Input& in = kInputs[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(label(in));
    const calc::Extended x = calc::strToFloat(in.text);
    for (auto _ : state) benchmark::DoNotOptimize(calc::fixed(x, in.decimals));
}

// The same work for printf: the digits into a buffer, then a std::string.
void BM_snprintf(benchmark::State& state) {
    const Input& in = kInputs[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(label(in));
    const long double x = std::strtold(in.text, nullptr);
    for (auto _ : state) {
        char buf[64];
        int n = std::snprintf(buf, sizeof buf, "%.*Lf", in.decimals, x);
        benchmark::DoNotOptimize(std::string(buf, static_cast<std::size_t>(n)));
    }
}

} // namespace

BENCHMARK(BM_fixed)->DenseRange(0, static_cast<int>(kInputs.size()) - 1);
BENCHMARK(BM_snprintf)->DenseRange(0, static_cast<int>(kInputs.size()) - 1);

int main(int argc, char** argv) {
    return bench::runWithRatios(argc, argv, {{"BM_fixed", "BM_snprintf"}});
}
