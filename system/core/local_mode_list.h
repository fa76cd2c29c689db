#pragma once
// The local modes the System page lists: every *.qvd in the current directory, then those in
// the fallback directory when it exists.

#include <string>
#include <vector>

#include "app/core/zb_file_data.h"

namespace velto {

inline constexpr std::string_view kModeFileExtension = ".qvd";
inline constexpr std::string_view kExternalDataExtension = ".PCE";

// Each entry is the file's name as it is on disk (".qvd" in any case); within a directory in
// name order.
std::vector<std::string> ListLocalModes(const FilePlaces& places = {});

// The name with the extension appended unless it already contains it, in any case ("a.QVD"
// stays as it is).
std::string WithExtension(std::string name, std::string_view extension);
// The path with the extension appended only when its file name has none, as a file dialog
// fills in its default extension ("data" gives "data.PCE", "m1.qvd" stays).
std::string WithDefaultExtension(std::string path, std::string_view extension);

// Whether the name ends in ".qvd", in any letter case.
bool HasModeFileExtension(std::string_view name);

}  // namespace velto
