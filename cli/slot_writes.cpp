/*
 * Writes a set of slot values as the user's own changes, then waits until the device echoes each
 * one. Progress is shown under the caller's step name, with position equal to the count confirmed
 * so far.
 */
#include "cli/slot_writes.h"

#include <string>

#include "cli/exit_codes.h"

namespace velto::cli {

int WriteSlotsConfirmed(CliSession& session, const std::vector<std::pair<int, int32_t>>& values,
                        const char* step, int timeoutMs) {
    if (values.empty()) return kExitOk;
    // Writing starts only after the link's refresh has ended; a failed wait returns its code
    // unchanged.
    if (const int code = session.AwaitRefreshEnded(); code != kExitOk) return code;
    ParamTable& table = session.Link().Table();
    table.SetLinkStarted(true);
    // Earlier echoes are dropped before the new values go in, so confirmation rests on echoes of
    // these writes.
    session.Echoes().Forget();
    for (const auto& [slot, value] : values)
        table.SetParam(slot, value);
    CliProgress& progress = session.Progress();
    const int count = static_cast<int>(values.size());
    progress.NameStep(step, {"writing " + std::to_string(count) + (count == 1 ? " slot" : " slots"),
                             count, [](int confirmed) { return confirmed; }});
    progress.SetCaption(step);
    progress.Show();
    const int code = session.AwaitConfirmed(
        values, timeoutMs, [&](int confirmed) { progress.SetPosition(confirmed); });
    // Hidden whether confirmation succeeded or timed out.
    progress.Hide();
    return code;
}

}  // namespace velto::cli
