// The address map per message: a page control resolved to its slot (message 22524) and a
// received slot resolved to its controls (message 1025), the latter over a full read of all 923
// slots.  Reported per lookup, with the heap allocations counted (the map must make none).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "app/core/address_map.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

// The replacements pair malloc with free, which GCC cannot see through the inlined operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using velto::BindingContext;
using velto::Microphone;

constexpr BindingContext kContexts[] = {
    {0, Microphone::A}, {2, Microphone::B}, {3, Microphone::A}, {0, Microphone::B}};

// Every code of pages 0 … 8 up to 99, bound or not, as a page could report them.
std::vector<std::pair<int, int>> PageCodes() {
    std::vector<std::pair<int, int>> codes;
    for (int page = 0; page <= 8; ++page)
        for (int code = 0; code < 100; ++code)
            codes.emplace_back(page, code);
    return codes;
}

void ReportPerLookup(benchmark::State& state, long lookups, long allocations) {
    state.SetItemsProcessed(lookups);
    state.counters["time_per_lookup"] = benchmark::Counter(
        static_cast<double>(lookups), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocations_per_lookup"] =
        static_cast<double>(allocations) / static_cast<double>(lookups);
}

void BM_ResolvePageCode(benchmark::State& state) {
    const auto codes = PageCodes();
    long lookups = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        for (const BindingContext& context : kContexts) {
            for (const auto& [page, code] : codes) {
                benchmark::DoNotOptimize(velto::ResolvePageCode(page, code, context));
                ++lookups;
            }
        }
    }
    ReportPerLookup(state, lookups, g_allocations.load() - before);
}
BENCHMARK(BM_ResolvePageCode);

// The 923 notifications of a full read, in each context.
void BM_ResolveSlotFullRead(benchmark::State& state) {
    long lookups = 0;
    const long before = g_allocations.load();
    for (auto _ : state) {
        for (const BindingContext& context : kContexts) {
            for (int slot = 0; slot < 923; ++slot) {
                benchmark::DoNotOptimize(velto::ResolveSlot(slot, context));
                ++lookups;
            }
        }
    }
    ReportPerLookup(state, lookups, g_allocations.load() - before);
}
BENCHMARK(BM_ResolveSlotFullRead);

}  // namespace
