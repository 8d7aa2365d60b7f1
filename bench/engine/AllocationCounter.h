// Counts every heap allocation of a benchmark program by replacing global new/delete, and steps
// frames while counting. Include it once per program: the replacement functions are defined here
// and must live in exactly one translation unit.
#pragma once

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // counting replacement of global new/delete

#include "engine/core/Runtime.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(n ? n : 1);
}
// The array and nothrow forms too: each pair must come from one allocator (std::stable_sort's
// buffer is a nothrow new, and a sanitizer build checks the pairing).
void* operator new[](std::size_t n) { return ::operator new(n); }
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return ::operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

// One frame per benchmark iteration; reports allocs_per_frame and gives the number of frames.
inline int64_t StepCountingAllocations(benchmark::State& state, engine::Runtime& rt) {
    const long before = g_allocations.load();
    int64_t frames = 0;
    for (auto _ : state) {
        rt.Step();
        ++frames;
    }
    const long allocations = g_allocations.load() - before;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    return frames;
}

}  // namespace
