#pragma once

#include <optional>

#include "platform/floppy/drive_kind.h"

namespace duvo::floppy {

// The kind of the floppy driver's drive open on `fd`, as the driver tells it (FDGETDRVTYP); none when
// it does not.
std::optional<DriveKind> FloppyDriverKind(int fd);

}  // namespace duvo::floppy
