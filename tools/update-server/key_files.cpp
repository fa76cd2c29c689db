/*
 * Reads and writes the publisher's key and signature files as one line of hexadecimal each, and
 * signs a file's bytes. Reads go through ReadText, which caps the text at 1024 bytes, then
 * FromHex<N> into a fixed-size array. WriteKeyPair creates both files exclusively. SignFile
 * streams the file in 64 KiB pieces into a StreamingSignature and signs once at the end.
 */
#include "tools/update-server/key_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <iterator>

namespace velto::update {
namespace {

std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A read error or text over 1024 bytes gives nothing, so a large file is never parsed as a
    // key.
    if (in.bad() || text.size() > 1024) return std::nullopt;
    return text;
}

template <size_t N>
std::optional<std::array<uint8_t, N>> ReadHexFile(const std::filesystem::path& file) {
    const auto text = ReadText(file);
    return text ? FromHex<N>(*text) : std::nullopt;
}

// Creates file with the given permissions; fails when it exists.
bool CreateNew(const std::filesystem::path& file, const std::string& text, mode_t mode) {
    // O_EXCL makes this fail when the file exists, even one that appeared after WriteKeyPair's
    // check. The mode applies only to the newly created file.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0) return false;
    // A short write counts as failure, and the descriptor is still closed.
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && written;
}

std::filesystem::path WithSuffix(const std::filesystem::path& name, const char* suffix) {
    std::filesystem::path file = name;
    file += suffix;
    return file;
}

}  // namespace

std::string WriteKeyPair(const std::filesystem::path& name, const KeyPair& pair) {
    const auto secret = WithSuffix(name, ".secret");
    const auto pub = WithSuffix(name, ".pub");
    // Checked before either file is created, so an existing pair is never partly replaced.
    if (std::filesystem::exists(secret) || std::filesystem::exists(pub))
        return secret.string() + " or " + pub.string() + " exists already";
    if (!CreateNew(secret, ToHex(pair.secretKey) + "\n", 0600))
        return "cannot create " + secret.string();
    if (!CreateNew(pub, ToHex(pair.publicKey) + "\n", 0644)) return "cannot create " + pub.string();
    return {};
}

std::optional<SecretKey> ReadSecretKey(const std::filesystem::path& file) {
    return ReadHexFile<64>(file);
}

std::optional<PublicKey> ReadPublicKey(const std::filesystem::path& file) {
    return ReadHexFile<32>(file);
}

std::optional<Signature> ReadSignature(const std::filesystem::path& file) {
    return ReadHexFile<64>(file);
}

bool WriteTextFile(const std::filesystem::path& file, const std::string& text) {
    // Unlike WriteKeyPair, this replaces any existing content.
    std::ofstream out(file, std::ios::trunc);
    out << text;
    out.close();
    return !out.fail();
}

std::optional<Signature> SignFile(const std::filesystem::path& file, const SecretKey& key) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    StreamingSignature signing;
    std::array<char, 1 << 16> buffer;
    // The last read stops short at end of file, but gcount still counts its bytes, so the tail is
    // added. For example, 70000 bytes give pieces of 65536 and 4464.
    while (in) {
        in.read(buffer.data(), buffer.size());
        const auto n = static_cast<size_t>(in.gcount());
        signing.Add({reinterpret_cast<const uint8_t*>(buffer.data()), n});
    }
    // Reaching end of file sets eof and fail, which are expected here; only bad marks a read
    // error.
    if (in.bad()) return std::nullopt;
    return signing.Sign(key);
}

}  // namespace velto::update
