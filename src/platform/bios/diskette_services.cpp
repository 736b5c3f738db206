#include "platform/bios/diskette_services.h"

#include <algorithm>

#include "platform/bios/bios_data_area.h"
#include "platform/bios/bios_rom.h"
#include "platform/bios/diskette_request.h"
#include "platform/bios/diskette_status.h"
#include "platform/bios/host_diskette.h"
#include "platform/bios/interrupt_vector_table.h"
#include "platform/bios/media_type_table.h"
#include "platform/bios/track_format.h"

namespace duvo::bios {

namespace {

bool Reaches(const floppy::FloppyDrive& drive, int cylinder) {
    return cylinder < std::min(drive.capabilities().cylinderLimit, floppy::Medium::kCylinders);
}

}  // namespace

DisketteServices::DisketteServices(RealModeMemory& memory, const Drives& drives)
    : memory_(memory), drives_(drives) {
    for (int unit = 0; unit < kDisketteUnits; ++unit) {
        if (drives_[unit] == nullptr) continue;
        units_[unit].density = drives_[unit]->capabilities().highest;
        units_[unit].seenChanges = drives_[unit]->changeCount();
    }
}

void DisketteServices::Handle(Registers& registers) {
    std::uint8_t status = kStatusBadCommand;
    switch (registers.ah()) {
        case kFunctionReset:
            status = Reset();
            break;
        case kFunctionRead:
            status = Transfer(TransferKind::kRead, registers);
            break;
        case kFunctionWrite:
            status = Transfer(TransferKind::kWrite, registers);
            break;
        case kFunctionVerify:
            status = Transfer(TransferKind::kVerify, registers);
            break;
        case kFunctionFormatTrack:
            status = FormatTrack(registers);
            break;
        case kFunctionSetMediaType:
            status = SetMediaType(registers);
            break;
    }
    registers.setAh(status);
    registers.setCarry(status != kStatusOk);
    memory_.WriteByte(kDisketteStatus, status);
}

// Resetting the controller resets every drive on it: the densities are found afresh. The disks stay
// in memory: a format retries with resets, and a disk file holding half a format would be lost.
std::uint8_t DisketteServices::Reset() {
    for (UnitState& unit : units_) unit.fixed = false;
    for (floppy::FloppyDrive* drive : drives_) {
        if (drive != nullptr && drive->host() != nullptr) drive->host()->Reset();
    }
    return kStatusOk;
}

std::uint8_t DisketteServices::Transfer(TransferKind kind, Registers& registers) {
    const DisketteRequest request = DisketteRequest::From(registers);
    registers.setAl(0);
    floppy::FloppyDrive* drive = DriveWithMedium(request.unit);
    if (drive == nullptr) return kStatusTimeout;
    // Nothing to transfer is refused rather than guessed at.
    if (request.count == 0) return kStatusBadCommand;
    if (!Reaches(*drive, request.cylinder)) return kStatusSeekFailure;
    if (drive->host() != nullptr) return HostTransfer(kind, request, *drive, registers);
    floppy::Medium& medium = *drive->medium();
    if (kind == TransferKind::kWrite && medium.writeProtected()) return kStatusWriteProtected;

    UnitState& state = units_[request.unit];
    const floppy::Track& track = medium.At(request.cylinder, request.PhysicalHead());
    // No address marks at the current density: an AT BIOS tries the drive's other data rates and
    // keeps the one that reads.
    if (!state.fixed && track.formatted && track.density != state.density && drive->Handles(track.density)) {
        state.density = track.density;
    }

    const TransferResult result =
        TransferSectors(kind, request, CurrentParameters(), state.density, medium, memory_);
    registers.setAl(result.sectors);
    if (kind == TransferKind::kWrite && result.sectors > 0) drive->MarkWritten();
    return result.status;
}

// A real drive: the density is searched as on a virtual one, by trying the drive's densities until
// one finds address marks.
std::uint8_t DisketteServices::HostTransfer(TransferKind kind, const DisketteRequest& request,
                                            floppy::FloppyDrive& drive, Registers& registers) {
    UnitState& state = units_[request.unit];
    TransferResult result =
        HostTransferSectors(kind, request, CurrentParameters(), state.density, *drive.host(), memory_);
    for (int rate = floppy::kDensityCount - 1;
         rate >= 0 && !state.fixed && result.status == kStatusAddressMarkNotFound; --rate) {
        const auto other = static_cast<floppy::Density>(rate);
        if (other == state.density || !drive.Handles(other)) continue;
        result = HostTransferSectors(kind, request, CurrentParameters(), other, *drive.host(), memory_);
        if (result.status != kStatusAddressMarkNotFound) state.density = other;
    }
    registers.setAl(result.sectors);
    return result.status;
}

std::uint8_t DisketteServices::FormatTrack(const Registers& registers) {
    const DisketteRequest request = DisketteRequest::From(registers);
    floppy::FloppyDrive* drive = DriveWithMedium(request.unit);
    if (drive == nullptr) return kStatusTimeout;
    if (request.count == 0) return kStatusBadCommand;
    if (!Reaches(*drive, request.cylinder)) return kStatusSeekFailure;
    const floppy::Density density = units_[request.unit].density;
    if (drive->host() != nullptr)
        return HostFormatTrack(request, CurrentParameters(), density, *drive->host(), memory_);
    floppy::Medium& medium = *drive->medium();
    if (medium.writeProtected()) return kStatusWriteProtected;

    drive->MarkWritten();
    if (!medium.Takes(density)) {
        // The coating does not hold a recording this dense: the head erases the track and nothing
        // readable stays, which is what the read back would find (no address marks). Said at once.
        medium.At(request.cylinder, request.PhysicalHead()) = floppy::Track{};
        return kStatusAddressMarkNotFound;
    }
    LayDownTrack(request, CurrentParameters(), density, medium, memory_);
    return kStatusOk;
}

// CH, with CL bits 6-7 as bits 8-9, is the last cylinder and CL bits 0-5 the sectors per track; on
// success ES:DI points to the ROM parameter table of that media type, for the caller to point
// vector 1Eh at.
std::uint8_t DisketteServices::SetMediaType(Registers& registers) {
    const std::uint8_t unit = registers.dl();
    floppy::FloppyDrive* drive = DriveWithMedium(unit);
    if (drive == nullptr) return kStatusTimeout;
    const auto lastCylinder = static_cast<std::uint16_t>(registers.ch() | (registers.cl() & 0xC0) << 2);
    const auto sectorsPerTrack = static_cast<std::uint8_t>(registers.cl() & 0x3F);
    const std::optional<int> mediaType = FindMediaType(drive->kind(), lastCylinder, sectorsPerTrack);
    if (!mediaType) return kStatusMediaTypeNotSupported;
    const floppy::Density density = MediaTypes()[static_cast<std::size_t>(*mediaType)].density;
    // What a real drive's disk takes, only the drive finds out, when it formats.
    if (drive->host() == nullptr && !drive->medium()->Takes(density)) return kStatusMediaTypeNotSupported;

    units_[unit] = {.density = density, .fixed = true, .seenChanges = drive->changeCount()};
    const FarPointer table = MediaParameterTableAddress(*mediaType);
    registers.es = table.segment;
    registers.di = table.offset;
    return kStatusOk;
}

floppy::FloppyDrive* DisketteServices::DriveWithMedium(std::uint8_t unit) {
    if (unit >= kDisketteUnits) return nullptr;
    floppy::FloppyDrive* drive = drives_[unit];
    if (drive == nullptr) return nullptr;
    // Another copy of the program may have saved this disk since: that is a change of disk here.
    drive->ReloadIfChangedElsewhere();
    if (!drive->HasMedium() && drive->host() == nullptr) return nullptr;
    UnitState& state = units_[unit];
    if (drive->changeCount() != state.seenChanges) {
        state.seenChanges = drive->changeCount();
        state.fixed = false;
    }
    // The drive may have been given another kind since: stay within what it handles.
    if (!drive->Handles(state.density)) {
        state.density = drive->capabilities().highest;
        state.fixed = false;
    }
    return drive;
}

DisketteParameters DisketteServices::CurrentParameters() const {
    return ReadDisketteParameters(memory_, GetVector(memory_, kVectorDisketteParameters));
}

}  // namespace duvo::bios
