// Signing and checking programs as they stream, and the key and signature text form.

#include <gtest/gtest.h>

#include <vector>

#include "system/core/update_signature.h"

namespace velto::update {
namespace {

Signature SignInPieces(const std::vector<uint8_t>& bytes, size_t piece, const SecretKey& key) {
    StreamingSignature signing;
    for (size_t at = 0; at < bytes.size(); at += piece)
        signing.Add(std::span(bytes).subspan(at, std::min(piece, bytes.size() - at)));
    return signing.Sign(key);
}

bool Verifies(const std::vector<uint8_t>& bytes, size_t piece, const Signature& signature,
              const PublicKey& key) {
    StreamingSignature check;
    for (size_t at = 0; at < bytes.size(); at += piece)
        check.Add(std::span(bytes).subspan(at, std::min(piece, bytes.size() - at)));
    return check.Verify(signature, key);
}

TEST(UpdateSignatureTest, OnlyTheSameBytesUnderTheSameKeyVerify) {
    const KeyPair publisher = GenerateKeyPair();
    const KeyPair stranger = GenerateKeyPair();
    std::vector<uint8_t> program(5000);
    for (size_t i = 0; i < program.size(); ++i)
        program[i] = static_cast<uint8_t>(i * 31);
    const Signature signature = SignInPieces(program, 1400, publisher.secretKey);

    // However the bytes are cut into reads.
    EXPECT_TRUE(Verifies(program, 1, signature, publisher.publicKey));
    EXPECT_TRUE(Verifies(program, 777, signature, publisher.publicKey));
    EXPECT_FALSE(Verifies(program, 1400, signature, stranger.publicKey));
    auto changed = program;
    changed[2500] ^= 0x80;
    EXPECT_FALSE(Verifies(changed, 1400, signature, publisher.publicKey));
    auto shorter = program;
    shorter.pop_back();
    EXPECT_FALSE(Verifies(shorter, 1400, signature, publisher.publicKey));
    auto forged = signature;
    forged[0] ^= 1;
    EXPECT_FALSE(Verifies(program, 1400, forged, publisher.publicKey));
}

TEST(UpdateSignatureTest, HexRoundTripAndRefusals) {
    const KeyPair pair = GenerateKeyPair();
    const std::string text = ToHex(pair.publicKey);
    EXPECT_EQ(text.size(), 64u);
    EXPECT_EQ(FromHex<32>("  " + text + "\n"), pair.publicKey);
    EXPECT_FALSE(FromHex<32>(text.substr(1)));
    EXPECT_FALSE(FromHex<32>(text + "00"));
    EXPECT_FALSE(FromHex<32>("g" + text.substr(1)));
    EXPECT_FALSE(FromHex<32>(""));
    EXPECT_FALSE(FromHex<64>(text));
}

}  // namespace
}  // namespace velto::update
