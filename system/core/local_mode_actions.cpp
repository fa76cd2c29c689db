/*
 * Decides which step a System page save to a local mode file takes, and deletes local mode files.
 * Both work in the FilePlaces they are given.
 */
#include "system/core/local_mode_actions.h"

#include "system/core/local_mode_list.h"

namespace velto {

LocalSavePlan PlanLocalSave(bool mayStore, bool linkUp, std::string typed,
                            const FilePlaces& places) {
    if (!mayStore) return {LocalSaveStep::NoPermission, {}};
    if (!linkUp) return {LocalSaveStep::NoDevice, {}};
    if (typed.empty()) return {LocalSaveStep::NoName, {}};
    // Appends ".qvd" unless the name already contains it anywhere in any case, so "a.qvd.bak" is
    // kept as typed.
    std::string name = WithExtension(std::move(typed), kModeFileExtension);
    const bool exists = CZB_FileData(places).FileExists(name);
    return {exists ? LocalSaveStep::AskOverwrite : LocalSaveStep::Save, std::move(name)};
}

bool DeleteLocalMode(const std::string& typed, const FilePlaces& places) {
    if (typed.empty()) return false;
    std::string name = typed;
    // Here only the ending counts, so "a.qvd.bak" becomes "a.qvd.bak.qvd".
    if (!HasModeFileExtension(name)) name += kModeFileExtension;
    CZB_FileData(places).DeleteDataFile(name);
    return true;
}

}  // namespace velto
