#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace duvo::gui {

// The system's texts are bytes. Most are in the ANSI character set; controls in the OEM font show the
// bytes of a disk as the PC showed them, through code page 437.

QString FromAnsi(std::string_view bytes);
std::string ToAnsi(const QString& text);  // characters ANSI has no byte for become "?"

// Tab, line feed and carriage return stay what they are, so that text keeps its lines; the other
// control bytes show the PC's pictures for them.
QString FromOem(std::string_view bytes);
std::string ToOem(const QString& text);  // characters code page 437 has no byte for become "?"

}  // namespace duvo::gui
