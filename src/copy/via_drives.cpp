/*
 * Lists the drives DOS reports as fixed disks, A: to Z:, and maps the "Via:" choice, a position in
 * that list, back to a letter.
 */
#include "copy/via_drives.h"

#include "platform/drives/drive_letter.h"

namespace duvo::copy {

std::vector<char> FixedDiskLetters(const dos::Dos& dos) {
    std::vector<char> letters;
    for (int drive = 0; drive < drives::kDriveLetterCount; ++drive) {
        if (dos.DriveTypeOf(drive) == dos::DosDriveType::kFixed)
            letters.push_back(static_cast<char>('A' + drive));
    }
    return letters;
}

// Example: with fixed disks C: and D:, 1 gives 'D'; 2 or -1 gives nothing.
std::optional<char> ViaDriveLetter(const dos::Dos& dos, int copyVia) {
    const std::vector<char> letters = FixedDiskLetters(dos);
    if (copyVia < 0 || copyVia >= static_cast<int>(letters.size())) return std::nullopt;
    return letters[copyVia];
}

}  // namespace duvo::copy
