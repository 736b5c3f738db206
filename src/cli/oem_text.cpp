/*
 * Turns OEM bytes into UTF-8. Each byte maps through the code page 437 table to one UTF-16 unit,
 * except tab, line feed and carriage return, which pass through as they are, and AppendUtf8
 * encodes that unit.
 */
#include "cli/oem_text.h"

#include "platform/base/code_page_437.h"

namespace duvo::cli {

namespace {

// Encodes one unit in one to three bytes; for example 0xE9 is below 0x800 and gives 0xC3 then
// 0xA9.
void AppendUtf8(std::string& text, char16_t character) {
    if (character < 0x80) {
        text += static_cast<char>(character);
    } else if (character < 0x800) {
        text += static_cast<char>(0xC0 | character >> 6);
        text += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | character >> 12);
        text += static_cast<char>(0x80 | (character >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (character & 0x3F));
    }
}

}  // namespace

std::string OemToUtf8(std::string_view bytes) {
    std::string text;
    // Every input byte gives at least one output byte, so this is a lower bound.
    text.reserve(bytes.size());
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const bool keeps = byte == '\t' || byte == '\n' || byte == '\r';
        AppendUtf8(text, keeps ? char16_t{byte} : base::kCodePage437[byte]);
    }
    return text;
}

}  // namespace duvo::cli
