#pragma once
// An X session of the test's own: Xvfb on a display number nobody uses, the windows on it as
// xdotool sees them, key presses through the X test extension (as a keyboard makes them) and
// screenshots with ImageMagick's import.  The test ends only the server it started.

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/transports/child_process.h"

namespace velto::test {

// The full path of a program on PATH; empty when it is not installed.
std::string FindProgram(const std::string& name);

class XSession {
  public:
    // Starts Xvfb (screen 1280 x 800, 24 bits) on the first free display.  Display() is empty
    // when it did not start; Error() then says why.
    explicit XSession(const std::string& xvfb);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // ":N", for the DISPLAY of the programs that run in the session.
    const std::string& Display() const { return display_; }
    std::string Error() const { return xvfb_.Err(); }

    // The visible windows of process `pid`, by their X window ids.
    std::vector<std::string> VisibleWindowsOf(int pid) const;
    // The visible window whose whole title is `title`, once it is there; nullopt after the
    // deadline.
    std::optional<std::string> AwaitWindowTitled(const std::string& title,
                                                 std::chrono::milliseconds deadline) const;
    // The titles of the visible windows, for failure messages.
    std::string VisibleTitles() const;
    // Gives the window the keyboard focus, then types `key` (an X key name such as "q").
    bool PressKey(const std::string& window, const std::string& key) const;
    // Gives the window the keyboard focus, then types the text character by character.
    bool Type(const std::string& window, const std::string& text) const;
    // Moves the pointer to (x, y) of the window and clicks the left button there.
    bool Click(const std::string& window, int x, int y) const;
    // Saves the whole screen as a PNG file; false when ImageMagick's import is missing or
    // failed.
    bool SaveScreenshot(const std::string& path) const;

  private:
    // Runs a client program in the session and returns its standard output; nullopt when it
    // ended with an error.
    std::optional<std::string> Client(std::vector<std::string> argv) const;

    std::string xdotool_;
    ChildProcess xvfb_;
    std::string display_;
};

}  // namespace velto::test
