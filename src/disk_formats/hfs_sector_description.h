#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/base/byte_order.h"

namespace duvo::disk_formats {

// A sector written from a description: its structures, each a list of named fields with their
// values, assembled into bytes when the program is compiled.

inline constexpr std::size_t kHfsSectorBytes = 512;
using HfsSector = std::array<std::uint8_t, kHfsSectorBytes>;

enum class HfsFieldKind : std::uint8_t {
    kNumber,        // big-endian, 1 to 4 bytes
    kZero,          // a reserved or empty area of any size
    kChars,         // characters as they stand, such as a four-character type code
    kPascalString,  // a length byte, the characters, zeros to the end of the field
    kLeadingBits,   // a bitmap whose first `number` bits are set, most significant bit first
};

struct HfsField {
    std::size_t offset;  // from the start of its structure
    std::size_t size;
    HfsFieldKind kind;
    std::uint32_t number = 0;
    std::string_view text = {};
};

constexpr HfsField NumberField(std::size_t offset, std::size_t size, std::uint32_t value) {
    return {offset, size, HfsFieldKind::kNumber, value};
}
constexpr HfsField ZeroField(std::size_t offset, std::size_t size) {
    return {offset, size, HfsFieldKind::kZero};
}
constexpr HfsField CharsField(std::size_t offset, std::string_view text) {
    return {offset, text.size(), HfsFieldKind::kChars, 0, text};
}
constexpr HfsField PascalStringField(std::size_t offset, std::size_t size, std::string_view text) {
    return {offset, size, HfsFieldKind::kPascalString, 0, text};
}
constexpr HfsField LeadingBitsField(std::size_t offset, std::size_t size, std::uint32_t bitsSet) {
    return {offset, size, HfsFieldKind::kLeadingBits, bitsSet};
}

// A structure and where it starts in the sector.
struct HfsPlacedStructure {
    std::size_t base;
    std::span<const HfsField> fields;
};

// The assembled bytes and whether the description held together: every field inside the sector, no
// two fields on the same byte, every value fitting its field.
struct HfsAssembledSector {
    HfsSector bytes{};
    bool sound = true;
};

consteval HfsAssembledSector AssembleSector(std::initializer_list<HfsPlacedStructure> structures) {
    HfsAssembledSector sector;
    std::array<bool, kHfsSectorBytes> described{};
    for (const HfsPlacedStructure& structure : structures) {
        for (const HfsField& field : structure.fields) {
            const std::size_t start = structure.base + field.offset;
            if (start + field.size > kHfsSectorBytes) return {{}, false};
            for (std::size_t i = start; i < start + field.size; ++i) {
                if (described[i]) return {{}, false};
                described[i] = true;
            }
            const std::span<std::uint8_t> bytes(sector.bytes);
            switch (field.kind) {
                case HfsFieldKind::kNumber:
                    if (field.size < 1 || field.size > 4) return {{}, false};
                    if (field.size < 4 && field.number >> (8 * field.size) != 0) return {{}, false};
                    base::StoreBe(bytes, start, field.size, field.number);
                    break;
                case HfsFieldKind::kZero:
                    break;
                case HfsFieldKind::kChars:
                    for (std::size_t i = 0; i < field.text.size(); ++i) {
                        bytes[start + i] = static_cast<std::uint8_t>(field.text[i]);
                    }
                    break;
                case HfsFieldKind::kPascalString:
                    if (field.text.size() + 1 > field.size) return {{}, false};
                    bytes[start] = static_cast<std::uint8_t>(field.text.size());
                    for (std::size_t i = 0; i < field.text.size(); ++i) {
                        bytes[start + 1 + i] = static_cast<std::uint8_t>(field.text[i]);
                    }
                    break;
                case HfsFieldKind::kLeadingBits:
                    if (field.number > 8 * field.size) return {{}, false};
                    for (std::uint32_t bit = 0; bit < field.number; ++bit) {
                        bytes[start + bit / 8] |= static_cast<std::uint8_t>(0x80u >> (bit % 8));
                    }
                    break;
            }
        }
    }
    return sector;
}

}  // namespace duvo::disk_formats
