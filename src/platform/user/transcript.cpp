/*
 * Keeps the one-line event record, and builds the quoted text lines that the driver writes into
 * it.
 */
#include "platform/user/transcript.h"

#include <algorithm>

namespace duvo::user {

// Only "\n" becomes the two characters backslash and n; a "\r" is kept as it is.
void Transcript::Add(std::string_view line) {
    std::string oneLine;
    for (char c : line) {
        if (c == '\n') {
            oneLine += "\\n";
        } else {
            oneLine += c;
        }
    }
    lines_.push_back(std::move(oneLine));
}

std::vector<std::string> Transcript::LinesStartingWith(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : lines_) {
        if (line.starts_with(prefix)) found.push_back(line);
    }
    return found;
}

// Compares whole lines only; LinesStartingWith finds lines by their start.
bool Transcript::Contains(std::string_view line) const {
    return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
}

std::string Transcript::Text() const {
    std::string text;
    for (const std::string& line : lines_) text += line + "\n";
    return text;
}

std::string QuoteForTranscript(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The trailing space keeps prefixes apart: "text X 13 " does not match the lines of control 137.
std::string TextLinePrefix(std::string_view dialogName, int id) {
    return "text " + std::string(dialogName) + " " + std::to_string(id) + " ";
}

std::string TextLine(std::string_view dialogName, int id, std::string_view text) {
    return TextLinePrefix(dialogName, id) + QuoteForTranscript(text);
}

}  // namespace duvo::user
