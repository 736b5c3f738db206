#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/program.h"
#include "format/format_request.h"
#include "format/status_lines.h"

namespace duvo::format {

// Files are copied in pieces of this size; the percentage moves after each.
inline constexpr std::uint32_t kSystemCopyChunk = 10240;

inline constexpr std::string_view kFileNotFoundMessage = "ERROR: File not found:\n";

// Whether a boot file name is a plain 8.3 name that may be put after a root path. A path separator,
// a drive, "..", wildcards, device names and the empty name are not.
bool IsPlainBootFileName(std::string_view name);

// Copies boot file `bootFileIndex` (0 .. 7: BootFile1 .. BootFile8) from the root of the request's
// system drive to the root of the formatted drive, with its attributes and its date and time, in
// pieces of kSystemCopyChunk bytes, showing the percentage copied. The FATs are written and the drive
// unlocked; line 127 names the file. A source that cannot be opened, and a name that is not a plain
// 8.3 name (of which nothing is read), are reported as "ERROR: File not found:\n" with the source
// path after cue 1; the caller goes on with the next file. Below DOS 7 the engine's EotGuard is
// installed for the copy, so that DOS's own requests reach every sector of an extended track.
void TransferSystemFiles(app::Program& program, const FormatRequest& request, int bootFileIndex,
                         StatusLines& status);

}  // namespace duvo::format
