/*
 * Converts between 8.3 name text and the 11-character, blank-padded, upper-case directory form,
 * checking each character against what the given NameUse permits. ParseDosName splits at the dot
 * and fills the base and extension fields through FillField, which applies Allowed and Upper to
 * each character. DosNameText goes the other way, trimming the blanks. IsDeviceName matches only
 * the 8-character base against the device list. HostNameAsDosName chains all of these, so that a
 * host name is shown only when parsing it and writing it back gives the same text.
 */
#include "platform/dos/dos_name.h"

#include <algorithm>
#include <array>

namespace duvo::dos {

namespace {

constexpr std::size_t kBaseLength = 8;
constexpr std::size_t kExtensionLength = 3;

// Characters DOS refuses in a name, besides controls and the blank.
constexpr std::string_view kForbidden = "\"*+,./:;<=>?[\\]|";

struct DeviceName {
    const char* base;  // blank-padded to 8 in directory form
};

// Only the base is compared, so "CON.TXT" and "NUL.X" also count as devices.
constexpr DeviceName kDeviceNames[] = {
    {"CON"},     // console
    {"PRN"},     // printer
    {"AUX"},     // first serial port
    {"NUL"},     // the null device
    {"COM1"},    // serial ports
    {"COM2"},    //
    {"COM3"},    //
    {"COM4"},    //
    {"LPT1"},    // parallel ports
    {"LPT2"},    //
    {"LPT3"},    //
    {"CLOCK$"},  // the clock device
};

// ASCII only: bytes from 80h up pass through unchanged.
char Upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The wildcard and blank exceptions must be tested first, because '*' and '?' are in kForbidden
// and a blank fails the control test.
bool Allowed(char c, NameUse use) {
    if (use == NameUse::kPattern && (c == '*' || c == '?')) return true;
    if (use == NameUse::kLabel && c == ' ') return true;
    if (static_cast<unsigned char>(c) <= ' ') return false;
    return kForbidden.find(c) == std::string_view::npos;
}

// Copies one field (name or extension) into place; '*' fills the rest of the field with '?', and
// what follows it in the field is ignored, as DOS does.
bool FillField(std::string_view text, std::size_t length, NameUse use, char* field) {
    // The raw text is measured, so "ABCDEFGHI" is refused even though the same length test would
    // let "ABCDEFG*" through.
    if (text.size() > length) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!Allowed(text[i], use)) return false;
        if (text[i] == '*') {
            std::fill(field + i, field + length, '?');
            return true;
        }
        field[i] = Upper(text[i]);
    }
    return true;
}

}  // namespace

// The name is pre-filled with blanks, so a short field such as "AB" reads as "AB      ".
DosError ParseDosName(std::string_view text, NameUse use, fat::DirectoryName& out) {
    fat::DirectoryName name;
    name.fill(' ');
    // The split is at the first dot: ".TXT" has an empty base and is refused, "A.B.C" has a dot in
    // its extension and is refused, and "README." parses as "README" with an empty extension.
    const std::size_t dot = text.find('.');
    const std::string_view base = text.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? "" : text.substr(dot + 1);
    if (base.empty() || extension.find('.') != std::string_view::npos) return kDosPathNotFound;
    if (!FillField(base, kBaseLength, use, name.data())) return kDosPathNotFound;
    if (!FillField(extension, kExtensionLength, use, name.data() + kBaseLength)) return kDosPathNotFound;
    out = name;
    return kDosOk;
}

// Only trailing blanks are cut, so a label blank inside a field stays.
std::string DosNameText(const fat::DirectoryName& name) {
    const auto trimmed = [](const char* begin, const char* end) {
        while (end > begin && end[-1] == ' ') --end;
        return std::string(begin, end);
    };
    std::string text = trimmed(name.data(), name.data() + kBaseLength);
    const std::string extension = trimmed(name.data() + kBaseLength, name.data() + name.size());
    if (!extension.empty()) text += "." + extension;
    return text;
}

bool IsDeviceName(const fat::DirectoryName& name) {
    return std::any_of(std::begin(kDeviceNames), std::end(kDeviceNames), [&](const DeviceName& device) {
        // The device name is padded to 8 and compared with the first 8 bytes of the directory
        // name, which leaves the extension out.
        std::array<char, kBaseLength> base;
        base.fill(' ');
        const std::string_view text = device.base;
        std::copy(text.begin(), text.end(), base.begin());
        return std::equal(base.begin(), base.end(), name.begin());
    });
}

bool HostNameAsDosName(std::string_view hostName, fat::DirectoryName& out) {
    if (hostName == "." || hostName == "..") return false;
    // Blanks count as not printable here, so a host name holding a space is never shown.
    const bool printableAscii = std::all_of(hostName.begin(), hostName.end(), [](char c) {
        return static_cast<unsigned char>(c) > ' ' && static_cast<unsigned char>(c) < 0x7F;
    });
    if (!printableAscii) return false;
    fat::DirectoryName name;
    if (ParseDosName(hostName, NameUse::kName, name) != kDosOk || IsDeviceName(name)) return false;
    std::string upper(hostName);
    std::transform(upper.begin(), upper.end(), upper.begin(), Upper);
    // The round trip rejects names that parse but read back differently: "README." becomes
    // "README", and "a.b" survives as "A.B".
    if (DosNameText(name) != upper) return false;
    out = name;
    return true;
}

}  // namespace duvo::dos
