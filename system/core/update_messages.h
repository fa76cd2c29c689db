#pragma once
// The five packets of the update service, as the program writes them and as the server reads
// them (and the other way round).
//   query (UDP)            0, major (2), minor (2), 0x0C 0x47, CPU signature (8)
//   answer (UDP)           offered (1), 6 bytes, CPU signature (8), token (rest)
//   download request (TCP) 0, token
//   download start (TCP)   0, program size (5), program signature (64)
//   download report (TCP)  4, bytes received (5), name length (1), name, 0
// Payload offsets below are packet offsets minus the 5 header bytes.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "system/core/update_packet.h"
#include "system/core/update_signature.h"

namespace velto::update {

using CpuBytes = std::array<uint8_t, 8>;

struct VersionBytes {
    uint16_t major = 0;
    uint16_t minor = 0;
    auto operator<=>(const VersionBytes&) const = default;
};

struct Query {
    VersionBytes version;
    CpuBytes cpu{};
};

struct Answer {
    bool offered = false;  // payload byte 0 is 1
    CpuBytes cpu{};        // equal to the query's: this program is current, stop asking
    std::vector<uint8_t> token;
};

struct DownloadStart {
    uint64_t size = 0;  // 40 bits
    Signature signature{};
};

struct DownloadReport {
    uint64_t received = 0;
    std::string name;
};

template <typename Message>
struct Found {
    Message message;
    size_t end;  // offset just past the packet in the data searched
};

std::vector<uint8_t> EncodeQuery(const Query& query);
std::vector<uint8_t> EncodeAnswer(const Answer& answer);
std::vector<uint8_t> EncodeDownloadRequest(std::span<const uint8_t> token);
std::vector<uint8_t> EncodeDownloadStart(const DownloadStart& start);
std::vector<uint8_t> EncodeDownloadReport(const DownloadReport& report);

// Each finds the first packet of its type (see FindPacket) long enough for its fields.
std::optional<Found<Query>> FindQuery(std::span<const uint8_t> data);
std::optional<Found<Answer>> FindAnswer(std::span<const uint8_t> data);
std::optional<Found<std::vector<uint8_t>>> FindDownloadRequest(std::span<const uint8_t> data);
std::optional<Found<DownloadStart>> FindDownloadStart(std::span<const uint8_t> data);
std::optional<Found<DownloadReport>> FindDownloadReport(std::span<const uint8_t> data);

}  // namespace velto::update
