/*
 * Parses velto's argument list into AppOptions and stops at the first error it finds. --help or -h
 * only sets a flag, so parsing goes on after it and a later bad argument still fails. --link and
 * --language each take the next argument as their value, which ApplyOption checks. A repeated
 * option overwrites the earlier value. AppUsage returns the help text.
 */
#include "app/app_command_line.h"

namespace velto {

namespace {

// The value of an option that takes one; an error text when it does not fit.
std::string ApplyOption(AppOptions& options, const std::string& flag, const std::string& value) {
    // Callers pass only --link or --language, so any flag other than --link is handled as
    // --language.
    if (flag == "--link") {
        std::string why;
        const std::optional<cli::LinkSpec> link = cli::ParseLinkSpec(value, &why);
        // ParseLinkSpec fills `why`, and both the rejected value and that reason go into the
        // one-line error.
        if (!link) return "bad link " + value + ": " + why;
        options.link = *link;
        return {};
    }
    // The value must be exactly one digit from 0 to 2. For example, "1" is accepted, while "10"
    // and "" fail the size test.
    if (value.size() != 1 || value[0] < '0' || value[0] > '2')
        return "--language is 0 (Simplified Chinese), 1 (Traditional Chinese) or 2 (English): " +
               value;
    // The digit minus '0' gives the index, so "2" becomes 2.
    options.language = value[0] - '0';
    return {};
}

}  // namespace

AppCommandLine ParseAppCommandLine(const std::vector<std::string>& args) {
    AppCommandLine result;
    // Each pass checks the error. ApplyOption returns an empty string on success, so only a
    // failure ends the loop early.
    for (size_t i = 0; i < args.size() && result.error.empty(); ++i) {
        const std::string& flag = args[i];
        // The value check comes after the name check, so a known option given last is reported as
        // needing a value rather than as unknown.
        if (flag == "--help" || flag == "-h")
            result.options.help = true;
        else if (flag != "--link" && flag != "--language")
            result.error = "unknown argument " + flag;
        else if (i + 1 == args.size())
            result.error = flag + " needs a value";
        else
            result.error = ApplyOption(result.options, flag, args[++i]);
    }
    return result;
}

std::string AppUsage() {
    return "usage: velto [--link usb|serial[:PORT]|net[:HOST[:PORT]]|sim] [--language 0|1|2]\n"
           "\n"
           "Opens Velto's main window and connects to the processor.\n"
           "\n"
           "options:\n"
           "  --link KIND       usb; serial (serial:PORT tries only PORT); net (net:HOST connects\n"
           "                    to that WiFi module, net:HOST:PORT on that port);\n"
           "                    sim, the built-in simulated processor.  Without --link the\n"
           "                    link kind chosen in the WiFi settings is used (USB when none)\n"
           "  --language N      0 Simplified Chinese, 1 Traditional Chinese, 2 English.\n"
           "                    Without it the last language chosen on the System page is\n"
           "                    used, else the system's locale decides\n"
           "  --help            this text\n"
           "\n"
           "Velto needs a graphical display.  Without one, run it offscreen with\n"
           "QT_QPA_PLATFORM=offscreen, or use velto-cli for the processor from a terminal.\n";
}

}  // namespace velto
