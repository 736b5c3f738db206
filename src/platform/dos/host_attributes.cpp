/*
 * Converts DOS attribute bytes to and from the hex text kept in a host file's DOSATTRIB extended
 * attribute, and joins that text with the file's permission bits, which carry read-only for files.
 * Reading takes hidden, system and archive from the text and takes the directory bit and the write
 * permission from the mode. Writing stores the text first and changes the mode only afterwards, so
 * a failed store leaves the mode as it was.
 */
#include "platform/dos/host_attributes.h"

#include <sys/xattr.h>

#include <cerrno>
#include <cstdio>

#include "platform/dos/api/dos_attributes.h"

namespace duvo::dos {

namespace {

// What DOSATTRIB keeps besides read-only, which the permissions say too.
constexpr std::uint8_t kStoredAttributes = kAttributeChangeable | kAttributeDirectory;

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Callers check IsHexDigit first; any other character would fall through to the last line.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return c - 'A' + 10;
}

}  // namespace

std::string DosAttributeText(std::uint8_t attributes) {
    char text[8];
    // Lowercase with no padding: 27h gives "0x27" and 0 gives "0x0". The longest text, "0xff",
    // fits the buffer with its terminator.
    std::snprintf(text, sizeof text, "0x%x", attributes);
    return text;
}

std::optional<std::uint8_t> ParseDosAttributeText(std::string_view text) {
    // Some writers keep the terminating zero.
    if (!text.empty() && text.back() == '\0') text.remove_suffix(1);
    // Takes one to four hex digits after the prefix. "0x" alone and "0x12345" are refused, and
    // "0x1234" reads as 34h after the mask below.
    if (text.size() < 3 || text.size() > 6 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (char c : text.substr(2)) {
        if (!IsHexDigit(c)) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(HexValue(c));
    }
    return static_cast<std::uint8_t>(value & 0xFF);
}

std::uint8_t ReadHostAttributes(int fd, const struct stat& status) {
    std::uint8_t attributes = 0;
    char text[64];
    const ssize_t length = ::fgetxattr(fd, kDosAttributeName, text, sizeof text);
    if (length > 0) {
        // Text that does not parse counts as 0. Only changeable bits are kept, so a directory bit
        // in the text never marks a file as a directory.
        attributes = ParseDosAttributeText({text, static_cast<std::size_t>(length)}).value_or(0) &
                     kAttributeChangeable;
    }
    // A directory's read-only bit comes from the text alone; its permissions are not consulted.
    if (S_ISDIR(status.st_mode)) return attributes | kAttributeDirectory;
    if ((status.st_mode & S_IWUSR) == 0) attributes |= kAttributeReadOnly;
    return attributes;
}

DosError WriteHostAttributes(int fd, const struct stat& status, std::uint8_t attributes) {
    const bool directory = S_ISDIR(status.st_mode);
    attributes &= kAttributeChangeable;
    const mode_t oldMode = status.st_mode & 07777;
    mode_t newMode = oldMode;
    if (!directory) {
        // Read-only clears every write bit, and clearing it restores only the owner's: 0644
        // becomes 0444 and then 0644 again, and 0666 also comes back as 0644.
        newMode = (attributes & kAttributeReadOnly) != 0 ? oldMode & ~mode_t{0222} : oldMode | S_IWUSR;
    }
    // The host lets only a writer change user attributes: a read-only file opens up for a moment.
    mode_t current = oldMode;
    if (!directory && (oldMode & S_IWUSR) == 0) {
        if (::fchmod(fd, oldMode | S_IWUSR) != 0) return kDosAccessDenied;
        current = oldMode | S_IWUSR;
    }
    const std::uint8_t stored = (attributes | (directory ? kAttributeDirectory : 0)) & kStoredAttributes;
    const std::string text = DosAttributeText(stored);
    // A host without user extended attributes keeps what its permissions can say.
    const bool ok = ::fsetxattr(fd, kDosAttributeName, text.data(), text.size(), 0) == 0 ||
                    errno == ENOTSUP || errno == EOPNOTSUPP;
    // If the store failed, the mode goes back to what it was; the fchmod is skipped when the mode
    // already matches.
    const mode_t target = ok ? newMode : oldMode;
    if (target != current && ::fchmod(fd, target) != 0) return kDosAccessDenied;
    return ok ? kDosOk : kDosAccessDenied;
}

}  // namespace duvo::dos
