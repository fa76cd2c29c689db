#pragma once
// Readable slot changes and values in test failures.

#include <ostream>

#include "app/edits/core/ab_compare.h"
#include "app/edits/core/edit_history.h"

namespace velto {

inline void PrintTo(const SlotEdit& c, std::ostream* out) {
    *out << "slot " << c.slot << ": " << c.before << " -> " << c.after;
}
inline void PrintTo(const SlotValue& v, std::ostream* out) {
    *out << "slot " << v.slot << " = " << v.value;
}

}  // namespace velto
