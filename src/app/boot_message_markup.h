#pragma once

#include <string>
#include <string_view>

namespace duvo::app {

// The boot messages are stored and edited as one line in which '~' stands for a carriage return and
// '^' for a line feed; the boot sector gets the bytes they stand for.
std::string ExpandBootMessageMarkup(std::string_view marked);

}  // namespace duvo::app
