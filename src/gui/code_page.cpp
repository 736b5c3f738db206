/*
 * Converts between byte strings and QString in two ways. ANSI is treated as Latin-1, where each
 * byte is the character of the same value. OEM goes through the code page 437 table, except for
 * tab, line feed and carriage return, which keep their meaning.
 */
#include "gui/code_page.h"

#include <cstdint>

#include "platform/base/code_page_437.h"

namespace duvo::gui {

namespace {

bool KeepsItsMeaning(unsigned char byte) {
    return byte == '\t' || byte == '\n' || byte == '\r';
}

}  // namespace

QString FromAnsi(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string ToAnsi(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    // Characters below 256 become the byte of the same value; all others become '?'.
    for (QChar c : text) bytes.push_back(c.unicode() < 256 ? static_cast<char>(c.unicode()) : '?');
    return bytes;
}

QString FromOem(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text.append(KeepsItsMeaning(byte) ? QChar(byte) : QChar(base::kCodePage437[byte]));
    }
    return text;
}

std::string ToOem(const QString& text) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) {
        char byte = '?';
        // Below 0x80 a character becomes the byte of the same value without consulting the table.
        if (c.unicode() < 0x80) {
            byte = static_cast<char>(c.unicode());
        } else {
            // Searches table entries 1 to 255; if several share the character the highest byte
            // wins, and with no match the byte stays '?'.
            for (int i = 1; i < 256; ++i) {
                if (base::kCodePage437[i] == c.unicode()) byte = static_cast<char>(i);
            }
        }
        bytes.push_back(byte);
    }
    return bytes;
}

}  // namespace duvo::gui
