#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos/api/dos_error.h"

namespace duvo::dos {

// DOS attributes of host files live in the extended attribute user.DOSATTRIB as hex text ("0x27"),
// the form older Samba writes, so a Samba share of the same folder and this program agree.
inline constexpr const char* kDosAttributeName = "user.DOSATTRIB";

// "0x27" for 27h.
std::string DosAttributeText(std::uint8_t attributes);
// The attributes such a text holds; nothing for anything else (the binary forms newer Samba
// writes included), which then counts as no attributes at all.
std::optional<std::uint8_t> ParseDosAttributeText(std::string_view text);

// The attributes of an open host file or directory: hidden, system and archive from the
// extended attribute; read-only from it or from the missing write permission of a file; the
// directory bit from what it is. Without extended attributes the others read as clear.
std::uint8_t ReadHostAttributes(int fd, const struct stat& status);

// Sets the changeable attributes (the directory bit follows what it is). A file's read-only bit
// also takes away every write permission, or gives the owner's back. A host without extended
// attributes keeps only the read-only bit.
DosError WriteHostAttributes(int fd, const struct stat& status, std::uint8_t attributes);

}  // namespace duvo::dos
