/*
 * Tells whether any of the given devices is mounted, by reading this process's mount table as
 * text. AnyMounted splits the table into lines, takes each line's device field and parses it as
 * major:minor. It stops at the first number that appears in the list. ReadMountTable supplies the
 * text, and a table that cannot be read yields an empty string, in which nothing is found mounted.
 */
#include "platform/floppy/mount_table.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>

namespace duvo::floppy {

namespace {

// The third space-separated field of a mountinfo line.
std::string_view DeviceField(std::string_view line) {
    for (int skip = 0; skip < 2; ++skip) {
        const std::size_t space = line.find(' ');
        // A line with fewer than two spaces has no device field, and the empty result fails to
        // parse.
        if (space == std::string_view::npos) return {};
        line.remove_prefix(space + 1);
    }
    return line.substr(0, line.find(' '));
}

bool ParseDeviceNumber(std::string_view field, DeviceNumber& out) {
    const std::size_t colon = field.find(':');
    if (colon == std::string_view::npos) return false;
    const char* end = field.data() + field.size();
    const auto major = std::from_chars(field.data(), field.data() + colon, out.major);
    const auto minor = std::from_chars(field.data() + colon + 1, end, out.minor);
    // Both numbers must use their whole span: "8:1" parses to 8 and 1, while "8:1x" or ":1" is
    // refused.
    return major.ec == std::errc{} && major.ptr == field.data() + colon && minor.ec == std::errc{} &&
           minor.ptr == end;
}

}  // namespace

std::string ReadMountTable() {
    std::ifstream in("/proc/self/mountinfo");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool AnyMounted(std::string_view mountTable, const std::vector<DeviceNumber>& devices) {
    while (!mountTable.empty()) {
        const std::size_t newline = mountTable.find('\n');
        const std::string_view line = mountTable.substr(0, newline);
        // A last line with no newline is still examined, then the loop ends.
        mountTable.remove_prefix(newline == std::string_view::npos ? mountTable.size() : newline + 1);
        DeviceNumber number;
        if (ParseDeviceNumber(DeviceField(line), number) &&
            std::find(devices.begin(), devices.end(), number) != devices.end())
            return true;
    }
    return false;
}

}  // namespace duvo::floppy
