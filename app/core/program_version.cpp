/*
 * Returns the version numbers and the version text that the build defines as macros.
 */
#include "app/core/program_version.h"

#include "velto_version.h"

namespace velto {

ProgramVersion CurrentProgramVersion() {
    return {VELTO_VERSION_MAJOR, VELTO_VERSION_MINOR, VELTO_VERSION_PATCH};
}

std::string ProgramVersionText() {
    return VELTO_VERSION_TEXT;
}

}  // namespace velto
