/*
 * Chooses and creates the program's home directory. CurrentHomeDirectorySources gathers the
 * environment variables and the executable's folder. ResolveHomeDirectory then tries DUVO_HOME,
 * the executable's folder when writable and not installed, and the configuration folder, in that
 * order. Prepare makes the one chosen absolute and creates it.
 */
#include "platform/kernel/home_directory.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace duvo::kernel {

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and one set to the empty string read the same, as empty.
    return value ? value : "";
}

// Permission bits do not tell (root writes anywhere but /proc), so try it: make a file and take it away.
bool CanCreateFilesIn(const std::filesystem::path& folder) {
    // mkstemp replaces the Xs with a unique name, so the probe never overwrites an existing file;
    // it is deleted again at once.
    std::string probe = (folder / ".duvo-probe-XXXXXX").string();
    int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

HomeDirectoryResult Prepare(const std::filesystem::path& folder, const char* origin) {
    std::error_code error;
    // A relative folder, DUVO_HOME included, is taken from the current directory and normalised,
    // so the result is always absolute.
    std::filesystem::path absolute = std::filesystem::absolute(folder, error).lexically_normal();
    if (!error) std::filesystem::create_directories(absolute, error);
    if (error || !std::filesystem::is_directory(absolute)) {
        std::string reason = error ? error.message() : "it is not a folder";
        // The message names the folder as given and where it came from, for example "(DUVO_HOME)".
        return {{},
                "Cannot make the home directory " + folder.string() + " (" + origin + "): " + reason + "."};
    }
    return {absolute, {}};
}

}  // namespace

HomeDirectorySources CurrentHomeDirectorySources() {
    HomeDirectorySources sources{Variable("DUVO_HOME"), Variable("XDG_CONFIG_HOME"), Variable("HOME"), {}};
    std::error_code error;
    // Without the link the folder stays empty and installed stays false, so resolution goes on to
    // the configuration folder.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return sources;
    sources.executableFolder = exe.parent_path();
    // For /usr/bin/duvo the marker looked for is /usr/share/duvodisk/installed.
    sources.installed =
        std::filesystem::exists(sources.executableFolder.parent_path() / kInstalledMarker, error);
    return sources;
}

HomeDirectoryResult ResolveHomeDirectory(const HomeDirectorySources& sources) {
    if (!sources.duvoHome.empty()) return Prepare(sources.duvoHome, "DUVO_HOME");
    if (!sources.installed && !sources.executableFolder.empty() &&
        CanCreateFilesIn(sources.executableFolder)) {
        return Prepare(sources.executableFolder, "the program's folder");
    }
    // A relative XDG_CONFIG_HOME is to be ignored.
    std::filesystem::path config = sources.xdgConfigHome;
    // An empty path counts as relative, so an unset XDG_CONFIG_HOME falls back to HOME as well.
    if (config.is_relative()) {
        if (sources.userHome.empty()) {
            return {{},
                    "Cannot find a home directory: the program's folder is not writable and neither "
                    "XDG_CONFIG_HOME nor HOME is set. Set DUVO_HOME to a folder of your choice."};
        }
        config = std::filesystem::path(sources.userHome) / ".config";
    }
    return Prepare(config / "duvodisk", "the configuration folder");
}

}  // namespace duvo::kernel
