/*
 * Writes bytes into the real-mode TrackBuffer and has the BIOS write sectors from it through the
 * engine. Put and Fill clip every count to the room between the offset and trackBufferSize, and do
 * nothing before the bridge has started. Write loads the frame's registers for function 03h and
 * runs it with the engine's retrying disk call.
 */
#include "format/track_buffer_writer.h"

#include <algorithm>

#include "platform/bios/diskette_function.h"

namespace duvo::format {

TrackBufferWriter::TrackBufferWriter(engine::HostBridge& bridge, bios::RealModeMemory& memory,
                                     std::uint8_t biosUnit)
    : bridge_(bridge), memory_(memory), biosUnit_(biosUnit) {}

std::uint32_t TrackBufferWriter::Linear(std::uint32_t offset) const {
    // The TrackBuffer begins at offset 0 of its segment. Segment 0x1000 is linear 0x10000, and the
    // offset is added to that.
    return bios::FarPointer{bridge_.trackBufferSegment(), 0}.Linear() + offset;
}

std::uint32_t TrackBufferWriter::Room(std::uint32_t offset) const {
    const std::uint32_t size = bridge_.trackBufferSize();
    // Zero at or past the end, so an offset beyond the buffer writes nothing. For example, size
    // 9216 at offset 9000 leaves 216 bytes.
    return offset < size ? size - offset : 0;
}

void TrackBufferWriter::Put(std::uint32_t offset, std::span<const std::uint8_t> bytes) {
    if (!bridge_.started()) return;
    memory_.WriteBlock(Linear(offset), bytes.first(std::min<std::size_t>(bytes.size(), Room(offset))));
}

void TrackBufferWriter::Fill(std::uint32_t offset, std::uint32_t count, std::uint8_t value) {
    if (!bridge_.started()) return;
    // Fill(9000, 512) on a 9216-byte buffer writes only 216 bytes.
    const std::uint32_t end = offset + std::min(count, Room(offset));
    for (std::uint32_t at = offset; at < end; ++at) memory_.WriteByte(Linear(at), value);
}

engine::EngineStatus TrackBufferWriter::Write(const SectorRun& run) {
    // Starts from the frame's current registers, so registers not set here keep their values.
    bios::Registers request = bridge_.frame().registers();
    request.setAh(bios::kFunctionWrite);
    request.setAl(static_cast<std::uint8_t>(run.count));
    request.setCh(static_cast<std::uint8_t>(run.cylinder));
    request.setCl(static_cast<std::uint8_t>(run.firstSector));
    request.setDh(static_cast<std::uint8_t>(run.head));
    request.setDl(biosUnit_);
    // BX carries the run's offset within the TrackBuffer.
    request.bx = run.bufferOffset;
    bridge_.frame().setRegisters(request);
    return bridge_.CallEngineDisk(engine::EngineDiskKind::kRetry);
}

}  // namespace duvo::format
