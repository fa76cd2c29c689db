#pragma once
// The publisher's files: key pairs and program signatures, each one line of hexadecimal.

#include <filesystem>
#include <optional>
#include <string>

#include "system/core/update_signature.h"

namespace velto::update {

// Writes NAME.secret (readable by its owner only) and NAME.pub; refuses to overwrite either.
// Returns an error text, empty on success.
std::string WriteKeyPair(const std::filesystem::path& name, const KeyPair& pair);
std::optional<SecretKey> ReadSecretKey(const std::filesystem::path& file);
std::optional<PublicKey> ReadPublicKey(const std::filesystem::path& file);
std::optional<Signature> ReadSignature(const std::filesystem::path& file);
bool WriteTextFile(const std::filesystem::path& file, const std::string& text);

// The signature of a file's bytes, read in pieces; nothing when it cannot be read.
std::optional<Signature> SignFile(const std::filesystem::path& file, const SecretKey& key);

}  // namespace velto::update
