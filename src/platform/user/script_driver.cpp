/*
 * Plays a scripted user for tests: each dialog that opens takes the input queue of the script's
 * visit for its name, the loops pull those inputs one at a time, and each message box takes the
 * script's next answer. Every event becomes a transcript line, and each failure goes through Fail,
 * which appends the transcript so far.
 */
#include "platform/user/script_driver.h"

namespace duvo::user {

// By default failures are only collected in failures_, and OnFailure replaces this handler.
ScriptDriver::ScriptDriver()
    : onFailure_([this](const std::string& failure) { failures_.push_back(failure); }) {}

void ScriptDriver::Fail(const std::string& failure) {
    onFailure_(failure + "\nTranscript so far:\n" + transcript_.Text());
}

bool ScriptDriver::Perform(Dialog& dialog, const UserInput& input) {
    // The input line is written before the input is applied, so any lines its messages produce
    // come after it.
    transcript_.Add("> " + std::string(dialog.name()) + " " + DescribeInput(input));
    std::string problem = ApplyUserInput(dialog, input);
    if (problem.empty()) return true;
    Fail("The user cannot do that: " + problem);
    return false;
}

MessageBoxButton ScriptDriver::ShowMessageBox(const MessageBoxRequest& request, Window*) {
    std::string line = "message " + QuoteForTranscript(request.caption) + " " +
                       MessageBoxIconName(request.icon) + " " + QuoteForTranscript(request.text);
    // The box matches only when an answer is waiting, the answer's textPart occurs somewhere in
    // the box's text, and the box offers the answer's button.
    std::optional<MessageBoxAnswer> answer = script_.TakeAnswer();
    if (!answer || request.text.find(answer->textPart) == std::string::npos ||
        !Offers(request.buttons, answer->button)) {
        transcript_.Add(line + " -> (unexpected)");
        Fail("Unexpected message box: " + line);
        // On a mismatch the box answers as if cancelled: Cancel if offered, else No, else OK, so a
        // kYesNo box gives No.
        return Offers(request.buttons, MessageBoxButton::kCancel) ? MessageBoxButton::kCancel
               : Offers(request.buttons, MessageBoxButton::kNo)   ? MessageBoxButton::kNo
                                                                  : MessageBoxButton::kOk;
    }
    transcript_.Add(line + " -> " + MessageBoxButtonName(answer->button));
    return answer->button;
}

void ScriptDriver::OpenHelp(int topic) {
    transcript_.Add("help " + std::to_string(topic));
}

void ScriptDriver::CloseHelp() {
    transcript_.Add("help closed");
}

void ScriptDriver::Beep() {
    transcript_.Add("beep");
}

void ScriptDriver::Repaint(Dialog& dialog) {
    transcript_.Add("repaint " + std::string(dialog.name()));
}

void ScriptDriver::ControlChanged(Dialog& dialog, int id, ControlChange change) {
    if (change != ControlChange::kText) return;
    transcript_.Add(TextLine(dialog.name(), id, dialog.Text(id)));
}

// The flag is cleared on every call, so FailNextWindow refuses exactly the next attempt.
bool ScriptDriver::CanCreateWindow(const WindowCreateParams&) {
    const bool can = !failNextWindow_;
    failNextWindow_ = false;
    return can;
}

void ScriptDriver::Opened(Window& window) {
    Dialog* dialog = window.AsDialog();
    if (!dialog) return;
    transcript_.Add("open " + std::string(dialog->name()));
    // Only a modal dialog without a visit is a failure; a modeless one may simply receive no
    // input.
    if (std::optional<DialogVisit> visit = script_.TakeVisit(dialog->name())) {
        pending_[dialog] = std::move(visit->inputs);
    } else if (dialog->modal()) {
        Fail("Unexpected dialog: " + std::string(dialog->name()));
    }
}

void ScriptDriver::Closed(Window& window) {
    pending_.erase(&window);
    Dialog* dialog = window.AsDialog();
    if (!dialog) return;
    std::string line = "close " + std::string(dialog->name());
    if (dialog->ended()) line += " " + std::to_string(dialog->result());
    transcript_.Add(line);
}

bool ScriptDriver::DeliverInput() {
    // The first live dialog in creation order that has input left and has not ended gets exactly
    // one input per call.
    for (Window* window : LiveWindows()) {
        auto found = pending_.find(window);
        if (found == pending_.end() || found->second.empty() || window->AsDialog()->ended()) continue;
        UserInput input = std::move(found->second.front());
        found->second.pop_front();
        Perform(*window->AsDialog(), input);
        return true;
    }
    return false;
}

bool ScriptDriver::DeliverModalInput(Dialog& dialog) {
    auto found = pending_.find(&dialog);
    // With no queue, Opened has already reported the missing visit; with an empty queue, the visit
    // ran out while the dialog is still open. Either way, false makes RunModal stop and return
    // kNoDialogResult.
    if (found == pending_.end() || found->second.empty()) {
        if (found != pending_.end()) Fail("The script left " + std::string(dialog.name()) + " open");
        return false;
    }
    UserInput input = std::move(found->second.front());
    found->second.pop_front();
    Perform(dialog, input);
    return true;
}

}  // namespace duvo::user
