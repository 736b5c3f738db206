#pragma once

#include <optional>
#include <vector>

#include "platform/dos/dos.h"

namespace duvo::copy {

// The letters of the "Via:" list: every drive DOS reports as a fixed disk, A: to Z:.
std::vector<char> FixedDiskLetters(const dos::Dos& dos);

// The letter of the "Via:" entry chosen (CopyVia); none when no entry is chosen or it is past the list.
std::optional<char> ViaDriveLetter(const dos::Dos& dos, int copyVia);

}  // namespace duvo::copy
