#pragma once

#include <cstdint>
#include <string>

namespace duvo::recognition {

// A byte count with commas between groups of three digits: "999", "1,000", "1,457,664". The millions
// group is not split further ("4294,967,295"). Every byte count the program shows goes through it.
std::string FormatThousands(std::uint32_t count);

}  // namespace duvo::recognition
