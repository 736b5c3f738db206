#pragma once

#include <filesystem>
#include <string>

namespace duvo::kernel {

// The program's home directory holds the settings file, the log, the drive map and the default
// media. It is the directory of the executable, as it always was; when that is not writable, or the
// program is installed (root may write /usr/bin, yet nothing of a user's belongs there),
// $XDG_CONFIG_HOME/duvodisk, or ~/.config/duvodisk; DUVO_HOME overrides both.

// An installed program has this file under its prefix: PREFIX/bin/duvo, PREFIX/share/duvodisk/installed.
inline constexpr const char* kInstalledMarker = "share/duvodisk/installed";

struct HomeDirectoryResult {
    std::filesystem::path path;  // absolute; empty when no home could be made
    std::string message;         // why, for the user; empty when ok
    bool ok() const { return !path.empty(); }
};

// Where the choice comes from; empty strings stand for unset variables.
struct HomeDirectorySources {
    std::string duvoHome;                    // $DUVO_HOME
    std::string xdgConfigHome;               // $XDG_CONFIG_HOME
    std::string userHome;                    // $HOME
    std::filesystem::path executableFolder;  // the folder of /proc/self/exe; empty when unknown
    bool installed = false;                  // kInstalledMarker lies beside the executable's folder
};

// The sources of this process.
HomeDirectorySources CurrentHomeDirectorySources();

// Picks the home directory and creates it when missing.
HomeDirectoryResult ResolveHomeDirectory(const HomeDirectorySources& sources);

inline HomeDirectoryResult FindHomeDirectory() {
    return ResolveHomeDirectory(CurrentHomeDirectorySources());
}

}  // namespace duvo::kernel
