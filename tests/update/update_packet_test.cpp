// The update packets: framing, the search through what arrived, and each message's layout.

#include <gtest/gtest.h>

#include <vector>

#include "link/crc16.h"
#include "system/core/update_messages.h"
#include "system/core/update_packet.h"

namespace velto::update {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(UpdatePacketTest, FramingIsMagicLengthTypePayloadAndModbusCrcHighFirst) {
    const Bytes packet = EncodePacket(kDownloadRequest, Bytes{0, 0xAB});
    ASSERT_EQ(packet.size(), 9u);
    EXPECT_EQ(Bytes(packet.begin(), packet.begin() + 7), (Bytes{0x56, 0x55, 0, 9, 38, 0, 0xAB}));
    const uint16_t crc = Crc16Modbus(std::span(packet).first(7));
    EXPECT_EQ(packet[7], crc >> 8);
    EXPECT_EQ(packet[8], crc & 0xFF);
}

struct SearchCase {
    const char* name;
    Bytes data;
    bool found;
    size_t offset;
};

class PacketSearchTest : public ::testing::TestWithParam<SearchCase> {};

Bytes Good() {
    return EncodePacket(kAnswer, Bytes(17, 0));
}
Bytes WithoutLast(Bytes b) {
    b.pop_back();
    return b;
}
Bytes WithByte(Bytes b, size_t at, uint8_t value) {
    b[at] = value;
    return b;
}

TEST_P(PacketSearchTest, FirstPacketWithMagicLengthCrcAndTypeDecides) {
    const auto found = FindPacket(GetParam().data, kAnswer, 22);
    ASSERT_EQ(found.has_value(), GetParam().found);
    if (found) {
        EXPECT_EQ(found->offset, GetParam().offset);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PacketSearchTest,
    ::testing::Values(
        SearchCase{"AtTheStart", Good(), true, 0},
        SearchCase{"AfterNoise", Concat(Bytes{1, 0x56, 0x56, 9}, Good()), true, 4},
        SearchCase{"LengthPastWhatArrived", WithoutLast(Good()), false, 0},
        SearchCase{"BadCrc", WithByte(Good(), 10, 0x77), false, 0},
        SearchCase{"OtherType", EncodePacket(kQuery, Bytes(17, 0)), false, 0},
        SearchCase{"TooShortForTheFields", EncodePacket(kAnswer, Bytes(3, 0)), false, 0},
        SearchCase{"LengthBelowTheHeader", Bytes{0x56, 0x55, 0, 2, 1, 0, 0}, false, 0},
        SearchCase{"BrokenOneThenGood", Concat(WithByte(Good(), 12, 0x11), Good()), true, 24},
        SearchCase{"Empty", Bytes{}, false, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(UpdateMessagesTest, QueryCarriesVersionFixedBytesAndCpuSignature) {
    const Query query{{0x0102, 0x0304}, {1, 2, 3, 4, 5, 6, 7, 8}};
    const Bytes packet = EncodeQuery(query);
    ASSERT_EQ(packet.size(), 22u);
    EXPECT_EQ(Bytes(packet.begin() + 4, packet.begin() + 20),
              (Bytes{0, 0, 1, 2, 3, 4, 0x0C, 0x47, 1, 2, 3, 4, 5, 6, 7, 8}));
    const auto back = FindQuery(packet);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->message.version, query.version);
    EXPECT_EQ(back->message.cpu, query.cpu);
}

TEST(UpdateMessagesTest, AnswerOfferSignatureAndToken) {
    const Answer answer{true, {9, 9, 9, 9, 1, 1, 1, 1}, {0xDE, 0xAD}};
    const Bytes packet = EncodeAnswer(answer);
    EXPECT_EQ(packet[5], 1);
    EXPECT_EQ(Bytes(packet.begin() + 12, packet.begin() + 20),
              Bytes(answer.cpu.begin(), answer.cpu.end()));
    EXPECT_EQ(Bytes(packet.begin() + 20, packet.end() - 2), answer.token);
    const auto back = FindAnswer(Concat(Bytes{0, 0}, packet));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->message.offered);
    EXPECT_EQ(back->message.token, answer.token);
    EXPECT_EQ(back->end, packet.size() + 2);
    // Any byte 5 other than 1 is no offer.
    Bytes two = EncodePacket(kAnswer, Concat(Bytes{2}, Bytes(14, 0)));
    EXPECT_FALSE(FindAnswer(two)->message.offered);
}

TEST(UpdateMessagesTest, DownloadStartHasA40BitSizeThenTheSignature) {
    DownloadStart start{0x12'3456'789A, {}};
    for (size_t i = 0; i < start.signature.size(); ++i)
        start.signature[i] = static_cast<uint8_t>(i);
    const Bytes packet = EncodeDownloadStart(start);
    ASSERT_EQ(packet.size(), 77u);
    EXPECT_EQ(packet[4], 39);
    EXPECT_EQ(Bytes(packet.begin() + 6, packet.begin() + 11),
              (Bytes{0x12, 0x34, 0x56, 0x78, 0x9A}));
    EXPECT_EQ(packet[11], 0);
    EXPECT_EQ(packet[74], 63);
    // File bytes that follow in the same read are not part of the packet.
    const auto back = FindDownloadStart(Concat(packet, Bytes{'E', 'L', 'F'}));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->message.size, start.size);
    EXPECT_EQ(back->message.signature, start.signature);
    EXPECT_EQ(back->end, packet.size());
}

TEST(UpdateMessagesTest, RequestAndReportLayouts) {
    const Bytes request = EncodeDownloadRequest(Bytes{7, 8, 9});
    EXPECT_EQ(Bytes(request.begin() + 4, request.end() - 2), (Bytes{38, 0, 7, 8, 9}));
    EXPECT_EQ(FindDownloadRequest(request)->message, (Bytes{7, 8, 9}));

    const Bytes report = EncodeDownloadReport({300, "velto"});
    EXPECT_EQ(Bytes(report.begin() + 4, report.end() - 2),
              (Bytes{35, 4, 0, 0, 0, 1, 44, 5, 'v', 'e', 'l', 't', 'o', 0}));
    const auto back = FindDownloadReport(report);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->message.received, 300u);
    EXPECT_EQ(back->message.name, "velto");
    // A name length that runs past the packet is not a report.
    Bytes lying = EncodePacket(kDownloadReport, Bytes{4, 0, 0, 0, 0, 1, 200, 'x', 0});
    EXPECT_FALSE(FindDownloadReport(lying));
}

}  // namespace
}  // namespace velto::update
