/*
 * Builds the BridgeMachine fixture. The drive array is moved in first so the BIOS can take raw
 * pointers to it. The host bridge is then built over that BIOS, with its drive type query answered
 * by TypeOf. AddFloppy fills the fake DOS drive table from the drive kind and marks the letter
 * removable. The track buffer helpers read and write at segment trackBufferSegment, offset 0.
 */
#include "engine/bridge_machine.h"

#include <utility>

#include "platform/bios/far_pointer.h"

namespace duvo::engine::fixtures {

namespace {

bios::DisketteServices::Drives Pointers(const std::array<std::unique_ptr<floppy::FloppyDrive>, 4>& units) {
    return {units[0].get(), units[1].get(), units[2].get(), units[3].get()};
}

// What DOS's get device parameters says of each drive kind: device type, default sectors per track.
struct DeviceParameters {
    std::uint8_t deviceType;
    std::uint16_t sectorsPerTrack;
};
// Indexed by the DriveKind value cast to int, so the rows follow the kind numbering.
constexpr DeviceParameters kDeviceParametersOf[floppy::kDriveKindCount] = {
    {0, 9},   // 360 k drive
    {2, 9},   // 720 k drive
    {1, 15},  // 1.2 meg drive
    {7, 18},  // 1.44 meg drive
    {7, 36},  // 2.88 meg drive
};

}  // namespace

// Initializers run in declaration order (units, removable, bios, dos, bridge), so bios sees the
// moved drives and bridge sees a built BIOS.
BridgeMachine::BridgeMachine(std::array<std::unique_ptr<floppy::FloppyDrive>, 4> drives)
    : units(std::move(drives)),
      bios(Pointers(units)),
      bridge(bios, [this](int drive) { return TypeOf(drive); }) {}

DriveType BridgeMachine::TypeOf(int drive) const {
    if (removable.find(static_cast<char>('A' + drive)) != std::string::npos) return DriveType::kRemovable;
    // Drive 2 (C:) is fixed unless listed as removable. Any other unlisted drive has no drive
    // type.
    return drive == 2 ? DriveType::kFixed : DriveType::kNone;
}

void BridgeMachine::AddFloppy(char letter, floppy::DriveKind kind, std::uint8_t unit,
                              std::uint8_t cacheStatus) {
    const DeviceParameters& parameters = kDeviceParametersOf[static_cast<int>(kind)];
    // The letter indexes from A, so 'D' fills entry 3. The current and default track sizes both
    // start at the kind's default.
    dos.drives[letter - 'A'] = {.biosUnit = unit,
                                .deviceType = parameters.deviceType,
                                .defaultSectorsPerTrack = parameters.sectorsPerTrack,
                                .sectorsPerTrack = parameters.sectorsPerTrack,
                                .cacheStatus = cacheStatus};
    // Marks the letter removable, so TypeOf reports it as kRemovable from now on.
    removable += letter;
}

std::vector<std::uint8_t> BridgeMachine::TrackBufferBytes(std::size_t count) const {
    std::vector<std::uint8_t> bytes(count);
    bios.memory().ReadBlock(bios::FarPointer{bridge.trackBufferSegment(), 0}.Linear(), bytes);
    return bytes;
}

void BridgeMachine::FillTrackBuffer(std::size_t count, std::uint8_t value) {
    const std::vector<std::uint8_t> bytes(count, value);
    bios.memory().WriteBlock(bios::FarPointer{bridge.trackBufferSegment(), 0}.Linear(), bytes);
}

std::unique_ptr<floppy::FloppyDrive> DriveWithBlankDisk(floppy::DriveKind kind) {
    auto drive = std::make_unique<floppy::FloppyDrive>(kind);
    // The blank medium takes the highest density that CapabilitiesOf lists for the kind.
    drive->Insert(floppy::Medium(floppy::CapabilitiesOf(kind).highest));
    return drive;
}

}  // namespace duvo::engine::fixtures
