/*
 * Implements FatVolume's mounting, directory search, free-space and media-ID calls over a
 * VolumeState it owns. Mount reads the boot sector and decodes its parameters. It then loads only
 * the FAT sectors covering the data clusters, from the first copy that reads, and bumps a
 * generation counter so that files opened earlier stop working. The other calls start with Ready.
 * Each FindNext reopens its directory from the cluster kept in FindState, so a search state holds
 * no pointers. Boot-sector changes reach the device before the cached copy is updated.
 */
#include "platform/dos/fat/fat_volume.h"

#include <algorithm>
#include <ctime>

#include "platform/base/byte_order.h"
#include "platform/dos/api/dos_attributes.h"
#include "platform/dos/fat/directory.h"
#include "platform/dos/fat/volume_state.h"

namespace duvo::dos::fat {
namespace {

DosTimestamp HostLocalTime() {
    const std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    // When localtime gives null, the empty timestamp is used.
    if (local == nullptr) return {};
    // A packed date holds the years 1980 .. 2107.
    return PackDosTimestamp(std::clamp(local->tm_year + 1900, 1980, 2107), local->tm_mon + 1, local->tm_mday,
                            local->tm_hour, local->tm_min, local->tm_sec);
}

// Which entries a find with this attribute mask reports (the DOS rule).
bool AttributesAllowed(std::uint8_t attributes, std::uint8_t mask, bool inRoot) {
    // A label is reported only in the root and only when the mask has the label bit, whatever else
    // the mask holds.
    if (attributes & kAttributeVolumeLabel) return inRoot && (mask & kAttributeVolumeLabel);
    if (mask == kAttributeVolumeLabel) return false;
    const std::uint8_t special = kAttributeHidden | kAttributeSystem | kAttributeDirectory;
    // Read-only and archive bits never exclude an entry. Hidden, system or directory entries pass
    // only when the mask holds every such bit they carry. For example, a hidden file is skipped
    // with mask 10h and found with mask 02h.
    return (attributes & special & ~mask) == 0;
}

}  // namespace

FatVolume::FatVolume() : state_(std::make_unique<VolumeState>()) {
    // Until SetClock replaces it, stamps come from the host's local time.
    state_->clock = HostLocalTime;
}

FatVolume::~FatVolume() = default;

DosError FatVolume::Mount(SectorDevice& device) {
    VolumeState& volume = *state_;
    volume.mounted = false;
    // The volume is marked unmounted and the generation bumped before anything is read, so even a
    // failed mount invalidates files opened earlier.
    ++volume.generation;
    volume.device = &device;

    std::vector<std::uint8_t> boot(device.SectorBytes());
    if (const DosError error = device.ReadSectors(0, 1, boot)) return error;
    BootParameters parameters;
    if (const DosError error = DecodeBootParameters(boot, parameters)) return error;
    if (parameters.bytesPerSector != device.SectorBytes()) return kDosUnknownMedia;

    // Only the FAT sectors that hold entries of the volume's clusters; the first copy that reads.
    const std::uint32_t lastEntryByte = (parameters.clusterCount + 1) * 3 / 2 + 1;
    // For example, with 2847 clusters the last entry's last byte is (2848 * 3 / 2) + 1 = 4273.
    // With 512-byte sectors that byte lies in sector 8, so 9 FAT sectors are read.
    const std::uint32_t fatSectors = lastEntryByte / parameters.bytesPerSector + 1;
    std::vector<std::uint8_t> fat(fatSectors * parameters.bytesPerSector);
    DosError error = kDosOk;
    for (std::uint32_t copy = 0; copy < parameters.fatCount; ++copy) {
        error =
            device.ReadSectors(parameters.firstFatSector + copy * parameters.sectorsPerFat, fatSectors, fat);
        // The loop stops at the first copy that reads. If none reads, error holds the last copy's
        // error.
        if (!error) break;
    }
    if (error) return error;

    // Parameters, boot sector and FAT are replaced only after every read succeeds, so a failed
    // mount keeps the old values while mounted stays false.
    volume.parameters = parameters;
    volume.bootSector = std::move(boot);
    volume.fat.Reset(std::move(fat), parameters.clusterCount, parameters.bytesPerSector);
    volume.mounted = true;
    return kDosOk;
}

bool FatVolume::mounted() const {
    return state_->mounted;
}

const BootParameters& FatVolume::parameters() const {
    return state_->parameters;
}

void FatVolume::SetClock(DosClock clock) {
    state_->clock = std::move(clock);
}

DosError FatVolume::FindFirst(DirectoryPath directory, const DirectoryName& pattern,
                              std::uint8_t attributeMask, FindState& state, DirectoryEntry& found) {
    if (const DosError error = state_->Ready()) return error;
    Directory opened;
    if (const DosError error = OpenDirectory(*state_, directory, opened)) return error;
    // The search keeps only the directory's cluster and the next slot, not the opened Directory.
    state = {pattern, attributeMask, opened.cluster(), 0};
    return FindNext(state, found);
}

DosError FatVolume::FindNext(FindState& state, DirectoryEntry& found) {
    if (const DosError error = state_->Ready()) return error;
    Directory directory;
    if (const DosError error = directory.Open(*state_, state.directoryCluster)) return error;
    const bool inRoot = state.directoryCluster == kRootCluster;
    DirectoryEntry entry;
    // Slots are walked from where the last match left off, and the loop ends only on NextEntry's
    // error or a match.
    for (std::uint32_t slot = state.nextEntry;; ++slot) {
        if (const DosError error = directory.NextEntry(slot, entry)) {
            // On an error, such as the end of the directory, nextEntry moves past every slot, so
            // later FindNext calls start past every slot.
            state.nextEntry = directory.slotCount();
            return error;
        }
        if (AttributesAllowed(entry.attributes, state.attributeMask, inRoot) &&
            MatchesPattern(entry.name, state.pattern)) {
            state.nextEntry = slot + 1;
            found = entry;
            return kDosOk;
        }
    }
}

DosError FatVolume::GetFreeSpace(FreeSpace& space) {
    if (const DosError error = state_->Ready()) return error;
    const BootParameters& p = state_->parameters;
    // Free clusters are counted by scanning the whole FAT on each call.
    space = {p.sectorsPerCluster, state_->fat.FreeCount(), p.bytesPerSector, p.clusterCount};
    return kDosOk;
}

DosError FatVolume::GetMediaId(MediaId& id) {
    if (const DosError error = state_->Ready()) return error;
    const BootParameters& p = state_->parameters;
    if (!p.extended) return kDosAccessDenied;
    id = {p.serialNumber, p.label, p.fileSystemType};
    return kDosOk;
}

DosError FatVolume::SetMediaId(const MediaId& id) {
    if (const DosError error = state_->Ready()) return error;
    if (!state_->parameters.extended) return kDosAccessDenied;
    // The call works on a copy of the cached boot sector, so a failed write leaves both the cache
    // and the parameters unchanged.
    std::vector<std::uint8_t> boot = state_->bootSector;
    base::StoreLe32(boot, kBootSerialNumberAt, id.serialNumber);
    std::copy(id.label.begin(), id.label.end(), boot.begin() + kBootLabelAt);
    std::copy(id.fileSystemType.begin(), id.fileSystemType.end(), boot.begin() + kBootFileSystemTypeAt);
    if (const DosError error = state_->Write(0, 1, boot)) return error;
    state_->bootSector = std::move(boot);
    state_->parameters.serialNumber = id.serialNumber;
    state_->parameters.label = id.label;
    state_->parameters.fileSystemType = id.fileSystemType;
    return kDosOk;
}

DosError FatVolume::Flush() {
    if (const DosError error = state_->Ready()) return error;
    return state_->WriteFat();
}

}  // namespace duvo::dos::fat
