#pragma once

#include <string>

#include "engine/floppy_drive_table.h"
#include "recognition/recognition_machine.h"
#include "recognition/recognition_result.h"

namespace duvo::recognition {

// A DOS disk: its capacity as DOS sees it once it has read the disk afresh, the label and serial number
// from the media ID (or the label from the label search), and the DiskType its boot sector describes.
// Kind 0. False, and nothing described, when DOS cannot read the volume the boot sector describes.
bool DescribeDosDisk(const RecognitionMachine& machine, int floppyIndex,
                     const engine::FloppyDriveEntry& drive, RecognitionResult& result);

// An OS/2 XDF disk: its texts with the label search's name; no capacity is computed. Kind 3, type 15.
void DescribeXdfDisk(const RecognitionMachine& machine, const engine::FloppyDriveEntry& drive,
                     RecognitionResult& result);

// The volume label that find first reports for the drive (0 = A:), or "[untitled]" when it finds none.
std::string FindVolumeLabel(dos::Dos& dos, int dosDrive);

}  // namespace duvo::recognition
