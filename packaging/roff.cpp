#include "packaging/roff.h"

#include <sstream>

namespace duvo::packaging {

std::string RoffText(std::string_view text) {
    std::string out;
    bool lineStart = true;
    for (char c : text) {
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        lineStart = c == '\n';
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";  // a minus, so that options print and copy as typed
        } else {
            out += c;
        }
    }
    return out;
}

std::string RoffParagraphs(std::string_view text) {
    std::string out;
    std::istringstream lines{std::string(text)};
    bool inParagraph = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty()) {
            inParagraph = false;
            continue;
        }
        if (!inParagraph) out += ".PP\n";
        inParagraph = true;
        out += RoffText(line) + "\n";
    }
    return out;
}

std::string RoffVerbatim(std::string_view text) {
    std::string out = ".nf\n";
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        // A blank line in no-fill mode is a request-free way to keep the gap.
        out += line.empty() ? std::string("\\&\n") : RoffText(line) + "\n";
    }
    return out + ".fi\n";
}

}  // namespace duvo::packaging
