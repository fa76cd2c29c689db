/*
 * Stops the link and execs the new program in this process; getting past ExecProgram means the
 * start failed, so the link resumes.
 */
#include "system/core/update_restarter.h"

#include "platform/running_program.h"

namespace velto::update {

bool ExecRestarter::RestartInto(const std::filesystem::path& program) {
    if (stopLink_) stopLink_();
    ExecProgram(program, {program.string()});
    if (resumeLink_) resumeLink_();
    return false;
}

}  // namespace velto::update
