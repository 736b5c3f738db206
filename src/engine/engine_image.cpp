#include "engine/engine_image.h"

#include <algorithm>

namespace duvo::engine {

namespace {

inline constexpr std::string_view kBannerText = "DUVODisk v4.2 disk engine, by DUVO";

void PutWord(EngineImage& image, std::uint16_t offset, std::uint16_t value) {
    image[offset] = static_cast<std::uint8_t>(value);
    image[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

EngineImage BuildImage() {
    EngineImage image{};
    for (int index = 0; index < kOperationCount; ++index) {
        const auto operation = static_cast<Operation>(index);
        PutWord(image, OperationTableEntry(operation), EntryPointOf(operation));
    }
    PutWord(image, kListLocator, kAddressFieldList);
    PutWord(image, kParameterBlockLocator, kDeviceParameterBlock);
    PutWord(image, kTableCopyLocator, kPrivateTable);
    for (int index = 0; index < kAddressFieldCount; ++index) {
        image[AddressFieldByte(index, kFieldSizeCode)] = kShippedSizeCode;
    }
    std::copy(kBannerText.begin(), kBannerText.end(), image.begin() + kBanner);
    return image;
}

}  // namespace

const EngineImage& DuvBinImage() {
    static const EngineImage image = BuildImage();
    return image;
}

}  // namespace duvo::engine
