#pragma once

#include <string>

namespace duvo::app {

// The size of a disk type (cylinders x sectors per track, in k bytes) as the main dialog shows it,
// "Total size:\n%d k bytes", and as the prompt boxes show it, "Disk size:\n%d k bytes".
std::string TotalSizeText(int kilobytes);
std::string DiskSizeText(int kilobytes);

}  // namespace duvo::app
