#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace duvo::kernel {

// Replaces a file's contents so that a crash leaves either the old file or the new one, never a mix:
// the bytes go to a temporary file beside it, are flushed, and the temporary file is renamed over it.
// Returns false (and leaves the old file untouched) when any step fails.
bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace duvo::kernel
