/*
 * Turns a format request into a track of the model. The address fields are read four bytes at a
 * time from the request's buffer, each becomes a sector whose data field is filled with the
 * table's fill byte, and the new track replaces the old one at the request's cylinder and physical
 * head.
 */
#include "platform/bios/track_format.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace duvo::bios {

namespace {
// One byte each for C, H, R and N.
constexpr std::uint32_t kAddressFieldBytes = 4;
}

std::vector<floppy::SectorId> ReadAddressFields(const DisketteRequest& request,
                                                const RealModeMemory& memory) {
    std::vector<floppy::SectorId> ids;
    std::uint32_t field = request.buffer.Linear();
    // `field` advances four bytes per entry, so a count of 9 reads 36 bytes. A count of 0 gives no
    // IDs, and fields past the end of memory read as zeros.
    for (int index = 0; index < request.count; ++index, field += kAddressFieldBytes) {
        ids.push_back({memory.ReadByte(field), memory.ReadByte(field + 1), memory.ReadByte(field + 2),
                       memory.ReadByte(field + 3)});
    }
    return ids;
}

void LayDownTrack(const DisketteRequest& request, const DisketteParameters& parameters,
                  floppy::Density density, floppy::Medium& medium, const RealModeMemory& memory) {
    // Every data field's size comes from the table's size code, not from the N byte of its address
    // field.
    const auto bytes = static_cast<std::size_t>(SectorBytes(parameters.sizeCode));
    floppy::Track track{.formatted = true, .density = density, .sectors = {}};
    for (const floppy::SectorId& id : ReadAddressFields(request, memory)) {
        track.sectors.push_back(
            {.id = id, .data = std::vector<std::uint8_t>(bytes, parameters.formatFillByte)});
    }
    // The side comes from PhysicalHead(), not from the H bytes in the fields, so an ID may name a
    // different head from the side it lies on.
    medium.At(request.cylinder, request.PhysicalHead()) = std::move(track);
}

}  // namespace duvo::bios
