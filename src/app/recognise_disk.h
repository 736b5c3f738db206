#pragma once

#include "app/program.h"
#include "recognition/disk_recognition.h"

namespace duvo::app {

// Recognises the disk in floppy drive `drive` into the program's recognition result, with the
// program's checkpoints in the log. `sectorSize` is the advanced copy's size code, which a probe that
// finds a size changes. The recognised type.
int RecogniseDisk(Program& program, int drive, const recognition::RecognitionOptions& options,
                  int& sectorSize);

}  // namespace duvo::app
