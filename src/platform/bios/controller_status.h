#pragma once

#include <cstdint>

#include "platform/floppy/controller_result.h"

namespace duvo::bios {

using floppy::ControllerResult;

// The status interrupt 13h returns for it, as a BIOS reports the controller's answer.
std::uint8_t StatusOf(const ControllerResult& result);

}  // namespace duvo::bios
