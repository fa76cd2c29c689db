#pragma once
// Readable names of the bound slots, for files people read, diff and edit: a channel, the
// output bank where there is one, and the parameter, such as "music.peq[3].gain",
// "main.sing.delay_left", "mica.hpf.freq" or "master.music.volume".  PEQ bands count from 0.
// Units are not part of the name: a slot's page and code (ResolveSlot) tell which value scale
// converts it.

#include <string>

namespace velto {

// The slot's name; empty for a slot the main window does not bind and for the link and preset
// bookkeeping slots 912, 913 and 914.
std::string SlotName(int slot);

}  // namespace velto
