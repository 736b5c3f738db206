/*
 * Holds the scripted user input and hands it out as the program asks: dialog visits by template
 * name, message-box answers in order or by text, and Esc polls by count. Whatever is never taken
 * is listed by Unused.
 */
#include "platform/user/input_script.h"

#include <algorithm>

namespace duvo::user {

DialogVisit& InputScript::At(std::string_view dialogName) {
    // Visits are appended, so repeated visits of one dialog are taken in the order they were
    // scripted.
    visits_.emplace_back(std::string(dialogName), DialogVisit{});
    return visits_.back().second;
}

void InputScript::Answer(MessageBoxButton button, std::string textPart) {
    answers_.push_back({button, std::move(textPart)});
}

std::optional<DialogVisit> InputScript::TakeVisit(std::string_view dialogName) {
    // Takes the first visit with this name and removes it, so the next call finds the following
    // one.
    auto found =
        std::find_if(visits_.begin(), visits_.end(), [&](const auto& v) { return v.first == dialogName; });
    if (found == visits_.end()) return std::nullopt;
    DialogVisit visit = std::move(found->second);
    visits_.erase(found);
    return visit;
}

std::optional<MessageBoxAnswer> InputScript::TakeAnswer() {
    if (answers_.empty()) return std::nullopt;
    MessageBoxAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::optional<MessageBoxAnswer> InputScript::TakeAnswerFor(std::string_view text) {
    auto found = std::find_if(answers_.begin(), answers_.end(), [text](const MessageBoxAnswer& a) {
        // An empty textPart is found in any text, so it matches the first box asked about.
        return text.find(a.textPart) != std::string_view::npos;
    });
    if (found == answers_.end()) return std::nullopt;
    MessageBoxAnswer answer = *found;
    answers_.erase(found);
    return answer;
}

std::vector<std::string> InputScript::Unused() const {
    std::vector<std::string> unused;
    for (const auto& [name, visit] : visits_) unused.push_back("a visit of " + name);
    for (const MessageBoxAnswer& answer : answers_) {
        unused.push_back(std::string("the answer ") + MessageBoxButtonName(answer.button) + " to \"" +
                         answer.textPart + "\"");
    }
    for (int poll : escapePolls_) {
        // Polls above the count made were never reached. With Esc scripted at poll 3 and only two
        // polls, this reports "Esc at poll 3".
        if (poll > polls_) unused.push_back("Esc at poll " + std::to_string(poll));
    }
    return unused;
}

}  // namespace duvo::user
