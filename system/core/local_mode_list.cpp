/*
 * Lists the local mode files and fits extensions onto names. Every extension test lowercases both
 * sides, so ".QVD" counts as ".qvd".
 */
#include "system/core/local_mode_list.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace velto {
namespace {

namespace fs = std::filesystem;

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

void AppendModesIn(const fs::path& directory, std::vector<std::string>& list) {
    std::error_code error;
    std::vector<std::string> found;
    // An error opening or advancing the directory ends the walk quietly and keeps what was found
    // so far; a missing directory contributes nothing.
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error) || !HasModeFileExtension(it->path().filename().string()))
            continue;
        // As it is on disk: a name in capitals (.QVD) must load under the name listed.
        found.push_back(it->path().filename().string());
    }
    // Sorted within each directory by byte order, which puts capitals before lower case. Entries
    // of the current directory stay ahead of the fallback's.
    std::sort(found.begin(), found.end());
    list.insert(list.end(), found.begin(), found.end());
}

}  // namespace

std::vector<std::string> ListLocalModes(const FilePlaces& places) {
    std::vector<std::string> list;
    // An empty current path means the working directory.
    AppendModesIn(places.current.empty() ? fs::path(".") : places.current, list);
    if (CZB_FileData::IsDirectory(places.fallback)) AppendModesIn(places.fallback, list);
    return list;
}

bool HasModeFileExtension(std::string_view name) {
    // The size check keeps substr from reaching before the start of a name shorter than the
    // extension.
    return name.size() >= kModeFileExtension.size() &&
           Lowercase(name.substr(name.size() - kModeFileExtension.size())) == kModeFileExtension;
}

std::string WithExtension(std::string name, std::string_view extension) {
    // Matches the extension anywhere in the name, not just at its end.
    if (Lowercase(name).find(Lowercase(extension)) == std::string::npos) name += extension;
    return name;
}

std::string WithDefaultExtension(std::string path, std::string_view extension) {
    // Looks only at the last path component: "dir.v2/data" has no extension and gains one.
    if (!fs::path(path).has_extension()) path += extension;
    return path;
}

}  // namespace velto
