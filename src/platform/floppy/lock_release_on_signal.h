#pragma once

#include <filesystem>

namespace duvo::floppy {

// The lock files this process holds, so that an interrupt or a termination signal that ends the process
// takes them away too. The disks themselves stay as their files hold them: an operation cut short is
// never saved, so the old disk remains whole.
void RememberHeldLockFile(const std::filesystem::path& lockFile);
void ForgetHeldLockFile(const std::filesystem::path& lockFile);

// SIGINT, SIGTERM and SIGHUP take the held lock files away, then end the process as they would have.
void ReleaseLocksOnTerminatingSignals();

}  // namespace duvo::floppy
