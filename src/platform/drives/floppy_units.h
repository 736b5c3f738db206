#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace duvo::drives {

// The BIOS knows floppy drives by unit number, 0 .. 3. A: is always unit 0 and B: unit 1 when they are
// floppy drives (so DOS finds them where it looks); floppy drives at other letters take units 2 and 3
// in letter order. Units that A: or B: leave unused stay unused.
inline constexpr int kFloppyUnitCount = 4;
inline constexpr int kNoUnit = -1;

// The unit of each floppy drive, given their letters in order; kNoUnit for a letter past the last unit.
std::vector<int> AssignFloppyUnits(std::string_view floppyLetters);

// Why a floppy drive at this letter cannot have a unit.
std::string NoFloppyUnitMessage(char letter);

}  // namespace duvo::drives
