#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace duvo::base {

// Takes a file apart record by record. Every record is checked against what is left before it is
// handed out, so a count or length that claims more than the file holds is caught before anything
// is read from it or allocated for it. Fields inside a record are then loaded at their named offsets.
class ByteReader {
  public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t offset() const { return offset_; }
    std::size_t remaining() const { return bytes_.size() - offset_; }
    bool Has(std::size_t count) const { return remaining() >= count; }

    // The next `count` bytes, and moves past them; none (and no move) when the bytes end first.
    std::optional<std::span<const std::uint8_t>> Take(std::size_t count) {
        if (!Has(count)) return std::nullopt;
        const std::span<const std::uint8_t> taken = bytes_.subspan(offset_, count);
        offset_ += count;
        return taken;
    }

  private:
    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

}  // namespace duvo::base
