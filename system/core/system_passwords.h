#pragma once
// The panel key password and the administrator (system) password as the processor keeps them:
// a password of n characters is n nibbles, first character most significant, each character
// contributing its code AND 0x0F, so a password of decimal digits reads as those digits in
// hexadecimal.  The key password (4 characters) lives in slot 908; the system password
// (6 characters) in slot 911 (first two nibbles) and slot 910 (last four).

#include <cstdint>
#include <string_view>

namespace velto {

inline constexpr int kKeyPasswordSlot = 908;
inline constexpr int kKeyLockSlot = 909;
inline constexpr int kSystemPasswordLowSlot = 910;
inline constexpr int kSystemPasswordHighSlot = 911;
inline constexpr size_t kKeyPasswordLength = 4;
inline constexpr size_t kSystemPasswordLength = 6;

// The nibbles of a password as typed (UTF-16 code units, as the edit holds them).
uint32_t PasswordNibbles(std::u16string_view password);

// The stored system password: slot 911 * 65536 + slot 910.
uint32_t StoredSystemPassword(int32_t slot911, int32_t slot910);

struct SystemPasswordSlots {
    int32_t high;  // slot 911
    int32_t low;   // slot 910
};
SystemPasswordSlots SystemPasswordSlotValues(std::u16string_view password);

// What checking a typed password found.
enum class PasswordVerdict {
    Accepted,
    NoDevice,     // the link is not up
    WrongLength,  // not exactly 4 (key) or 6 (system) characters
    Wrong,
};

// The key password check ("OK" next to "Key PW:").
PasswordVerdict CheckKeyPassword(std::u16string_view typed, bool linkUp, int32_t slot908);
// The administrator login ("OK" next to "Sys PassWord:").
PasswordVerdict CheckAdminLogin(std::u16string_view typed, bool linkUp, uint32_t stored);

enum class PasswordChange {
    Changed,
    OldWrongLength,
    OldWrong,
    NewWrongLength,
    Mismatch,  // new and confirmation differ
};
// The system password change, in the order the fields are checked.
PasswordChange CheckSystemPasswordChange(std::u16string_view old, std::u16string_view fresh,
                                         std::u16string_view confirmation, uint32_t stored);

}  // namespace velto
