/*
 * Builds the two size captions, each a label line followed by the kilobyte count on a second line.
 */
#include "app/size_text.h"

namespace duvo::app {

std::string TotalSizeText(int kilobytes) {
    return "Total size:\n" + std::to_string(kilobytes) + " k bytes";
}

std::string DiskSizeText(int kilobytes) {
    return "Disk size:\n" + std::to_string(kilobytes) + " k bytes";
}

}  // namespace duvo::app
