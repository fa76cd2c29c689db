// The real velto program in an X session of its own, connected to velto-sim over a
// pseudo-terminal, used from the keyboard as a person uses it.  The processor's state is asked
// through velto-cli over the simulator's WiFi module, a second way into the same device, so the
// window keeps the serial line to itself.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <thread>

#include "app/core/address_map.h"
#include "app/core/main_layout.h"
#include "link/param_table.h"
#include "pages/core/eq_import_places.h"
#include "pages/eq_import/core/eq_import.h"
#include "tests/desktop/x_session.h"
#include "tests/eq_import/eq_file_samples.h"
#include "tests/transports/cli_programs.h"

namespace velto::test {
namespace {

using namespace std::chrono_literals;
using SlotValues = std::map<int, long>;

constexpr int kMusicVolumeSlot = 26;

// velto-sim serving a pseudo-terminal for the window and its WiFi module on loopback for the
// test's own questions.
class DeviceUnderTest {
  public:
    bool Start() {
        if (!sim_.Ready()) return false;
        address_ = sim_.NetAddress();
        std::error_code error;
        line_ = std::filesystem::read_symlink(sim_.Path(), error);
        return !address_.empty() && !error;
    }
    // The pseudo-terminal, /dev/pts/N.
    const std::string& Line() const { return line_; }
    std::string Error() { return sim_.Process().Err(); }

    // Runs a velto-cli command against the device; its output, or nullopt when it failed.
    std::optional<std::string> Cli(std::vector<std::string> args) const {
        ChildProcess cli(test::Cli({VELTO_CLI_PROGRAM, "--quiet", "--link", "net:" + address_},
                                   std::move(args)));
        if (cli.Wait() != 0) {
            std::cerr << "velto-cli: " << cli.Err();
            return std::nullopt;
        }
        return cli.Out();
    }
    SlotValues Slots(std::vector<std::string> args) const {
        SlotValues values;
        for (const std::string& line : Lines(Cli(std::move(args)).value_or(std::string()))) {
            const size_t space = line.find(' ');
            if (space == std::string::npos) continue;
            values[std::stoi(line.substr(0, space))] = std::stol(line.substr(space + 1));
        }
        return values;
    }
    std::optional<long> Slot(int slot) const {
        const SlotValues values = Slots({"get", std::to_string(slot)});
        const auto found = values.find(slot);
        return found == values.end() ? std::nullopt : std::optional<long>(found->second);
    }

  private:
    SimProgram sim_{{"--net", "127.0.0.1:0"}, "desktop-line"};
    std::string line_;
    std::string address_;
};

// The slots whose values differ, with the value `after` holds; the keep-alive and the preset
// bookkeeping change on every connection and are left out.
SlotValues Changed(const SlotValues& before, const SlotValues& after) {
    SlotValues changed;
    for (const auto& [slot, value] : after) {
        if (slot == kKeepAliveSlot || slot == kPresetControlSlot) continue;
        const auto old = before.find(slot);
        if (old == before.end() || old->second != value) changed[slot] = value;
    }
    return changed;
}

// A folder for the program's settings files and its single-running-copy lock, apart from
// any other velto on the machine.
std::string ProgramHome() {
    const std::string home = ScratchFile("desktop-home");
    std::filesystem::create_directories(home + "/run");
    ::chmod((home + "/run").c_str(), 0700);
    return home;
}

// The link reads the processor behind its progress window.  Once that window has come, gone
// and stayed away for a while, everything the read brought has reached the window's controls
// (the window handles the read's notices before the order to hide it).
bool AwaitReadShown(const XSession& x, int pid, std::chrono::seconds deadline) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    bool progressSeen = false;
    auto aloneSince = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() < end) {
        const auto now = std::chrono::steady_clock::now();
        if (x.VisibleWindowsOf(pid).size() > 1) {
            progressSeen = true;
            aloneSince = now;
        } else if (progressSeen && now - aloneSince > 1s) {
            return true;
        }
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

// An X session of the test's own, with velto started in it in English.
class RealWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        const std::string xvfb = FindProgram("Xvfb");
        if (xvfb.empty() || FindProgram("xdotool").empty())
            GTEST_SKIP() << "needs an X server without a screen and a keyboard to type with: "
                            "install the Debian packages xvfb and xdotool";
        x_ = std::make_unique<XSession>(xvfb);
        ASSERT_FALSE(x_->Display().empty()) << "Xvfb did not start: " << x_->Error();
    }

    // velto linked to the device's line; `window` is its main window once the link has read
    // the processor and the window shows what it read.
    void StartConnected(const DeviceUnderTest& device, std::string& window) {
        const std::string home = ProgramHome();
        velto_ = std::make_unique<ChildProcess>(std::vector<std::string>{
            FindProgram("env"), "-u", "QT_SCALE_FACTOR", "-C", home, "DISPLAY=" + x_->Display(),
            "QT_QPA_PLATFORM=xcb", "XDG_RUNTIME_DIR=" + home + "/run", VELTO_PROGRAM, "--link",
            "serial:" + device.Line(), "--language", "2"});
        ASSERT_GT(velto_->Pid(), 0);
        // The status repeats the window's title, which names the link once it runs.
        const std::optional<std::string> found = x_->AwaitWindowTitled("Velto-COM", 30s);
        if (!found) x_->SaveScreenshot(std::string(VELTO_TEST_SCRATCH) + "/real-window-failed.png");
        ASSERT_TRUE(found) << "no window titled Velto-COM among " << x_->VisibleTitles()
                           << "; velto's exit code " << velto_->Wait(0ms)
                           << ", its errors: " << velto_->Err();
        window = *found;
        ASSERT_TRUE(AwaitReadShown(*x_, velto_->Pid(), 60s))
            << "the link's read of the processor was not seen to end; velto says: "
            << velto_->Err();
    }

    void TearDown() override {
        if (!velto_) return;
        velto_->Signal(SIGTERM);
        velto_->Wait(10s);
    }

    std::unique_ptr<XSession> x_;
    std::unique_ptr<ChildProcess> velto_;
};

TEST_F(RealWindowTest, KeyQRaisesTheMusicVolumeOnTheProcessor) {
    XSession& x = *x_;

    DeviceUnderTest device;
    ASSERT_TRUE(device.Start()) << device.Error();
    // Music at 30 %, between its start volume 5 % and its maximum 90 %.
    ASSERT_TRUE(device.Cli({"set", "26=530", "900=90", "901=5"}));
    const SlotValues before = device.Slots({"dump"});
    ASSERT_EQ(before.size(), 923u);

    std::string window;
    ASSERT_NO_FATAL_FAILURE(StartConnected(device, window));

    ASSERT_TRUE(x.PressKey(window, "q"));
    // The change reaches the processor on the link's next steady cycle.
    std::optional<long> volume;
    const auto end = std::chrono::steady_clock::now() + 30s;
    do {
        std::this_thread::sleep_for(200ms);
        volume = device.Slot(kMusicVolumeSlot);
    } while (volume == 530 && std::chrono::steady_clock::now() < end);
    EXPECT_EQ(volume, 531) << "Q raises the Music volume by one level, 30 % to 31 %";

    // Nothing else moved: the volume's markers were written back unchanged.
    EXPECT_EQ(Changed(before, device.Slots({"dump"})), (SlotValues{{kMusicVolumeSlot, 531}}));

    const std::string picture = std::string(VELTO_TEST_SCRATCH) + "/real-window.png";
    if (!x.SaveScreenshot(picture))
        std::cout << "no screenshot: ImageMagick's import is missing or failed\n";
}

// The centre of a design rectangle of the window at its design size, where the pages' own
// rectangles start at the pages' area.
std::pair<int, int> Centre(const PageRect& r, const PageRect& within = {0, 0, 0, 0}) {
    return {within.left + (r.left + r.right) / 2, within.top + (r.top + r.bottom) / 2};
}

// A room EQ file put on the Main page as a person puts it there: the page's tab, "Import EQ
// file…", the path typed into the file dialog, OK in the preview.  The processor then holds
// the page's fitted bands in the Sing bank, and nothing else changed.
TEST_F(RealWindowTest, AnEqFileReachesTheProcessorThroughTheFileDialogAndThePreview) {
    XSession& x = *x_;
    DeviceUnderTest device;
    ASSERT_TRUE(device.Start()) << device.Error();
    ASSERT_TRUE(device.Cli({"set", "922=0"}));  // Hand, Sing
    const SlotValues before = device.Slots({"dump"});
    ASSERT_EQ(before.size(), 923u);
    const std::string file = AutoEqTenFilters();
    const std::string path = ScratchFile("room.txt");
    std::ofstream(path, std::ios::binary) << file;

    // What the page gets, starting from what the processor holds.
    const EqPageRanges& ranges = *EqPageRangesOf(kMainPage);
    auto slotOf = [](int code) { return ResolvePageCode(kMainPage, code, {0}).slot; };
    const EqImportResult result = ImportEqFile(
        *ReadEqFile(file).file, ranges,
        ReadPageEq(ranges, [&](int code) { return static_cast<int>(before.at(slotOf(code))); }));
    SlotValues expected;
    for (const CodeValue& v : ImportCodeValues(ranges, result))
        if (before.at(slotOf(v.code)) != v.value) expected[slotOf(v.code)] = v.value;
    ASSERT_FALSE(expected.empty());

    std::string window;
    ASSERT_NO_FATAL_FAILURE(StartConnected(device, window));
    const MainLayout layout = MainLayout::ForClient(kDesignWidth, kDesignHeight);
    const auto [tabX, tabY] = Centre(layout.Tab(kMainPage));
    ASSERT_TRUE(x.Click(window, tabX, tabY));
    const auto [buttonX, buttonY] = Centre(kOutputImportButton, layout.Pages());
    ASSERT_TRUE(x.Click(window, buttonX, buttonY));

    const std::optional<std::string> chooser = x.AwaitWindowTitled("Import EQ file", 20s);
    ASSERT_TRUE(chooser) << "no file dialog among " << x.VisibleTitles();
    ASSERT_TRUE(x.Type(*chooser, path));
    ASSERT_TRUE(x.PressKey(*chooser, "Return"));
    const std::optional<std::string> preview = x.AwaitWindowTitled(
        "Import EQ file: " + std::filesystem::path(path).filename().string(), 20s);
    ASSERT_TRUE(preview) << "no preview among " << x.VisibleTitles();
    x.SaveScreenshot(std::string(VELTO_TEST_SCRATCH) + "/real-window-eq-preview.png");
    ASSERT_TRUE(x.PressKey(*preview, "Return"));

    SlotValues changed;
    const auto end = std::chrono::steady_clock::now() + 30s;
    do {
        std::this_thread::sleep_for(300ms);
        changed = Changed(before, device.Slots({"dump"}));
    } while (changed != expected && std::chrono::steady_clock::now() < end);
    EXPECT_EQ(changed, expected);
}

}  // namespace
}  // namespace velto::test
