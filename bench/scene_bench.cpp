// A scene exported from the whole parameter table and imported again, as the window and
// velto-cli do it: the table's values to the scene text, and the text read, checked and turned
// into the slots' values.  Reported as CPU time per scene; the target is under 5 ms for both.

#include <benchmark/benchmark.h>

#include <random>

#include "app/core/scene_changes.h"
#include "app/core/scene_file.h"

namespace {

using velto::SlotValues;

// The default image: values every control can show, so each named slot is written by name.
SlotValues Shown() {
    velto::ParamTable table;
    table.LoadDefaultImage();
    SlotValues values = velto::TableValues(table);
    values[velto::kIdentitySlot] = velto::kIdentityCode;
    return values;
}

// Any 16-bit values: most named slots have no form in their unit and go raw only.
SlotValues Random() {
    std::mt19937 random(7);
    std::uniform_int_distribution<int32_t> any(0, 0xFFFF);
    SlotValues values{};
    for (int32_t& value : values)
        value = any(random);
    values[velto::kIdentitySlot] = velto::kIdentityCode;
    return values;
}

SlotValues Table(int which) {
    return which == 0 ? Shown() : Random();
}

void BM_ExportScene(benchmark::State& state) {
    const SlotValues values = Table(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(velto::WriteScene(values));
}

void BM_ImportScene(benchmark::State& state) {
    const SlotValues values = Table(static_cast<int>(state.range(0)));
    const std::string text = velto::WriteScene(values);
    for (auto _ : state) {
        const velto::SceneRead read = velto::ReadScene(text);
        benchmark::DoNotOptimize(velto::SceneChanges(read.scene, values));
    }
}

// One export and one import, the whole of what the issue's target covers.
void BM_ExportAndImportScene(benchmark::State& state) {
    const SlotValues values = Table(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const velto::SceneRead read = velto::ReadScene(velto::WriteScene(values));
        benchmark::DoNotOptimize(velto::SceneChanges(read.scene, values));
    }
}

// The largest text the reader takes, with a name on every line that names nothing: refused in
// time proportional to its size, not to the square of its names.
void BM_ImportSceneOfManyUnknownNames(benchmark::State& state) {
    std::string text = R"({"velto_scene": 1, "values": {"k0": 1)";
    for (int i = 1; text.size() + 16 < velto::kLargestSceneText; ++i)
        text += ", \"k" + std::to_string(i) + "\": 1";
    text += "}}";
    for (auto _ : state)
        benchmark::DoNotOptimize(velto::ReadScene(text));
}

// Argument 0: the default image; 1: random values.
BENCHMARK(BM_ExportScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportAndImportScene)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportSceneOfManyUnknownNames)->Unit(benchmark::kMillisecond);

}  // namespace
