#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace duvo::kernel {

struct AtomicWriteResult {
    std::string problem;  // why the file was not written, for a message; empty when it was
    bool ok() const { return problem.empty(); }
};

// The temporary files a save writes aside end in this, followed by six random characters:
// "A.IMG.duvo-save-Xq3f9Z". Nothing else of ours or anyone's is named so.
inline constexpr const char* kSaveTemporaryMark = ".duvo-save-";

// Replaces a file's contents so that a crash leaves either the old file or the new one, never a mix:
// the bytes go to a temporary file beside it, are flushed, and the temporary file is renamed over it.
// A name that is a symbolic link is saved through to the file it leads to (the temporary goes beside
// that file, so the rename stays within one folder), and the link stays a link. A file with other
// names (hard links) is refused: a rename would part it from them. When any step fails the old file
// is left as it was and the result says why.
AtomicWriteResult WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The file a save of `path` writes: `path` itself, or where its chain of symbolic links leads.
std::filesystem::path SaveTargetOf(const std::filesystem::path& path);

// Removes the temporaries of saves that never ended (the program was killed) in `folder`: only files
// named with kSaveTemporaryMark that no running save holds.
void RemoveStaleSaveTemporaries(const std::filesystem::path& folder);

}  // namespace duvo::kernel
