#pragma once

// Homes and disk files for the drive map tests, made at test time.

#include <filesystem>
#include <string>

#include "platform/drives/drive_map.h"
#include "support/temp_folder.h"

namespace duvo::drives::test {

using duvo::test::ReadText;
using duvo::test::TempFolder;
using duvo::test::WriteText;

inline constexpr std::size_t k1440RawBytes = 80 * 2 * 18 * 512;

// A formatted 1.44 meg disk as a raw image, every byte the same.
inline void WriteRaw1440(const std::filesystem::path& file, char fill = '\xf6') {
    WriteText(file, std::string(k1440RawBytes, fill));
}

inline std::string DrivesIni(const TempFolder& home) {
    return ReadText(home / kDriveMapFileName);
}

}  // namespace duvo::drives::test
