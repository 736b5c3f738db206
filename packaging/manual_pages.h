#pragma once

#include <string>

namespace duvo::packaging {

// The manual pages duvo(1) and duvodisk(1), made from the texts the programs print for --help.
std::string DuvoManPage();
std::string DuvodiskManPage();

}  // namespace duvo::packaging
