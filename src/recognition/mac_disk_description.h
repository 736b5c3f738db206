#pragma once

#include "recognition/recognition_result.h"

namespace duvo::recognition {

// A Macintosh HD disk, from the Master Directory Block already in the result's MacVolumeInfo: the name,
// creation date and counts for the information box, the capacity lines. Kind 2, type 7.
void DescribeMacDisk(RecognitionResult& result);

}  // namespace duvo::recognition
