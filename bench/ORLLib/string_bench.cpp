// Copy, append and compare of short (15 bytes) and long (200 bytes) texts:
// the reference-counted string against std::string.
#include <benchmark/benchmark.h>

#include <string>

#include "_chString.h"

using ORL_StringHelper::chStringA;

namespace {

// Runs the same steps on chStringA and on std::string, so each Ref figure is read beside the Std
// figure of the same length. The input is built once before the timed loop and cycles through 20
// letters: from 'a' it runs to 't' and starts again, so 15 characters end at 'o' and no zero byte
// cuts c_str() short.
std::string Text(int nLength, char c)
{
    std::string s;
    for (int i = 0; i < nLength; ++i) {
        s += static_cast<char>(c + i % 20);
    }
    return s;
}

void RefCopy(benchmark::State& state)
{
    const chStringA source(Text(static_cast<int>(state.range(0)), 'a').c_str());
    for (auto _ : state) {
        // The source outlives each copy, so the destructor, which is timed too, does not drop the
        // last reference to the text.
        chStringA copy(source);
        benchmark::DoNotOptimize(static_cast<const char*>(copy));
    }
}

void StdCopy(benchmark::State& state)
{
    const std::string source = Text(static_cast<int>(state.range(0)), 'a');
    for (auto _ : state) {
        // In the common 64-bit standard libraries 15 characters fit inside the object, while 200
        // need a heap block, so the two lengths take different paths.
        std::string copy(source);
        benchmark::DoNotOptimize(copy.data());
    }
}

// A fresh string each round gets the text appended twice.
void RefAppend(benchmark::State& state)
{
    const std::string text = Text(static_cast<int>(state.range(0)), 'a');
    for (auto _ : state) {
        chStringA s;
        s += text.c_str();
        s += text.c_str();
        benchmark::DoNotOptimize(static_cast<const char*>(s));
    }
}

void StdAppend(benchmark::State& state)
{
    const std::string text = Text(static_cast<int>(state.range(0)), 'a');
    for (auto _ : state) {
        std::string s;
        // Appending through c_str() makes std::string measure the length on each append, as the
        // const char* given to chStringA carries no length either.
        s += text.c_str();
        s += text.c_str();
        benchmark::DoNotOptimize(s.data());
    }
}

// Two equal texts in separate blocks, so the comparison reads every byte.
void RefCompare(benchmark::State& state)
{
    const std::string text = Text(static_cast<int>(state.range(0)), 'a');
    const chStringA a(text.c_str());
    const chStringA b(text.c_str());
    for (auto _ : state) {
        bool bEqual = a == b;
        benchmark::DoNotOptimize(bEqual);
    }
}

void StdCompare(benchmark::State& state)
{
    const std::string text = Text(static_cast<int>(state.range(0)), 'a');
    const std::string a(text);
    const std::string b(text);
    for (auto _ : state) {
        // The lengths are equal, so a length check cannot settle the comparison early.
        bool bEqual = a == b;
        benchmark::DoNotOptimize(bEqual);
    }
}

}  // namespace

BENCHMARK(RefCopy)->Arg(15)->Arg(200);
BENCHMARK(StdCopy)->Arg(15)->Arg(200);
BENCHMARK(RefAppend)->Arg(15)->Arg(200);
BENCHMARK(StdAppend)->Arg(15)->Arg(200);
BENCHMARK(RefCompare)->Arg(15)->Arg(200);
BENCHMARK(StdCompare)->Arg(15)->Arg(200);

BENCHMARK_MAIN();
