#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace duvo::user {

// Everything a user saw and heard, one line each, in order. Line breaks inside a text are written
// as "\n" so that every event stays on its line.
class Transcript {
  public:
    void Add(std::string_view line);
    const std::vector<std::string>& lines() const { return lines_; }
    // The lines that start with `prefix`, in order.
    std::vector<std::string> LinesStartingWith(std::string_view prefix) const;
    bool Contains(std::string_view line) const;
    // All lines, each ended by a line feed.
    std::string Text() const;

  private:
    std::vector<std::string> lines_;
};

// The text with line breaks written as "\n", in double quotes.
std::string QuoteForTranscript(std::string_view text);

// The line that says a control of a dialog shows a new text: text STATUS 137 "100% done". The prefix
// without the text matches the control's every change.
std::string TextLinePrefix(std::string_view dialogName, int id);
std::string TextLine(std::string_view dialogName, int id, std::string_view text);

}  // namespace duvo::user
