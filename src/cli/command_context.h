#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace duvo::cli {

inline constexpr int kExitOk = 0;       // the operation ended in success
inline constexpr int kExitFailure = 1;  // it showed an error, or could not do what was asked
inline constexpr int kExitUsage = 2;    // the command line makes no sense

// What a command runs with: where the program keeps its files, where the user is, and the terminal.
struct CommandContext {
    std::filesystem::path home;           // empty when no home directory could be made
    std::string homeProblem;              // why, then
    std::filesystem::path currentFolder;  // relative paths on the command line start here
    std::ostream& out;
    std::ostream& err;
    bool errIsTerminal = false;  // progress lines are shown only then
};

}  // namespace duvo::cli
