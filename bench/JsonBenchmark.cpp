// Reading JSON objects of many distinct keys: the cost must grow with the text, not with the square
// of its keys. 111,845 keys is a whole 1 MiB request body of short keys; 40,000 a reply a hostile
// service might send.

#include "foundation/Json.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

/// An object of `count` distinct keys, each with a small number.
std::string objectOfKeys(std::int64_t count) {
    std::string text = "{";
    for (std::int64_t i = 0; i < count; ++i) {
        text += (i == 0 ? "\"k" : ",\"k") + std::to_string(i) + "\":1";
    }
    return text + "}";
}

void ParseObjectOfManyKeys(benchmark::State& state) {
    const std::string text = objectOfKeys(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(foundation::parseJson(text));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(ParseObjectOfManyKeys)
    ->Arg(1'000)
    ->Arg(40'000)
    ->Arg(111'845)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
