#pragma once

#include <deque>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/user/dialog_template.h"
#include "platform/user/message_box.h"
#include "platform/user/user_input.h"

namespace duvo::user {

// What the user does while one dialog is shown, in order.
class DialogVisit {
  public:
    DialogVisit& Press(int id) { return Add(UserInput::Press(id)); }
    DialogVisit& Check(int id, bool on = true) { return Add(UserInput::Check(id, on)); }
    DialogVisit& Type(int id, std::string text) { return Add(UserInput::Type(id, std::move(text))); }
    DialogVisit& Select(int id, int index) { return Add(UserInput::Select(id, index)); }
    DialogVisit& SelectText(int id, std::string text) {
        return Add(UserInput::SelectText(id, std::move(text)));
    }
    DialogVisit& DoubleClick(int id, int index) { return Add(UserInput::DoubleClick(id, index)); }
    DialogVisit& DoubleClickText(int id, std::string text) {
        return Add(UserInput::DoubleClickText(id, std::move(text)));
    }
    DialogVisit& DoubleClickStart(int id, std::string text) {
        return Add(UserInput::DoubleClickStart(id, std::move(text)));
    }
    DialogVisit& Enter() { return Add(UserInput::Enter()); }
    DialogVisit& Escape() { return Add(UserInput::Escape()); }
    DialogVisit& Close() { return Add(UserInput::Close()); }
    DialogVisit& System(SysCommand command) { return Add(UserInput::System(command)); }
    DialogVisit& Menu(int id) { return Add(UserInput::Menu(id)); }
    DialogVisit& Add(UserInput input) {
        inputs.push_back(std::move(input));
        return *this;
    }

    std::deque<UserInput> inputs;
};

// The answer to the next message box, which must contain `textPart` in its text.
struct MessageBoxAnswer {
    MessageBoxButton button;
    std::string textPart;
};

// The user's part, written down before the program runs: for each dialog template, the visits in
// the order the dialog will be shown; the answers to the message boxes in order; and the questions
// "was Esc pressed?" that are to be answered yes.
class InputScript {
  public:
    // A new visit of the dialog with this template name; fill it in with the returned visit.
    DialogVisit& At(std::string_view dialogName);
    DialogVisit& At(const DialogTemplate& dialogTemplate) { return At(dialogTemplate.name); }
    void Answer(MessageBoxButton button, std::string textPart = {});
    // The poll-th question whether Esc was pressed (counted from 1) is answered yes.
    void EscapeAtPoll(int poll) { escapePolls_.insert(poll); }

    std::optional<DialogVisit> TakeVisit(std::string_view dialogName);
    // The next answer, whatever box it was meant for.
    std::optional<MessageBoxAnswer> TakeAnswer();
    // The first answer meant for a box with this text.
    std::optional<MessageBoxAnswer> TakeAnswerFor(std::string_view text);
    bool TakeEscapePoll() { return escapePolls_.contains(++polls_); }

    // What was scripted and never used, one line each.
    std::vector<std::string> Unused() const;

  private:
    std::deque<std::pair<std::string, DialogVisit>> visits_;
    std::deque<MessageBoxAnswer> answers_;
    std::set<int> escapePolls_;
    int polls_ = 0;
};

}  // namespace duvo::user
