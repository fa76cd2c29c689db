/*
 * Keeps settings and mode files in two places, the named location and a per-user fallback
 * directory, and every lookup tries the named location first. Settings are one .ini file per group
 * in each place: reads fall back key by key, and writes go to both places. Mode values are encoded
 * with this object's creation time and random generator and written whole. A load decodes the
 * bytes and keeps the header and values for Header() and Values().
 */
#include "app/core/zb_file_data.h"

#include <ctime>

#include "link/param_table.h"
#include "platform/ini_profile.h"
#include "platform/whole_file.h"

namespace velto {
namespace {

namespace fs = std::filesystem;

// std::tm counts years from 1900 and months from 0, so a tm_mon of 0 is stored as month 1; the
// other fields pass through unchanged.
ModeFileDate LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
            local.tm_hour,        local.tm_min,     local.tm_sec};
}

bool IsFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool ReadSmallFile(const fs::path& path, std::vector<uint8_t>& bytes) {
    // TooLarge counts as found, so LoadValues does not go on to the fallback copy of the name.
    switch (ReadWholeFile(path, bytes, kLargestDataFile)) {
        case WholeFileRead::Read:
        case WholeFileRead::TooLarge:  // opened, but cannot be a mode file
            return true;
        default:
            return false;
    }
}

std::string WithoutTrailingSeparator(std::string_view path) {
    // Only one separator is dropped, and never from a one-character path: "a/b/" becomes "a/b",
    // while "/" stays "/".
    if (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    return std::string(path);
}

}  // namespace

CZB_FileData::CZB_FileData(FilePlaces places)
    : places_(std::move(places)), created_(LocalNow()), random_(std::random_device{}()) {}

fs::path CZB_FileData::Named(std::string_view name) const {
    return places_.current / fs::path(name);
}

fs::path CZB_FileData::InFallback(std::string_view name) const {
    return fs::path(places_.fallback) / fs::path(name);
}

fs::path CZB_FileData::SettingsFile(const fs::path& directory, std::string_view group) const {
    return directory / (std::string(group) + ".ini");
}

int CZB_FileData::ReadSettingInt(std::string_view group, std::string_view key) const {
    const int primary =
        ReadProfileInt(SettingsFile(places_.current, group), kSettingsSection, key, -1);
    // Zero is a valid value. Only a missing key (the -1 default) or a stored negative number falls
    // through to the fallback file.
    if (primary >= 0) return primary;
    return ReadProfileInt(SettingsFile(places_.fallback, group), kSettingsSection, key, -1);
}

std::string CZB_FileData::ReadSettingString(std::string_view group, std::string_view key) const {
    const auto primary =
        ReadProfileString(SettingsFile(places_.current, group), kSettingsSection, key);
    if (primary && !primary->empty()) return *primary;
    return ReadProfileString(SettingsFile(places_.fallback, group), kSettingsSection, key)
        .value_or(std::string());
}

bool CZB_FileData::WriteSettingString(std::string_view group, std::string_view key,
                                      std::string_view text) const {
    if (!WriteProfileString(SettingsFile(places_.current, group), kSettingsSection, key, text))
        return false;
    // Fails quietly while the fallback directory does not exist: settings never create it.
    WriteProfileString(SettingsFile(places_.fallback, group), kSettingsSection, key, text);
    // The result reflects only the primary write; the outcome of the fallback write is discarded.
    return true;
}

bool CZB_FileData::WriteSettingInt(std::string_view group, std::string_view key, int value) const {
    return WriteSettingString(group, key, std::to_string(value));
}

bool CZB_FileData::FileExists(std::string_view name) const {
    return IsFile(Named(name)) || IsFile(InFallback(name));
}

int CZB_FileData::DeleteDataFile(std::string_view name) const {
    if (name.empty()) return kFileEmptyName;
    std::error_code ignored;
    if (IsFile(Named(name))) {
        fs::remove(Named(name), ignored);
    } else if (IsFile(InFallback(name))) {
        fs::remove(InFallback(name), ignored);
    }
    // Returns kFileOk whether or not a file was found and whatever the removal did; only the first
    // location holding the name is touched.
    return kFileOk;
}

std::string CZB_FileData::FullPathOf(std::string_view name) const {
    std::error_code error;
    // If absolute() fails for the named copy, the fallback copy is still tried.
    for (const fs::path& candidate : {Named(name), InFallback(name)}) {
        if (!IsFile(candidate)) continue;
        const fs::path full = fs::absolute(candidate, error);
        if (!error) return full.lexically_normal().string();
    }
    return {};
}

bool CZB_FileData::MakeDirectory(std::string_view path) {
    const std::string directory = WithoutTrailingSeparator(path);
    std::error_code error;
    fs::create_directories(directory, error);
    return IsDirectory(directory);
}

bool CZB_FileData::IsDirectory(std::string_view path) {
    std::error_code error;
    return fs::is_directory(WithoutTrailingSeparator(path), error);
}

int CZB_FileData::SaveValues(std::string_view name, std::span<const int32_t> values) {
    if (name.empty()) return kFileEmptyName;
    const fs::path named = Named(name);
    const fs::path fallback = InFallback(name);
    const bool existedNamed = IsFile(named);
    const bool existedFallback = IsFile(fallback);

    std::vector<uint16_t> low(values.size());
    // Only the low 16 bits are kept: 70000 becomes 4464, and -1 becomes 65535.
    for (size_t i = 0; i < values.size(); ++i)
        low[i] = static_cast<uint16_t>(values[i] & 0xFFFF);
    const std::vector<uint8_t> bytes = EncodeModeFile(low, kIdentityCode, created_, random_);

    fs::path written = named;
    if (!ReplaceWholeFile(named, bytes)) {
        // The directory is made only for the fallback attempt; if that fails, the write below
        // fails and reports kFileCannotCreate.
        if (!IsDirectory(places_.fallback)) MakeDirectory(places_.fallback);
        written = fallback;
        if (!ReplaceWholeFile(fallback, bytes)) return kFileCannotCreate;
    }
    // One copy per name: the older file under the other location is removed, as a delete
    // before writing would have done.
    std::error_code ignored;
    // Written where named: the fallback copy is removed only if the named location had none
    // before, so a file present in both places keeps both.
    if (written == named && !existedNamed && existedFallback) fs::remove(fallback, ignored);
    // Written in the fallback: the named copy is removed, unless both paths are the same, because
    // then removing it would delete the file just written.
    if (written == fallback && existedNamed && fallback != named) fs::remove(named, ignored);
    return existedNamed || existedFallback ? kFileExisted : kFileOk;
}

int CZB_FileData::LoadValues(std::string_view name) {
    // Both are reset first, so a failed load never shows data from an earlier one.
    header_ = {};
    values_.clear();
    if (name.empty()) return kFileEmptyName;
    std::vector<uint8_t> bytes;
    if (!ReadSmallFile(Named(name), bytes) && !ReadSmallFile(InFallback(name), bytes))
        return kFileCannotOpen;
    DecodedModeFile decoded = DecodeModeFile(bytes);
    // The header is kept even for a corrupt file, but the values are taken only when the decode is
    // complete and its CRC holds.
    header_ = decoded.header;
    if (!decoded.complete || !decoded.crcHolds) return kFileCorrupt;
    values_ = std::move(decoded.values);
    return kFileOk;
}

}  // namespace velto
