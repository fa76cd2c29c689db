// velto: the main window, connected to the processor (or to the built-in simulated one).

#include <QApplication>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/app_command_line.h"
#include "app/marlo_app.h"
#include "cli/net_host.h"
#include "sim/processor.h"

int main(int argc, char** argv) {
    const velto::AppCommandLine parsed =
        velto::ParseAppCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "velto: %s (see --help)\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(velto::AppUsage().c_str(), stdout);
        return 0;
    }
    if (const std::optional<std::string> why = velto::MissingDisplay()) {
        velto::ReportMissingDisplay(*why);
        return 1;
    }
    velto::InstallDisplayFailureHandler();
    int qtArgc = 1;  // the options are ours, not Qt's
    QApplication application(qtArgc, argv);

    velto::MainWindowSetup setup;
    setup.link = parsed.options.link;
    // A module named by its host name is looked up once; a serial port that is not there yet
    // is searched for by the link, as the window shows.
    if (setup.link.choice == velto::cli::LinkChoice::Network && !setup.link.target.empty()) {
        const velto::cli::ResolvedTarget module = velto::cli::ResolveNetTarget(setup.link.target);
        if (module.address.empty()) {
            std::fprintf(stderr, "velto: %s\n", module.error.c_str());
            return 1;
        }
        setup.link.target = module.address;
    }
    setup.language = parsed.options.language;
    std::unique_ptr<velto::sim::Processor> device;
    if (setup.link.choice == velto::cli::LinkChoice::Sim) {
        device = std::make_unique<velto::sim::Processor>();
        device->LoadFactoryState();
        setup.simulated = device.get();
        setup.titleNote = " (simulated)";
    }
    return velto::CMarloApp(std::move(setup)).Run();
}
