/*
 * TerminalDriver runs a command-line session without drawing anything. Message boxes and refusals
 * go to the error stream, chosen dialogs print their texts to the output stream, and each input
 * comes from the script, from a per-dialog answerer or from a default button. Opened queues a
 * dialog's scripted inputs under its window. DeliverInput and DeliverModalInput pop one input per
 * call, after printing any dialog that has become due. Closed drops every per-window entry, so a
 * later window at the same address starts fresh. A progress line left open by Repaint is ended
 * before the next message box, or when its dialog closes.
 */
#include "cli/terminal_driver.h"

#include <algorithm>
#include <map>

#include "cli/oem_text.h"

namespace duvo::cli {

namespace {

// Gives the button for a box with no usable scripted answer: OK for OK and OK/Cancel, Yes for
// Yes/No and Yes/No/Cancel, and Cancel for Retry/Cancel or any value the switch does not list.
user::MessageBoxButton FirstButton(user::MessageBoxButtons buttons) {
    switch (buttons) {
        case user::MessageBoxButtons::kOk:
        case user::MessageBoxButtons::kOkCancel:
            return user::MessageBoxButton::kOk;
        case user::MessageBoxButtons::kYesNo:
        case user::MessageBoxButtons::kYesNoCancel:
            return user::MessageBoxButton::kYes;
        case user::MessageBoxButtons::kRetryCancel:
            break;
    }
    // Retrying without a user to change anything would never end.
    return user::MessageBoxButton::kCancel;
}

}  // namespace

// Builds the result one character at a time, and each '\n' adds at most one space. "A\nB" and "A
// \nB" both give "A B". "A\n\nB" also gives "A B", because the second break already finds a space
// at the end of the line.
std::string OneLine(const std::string& text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') {
            line += text[i];
            continue;
        }
        // Looks at both the line built so far and the next raw character, so a space on either
        // side of the break means no space is added.
        const bool spaceBeside =
            (!line.empty() && line.back() == ' ') || (i + 1 < text.size() && text[i + 1] == ' ');
        if (!spaceBeside) line += ' ';
    }
    return line;
}

TerminalDriver::TerminalDriver(std::ostream& out, std::ostream& err, bool errIsTerminal)
    : out_(out), err_(err), errIsTerminal_(errIsTerminal) {}

// The ids are kept in order, and Repaint joins their texts in that same order.
void TerminalDriver::ShowProgressOf(std::string dialogName, std::vector<int> ids) {
    progressDialog_ = std::move(dialogName);
    progressIds_ = std::move(ids);
}

// Every text, even an empty one, is recorded for Showed, in the order the boxes appear.
user::MessageBoxButton TerminalDriver::ShowMessageBox(const user::MessageBoxRequest& request, user::Window*) {
    // A question with the stop sign (overwrite?) is no error report; its answer decides.
    if (request.icon == user::MessageBoxIcon::kError && request.buttons == user::MessageBoxButtons::kOk) {
        errorShown_ = true;
    }
    shownTexts_.push_back(request.text);
    // Repaint leaves the cursor in the middle of the progress line, so that line is ended first
    // and the message starts on a line of its own.
    if (progressShown_) {
        err_ << "\n";
        progressShown_ = false;
    }
    if (!request.text.empty()) err_ << request.caption << ": " << OneLine(request.text) << "\n";
    std::optional<user::MessageBoxAnswer> answer = script_.TakeAnswerFor(request.text);
    // A scripted answer naming a button this box does not offer is ignored, and the box falls back
    // to FirstButton.
    if (answer && user::Offers(request.buttons, answer->button)) return answer->button;
    return FirstButton(request.buttons);
}

void TerminalDriver::Refuse(std::string_view message) {
    err_ << message << "\n";
    errorShown_ = true;
}

// Matches a substring in any recorded message-box text, the empty ones included.
bool TerminalDriver::Showed(std::string_view textPart) const {
    return std::any_of(shownTexts_.begin(), shownTexts_.end(), [textPart](const std::string& text) {
        return text.find(textPart) != std::string::npos;
    });
}

// The bell is written only to a terminal, and it is flushed so that it sounds at once.
void TerminalDriver::Beep() {
    if (errIsTerminal_) err_ << '\a' << std::flush;
}

// Example: ids {1, 2} with texts "Reading" and "50%" write "\rReading  50%". The \r returns to the
// start of the line, and \x1b[K erases what is left of an earlier, longer line. Empty texts are
// skipped, so no double separator appears.
void TerminalDriver::Repaint(user::Dialog& dialog) {
    if (!errIsTerminal_ || dialog.name() != progressDialog_) return;
    std::string line;
    for (int id : progressIds_) {
        const std::string text = OneLine(dialog.Text(id));
        if (!text.empty()) line += (line.empty() ? "" : "  ") + text;
    }
    err_ << "\r" << line << "\x1b[K" << std::flush;
    progressShown_ = true;
}

// Only dialogs are tracked. Their names are recorded for HasOpened. A scripted visit for that name
// becomes the queue of inputs keyed by this window.
void TerminalDriver::Opened(user::Window& window) {
    user::Dialog* dialog = window.AsDialog();
    if (!dialog) return;
    opened_.insert(std::string(dialog->name()));
    if (std::optional<user::DialogVisit> visit = script_.TakeVisit(dialog->name())) {
        pending_[dialog] = std::move(visit->inputs);
    }
}

void TerminalDriver::Closed(user::Window& window) {
    pending_.erase(&window);
    answered_.erase(&window);
    answerersDone_.erase(&window);
    shown_.erase(&window);
    if (progressShown_ && window.AsDialog() && window.AsDialog()->name() == progressDialog_) {
        err_ << "\n";
        progressShown_ = false;
    }
}

// ApplyUserInput returns an empty string on success. Any other text counts as an error for the
// exit status.
bool TerminalDriver::Perform(user::Dialog& dialog, const user::UserInput& input) {
    const std::string problem = user::ApplyUserInput(dialog, input);
    if (problem.empty()) return true;
    err_ << "duvo: " << problem << "\n";
    errorShown_ = true;
    return false;
}

void TerminalDriver::Print(const user::Dialog& dialog) {
    // Top to bottom: texts on the same row of the dialog print on one line; of the radio buttons and
    // check boxes, the checked ones; a visible list, its items.
    std::map<int, std::string> rows;
    // Rows and lists are keyed by the control's y coordinate. The std::map ordering prints them
    // top to bottom, and controls sharing a y join in controls() order.
    std::map<int, std::vector<std::string>> lists;
    for (const user::ControlState& control : dialog.controls()) {
        if (!control.visible) continue;
        const bool oem = (control.style & user::kOemFont) != 0;
        if (control.kind == user::ControlKind::kListBox) {
            for (const std::string& item : control.items) lists[control.y].push_back(oem ? OemToUtf8(item) : item);
            continue;
        }
        const bool chosen = (control.kind == user::ControlKind::kRadioButton ||
                             control.kind == user::ControlKind::kCheckBox) &&
                            control.checked;
        // Only texts and checked radio buttons or check boxes go into a row, and only when their
        // text is not empty.
        if ((control.kind != user::ControlKind::kText && !chosen) || control.text.empty()) continue;
        std::string& row = rows[control.y];
        row += (row.empty() ? "" : " ") + OneLine(oem ? OemToUtf8(control.text) : control.text);
    }
    // The y values of rows and of lists are merged, so that at one y the row prints before the
    // list's items.
    std::set<int> places;
    for (const auto& [y, row] : rows) places.insert(y);
    for (const auto& [y, items] : lists) places.insert(y);
    for (int y : places) {
        if (const auto row = rows.find(y); row != rows.end()) out_ << row->second << "\n";
        if (const auto list = lists.find(y); list != lists.end()) {
            for (const std::string& item : list->second) out_ << item << "\n";
        }
    }
}

void TerminalDriver::ShowNewDialogs() {
    for (user::Window* window : LiveWindows()) {
        const user::Dialog* dialog = window->AsDialog();
        // Hidden windows and windows that are not dialogs are never printed.
        if (!dialog || !window->visible()) continue;
        const std::string name(dialog->name());
        const auto pending = pending_.find(window);
        // A dialog with no queue, or with an empty one, counts as settled.
        const bool settled = pending == pending_.end() || pending->second.empty();
        const bool wanted = printed_.contains(name) || (printedSettled_.contains(name) && settled);
        // shown_.insert succeeds only the first time for a window, so each dialog prints at most
        // once while it lives.
        if (wanted && shown_.insert(dialog).second) Print(*dialog);
    }
}

// Delivers one input per call, from the first live window that still has a queued one. It returns
// true even when Perform fails, and false only when no queue has anything left.
bool TerminalDriver::DeliverInput() {
    ShowNewDialogs();
    for (user::Window* window : LiveWindows()) {
        auto found = pending_.find(window);
        if (found == pending_.end() || found->second.empty()) continue;
        user::UserInput input = std::move(found->second.front());
        found->second.pop_front();
        // AsDialog is not null here, because Opened queues inputs only for dialogs.
        Perform(*window->AsDialog(), input);
        return true;
    }
    return false;
}

bool TerminalDriver::DeliverModalInput(user::Dialog& dialog) {
    ShowNewDialogs();
    auto found = pending_.find(&dialog);
    if (found != pending_.end() && !found->second.empty()) {
        user::UserInput input = std::move(found->second.front());
        found->second.pop_front();
        Perform(dialog, input);
        return true;
    }
    // Used only after the scripted queue is empty. It is asked again on every wait until it
    // returns nothing or an input fails.
    if (const auto answerer = answerers_.find(std::string(dialog.name()));
        answerer != answerers_.end() && !answerersDone_.contains(&dialog)) {
        if (const std::optional<user::UserInput> input = answerer->second(dialog)) {
            // An input the user could not give ends this answerer's turn for the dialog. The
            // current call still counts as delivered.
            if (!Perform(dialog, *input)) answerersDone_.insert(&dialog);
            return true;
        }
        answerersDone_.insert(&dialog);
    }
    // The default button is pressed at most once per dialog. A dialog without one (id 0) reports
    // that nothing was delivered.
    if (answered_.contains(&dialog) || dialog.DefaultButton() == 0) return false;
    answered_.insert(&dialog);
    Perform(dialog, user::UserInput::Enter());
    return true;
}

}  // namespace duvo::cli
