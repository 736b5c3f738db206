/*
 * Implements RealModeMemory's bounded little-endian accessors. Every word, dword and far-pointer
 * access is built from single-byte accesses, so a value that straddles the end of memory is cut
 * off byte by byte rather than refused. Block copies clip once to the part that lies inside memory
 * and report whether any byte fell outside.
 */
#include "platform/bios/real_mode_memory.h"

#include <algorithm>

namespace duvo::bios {

std::uint8_t RealModeMemory::ReadByte(std::uint32_t linear) const {
    // An address at or past kSize reads as 0.
    return linear < kSize ? bytes_[linear] : 0;
}

std::uint16_t RealModeMemory::ReadWord(std::uint32_t linear) const {
    // The byte at `linear` is the low half: bytes 34h, 12h read as 1234h. At kSize - 1 the low
    // byte is real and the high byte reads as 0.
    return static_cast<std::uint16_t>(ReadByte(linear) | ReadByte(linear + 1) << 8);
}

std::uint32_t RealModeMemory::ReadDword(std::uint32_t linear) const {
    // The high word is widened to 32 bits before the shift, so the shift by 16 is done on an
    // unsigned 32-bit value.
    return ReadWord(linear) | std::uint32_t{ReadWord(linear + 2)} << 16;
}

void RealModeMemory::WriteByte(std::uint32_t linear, std::uint8_t value) {
    // Writes at or past kSize are dropped without any report.
    if (linear < kSize) bytes_[linear] = value;
}

void RealModeMemory::WriteWord(std::uint32_t linear, std::uint16_t value) {
    // The low byte goes first, at the lower address, matching ReadWord.
    WriteByte(linear, static_cast<std::uint8_t>(value));
    WriteByte(linear + 1, static_cast<std::uint8_t>(value >> 8));
}

void RealModeMemory::WriteDword(std::uint32_t linear, std::uint32_t value) {
    WriteWord(linear, static_cast<std::uint16_t>(value));
    WriteWord(linear + 2, static_cast<std::uint16_t>(value >> 16));
}

FarPointer RealModeMemory::ReadFarPointer(std::uint32_t linear) const {
    // The offset word is at `linear` and the segment word is two bytes above it.
    return {.segment = ReadWord(linear + 2), .offset = ReadWord(linear)};
}

void RealModeMemory::WriteFarPointer(std::uint32_t linear, FarPointer value) {
    WriteWord(linear, value.offset);
    WriteWord(linear + 2, value.segment);
}

namespace {
// How many of `length` bytes from `linear` lie inside memory.
std::size_t InsideLength(std::uint32_t linear, std::size_t length) {
    // This test also keeps `kSize - linear` below from wrapping around.
    if (linear >= RealModeMemory::kSize) return 0;
    // Example: with linear = kSize - 2 and length 5, only 2 bytes are inside.
    return std::min<std::size_t>(length, RealModeMemory::kSize - linear);
}
}  // namespace

bool RealModeMemory::ReadBlock(std::uint32_t linear, std::span<std::uint8_t> out) const {
    const std::size_t inside = InsideLength(linear, out.size());
    // The copy is skipped when nothing is inside, since `begin() + linear` would then point past
    // the vector.
    if (inside > 0) std::copy_n(bytes_.begin() + linear, inside, out.begin());
    // The part outside memory is zero-filled, so every byte of `out` is defined even when the
    // result is false.
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(inside), out.end(), std::uint8_t{0});
    return inside == out.size();
}

bool RealModeMemory::WriteBlock(std::uint32_t linear, std::span<const std::uint8_t> in) {
    const std::size_t inside = InsideLength(linear, in.size());
    // Bytes of `in` beyond the end of memory are dropped.
    if (inside > 0) std::copy_n(in.begin(), inside, bytes_.begin() + linear);
    return inside == in.size();
}

}  // namespace duvo::bios
