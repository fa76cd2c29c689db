// velto-cli: the scriptable front end to the processor link.

#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_run.h"
#include "cli/fd_output.h"

int main(int argc, char** argv) {
    velto::cli::FdOutputBuffer standardOutput(STDOUT_FILENO);
    std::ostream out(&standardOutput);
    return velto::cli::RunCli(std::vector<std::string>(argv + 1, argv + argc), out, std::cerr,
                              ::isatty(STDERR_FILENO) == 1);
}
