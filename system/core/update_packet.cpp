/*
 * Builds and finds the update service's framed packets. EncodePacket wraps a payload in magic,
 * length, type and CRC-16/MODBUS. FindPacket scans received bytes for the first frame of the
 * wanted type whose length and CRC check out. The big-endian helpers read and write those fields.
 */
#include "system/core/update_packet.h"

#include <algorithm>

#include "link/crc16.h"

namespace velto::update {

std::vector<uint8_t> EncodePacket(PacketType type, std::span<const uint8_t> payload) {
    std::vector<uint8_t> packet(kMagic.begin(), kMagic.end());
    // The length counts the whole frame: a 3-byte payload gives 7 + 3 = 10.
    AppendBigEndian(packet, kSmallestPacket + payload.size(), 2);
    packet.push_back(type);
    packet.insert(packet.end(), payload.begin(), payload.end());
    AppendBigEndian(packet, Crc16Modbus(packet), 2);
    return packet;
}

std::optional<FoundPacket> FindPacket(std::span<const uint8_t> data, PacketType type,
                                      size_t minimumSize) {
    // Raising the floor to header plus CRC keeps length - 2 and the CRC slice from reaching back
    // into the header.
    minimumSize = std::max(minimumSize, kSmallestPacket);
    // Every offset is tried, so stray bytes before a frame, or a candidate failing any check, only
    // move the search on by one byte.
    for (size_t at = 0; at + kSmallestPacket <= data.size(); ++at) {
        if (data[at] != kMagic[0] || data[at + 1] != kMagic[1]) continue;
        const size_t length = ReadBigEndian(data.subspan(at + 2, 2));
        if (length < minimumSize || length > data.size() - at) continue;
        if (data[at + 4] != type) continue;
        const auto packet = data.subspan(at, length);
        if (Crc16Modbus(packet.first(length - 2)) != ReadBigEndian(packet.last(2))) continue;
        return FoundPacket{at, packet};
    }
    return std::nullopt;
}

uint64_t ReadBigEndian(std::span<const uint8_t> bytes) {
    uint64_t value = 0;
    for (const uint8_t b : bytes)
        value = value << 8 | b;
    return value;
}

void AppendBigEndian(std::vector<uint8_t>& out, uint64_t value, size_t bytes) {
    for (size_t i = bytes; i-- > 0;)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace velto::update
