/*
 * Turns a BIOS diskette request and the current parameter table into the sector run or track
 * layout a host drive takes, and maps the drive's answer to an interrupt 13h status through
 * StatusOf. Reads fetch into a byte buffer and copy it to real-mode memory, writes copy from
 * memory first, and verify moves no data.
 */
#include "platform/bios/host_diskette.h"

#include <vector>

#include "platform/bios/controller_status.h"
#include "platform/bios/diskette_status.h"
#include "platform/bios/track_format.h"

namespace duvo::bios {

namespace {

floppy::SectorRun RunOf(const DisketteRequest& request, const DisketteParameters& parameters,
                        floppy::Density density) {
    // head keeps only bit 0 of DH for the head select, while headId keeps all of DH for the ID
    // compare; EOT and gap come from the table, not the registers.
    return {.cylinder = request.cylinder,
            .head = static_cast<std::uint8_t>(request.PhysicalHead()),
            .headId = request.head,
            .firstRecord = request.sector,
            .count = request.count,
            .sizeCode = parameters.sizeCode,
            .endOfTrack = parameters.endOfTrack,
            .gap = parameters.gapLength,
            .density = density};
}

}  // namespace

TransferResult HostTransferSectors(TransferKind kind, const DisketteRequest& request,
                                   const DisketteParameters& parameters, floppy::Density density,
                                   floppy::HostDrive& drive, RealModeMemory& memory) {
    const floppy::SectorRun run = RunOf(request, parameters, density);
    const auto bytes = static_cast<std::size_t>(SectorBytes(parameters.sizeCode));
    // Sized for the whole request: 3 sectors at size code 2 make 1536 bytes; verify needs no
    // buffer.
    std::vector<std::uint8_t> data(kind == TransferKind::kVerify ? 0 : bytes * request.count);
    const std::uint32_t address = request.buffer.Linear();
    floppy::HostAnswer answer;
    switch (kind) {
        case TransferKind::kRead:
            answer = drive.Read(run, data);
            // What was read before a failure reaches the buffer, as the controller's DMA puts it there.
            data.resize(bytes * answer.sectors);
            memory.WriteBlock(address, data);
            break;
        case TransferKind::kWrite:
            // When memory cannot supply the buffer, the request ends as a DMA overrun with 0
            // sectors, and nothing reaches the drive.
            if (!memory.ReadBlock(address, data)) return {kStatusDmaOverrun, 0};
            answer = drive.Write(run, data);
            break;
        case TransferKind::kVerify:
            answer = drive.Verify(run);
            break;
    }
    // The sector count comes from the drive's answer even on failure, so AL tells how many sectors
    // were done before the error.
    return {StatusOf(answer.result), answer.sectors};
}

std::uint8_t HostFormatTrack(const DisketteRequest& request, const DisketteParameters& parameters,
                             floppy::Density density, floppy::HostDrive& drive,
                             const RealModeMemory& memory) {
    // The address fields are taken from the request's buffer at ES:BX.
    const std::vector<floppy::SectorId> ids = ReadAddressFields(request, memory);
    const floppy::TrackLayout layout{.cylinder = request.cylinder,
                                     .head = static_cast<std::uint8_t>(request.PhysicalHead()),
                                     .ids = ids,
                                     .sizeCode = parameters.sizeCode,
                                     .gap = parameters.formatGapLength,
                                     .fill = parameters.formatFillByte,
                                     .density = density};
    // Only the controller result of the answer counts here; its sector count is dropped.
    return StatusOf(drive.FormatTrack(layout).result);
}

}  // namespace duvo::bios
