#pragma once

#include "app/program.h"

namespace duvo::browse {

// The directory view of what recognition last found in floppy drive `drive`: the Mac browser for a
// Macintosh disk, the DOS browser for any other. Every opener starts the view afresh.
void ShowDiskDirectory(app::Program& program, int drive);

// The information box about the disk recognition last found in `drive`. Where it asks whether to view
// the directory, Yes shows the view and asks again, so the answer is No or Cancel there; where it asks
// whether to go on (a non-DOS or XDF disk), the answer is given back as it is.
int DiskInfoBoxWithViews(app::Program& program, int drive);

}  // namespace duvo::browse
