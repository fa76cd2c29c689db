/*
 * Simulates the processor's end of the framed serial protocol. Receive buffers incoming bytes and
 * cuts out each frame that starts with 0x80 and passes its CRC. It records the frame and passes it
 * to Handle, which collects answers through Reply. The answers go out only after the lock is
 * released. The state is a slot array and a set of presets, guarded by mutex_ together with the
 * fault settings. One seeded generator supplies both the starting state and the chance of each
 * injected fault, and the locked accessors let a test read or change the state between exchanges.
 */
#include "sim/processor.h"

#include <algorithm>

#include "link/crc16.h"
#include "link/default_image.h"

namespace velto::sim {
namespace {

constexpr int32_t kIdentity = 20005;
constexpr int kModeSlot = 913;
constexpr int kPresetControl = 914;
constexpr int kPresetFirstSlot = 1;  // presets store slots 1..905
constexpr int kPresetLastSlot = 905;
constexpr size_t kItemsPerReply = 25;
// Master volumes: 500 + level in percent.
constexpr int kMusicVolumeSlot = 26;
constexpr int kEffectVolumeSlot = 27;
constexpr int32_t kFaderLevelBase = 500;
constexpr size_t kNoiseBytes = 4096;

// Appends one item as four big-endian bytes: the slot, then the low 16 bits of the value. Slot 913
// with value 1 becomes 03 91 00 01.
void PutSlotValue(std::vector<uint8_t>& out, int slot, int32_t value) {
    out.insert(out.end(),
               {static_cast<uint8_t>(slot >> 8), static_cast<uint8_t>(slot & 0xFF),
                static_cast<uint8_t>((value >> 8) & 0xFF), static_cast<uint8_t>(value & 0xFF)});
}

}  // namespace

// The length byte counts the start, length and command bytes plus the payload, so a 4-byte payload
// gives 7, and the CRC makes a 9-byte frame. Above 249 payload bytes the length byte stays at 255.
std::vector<uint8_t> MakeFrame(uint8_t command, std::span<const uint8_t> payload) {
    std::vector<uint8_t> frame{
        0x80, static_cast<uint8_t>(payload.size() <= 249 ? payload.size() + 3 : 255), command};
    frame.insert(frame.end(), payload.begin(), payload.end());
    const uint16_t crc = Crc16Modbus(frame);
    frame.push_back(static_cast<uint8_t>(crc >> 8));
    frame.push_back(static_cast<uint8_t>(crc & 0xFF));
    return frame;
}

Processor::Processor(uint32_t seed) : random_(seed) {
    // A device state unlike the application's default image, so a full read shows.
    std::uniform_int_distribution<int32_t> any(0, 65535);
    for (int32_t& v : values_)
        v = any(random_);
    // Slot 0 carries the identity and the mode slot starts at preset 1, whatever the random fill
    // put there.
    values_[0] = kIdentity;
    values_[kModeSlot] = 1;
    values_[kPresetControl] = 0;
    values_[915] = 0;
    for (int n = 0; n < kPresets; ++n) {
        presets_[n].name = "Room " + std::to_string(n + 1);
        // Each preset starts as a copy of the whole state with its own random slots 1..905, so
        // recalling one visibly changes those slots.
        presets_[n].values = values_;
        for (int slot = kPresetFirstSlot; slot <= kPresetLastSlot; ++slot)
            presets_[n].values[slot] = any(random_);
    }
}

// Replaces the state with the default image and keeps the preset names. Presets then differ only
// in the two master volumes: preset 1 gets 520 and 550, preset 2 gets 523 and 548.
void Processor::LoadFactoryState() {
    std::lock_guard lock(mutex_);
    const std::array<int32_t, kSlots>& image = DefaultParamImage();
    std::copy(image.begin(), image.end(), values_.begin());
    values_[0] = kIdentity;
    values_[kModeSlot] = 1;
    values_[kPresetControl] = 0;
    for (int n = 0; n < kPresets; ++n) {
        presets_[n].values = values_;
        presets_[n].values[kMusicVolumeSlot] = kFaderLevelBase + 20 + 3 * n;
        presets_[n].values[kEffectVolumeSlot] = kFaderLevelBase + 50 - 2 * n;
    }
}

void Processor::Receive(std::span<const uint8_t> bytes, const Output& output) {
    std::vector<std::vector<uint8_t>> replies;
    {
        std::lock_guard lock(mutex_);
        input_.insert(input_.end(), bytes.begin(), bytes.end());
        size_t pos = 0;
        // Five bytes is the smallest frame: start, length, command and two CRC bytes.
        while (pos + 5 <= input_.size()) {
            // A byte that cannot start a frame is skipped, one at a time, until a plausible start
            // appears.
            if (input_[pos] != 0x80 || input_[pos + 1] < 3) {
                ++pos;
                continue;
            }
            const size_t length = input_[pos + 1];
            // An incomplete frame stops the scan, and its bytes stay in input_ for the next call.
            if (pos + length + 2 > input_.size()) break;
            const uint16_t crc = Crc16Modbus(std::span(&input_[pos], length));
            // On a CRC mismatch only the start byte is dropped, so a real frame beginning inside
            // the rejected bytes is still found.
            if (crc != (input_[pos + length] << 8 | input_[pos + length + 1])) {
                ++pos;
                continue;
            }
            const uint8_t command = input_[pos + 2];
            std::vector<uint8_t> payload(input_.begin() + static_cast<long>(pos) + 3,
                                         input_.begin() + static_cast<long>(pos + length));
            // Every valid frame is recorded, whatever the fault settings then do with its answer.
            received_.push_back({command, payload});
            // The handshake counts as done from the first WriteParams frame on, that frame
            // included, and it stays done.
            handshakeDone_ = handshakeDone_ || command == 3;
            const AfterHandshake after =
                handshakeDone_ ? faults_.afterHandshake : AfterHandshake::Answer;
            // Garbage sends noise instead of an answer, even when silent is set. Handle runs only
            // under Answer with silent off.
            if (after == AfterHandshake::Garbage) replies.push_back(Noise());
            if (!faults_.silent && after == AfterHandshake::Answer)
                Handle(command, payload, replies);
            pos += length + 2;
        }
        // Consumed and skipped bytes are removed together; only an unfinished tail remains.
        input_.erase(input_.begin(), input_.begin() + static_cast<long>(pos));
    }
    // The output callback never runs while the state is locked.
    for (auto& reply : replies)
        output(std::move(reply));
}

void Processor::Reply(uint8_t command, std::vector<uint8_t> payload,
                      std::vector<std::vector<uint8_t>>& replies) {
    // Each call draws twice from the generator, even with both fault chances at zero, so fault
    // settings do not shift the random sequence. A dropped reply is never built. A corrupted one
    // has one random byte, header and CRC included, XORed with 0x5A.
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    if (chance(random_) < faults_.dropReplies) return;
    std::vector<uint8_t> frame = MakeFrame(command, payload);
    if (chance(random_) < faults_.corruptReplies) {
        std::uniform_int_distribution<size_t> at(0, frame.size() - 1);
        frame[at(random_)] ^= 0x5A;
    }
    replies.push_back(std::move(frame));
}

std::vector<uint8_t> Processor::ReadItems(std::span<const int> slots) const {
    std::vector<uint8_t> out;
    // Slots in unreadSlots are left out of the reply altogether. Slot 0 reports the identity
    // override if one is set, not the stored value. Callers pass only slots below kSlots.
    for (int slot : slots)
        if (!faults_.unreadSlots.count(slot))
            PutSlotValue(out, slot,
                         slot == 0 ? faults_.identity.value_or(kIdentity) : values_[slot]);
    return out;
}

// Random bytes, frame starts and long length bytes included, as a broken line delivers them.
std::vector<uint8_t> Processor::Noise() {
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<uint8_t> noise(kNoiseBytes);
    for (uint8_t& b : noise)
        b = static_cast<uint8_t>(byte(random_));
    return noise;
}

void Processor::RecallLocked(int number) {
    // Out-of-range numbers change nothing. Only slots 1..905 come from the preset; the mode slot
    // records the recalled number. The caller holds mutex_.
    if (number < 1 || number > kPresets) return;
    const Preset& preset = presets_[number - 1];
    for (int slot = kPresetFirstSlot; slot <= kPresetLastSlot; ++slot)
        values_[slot] = preset.values[slot];
    values_[kModeSlot] = number;
}

void Processor::Handle(uint8_t command, std::span<const uint8_t> payload,
                       std::vector<std::vector<uint8_t>>& replies) {
    switch (command) {
        case 0: {  // Identify
            const int32_t id = faults_.identity.value_or(kIdentity);
            // The first reply holds the identity big-endian plus two zero bytes. After
            // SetEncryptedModes, a second reply follows with a 1, the mode limit and the mask, low
            // byte first.
            Reply(0, {static_cast<uint8_t>(id >> 8), static_cast<uint8_t>(id & 0xFF), 0, 0},
                  replies);
            if (extendedIdentify_) {
                const uint32_t m = encryptedMask_;
                Reply(0,
                      {1, static_cast<uint8_t>(modeLimit_), static_cast<uint8_t>(m),
                       static_cast<uint8_t>(m >> 8), static_cast<uint8_t>(m >> 16),
                       static_cast<uint8_t>(m >> 24)},
                      replies);
            }
            break;
        }
        case 1:  // Recall
            // An empty or out-of-range number recalls nothing, yet it is still echoed, as 0 when
            // the payload is empty.
            if (!payload.empty()) RecallLocked(payload[0]);
            Reply(1, {payload.empty() ? uint8_t{0} : payload[0]}, replies);
            break;
        case 3: {  // WriteParams: store and echo
            std::vector<uint8_t> echo;
            // Items are four bytes each; a trailing partial item is ignored.
            for (size_t i = 0; i + 4 <= payload.size(); i += 4) {
                const int slot = payload[i] << 8 | payload[i + 1];
                int32_t value = payload[i + 2] << 8 | payload[i + 3];
                // Slot 0 and slots past the array are never stored, but they are still echoed.
                if (slot < kSlots && slot != 0) {
                    // A value 0x06NN written to the preset control first recalls preset NN and is
                    // then stored itself.
                    if (slot == kPresetControl && (value >> 8) == 0x06) RecallLocked(value & 0xFF);
                    values_[slot] = value;
                }
                // The echo fault adds one modulo 16 bits, so 0xFFFF echoes as 0, while the stored
                // value stays correct.
                if (faults_.echoAllWrong || faults_.echoWrongSlots.count(slot))
                    value = (value + 1) & 0xFFFF;
                PutSlotValue(echo, slot, value);
            }
            Reply(3, echo, replies);
            break;
        }
        case 4: {  // PresetName
            // An empty request gets no reply.
            if (payload.empty()) break;
            const int number = payload[0];
            std::vector<uint8_t> reply{static_cast<uint8_t>(number)};
            // An unknown number gets a blank name. The name is padded or cut to 20 bytes and
            // followed by a zero byte, so the reply is 22 bytes.
            std::string name =
                number >= 1 && number <= kPresets ? presets_[number - 1].name : std::string();
            name.resize(20, ' ');
            reply.insert(reply.end(), name.begin(), name.end());
            reply.push_back(0);
            Reply(4, reply, replies);
            break;
        }
        case 6: {  // ReadParams
            std::vector<int> slots;
            // Slot numbers are two bytes big-endian. Out-of-range ones are dropped and an odd
            // trailing byte is ignored.
            for (size_t i = 0; i + 2 <= payload.size(); i += 2) {
                const int slot = payload[i] << 8 | payload[i + 1];
                if (slot < kSlots) slots.push_back(slot);
            }
            Reply(6, ReadItems(slots), replies);
            break;
        }
        case 16: {  // SavePreset
            // A request needs the number and 20 name bytes; otherwise it gets no reply.
            if (payload.size() < 21 || payload[0] < 1 || payload[0] > kPresets) break;
            Preset& preset = presets_[payload[0] - 1];
            std::string name(payload.begin() + 1, payload.begin() + 21);
            // The name ends at the first zero byte and loses trailing spaces. An all-space name
            // becomes empty, because npos + 1 wraps to 0.
            name.erase(std::find(name.begin(), name.end(), '\0'), name.end());
            name.erase(name.find_last_not_of(' ') + 1);
            preset.name = name;
            // The preset stores the whole state, though a recall restores only slots 1..905.
            preset.values = values_;
            Reply(16, {payload[0]}, replies);
            break;
        }
        case 33:  // StoreData
            // The request is only counted, and StoreDataCount reports the total.
            ++storeDataCount_;
            Reply(33, {1}, replies);
            break;
        case 87: {  // WifiText
            const std::string text(payload.begin(), payload.end());
            // When the WiFi model gives no answer, nothing is sent. An answer is sent with CRLF
            // appended.
            if (auto answer = wifi_.Reply(text)) {
                std::vector<uint8_t> reply(answer->begin(), answer->end());
                reply.insert(reply.end(), {'\r', '\n'});
                Reply(87, reply, replies);
            }
            break;
        }
        case 240: {  // DumpAll: every slot as ReadParams replies
            std::vector<int> slots;
            for (int slot = 0; slot < kSlots; ++slot) {
                slots.push_back(slot);
                // Slots go out 25 per ReadParams reply, with slots 0..24 first and the last chunk
                // possibly shorter. Each chunk passes through Reply, so drop and corrupt faults
                // apply to each chunk separately.
                if (slots.size() == kItemsPerReply || slot == kSlots - 1) {
                    Reply(6, ReadItems(slots), replies);
                    slots.clear();
                }
            }
            break;
        }
        default:
            break;
    }
}

void Processor::SetFaults(Faults faults) {
    std::lock_guard lock(mutex_);
    faults_ = std::move(faults);
}

Faults Processor::GetFaults() const {
    std::lock_guard lock(mutex_);
    return faults_;
}

// Setting extendedIdentify_ makes every later Identify send the second reply.
void Processor::SetEncryptedModes(uint32_t mask, int modeLimit) {
    std::lock_guard lock(mutex_);
    encryptedMask_ = mask;
    modeLimit_ = modeLimit;
    extendedIdentify_ = true;
}

int32_t Processor::Value(int slot) const {
    std::lock_guard lock(mutex_);
    // Out-of-range slots read as 0 and writes to them are ignored. Unlike a write over the line,
    // SetValue can change slot 0.
    return slot >= 0 && slot < kSlots ? values_[slot] : 0;
}

void Processor::SetValue(int slot, int32_t value) {
    std::lock_guard lock(mutex_);
    if (slot >= 0 && slot < kSlots) values_[slot] = value;
}

std::array<int32_t, kSlots> Processor::Values() const {
    std::lock_guard lock(mutex_);
    auto values = values_;
    // Slot 0 is reported as a read over the line would report it, with any identity override.
    values[0] = faults_.identity.value_or(kIdentity);
    return values;
}

Preset Processor::GetPreset(int number) const {
    std::lock_guard lock(mutex_);
    // An unknown number returns a default Preset.
    return number >= 1 && number <= kPresets ? presets_[number - 1] : Preset{};
}

void Processor::SetPresetName(int number, std::string name) {
    std::lock_guard lock(mutex_);
    if (number >= 1 && number <= kPresets) presets_[number - 1].name = std::move(name);
}

std::vector<ReceivedFrame> Processor::Received() const {
    std::lock_guard lock(mutex_);
    // A copy is returned, so the caller can inspect it while frames keep arriving.
    return received_;
}

std::vector<ReceivedFrame> Processor::ReceivedWith(uint8_t command) const {
    std::lock_guard lock(mutex_);
    std::vector<ReceivedFrame> out;
    for (const auto& f : received_)
        if (f.command == command) out.push_back(f);
    return out;
}

void Processor::ClearReceived() {
    std::lock_guard lock(mutex_);
    received_.clear();
}

int Processor::StoreDataCount() const {
    std::lock_guard lock(mutex_);
    return storeDataCount_;
}

}  // namespace velto::sim
