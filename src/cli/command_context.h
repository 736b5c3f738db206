#pragma once

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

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

// "--help" or "-h", which every command answers with its usage.
inline bool AsksForHelp(std::string_view argument) {
    return argument == "--help" || argument == "-h";
}

// One row of a usage table: NAME, blanks up to `column` (at least two), then what it does.
inline void PrintUsageRow(std::ostream& out, std::string name, std::size_t column, std::string_view help) {
    name.resize(std::max(name.size() + 2, column), ' ');
    out << "  " << name << help << "\n";
}

}  // namespace duvo::cli
