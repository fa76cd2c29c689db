#pragma once
// The checks the System page makes before it asks the link to save the device to a local mode
// file, and the deletion of a local mode.

#include <string>

#include "app/core/zb_file_data.h"

namespace velto {

enum class LocalSaveStep {
    NoPermission,  // "Users do not have permission to operate!"
    NoDevice,      // "No Device!"
    NoName,        // "No files."
    AskOverwrite,  // a file of that name exists: ask before request 1
    Save,          // raise request 1
};

struct LocalSavePlan {
    LocalSaveStep step;
    std::string name;  // with ".qvd"
};

// In the order the page checks: permission, the link, the name, an existing file.
LocalSavePlan PlanLocalSave(bool mayStore, bool linkUp, std::string typed,
                            const FilePlaces& places);

// Deletes the local mode named (where named, else in the fallback directory) without asking;
// false for an empty name.  Only mode files are deleted: a name that does not end in ".qvd"
// gets it appended, so no other file can be named for deletion.
bool DeleteLocalMode(const std::string& typed, const FilePlaces& places);

}  // namespace velto
