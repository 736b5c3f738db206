/*
 * Parses duvodisk's arguments after Qt has removed its own, and prints its usage. A first pass
 * returns help or version at once if either appears before "--". A second pass rejects unknown
 * options and accepts one disk file at most.
 */
#include "gui/desktop_command_line.h"

namespace duvo::gui {

DesktopCommandLine ParseDesktopCommandLine(std::span<const std::string> arguments) {
    // Help and version win wherever they stand, as usual; after "--" everything is a file.
    for (const std::string& argument : arguments) {
        if (argument == "--") break;
        if (argument == "--help" || argument == "-h") return {DesktopRequest::kHelp, {}, {}};
        if (argument == "--version") return {DesktopRequest::kVersion, {}, {}};
    }
    DesktopCommandLine parsed;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            return {DesktopRequest::kWrong, {}, "there is no option " + argument + "."};
        } else if (!parsed.disk.empty()) {
            return {DesktopRequest::kWrong, {}, "one disk file at most: drive A: holds one disk."};
        } else {
            parsed.disk = argument;
        }
    }
    // Without any file this is kRun with an empty disk: drive A: keeps its own disk.
    return parsed;
}

const char* const kDesktopDescription =
    "Opens DUVODisk, the floppy-disk formatter and copier, in a window: the main dialog and the\n"
    "drives window (Machine > Drives..., Ctrl+D). With FILE, the disk kept in that file (a raw\n"
    "image such as .img or .ima, or a track image .dti) is in drive A: for this run; the drive\n"
    "map goes on naming A:'s own disk. The command line of the same program is duvo (duvo help).\n";

void PrintDesktopUsage(std::ostream& out) {
    out << "Usage: duvodisk [FILE]\n"
           "       duvodisk --help | duvodisk --version\n\n"
        << kDesktopDescription;
}

}  // namespace duvo::gui
