// velto-update-server: makes signing keys, signs programs and serves one signed program to the
// copies of Velto that ask for updates.

#include <signal.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "link/net/net_address.h"
#include "tools/update-server/key_files.h"
#include "tools/update-server/server_options.h"
#include "tools/update-server/update_server.h"

namespace {

using namespace velto::update;

// Dispatches velto-update-server's commands after the command line is parsed. keygen writes a key
// pair, sign writes PROGRAM.sig as one hex line, and serve loads the program and its signature
// into an UpdateServer and runs it until SIGINT or SIGTERM. A failing command prints one prefixed
// line on stderr through Fail and exits with status 1. A parse error exits with 2, and help or no
// arguments prints the usage and exits with 0.
int Fail(const std::string& message) {
    std::cerr << "velto-update-server: " << message << "\n";
    return 1;
}

int Keygen(const ServerOptions& o) {
    if (const std::string error = WriteKeyPair(o.keyName, GenerateKeyPair()); !error.empty())
        return Fail(error);
    std::cout << "wrote " << o.keyName << ".secret and " << o.keyName << ".pub\n";
    return 0;
}

int Sign(const ServerOptions& o) {
    const auto key = ReadSecretKey(o.secretKey);
    if (!key) return Fail(o.secretKey + " is not a secret key file");
    const auto signature = SignFile(o.program, *key);
    if (!signature) return Fail("cannot read " + o.program);
    if (!WriteTextFile(o.program + ".sig", ToHex(*signature) + "\n"))
        return Fail("cannot write " + o.program + ".sig");
    std::cout << "wrote " << o.program << ".sig\n";
    return 0;
}

int Serve(const ServerOptions& o) {
    ServedProgram program;
    std::ifstream in(o.program, std::ios::binary);
    if (!in) return Fail("cannot read " + o.program);
    // Reads the whole file as raw bytes. An empty file gives an empty program rather than an
    // error.
    program.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const auto signature = ReadSignature(o.signature);
    if (!signature) return Fail(o.signature + " is not a signature file (see sign)");
    program.signature = *signature;
    program.version = o.version;
    // Taken now because program is moved into the server below and cannot be read afterwards.
    const size_t size = program.bytes.size();

    // The signals are taken by this thread alone, before the server's threads exist.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Without this block the default action of either signal would end the process at once,
    // skipping server.Stop(). With it, the signals stay pending until sigwait takes them.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // No faults. Each log line is written with endl, so it is flushed at once.
    UpdateServer server(std::move(program), {},
                        [](const std::string& line) { std::cout << line << std::endl; });
    if (const std::string error = server.Start(o.address, o.port); !error.empty())
        return Fail(error);
    // Prints server.Port() rather than o.port, so with --port 0 it shows the port the system
    // actually chose.
    std::cout << "serving " << o.program << " (" << size << " bytes, version " << o.version.major
              << "." << o.version.minor << ") on " << velto::FormatIpv4(o.address) << ":"
              << server.Port() << std::endl;
    int signal = 0;
    // Blocks until SIGINT or SIGTERM arrives. Stop then ends and joins the server's threads before
    // the process exits with 0.
    sigwait(&stopSignals, &signal);
    server.Stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const ServerParse parse =
        ParseServerCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parse.error.empty()) {
        std::cerr << "velto-update-server: " << parse.error << "\n";
        return 2;
    }
    // Help breaks out of the switch to print the usage below.
    switch (parse.options.command) {
        case ServerCommand::Keygen:
            return Keygen(parse.options);
        case ServerCommand::Sign:
            return Sign(parse.options);
        case ServerCommand::Serve:
            return Serve(parse.options);
        case ServerCommand::Help:
            break;
    }
    std::cout << ServerUsage();
    return 0;
}
