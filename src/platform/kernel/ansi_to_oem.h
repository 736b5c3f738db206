#pragma once

#include <cstdint>
#include <string>

namespace duvo::kernel {

// The platform's ANSI to OEM conversion: a Windows ANSI (code page 1252) byte as the IBM PC (code
// page 437) byte of the same character, an accented letter the PC lacks as its plain letter, and
// anything else as "?". Bytes below 80h are the same in both.
std::uint8_t AnsiToOem(std::uint8_t byte);
void AnsiToOem(std::string& text);

}  // namespace duvo::kernel
