#pragma once

#include "app/program.h"

namespace duvo::format {

// "Do Format" (command 105 of the main dialog): the whole operation, from the user's choices to the
// completion box. Every outcome is shown to the user; the drive is never left locked.
void DoFormat(app::Program& program);

}  // namespace duvo::format
