/*
 * Builds and parses the update protocol's five packets. Each Encode function lays out a payload
 * and wraps it with EncodePacket. Each Find function locates a packet of its type in received
 * bytes, decodes its payload at the offsets the encoder uses, and returns where the packet ends so
 * the caller can keep the bytes after it.
 */
#include "system/core/update_messages.h"

#include <algorithm>

namespace velto::update {
namespace {

constexpr std::array<uint8_t, 2> kQueryFixedBytes = {0x0C, 0x47};
constexpr size_t kQuerySize = 22;
constexpr size_t kAnswerSize = 22;  // up to the CPU signature; the token may be empty
constexpr size_t kDownloadRequestSize = kSmallestPacket + 1;
constexpr size_t kDownloadStartSize = kSmallestPacket + 1 + 5 + sizeof(Signature);
constexpr size_t kDownloadReportSize = kSmallestPacket + 1 + 5 + 1 + 1;
constexpr uint64_t kLargest40Bits = (uint64_t{1} << 40) - 1;

std::span<const uint8_t> Payload(std::span<const uint8_t> packet) {
    // Drops the header from the front and the rest of kSmallestPacket from the end, leaving the
    // payload bytes that the decoders index from 0.
    return packet.subspan(kHeaderSize, packet.size() - kSmallestPacket);
}

template <typename Message, typename Decode>
std::optional<Found<Message>> Find(std::span<const uint8_t> data, PacketType type,
                                   size_t minimumSize, Decode decode) {
    const auto packet = FindPacket(data, type, minimumSize);
    if (!packet) return std::nullopt;
    // The end offset is the packet's offset plus its length, so a 30-byte packet at offset 3 ends
    // at 33.
    return Found<Message>{decode(Payload(packet->bytes)), packet->offset + packet->bytes.size()};
}

}  // namespace

std::vector<uint8_t> EncodeQuery(const Query& query) {
    // Query payload: byte 0 is 0, bytes 1-2 hold the major and bytes 3-4 the minor version
    // big-endian, bytes 5-6 the two fixed bytes, and the CPU signature starts at byte 7, where
    // FindQuery reads it.
    std::vector<uint8_t> payload{0};
    AppendBigEndian(payload, query.version.major, 2);
    AppendBigEndian(payload, query.version.minor, 2);
    payload.insert(payload.end(), kQueryFixedBytes.begin(), kQueryFixedBytes.end());
    payload.insert(payload.end(), query.cpu.begin(), query.cpu.end());
    return EncodePacket(kQuery, payload);
}

std::vector<uint8_t> EncodeAnswer(const Answer& answer) {
    // Bytes 1-6 stay zero; the CPU signature starts at byte 7 and the token follows it, and
    // FindAnswer reads the token from byte 15.
    std::vector<uint8_t> payload(7, 0);
    payload[0] = answer.offered ? 1 : 0;
    payload.insert(payload.end(), answer.cpu.begin(), answer.cpu.end());
    payload.insert(payload.end(), answer.token.begin(), answer.token.end());
    return EncodePacket(kAnswer, payload);
}

std::vector<uint8_t> EncodeDownloadRequest(std::span<const uint8_t> token) {
    std::vector<uint8_t> payload{0};
    payload.insert(payload.end(), token.begin(), token.end());
    return EncodePacket(kDownloadRequest, payload);
}

std::vector<uint8_t> EncodeDownloadStart(const DownloadStart& start) {
    std::vector<uint8_t> payload{0};
    // The size field is 5 bytes, so larger sizes are clamped to 2^40 - 1; a size of 0x100000 is
    // sent as 00 00 10 00 00.
    AppendBigEndian(payload, std::min(start.size, kLargest40Bits), 5);
    payload.insert(payload.end(), start.signature.begin(), start.signature.end());
    return EncodePacket(kDownloadStart, payload);
}

std::vector<uint8_t> EncodeDownloadReport(const DownloadReport& report) {
    std::vector<uint8_t> payload{4};
    AppendBigEndian(payload, std::min(report.received, kLargest40Bits), 5);
    // The name is cut to 255 bytes so that its length fits in the single length byte; a 0 follows
    // the name.
    const std::string_view name = std::string_view(report.name).substr(0, 255);
    payload.push_back(static_cast<uint8_t>(name.size()));
    payload.insert(payload.end(), name.begin(), name.end());
    payload.push_back(0);
    return EncodePacket(kDownloadReport, payload);
}

std::optional<Found<Query>> FindQuery(std::span<const uint8_t> data) {
    return Find<Query>(data, kQuery, kQuerySize, [](std::span<const uint8_t> p) {
        Query query;
        query.version = {static_cast<uint16_t>(ReadBigEndian(p.subspan(1, 2))),
                         static_cast<uint16_t>(ReadBigEndian(p.subspan(3, 2)))};
        std::copy_n(p.begin() + 7, query.cpu.size(), query.cpu.begin());
        return query;
    });
}

std::optional<Found<Answer>> FindAnswer(std::span<const uint8_t> data) {
    return Find<Answer>(data, kAnswer, kAnswerSize, [](std::span<const uint8_t> p) {
        Answer answer;
        answer.offered = p[0] == 1;
        std::copy_n(p.begin() + 7, answer.cpu.size(), answer.cpu.begin());
        // The token is every byte from 15 to the payload's end and may be empty.
        answer.token.assign(p.begin() + 15, p.end());
        return answer;
    });
}

std::optional<Found<std::vector<uint8_t>>> FindDownloadRequest(std::span<const uint8_t> data) {
    return Find<std::vector<uint8_t>>(
        data, kDownloadRequest, kDownloadRequestSize,
        [](std::span<const uint8_t> p) { return std::vector<uint8_t>(p.begin() + 1, p.end()); });
}

std::optional<Found<DownloadStart>> FindDownloadStart(std::span<const uint8_t> data) {
    return Find<DownloadStart>(
        data, kDownloadStart, kDownloadStartSize, [](std::span<const uint8_t> p) {
            DownloadStart start;
            // The 5-byte big-endian size sits at bytes 1-5 and the signature starts at byte 6, as
            // EncodeDownloadStart writes them.
            start.size = ReadBigEndian(p.subspan(1, 5));
            std::copy_n(p.begin() + 6, start.signature.size(), start.signature.begin());
            return start;
        });
}

std::optional<Found<DownloadReport>> FindDownloadReport(std::span<const uint8_t> data) {
    const auto packet = FindPacket(data, kDownloadReport, kDownloadReportSize);
    if (!packet) return std::nullopt;
    const auto p = Payload(packet->bytes);
    const size_t nameLength = p[6];
    // The length byte is checked against the payload: a 10-byte name needs at least 18 payload
    // bytes, 7 before the name and the 0 after it.
    if (p.size() < 7 + nameLength + 1) return std::nullopt;  // the name runs past the packet
    DownloadReport report;
    report.received = ReadBigEndian(p.subspan(1, 5));
    report.name.assign(p.begin() + 7, p.begin() + 7 + static_cast<long>(nameLength));
    return Found<DownloadReport>{report, packet->offset + packet->bytes.size()};
}

}  // namespace velto::update
