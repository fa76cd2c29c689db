#pragma once
// Signatures of update programs: Ed25519 in its pre-hashed form (Ed25519ph), so that the
// program is signed and checked as it streams, without holding the whole file in memory.
// The publisher keeps the secret key; the program is built with the public key.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velto::update {

using PublicKey = std::array<uint8_t, 32>;
using SecretKey = std::array<uint8_t, 64>;
using Signature = std::array<uint8_t, 64>;

struct KeyPair {
    PublicKey publicKey;
    SecretKey secretKey;
};

KeyPair GenerateKeyPair();

// Signs or checks a program as its bytes go by.
class StreamingSignature {
  public:
    StreamingSignature();
    ~StreamingSignature();
    StreamingSignature(const StreamingSignature&) = delete;
    StreamingSignature& operator=(const StreamingSignature&) = delete;

    void Add(std::span<const uint8_t> bytes);
    // Whether signature signs exactly the bytes added, under key.  Ends the check.
    bool Verify(const Signature& signature, const PublicKey& key);
    // Signs the bytes added.  Ends the check.
    Signature Sign(const SecretKey& key);

  private:
    struct State;
    std::unique_ptr<State> state_;
};

// Keys and signatures in files and settings: lower-case hexadecimal, one line.
std::string ToHex(std::span<const uint8_t> bytes);
// Exactly 2 * N hexadecimal digits, surrounding blanks and line breaks allowed.
template <size_t N>
std::optional<std::array<uint8_t, N>> FromHex(std::string_view text);

}  // namespace velto::update
