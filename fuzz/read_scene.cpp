// Any text handed to the scene reader must be refused with reasons or read into slot values a
// processor can hold, and whatever is read must survive being written and read again.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/core/scene_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const velto::SceneRead read =
        velto::ReadScene(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!read.errors.empty()) {
        for (const auto& slot : read.scene.slots)
            if (slot) __builtin_trap();
        return 0;
    }
    velto::SlotValues values{};
    for (int slot = 0; slot < velto::kSlotCount; ++slot) {
        const auto value = read.scene.slots[slot];
        if (value && (*value < 0 || *value > 0xFFFF)) __builtin_trap();
        values[slot] = value.value_or(0);
    }
    values[velto::kIdentitySlot] = velto::kIdentityCode;
    const velto::SceneRead again = velto::ReadScene(velto::WriteScene(values));
    if (!again.errors.empty()) __builtin_trap();
    for (int slot = 0; slot < velto::kSlotCount; ++slot)
        if (again.scene.slots[slot] != values[slot]) __builtin_trap();
    return 0;
}
