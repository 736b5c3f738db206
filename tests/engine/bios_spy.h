#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/bios/bios.h"
#include "platform/bios/diskette_parameter_table.h"
#include "platform/bios/far_pointer.h"
#include "platform/bios/registers.h"

namespace duvo::engine::fixtures {

// One interrupt 13h request as it reached the BIOS, with the parameter table it was served with.
struct SeenRequest {
    bios::Registers registers;
    bios::DisketteParameters table;
};

// A hook on interrupt 13h, installed the real-mode way, that notes every request and passes it on
// to the BIOS, or, while scripted statuses are left, answers with the next one instead.
class BiosSpy {
  public:
    explicit BiosSpy(bios::Bios& bios);

    std::vector<SeenRequest> seen;
    std::deque<std::uint8_t> answers;
    // Called with the function of each request the BIOS served, once it has served it.
    std::function<void(std::uint8_t function)> afterEach;

    std::vector<std::uint8_t> Functions() const;
    const SeenRequest& Last() const { return seen.back(); }

  private:
    bios::FarPointer saved_;
};

}  // namespace duvo::engine::fixtures
