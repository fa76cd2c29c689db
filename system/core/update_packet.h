#pragma once
// The update service's packets: two magic bytes, the packet length L (header, payload and CRC),
// the type, the payload and a CRC-16/MODBUS of bytes 0..L-3, every field big-endian.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velto::update {

inline constexpr uint16_t kUpdatePort = 24502;
inline constexpr std::array<uint8_t, 2> kMagic = {0x56, 0x55};  // "VU"
inline constexpr size_t kHeaderSize = 5;                        // magic, length, type
inline constexpr size_t kSmallestPacket = kHeaderSize + 2;
// The most a datagram or a single read carries.
inline constexpr size_t kLargestRead = 1400;

enum PacketType : uint8_t {
    kQuery = 0,
    kAnswer = 1,
    kDownloadReport = 35,
    kDownloadRequest = 38,
    kDownloadStart = 39,
};

// A whole packet: magic, length, type, payload, CRC.
std::vector<uint8_t> EncodePacket(PacketType type, std::span<const uint8_t> payload);

struct FoundPacket {
    size_t offset;                   // where it starts in the data searched
    std::span<const uint8_t> bytes;  // the whole packet, CRC included
};

// The first packet in data with the magic, a length not beyond what arrived, a correct CRC,
// the type asked for and at least minimumSize bytes (a shorter one cannot hold the fields its
// type carries and does not count).
std::optional<FoundPacket> FindPacket(std::span<const uint8_t> data, PacketType type,
                                      size_t minimumSize = kSmallestPacket);

// Big-endian numbers of 1..8 bytes.
uint64_t ReadBigEndian(std::span<const uint8_t> bytes);
void AppendBigEndian(std::vector<uint8_t>& out, uint64_t value, size_t bytes);

}  // namespace velto::update
