#pragma once

#include "recognition/recognition_machine.h"
#include "recognition/recognition_result.h"

namespace duvo::recognition {

struct RecognitionOptions {
    bool probeSectorSize = false;  // try other sector sizes when nothing else is found (Analyze)
    bool detectNonDos = true;      // DetectNonDOS: report non-DOS and Macintosh disks
};

// Tells what is on the disk in floppy drive `floppyIndex` (of the FloppyDriveTable) from the first
// three sectors of cylinder 0, head 0; fills `result` as far as its path reaches and returns the
// recognised type. `sectorSize` is the advanced copy's sector size code: a probe that finds a size
// leaves its code there. A drive outside the table, or a machine whose engine is not installed, has
// nothing to recognise.
int Recognise(const RecognitionMachine& machine, int floppyIndex, const RecognitionOptions& options,
              int& sectorSize, RecognitionResult& result);

}  // namespace duvo::recognition
