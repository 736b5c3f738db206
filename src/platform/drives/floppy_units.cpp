/*
 * Maps floppy letters to BIOS units: A: and B: keep 0 and 1, other letters take 2 then 3 in order,
 * and any beyond get kNoUnit, the refusal NoFloppyUnitMessage words.
 */
#include "platform/drives/floppy_units.h"

#include "platform/drives/drive_letter.h"

namespace duvo::drives {

std::vector<int> AssignFloppyUnits(std::string_view floppyLetters) {
    std::vector<int> units;
    int next = 2;
    for (char letter : floppyLetters) {
        if (letter == 'A' || letter == 'B') {
            units.push_back(letter - 'A');
        } else {
            // "ACDE" yields 0, 2, 3, kNoUnit.
            units.push_back(next < kFloppyUnitCount ? next++ : kNoUnit);
        }
    }
    return units;
}

std::string NoFloppyUnitMessage(char letter) {
    return DriveName(letter) +
           " cannot be a floppy drive: there are at most four floppy drives, A: and B: alone take "
           "units 0 and 1, and the other letters share units 2 and 3.";
}

}  // namespace duvo::drives
