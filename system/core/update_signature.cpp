/*
 * Wraps libsodium's multi-part Ed25519ph calls. A StreamingSignature is fed bytes through Add and
 * ended by one Verify or Sign. Key generation and the hex helpers move keys and signatures between
 * bytes and one-line text.
 */
#include "system/core/update_signature.h"

#include <sodium.h>

#include <stdexcept>

namespace velto::update {
namespace {

void RequireSodium() {
    // The static is initialised once; sodium_init returns 1 when already initialised, so >= 0
    // counts both as ready, and a failure throws on every later call.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium cannot start");
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// These tie the array types to libsodium's sizes, so its raw-pointer calls stay inside the arrays.
static_assert(crypto_sign_PUBLICKEYBYTES == sizeof(PublicKey));
static_assert(crypto_sign_SECRETKEYBYTES == sizeof(SecretKey));
static_assert(crypto_sign_BYTES == sizeof(Signature));

// Kept behind a pointer so the header needs no sodium.h.
struct StreamingSignature::State {
    crypto_sign_state sodium;
};

KeyPair GenerateKeyPair() {
    RequireSodium();
    KeyPair pair{};
    crypto_sign_keypair(pair.publicKey.data(), pair.secretKey.data());
    return pair;
}

StreamingSignature::StreamingSignature() : state_(std::make_unique<State>()) {
    RequireSodium();
    crypto_sign_init(&state_->sodium);
}

StreamingSignature::~StreamingSignature() {
    // Wipes the hash state before the pointer releases it.
    sodium_memzero(state_.get(), sizeof *state_);
}

void StreamingSignature::Add(std::span<const uint8_t> bytes) {
    crypto_sign_update(&state_->sodium, bytes.data(), bytes.size());
}

bool StreamingSignature::Verify(const Signature& signature, const PublicKey& key) {
    // libsodium returns 0 only when the signature is valid over every byte added.
    return crypto_sign_final_verify(&state_->sodium, signature.data(), key.data()) == 0;
}

Signature StreamingSignature::Sign(const SecretKey& key) {
    Signature signature{};
    crypto_sign_final_create(&state_->sodium, signature.data(), nullptr, key.data());
    return signature;
}

std::string ToHex(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const uint8_t b : bytes) {
        // High nibble first: 0xA5 becomes "a5".
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

template <size_t N>
std::optional<std::array<uint8_t, N>> FromHex(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return std::nullopt;
    // Blanks are trimmed at both ends: with N = 2, " 0aFF\n" leaves "0aFF" and gives {0x0a, 0xff}.
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    if (text.size() != 2 * N) return std::nullopt;
    std::array<uint8_t, N> bytes{};
    for (size_t i = 0; i < N; ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return bytes;
}

// The template is defined here, so only these two sizes can be used elsewhere: public keys, and
// 64-byte secret keys or signatures.
template std::optional<std::array<uint8_t, 32>> FromHex<32>(std::string_view);
template std::optional<std::array<uint8_t, 64>> FromHex<64>(std::string_view);

}  // namespace velto::update
