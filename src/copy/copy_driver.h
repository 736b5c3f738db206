#pragma once

#include "app/program.h"
#include "platform/user/dialog.h"

namespace duvo::copy {

// "&Start copy": one copy as the copy dialog's settings and the advanced box say, from the choice of
// the image file to the end. Every outcome is shown to the user; no drive stays locked and the
// temporary image is gone afterwards; the focus goes back to `owner`'s control `focus`.
void StartCopy(app::Program& program, user::Dialog& owner, int focus);

}  // namespace duvo::copy
