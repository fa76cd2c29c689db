/*
 * Converts a typed password to the nibble value the device keeps and splits or joins the system
 * password across its two slots. It then checks a key login, an administrator login or a password
 * change, stopping at the first test that fails.
 */
#include "system/core/system_passwords.h"

namespace velto {

uint32_t PasswordNibbles(std::u16string_view password) {
    uint32_t nibbles = 0;
    for (const char16_t c : password)
        nibbles = (nibbles << 4) | (static_cast<uint32_t>(c) & 0x0F);
    return nibbles;
}

uint32_t StoredSystemPassword(int32_t slot911, int32_t slot910) {
    // Slot 911 = 0x12 and slot 910 = 0x3456 give 0x123456.
    return static_cast<uint32_t>(slot911) * 65536u + static_cast<uint32_t>(slot910);
}

SystemPasswordSlots SystemPasswordSlotValues(std::u16string_view password) {
    const uint32_t nibbles = PasswordNibbles(password);
    // The inverse of StoredSystemPassword: "123456" gives high 0x12 and low 0x3456.
    return {static_cast<int32_t>(nibbles >> 16), static_cast<int32_t>(nibbles & 0xFFFF)};
}

PasswordVerdict CheckKeyPassword(std::u16string_view typed, bool linkUp, int32_t slot908) {
    if (!linkUp) return PasswordVerdict::NoDevice;
    if (typed.size() != kKeyPasswordLength) return PasswordVerdict::WrongLength;
    return PasswordNibbles(typed) == static_cast<uint32_t>(slot908) ? PasswordVerdict::Accepted
                                                                    : PasswordVerdict::Wrong;
}

PasswordVerdict CheckAdminLogin(std::u16string_view typed, bool linkUp, uint32_t stored) {
    if (!linkUp) return PasswordVerdict::NoDevice;
    if (typed.size() != kSystemPasswordLength) return PasswordVerdict::WrongLength;
    return PasswordNibbles(typed) == stored ? PasswordVerdict::Accepted : PasswordVerdict::Wrong;
}

PasswordChange CheckSystemPasswordChange(std::u16string_view old, std::u16string_view fresh,
                                         std::u16string_view confirmation, uint32_t stored) {
    // The link is not checked here, and each test returns at once, so an old password of the wrong
    // length is reported even when the new one is also bad.
    if (old.size() != kSystemPasswordLength) return PasswordChange::OldWrongLength;
    if (PasswordNibbles(old) != stored) return PasswordChange::OldWrong;
    if (fresh.size() != kSystemPasswordLength) return PasswordChange::NewWrongLength;
    if (fresh != confirmation) return PasswordChange::Mismatch;
    return PasswordChange::Changed;
}

}  // namespace velto
