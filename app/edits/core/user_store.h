#pragma once
// Where the main window's controls store what the user changes.  The main window hands its
// controls the edit session, which stores into the parameter table and records the change for
// undo; tests may hand them anything that stores.

#include <cstdint>

namespace velto {

class UserStore {
  public:
    virtual ~UserStore() = default;
    virtual void Store(int slot, std::int32_t value) = 0;
};

}  // namespace velto
