#pragma once

// The section and key names of DRIVES.INI (the layout is described in drive_map.h).

namespace duvo::drives {

inline constexpr const char* kGeneralSection = "General";
inline constexpr const char* kDosVersionKey = "DosVersion";
inline constexpr const char* kDiskCacheKey = "DiskCache";
inline constexpr const char* kTypeKey = "Type";
inline constexpr const char* kKindKey = "Kind";
inline constexpr const char* kDiskKey = "Disk";
inline constexpr const char* kProtectKey = "Protect";
inline constexpr const char* kFolderKey = "Folder";
inline constexpr const char* kDeviceKey = "Device";

inline constexpr const char* kFloppyType = "floppy";
inline constexpr const char* kFixedType = "fixed";

// The DOS versions the DOS layer can stand in for.
inline constexpr int kLowestDosVersion = 3;
inline constexpr int kHighestDosVersion = 8;

}  // namespace duvo::drives
