/*
 * Runs the room EQ commands over a CliSession. TargetOf turns the page, microphone and chosen bank
 * into a binding context built from the device's mode slot, and SlotOf resolves the page's codes
 * to slots through it. ReadPage reads the device and makes sure the mode slot and every curve slot
 * arrived. ImportEq merges the file into the current curve, prints the report and writes only the
 * slots that change, waiting for their echoes; ExportEq renders the current curve as EqualizerAPO
 * text to out or to a file.
 */
#include "cli/eq_commands.h"

#include <algorithm>
#include <span>
#include <vector>

#include "app/core/language.h"
#include "cli/exit_codes.h"
#include "cli/slot_writes.h"
#include "pages/eq_import/core/eq_export.h"
#include "pages/eq_import/core/eq_import.h"
#include "pages/eq_import/core/eq_report.h"
#include "platform/whole_file.h"

namespace velto::cli {
namespace {

// A page's bands are few slots; a slow line still echoes them in seconds.
constexpr int kEqConfirmMs = 30000;
constexpr const char* kEqStep = "eq-import";

// The page as the window would show it: the microphone named, the bank chosen.
struct EqTarget {
    int page;
    BindingContext context;
    const EqPageRanges* ranges;
};

EqTarget TargetOf(const CliOptions& options, const ParamTable& table) {
    // The bank changes only this local context, never the device: with --bank the dance bit is set
    // or cleared and every other mode bit is kept.
    BindingContext context{table.Value(kModeBitsSlot), options.microphone};
    if (options.bank)
        context.modeSlotValue = (context.modeSlotValue & ~kDanceModeBit) |
                                (*options.bank == OutputBank::Dance ? kDanceModeBit : 0);
    return {options.eqPage, context, EqPageRangesOf(options.eqPage)};
}

int SlotOf(const EqTarget& target, int code) {
    return ResolvePageCode(target.page, code, target.context).slot;
}

// Every slot of the page's curve: its bands and both crossovers.
std::vector<int> CurveSlots(const EqTarget& target) {
    // Only the codes of the listed values are used, so a default curve with the page's band count
    // is enough.
    PageEq eq;
    eq.bands.resize(target.ranges->bandCodes.bands);
    std::vector<int> slots;
    for (const CodeValue& v : PageEqCodeValues(*target.ranges, eq, true, true))
        slots.push_back(SlotOf(target, v.code));
    // Sorted because RequireReceived expects ascending slots.
    std::sort(slots.begin(), slots.end());
    return slots;
}

PageEq CurrentEq(const EqTarget& target, const ParamTable& table) {
    return ReadPageEq(*target.ranges, [&](int code) {
        return static_cast<int>(table.Value(SlotOf(target, code)));
    });
}

// The page's name for people: "main, Sing bank", "micb", "echo".
std::string PageTitle(const CliOptions& options, const EqTarget& target) {
    std::string title;
    // The last matching entry wins; with none the title stays empty and only a bank suffix may
    // follow.
    for (const EqPageName& name : EqPageNames())
        if (name.page == options.eqPage && name.microphone == options.microphone) title = name.name;
    // Only pages from kMainPage to kRearPage have a bank, so only they name it.
    if (options.eqPage >= kMainPage && options.eqPage <= kRearPage)
        title += BankOfMode(target.context.modeSlotValue) == OutputBank::Dance ? ", Dance bank"
                                                                               : ", Sing bank";
    return title;
}

// Reads the device and checks that every slot of the page's curve arrived.
int ReadPage(CliSession& session, const CliOptions& options, EqTarget& target,
             const std::string& consequence) {
    if (const int code = session.ReadReadable(); code != kExitOk) return code;
    // The bank is known once the mode slot has arrived.
    if (const int code = session.RequireReceived({kModeBitsSlot}, consequence); code != kExitOk)
        return code;
    // The target is rebuilt from the table just read; the caller's empty one is only a
    // placeholder.
    target = TargetOf(options, session.Link().Table());
    return session.RequireReceived(CurveSlots(target), consequence);
}

}  // namespace

std::optional<EqFile> LoadEqFile(const std::string& path, std::ostream& err) {
    EqFileRead read = ReadEqFileAt(path);
    if (read.file) return std::move(read.file);
    err << "velto-cli: " << path << ": " << EqFileErrorText(*read.error, kEnglish) << '\n';
    return std::nullopt;
}

int ImportEq(const CliOptions& options, const EqFile& file, CliSession& session,
             std::ostream& out) {
    EqTarget target{};
    if (const int code = ReadPage(session, options, target, "nothing was written"); code != kExitOk)
        return code;
    const ParamTable& table = session.Link().Table();
    // The file is merged against the curve the device holds now.
    const EqImportResult result = ImportEqFile(file, *target.ranges, CurrentEq(target, table));
    out << PageTitle(options, target) << '\n'
        << EqReportText(MakeEqReport(result, kEnglish), kEnglish);
    // Flushed so the whole report is out before any write starts.
    out.flush();
    // A dry run stops after the report, before anything is written.
    if (options.dryRun) return kExitOk;
    std::vector<std::pair<int, int32_t>> written;
    for (const CodeValue& v : ImportCodeValues(*target.ranges, result)) {
        const int slot = SlotOf(target, v.code);
        // Slots already holding the value are not written again.
        if (table.Value(slot) != v.value) written.emplace_back(slot, v.value);
    }
    return WriteSlotsConfirmed(session, written, kEqStep, kEqConfirmMs);
}

int ExportEq(const CliOptions& options, CliSession& session, std::ostream& out) {
    EqTarget target{};
    if (const int code = ReadPage(session, options, target, "nothing was written"); code != kExitOk)
        return code;
    const std::string text = EqualizerApoText(
        *target.ranges, CurrentEq(target, session.Link().Table()), PageTitle(options, target));
    if (options.file.empty()) {
        out << text;
        return kExitOk;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    // A file that cannot be replaced gives kExitOutputFailed, the same code as an export refused
    // before the device was asked.
    if (ReplaceWholeFile(options.file, std::span(bytes, text.size()))) return kExitOk;
    session.Fail("cannot write " + options.file);
    return kExitOutputFailed;
}

}  // namespace velto::cli
