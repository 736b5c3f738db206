/*
 * Turns DOS path text into a drive index and a list of directory-form names counted from that
 * drive's root. It starts at the root or at the drive's current directory, applies "." and "..",
 * and parses each part with ParseDosName, refusing devices. It then checks that the directory
 * part, as DirectoryText would write it, fits DOS's 64-byte current-directory limit.
 */
#include "platform/dos/dos_path.h"

namespace duvo::dos {

// The caller must pass levels no greater than names.size(). The +1 is the leading backslash that
// DirectoryText leaves out, so a 62-character text still fits and a 63-character one fails.
bool FitsDirectoryText(const std::vector<fat::DirectoryName>& names, std::size_t levels) {
    const std::vector<fat::DirectoryName> directory(names.begin(),
                                                    names.begin() + static_cast<std::ptrdiff_t>(levels));
    return DirectoryText(directory).size() + 1 <= kMaxDirectoryText;
}

DosError ParseDosPath(std::string_view text, int currentDrive, const CurrentDirectories& current,
                      NameUse lastUse, DosPath& out) {
    constexpr std::string_view kSeparators = "\\/";
    if (text.empty()) return kDosPathNotFound;
    DosPath path;
    path.drive = currentDrive;
    // Only the second character decides whether a drive letter is present; a lower-case letter is
    // folded before it is checked.
    if (text.size() >= 2 && text[1] == ':') {
        char letter = text[0];
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
        if (!drives::IsDriveLetter(letter)) return kDosInvalidDrive;
        path.drive = drives::DriveIndex(letter);
        text.remove_prefix(2);
    }
    // With no letter given, this guards against a currentDrive outside A: to Z:.
    if (path.drive < 0 || path.drive >= drives::kDriveLetterCount) return kDosInvalidDrive;
    if (!text.empty() && kSeparators.find(text.front()) != std::string_view::npos) {
        text.remove_prefix(1);
    } else {
        // A relative path starts from a copy of the drive's current directory; ".." can then climb
        // out of it, but never above the root.
        path.names = current[static_cast<std::size_t>(path.drive)];
    }

    while (!text.empty()) {
        const std::size_t end = text.find_first_of(kSeparators);
        const std::string_view part = text.substr(0, end);
        // A trailing separator leaves nothing behind, so in "A:\SUB\" the part "SUB" is the last
        // one and is parsed with lastUse.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const bool last = text.empty();
        if (part.empty()) return kDosPathNotFound;  // "A:\\SUB": two separators in a row
        if (part == ".") continue;
        if (part == "..") {
            if (path.names.empty()) return kDosPathNotFound;
            path.names.pop_back();
            continue;
        }
        fat::DirectoryName name;
        if (DosError error = ParseDosName(part, last ? lastUse : NameUse::kName, name); error != kDosOk) {
            return error;
        }
        if (IsDeviceName(name)) return kDosAccessDenied;
        path.names.push_back(name);
    }
    // Only the directory levels are measured, leaving out the final name, which may be a file. A
    // root path, or one with a single name, measures zero levels.
    if (!FitsDirectoryText(path.names, path.names.empty() ? 0 : path.names.size() - 1))
        return kDosPathNotFound;
    out = std::move(path);
    return kDosOk;
}

std::string DirectoryText(const std::vector<fat::DirectoryName>& names) {
    std::string text;
    for (const fat::DirectoryName& name : names) {
        if (!text.empty()) text += '\\';
        text += DosNameText(name);
    }
    return text;
}

}  // namespace duvo::dos
