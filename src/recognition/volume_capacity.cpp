/*
 * Builds the two-line capacity report from a total and a free byte count, each one formatted with
 * thousands separators by FormatThousands.
 */
#include "recognition/volume_capacity.h"

#include "recognition/format_thousands.h"

namespace duvo::recognition {

std::string CapacityText(std::uint32_t totalBytes, std::uint32_t freeBytes) {
    return FormatThousands(totalBytes) + " bytes total disk space;\n" + FormatThousands(freeBytes) +
           " bytes free.\n";
}

}  // namespace duvo::recognition
