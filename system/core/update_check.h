#pragma once
// The online update check (UpdateThread): while the program runs, ask the update server whether
// a newer program exists; when one is offered and the user agrees, download it, check its
// signature, put it in the running program's place and restart into it.
//
// Every attempt: sleep 10 s, resolve the server, send the query over UDP and wait up to 10 s
// for the answer.  A missing server, an unreadable answer, a broken download or a program that
// does not verify only lead to the next attempt, quietly.  The checks end when the answer
// carries our own CPU signature (nothing newer for this computer), when the user declines,
// when the program lives where only the package manager may replace it (the user is told once),
// or with the restart.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "platform/program_replacement.h"
#include "system/core/update_messages.h"
#include "system/core/update_ports.h"
#include "system/core/update_signature.h"
#include "system/core/update_waits.h"

namespace velto::update {

struct ServerAddress {
    std::string host;
    uint16_t port = kUpdatePort;
};

struct UpdateCheckConfig {
    ServerAddress server;
    PublicKey key{};                // programs must be signed with its secret key
    std::filesystem::path program;  // the running program's file
    VersionBytes version;
    CpuBytes cpu{};
    double timeScale = 1.0;  // below 1: every wait shorter, for tests
    // Whether the program's folder is the user's to write (see CanReplaceProgram).
    bool (*canReplace)(const std::filesystem::path& program) = CanReplaceProgram;
};

enum class UpdateEnd {
    Running,         // still checking
    UpToDate,        // the answer carried our CPU signature
    Declined,        // the user did not want the update
    PackageManaged,  // the folder is not ours to write; the user was told
    Restarted,       // the new program was started in this one's place
    Stopped,         // the program is closing
};

class UpdateCheck {
  public:
    UpdateCheck(UpdateCheckConfig config, UpdatePorts ports);
    // Stops the thread and waits for it.
    ~UpdateCheck();
    UpdateCheck(const UpdateCheck&) = delete;
    UpdateCheck& operator=(const UpdateCheck&) = delete;

    // Starts UpdateThread (once).
    void Start();
    // Ends every wait and the thread; a question on screen is left to its owner.
    void Stop();

    UpdateEnd End() const { return end_.load(std::memory_order_acquire); }
    // Attempts begun so far (each after its 10 s sleep).
    int Attempts() const { return attempts_.load(std::memory_order_acquire); }

  private:
    void Run();
    UpdateEnd Attempt();

    UpdateCheckConfig config_;
    UpdatePorts ports_;
    UpdateWaits waits_;
    std::atomic<UpdateEnd> end_{UpdateEnd::Running};
    std::atomic<int> attempts_{0};
    std::thread thread_;
};

}  // namespace velto::update
