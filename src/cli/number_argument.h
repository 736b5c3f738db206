#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace duvo::cli {

// The whole text as a decimal number, sign allowed; false for anything else.
bool ReadNumber(std::string_view text, int& value);

// A number flag within its range into `out`, or the problem: "NAME takes a number from LOW to HIGH."
std::string ReadRanged(const std::string& name, const std::string& text, int low, int high,
                       std::optional<int>& out);

}  // namespace duvo::cli
