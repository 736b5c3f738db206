#pragma once

#include <string>
#include <string_view>

#include "platform/dos/api/dos_error.h"
#include "platform/dos/fat/directory_name.h"

namespace duvo::dos {

// Whether a name may hold the wildcards of a find first pattern, or the blanks of a volume label
// ("MY DISK", made as a file with the label attribute).
enum class NameUse { kName, kPattern, kLabel };

// Reads one 8.3 name ("readme.txt", "*.TXT") into directory form, upper case. Refused with
// kDosPathNotFound, as DOS refuses a path it cannot parse: an empty name, more than 8 + 3
// characters, a second dot, characters DOS does not allow in names, wildcards outside a pattern.
// "." and ".." are not names here: the path reader takes them.
DosError ParseDosName(std::string_view text, NameUse use, fat::DirectoryName& out);

// "README.TXT" for "README  TXT"; "README" when there is no extension.
std::string DosNameText(const fat::DirectoryName& name);

// CON, PRN, AUX, NUL, COM1-4, LPT1-3 and CLOCK$, with any extension: DOS would hand these to a
// device; we refuse them, never passing them to a host.
bool IsDeviceName(const fat::DirectoryName& name);

// The name a host file is shown under, when it has one: a printable ASCII 8.3 name that reads back
// as the same text once upper-cased ("readme.txt"), and no device. Everything else stays unseen.
bool HostNameAsDosName(std::string_view hostName, fat::DirectoryName& out);

}  // namespace duvo::dos
