/*
 * Builds the module image once, on first request: the operation table, the three locators, every
 * list entry with size code 2, and the banner at offset 320. Every other byte of the 1536 stays
 * zero.
 */
#include "engine/engine_image.h"

#include <algorithm>

#include "platform/base/byte_order.h"

namespace duvo::engine {

namespace {

inline constexpr std::string_view kBannerText = "DUVODisk v4.2 disk engine, by DUVO";

EngineImage BuildImage() {
    EngineImage image{};
    for (int index = 0; index < kOperationCount; ++index) {
        const auto operation = static_cast<Operation>(index);
        // Entry n holds 0x400 + 4n, so kBiosCall (3) stores 0x40C in bytes 6 and 7.
        base::StoreLe16(image, OperationTableEntry(operation), EntryPointOf(operation));
    }
    base::StoreLe16(image, kListLocator, kAddressFieldList);
    base::StoreLe16(image, kParameterBlockLocator, kDeviceParameterBlock);
    base::StoreLe16(image, kTableCopyLocator, kPrivateTable);
    for (int index = 0; index < kAddressFieldCount; ++index) {
        image[AddressFieldByte(index, kFieldSizeCode)] = kShippedSizeCode;
    }
    std::copy(kBannerText.begin(), kBannerText.end(), image.begin() + kBanner);
    return image;
}

}  // namespace

const EngineImage& DuvBinImage() {
    // A function-local static, so the image is built on the first call and the same array is
    // returned after that.
    static const EngineImage image = BuildImage();
    return image;
}

}  // namespace duvo::engine
