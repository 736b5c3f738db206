#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace duvo::base {

// Lays a file down record by record, the mirror of ByteReader: each record is added at the end as
// zero bytes of its exact size, and its fields are stored at the same named offsets the reader loads
// them from. A record's span stays valid until the next record is added.
class ByteWriter {
  public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    std::size_t size() const { return out_.size(); }

    std::span<std::uint8_t> Add(std::size_t count) {
        const std::size_t at = out_.size();
        out_.resize(at + count);
        return std::span<std::uint8_t>(out_).subspan(at, count);
    }

    void Append(std::span<const std::uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }

  private:
    std::vector<std::uint8_t>& out_;
};

}  // namespace duvo::base
