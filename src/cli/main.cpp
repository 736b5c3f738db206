/*
 * Entry point of the command-line tool. It sets up release of floppy locks on terminating signals,
 * gathers the arguments, home, working directory and streams into a CommandContext, and returns
 * RunCommandLine's status as the exit code.
 */
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/command_line.h"
#include "platform/floppy/lock_release_on_signal.h"
#include "platform/kernel/home_directory.h"

int main(int argc, char** argv) {
    duvo::floppy::ReleaseLocksOnTerminatingSignals();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    duvo::kernel::HomeDirectoryResult home = duvo::kernel::FindHomeDirectory();
    // A failing current_path gives an empty path instead of throwing, and the error is dropped.
    std::error_code ignored;
    duvo::cli::CommandContext context{home.path, home.message, std::filesystem::current_path(ignored),
                                      std::cout, std::cerr,    ::isatty(STDERR_FILENO) == 1};
    return duvo::cli::RunCommandLine(arguments, context);
}
