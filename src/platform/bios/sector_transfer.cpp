#include "platform/bios/sector_transfer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/bios/diskette_status.h"

namespace duvo::bios {

namespace {

floppy::Sector* FindSector(floppy::Track& track, const floppy::SectorId& id) {
    const auto found = std::find_if(track.sectors.begin(), track.sectors.end(),
                                    [&](const floppy::Sector& sector) { return sector.id == id; });
    return found == track.sectors.end() ? nullptr : &*found;
}

// Moves one sector's data field. A field shorter than the sector fails its CRC like a bad one; a
// read still delivers it, padded with zeros.
std::uint8_t TransferData(TransferKind kind, floppy::Sector& sector, int bytes, std::uint32_t address,
                          RealModeMemory& memory) {
    const auto size = static_cast<std::size_t>(bytes);
    if (kind == TransferKind::kWrite) {
        std::vector<std::uint8_t> data(size);
        memory.ReadBlock(address, data);
        sector.data = std::move(data);
        sector.crcError = false;
        return kStatusOk;
    }
    const bool good = !sector.crcError && sector.data.size() >= size;
    if (kind == TransferKind::kRead) {
        std::vector<std::uint8_t> data(size, 0);
        std::copy_n(sector.data.begin(), std::min(size, sector.data.size()), data.begin());
        memory.WriteBlock(address, data);
    }
    return good ? kStatusOk : kStatusCrcError;
}

}  // namespace

TransferResult TransferSectors(TransferKind kind, const DisketteRequest& request,
                               const DisketteParameters& parameters, floppy::Density density,
                               floppy::Medium& medium, RealModeMemory& memory) {
    const int bytes = SectorBytes(parameters.sizeCode);
    int head = request.PhysicalHead();
    std::uint8_t headId = request.head;
    int record = request.sector;
    std::uint32_t address = request.buffer.Linear();
    std::uint8_t done = 0;
    for (;;) {
        floppy::Track& track = medium.At(request.cylinder, head);
        if (!track.formatted || track.density != density) return {kStatusAddressMarkNotFound, done};
        const floppy::SectorId id{request.cylinder, headId, static_cast<std::uint8_t>(record),
                                  parameters.sizeCode};
        floppy::Sector* sector = FindSector(track, id);
        if (sector == nullptr) return {kStatusSectorNotFound, done};
        if (sector->missingData) return {kStatusAddressMarkNotFound, done};
        std::uint8_t status = TransferData(kind, *sector, bytes, address, memory);
        // A defect of the surface takes the write but never gives the data back.
        if (kind != TransferKind::kWrite && medium.Defective(request.cylinder, head, record))
            status = kStatusCrcError;
        if (status != kStatusOk) return {status, done};
        if (++done == request.count) return {kStatusOk, done};
        address += static_cast<std::uint32_t>(bytes);
        // The controller compares the record with end-of-track after each sector.
        if (record < parameters.endOfTrack) {
            ++record;
            continue;
        }
        if (head == 1) return {kStatusSectorNotFound, done};
        // Multi-track: the controller flips the head bit, in the drive select and in the ID it seeks.
        head = 1;
        headId ^= 1;
        record = 1;
    }
}

}  // namespace duvo::bios
