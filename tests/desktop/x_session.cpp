/*
 * Runs a private Xvfb server and drives the windows on it through short-lived client programs. The
 * constructor starts the server and reads the display number the server reports. Every query or
 * input after that goes through Client, which runs xdotool or import with DISPLAY set to that
 * number and waits for it. So each call blocks until its client ends or its deadline passes. The
 * destructor stops only the server this object started.
 */
#include "tests/desktop/x_session.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

namespace velto::test {
namespace {

using namespace std::chrono_literals;

// Each client program gets this long to finish, and so does the server to report its display.
// AwaitWindowTitled asks again every kPollInterval.
constexpr auto kClientDeadline = 20s;
constexpr auto kPollInterval = 50ms;

// Splits xdotool's output on any whitespace. Window ids come one per line, so each word is one id,
// and empty output gives an empty list.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

}  // namespace

std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    // When PATH is unset, the search falls back to /usr/bin and /bin.
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        // An empty entry in PATH is skipped rather than read as the current folder. Only a file
        // that may be executed counts as found.
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// -displayfd makes the server take the first free display and write its number to the given
// descriptor, the standard output here.
XSession::XSession(const std::string& xvfb)
    : xdotool_(FindProgram("xdotool")),
      xvfb_({xvfb, "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x800x24"}) {
    // When no display number arrives in time, display_ stays empty, and that is how Display()
    // shows the failure.
    if (const std::optional<std::string> number = xvfb_.WaitForLine(1, "", kClientDeadline))
        display_ = ":" + *number;
}

XSession::~XSession() {
    // Ended politely, the server removes its lock file and socket.
    xvfb_.Signal(SIGTERM);
    xvfb_.Wait(5s);
}

std::optional<std::string> XSession::Client(std::vector<std::string> argv) const {
    // env sets DISPLAY for the client alone and leaves the test's own environment as it is.
    argv.insert(argv.begin(), {FindProgram("env"), "DISPLAY=" + display_});
    ChildProcess client(argv);
    // A client that exits with an error, or that outlasts kClientDeadline, gives nullopt; the bool
    // methods turn this into false.
    if (client.Wait(kClientDeadline) != 0) return std::nullopt;
    return client.Out();
}

std::vector<std::string> XSession::VisibleWindowsOf(int pid) const {
    return Words(Client({xdotool_, "search", "--onlyvisible", "--pid", std::to_string(pid)})
                     .value_or(std::string()));
}

std::optional<std::string> XSession::AwaitWindowTitled(const std::string& title,
                                                       std::chrono::milliseconds deadline) const {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (std::chrono::steady_clock::now() < end) {
        const std::optional<std::string> found =
            Client({xdotool_, "search", "--onlyvisible", "--name", "^" + title + "$"});
        if (found && !Words(*found).empty()) return Words(*found).front();
        std::this_thread::sleep_for(kPollInterval);
    }
    return std::nullopt;
}

std::string XSession::VisibleTitles() const {
    std::string titles;
    for (const std::string& window :
         Words(Client({xdotool_, "search", "--onlyvisible", "--name", ""}).value_or("")))
        titles += "\"" + Client({xdotool_, "getwindowname", window}).value_or("?\n") + "\" ";
    return titles;
}

bool XSession::PressKey(const std::string& window, const std::string& key) const {
    // --sync waits until the focus has moved, so the key cannot reach the window that held the
    // focus before. --clearmodifiers releases any held modifiers for the key.
    return Client({xdotool_, "windowfocus", "--sync", window}) &&
           Client({xdotool_, "key", "--clearmodifiers", key});
}

bool XSession::Type(const std::string& window, const std::string& text) const {
    return Client({xdotool_, "windowfocus", "--sync", window}) &&
           Client({xdotool_, "type", "--clearmodifiers", "--delay", "20", text});
}

bool XSession::Click(const std::string& window, int x, int y) const {
    // The coordinates are relative to the window. --sync waits for the pointer to arrive before
    // the click.
    return Client({xdotool_, "mousemove", "--window", window, "--sync", std::to_string(x),
                   std::to_string(y), "click", "1"})
        .has_value();
}

bool XSession::SaveScreenshot(const std::string& path) const {
    const std::string import = FindProgram("import");
    // Capturing the root window saves the whole screen.
    return !import.empty() && Client({import, "-window", "root", path});
}

}  // namespace velto::test
