#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/fat/sample_tree.h"
#include "platform/dos/fat/test_volumes.h"

namespace duvo::dos::fat::test {

// The 1.44 meg layout: FAT copies at sectors 1 and 10, the root at 19, cluster 2 at 33.
inline const FloppyLayout& kLayout1440 = kProgramLayouts[6];
inline constexpr std::size_t kFat1440Bytes = 9 * 512;
inline constexpr std::size_t kRoot1440At = 19 * 512;
inline constexpr std::size_t kClusterTwo1440At = 33 * 512;

// A 1.44 meg volume as bytes, to look into and to damage behind the driver's back.
struct Image {
    std::vector<std::uint8_t> bytes;

    std::uint16_t Fat(std::uint16_t cluster) const {
        const std::size_t at = 512 + cluster * 3 / 2;
        const int word = bytes[at] | bytes[at + 1] << 8;
        return static_cast<std::uint16_t>(cluster % 2 ? word >> 4 : word & 0xFFF);
    }
    // In both FAT copies.
    void SetFat(std::uint16_t cluster, std::uint16_t value) {
        for (std::size_t fat = 512; fat < 512 + 2 * kFat1440Bytes; fat += kFat1440Bytes) {
            const std::size_t at = fat + cluster * 3 / 2;
            if (cluster % 2) {
                bytes[at] = static_cast<std::uint8_t>((bytes[at] & 0x0F) | (value << 4 & 0xF0));
                bytes[at + 1] = static_cast<std::uint8_t>(value >> 4);
            } else {
                bytes[at] = static_cast<std::uint8_t>(value);
                bytes[at + 1] = static_cast<std::uint8_t>((bytes[at + 1] & 0xF0) | (value >> 8 & 0x0F));
            }
        }
    }
    bool FatCopiesAlike() const {
        return std::equal(bytes.begin() + 512, bytes.begin() + 512 + kFat1440Bytes,
                          bytes.begin() + 512 + kFat1440Bytes);
    }
    // Where the entry of the path's last name lies: the first entry of that name from the root on.
    std::size_t Entry(const std::string& dosPath) const {
        const DirectoryName name = ToPath(dosPath).back();
        for (std::size_t at = kRoot1440At; at < bytes.size(); at += 32) {
            if (std::equal(name.begin(), name.end(), bytes.begin() + at)) return at;
        }
        return 0;
    }
    std::uint16_t FirstCluster(const std::string& dosPath) const {
        const std::size_t at = Entry(dosPath);
        return static_cast<std::uint16_t>(bytes[at + 26] | bytes[at + 27] << 8);
    }
    std::uint16_t NthCluster(const std::string& dosPath, int n) const {
        std::uint16_t cluster = FirstCluster(dosPath);
        while (n-- > 0) cluster = Fat(cluster);
        return cluster;
    }
    std::size_t ClusterAt(std::uint16_t cluster) const { return kClusterTwo1440At + (cluster - 2u) * 512; }
};

}  // namespace duvo::dos::fat::test
