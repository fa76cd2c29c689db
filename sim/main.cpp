// velto-sim: the simulated processor as a program, served on a pseudo-terminal until it is
// interrupted or terminated.

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "link/net/net_address.h"
#include "sim/net_module_server.h"
#include "sim/processor.h"
#include "sim/pty_server.h"
#include "sim/sim_options.h"

// Exit status is 2 for bad options, 1 when the pseudo-terminal or the WiFi module server cannot
// start, and 0 after a stop signal.
int main(int argc, char** argv) {
    const velto::sim::SimOptionsResult parsed =
        velto::sim::ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "velto-sim: %s (see --help)\n", parsed.error.c_str());
        return 2;
    }
    const velto::sim::SimOptions& options = parsed.options;
    if (options.help) {
        std::fputs(velto::sim::SimUsage().c_str(), stdout);
        return 0;
    }

    // Block the stop signals before any thread starts, so only sigwait below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // The device is fully configured before either server starts, so the first bytes a client
    // sends already meet the final settings and faults.
    velto::sim::Processor device(options.seed);
    if (options.factory) device.LoadFactoryState();
    device.SetFaults(options.faults);
    device.Wifi().SetSettings(options.wifi);
    // This is set only when a mask is given; it also turns on the second Identify reply.
    if (options.encryptedMask) device.SetEncryptedModes(*options.encryptedMask, options.modeLimit);

    velto::sim::PtyServer line(device, options.pty);
    if (!line.Start()) {
        std::fprintf(stderr, "velto-sim: cannot create the pseudo-terminal\n");
        return 1;
    }
    // The pseudo-terminal path is the first line on standard output, for whoever launched the
    // simulator to open.
    std::printf("%s\n", line.Path().c_str());
    // The module server is always constructed, with default options when none are given, but it is
    // started only when net options are present.
    velto::sim::NetModuleServer module(device,
                                       options.net.value_or(velto::sim::NetModuleOptions{}));
    if (options.net) {
        if (!module.Start()) {
            std::fprintf(stderr, "velto-sim: cannot serve the WiFi module: %s\n",
                         module.Error().c_str());
            return 1;
        }
        std::printf("net %s:%u\n", velto::FormatIpv4(module.Address()).c_str(),
                    static_cast<unsigned>(module.Port()));
    }
    // Flushing here lets a reader on a pipe get the path and address now rather than at exit.
    std::fflush(stdout);

    int signal = 0;
    // This returns once SIGINT or SIGTERM arrives. The module server is stopped first, then the
    // line.
    sigwait(&stopSignals, &signal);
    module.Stop();
    line.Stop();
    return 0;
}
