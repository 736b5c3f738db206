#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user/input_script.h"
#include "platform/user/user_driver.h"

namespace duvo::cli {

// The driver of the `duvo` command line. Dialogs are not drawn: a command writes down, in the script,
// the controls a user would set and the buttons a user would press, and the program runs them.
//  - A message box prints to standard error as "CAPTION: text", its line breaks shown as spaces; an
//    empty one (shown before the real message when an operation is stopped) prints nothing. It takes
//    the first scripted answer meant for its text, or else its first button (Cancel for Retry/Cancel).
//  - A modal dialog without scripted input is answered with its default button (an insert-disk
//    prompt: OK, the disk must already be in the drive).
//  - A dialog may be answered by what it shows: its answerer gives the input each time it waits,
//    until it has none to give.
//  - Dialogs named to be printed show their texts on standard output when they open (the completion
//    texts and the About box), or once the scripted input has been given to them (the browsers); a
//    visible list prints its items, one a line. What the OEM font shows prints through code page 437.
//  - The progress dialog prints its texts on one updating line of standard error, only when that is
//    a terminal.
// Whether an error was shown decides the exit status.
class TerminalDriver final : public user::UserDriver {
  public:
    TerminalDriver(std::ostream& out, std::ostream& err, bool errIsTerminal);

    user::InputScript& script() { return script_; }
    // An error message box was shown, or the command asked for input a user could not give.
    bool errorShown() const { return errorShown_; }

    // The dialog's texts go to standard output when it opens.
    void PrintWhenOpened(std::string dialogName) { printed_.insert(std::move(dialogName)); }
    // ... or when it waits with no scripted input left: after the user's walk through a browser.
    void PrintWhenSettled(std::string dialogName) { printedSettled_.insert(std::move(dialogName)); }
    // A dialog of that name without scripted input is answered, each time it waits, by `answerer`;
    // once it gives no input, the default button answers. Input the user could not give ends its turn.
    using Answerer = std::function<std::optional<user::UserInput>(const user::Dialog&)>;
    void AnswerWith(std::string dialogName, Answerer answerer) {
        answerers_[std::move(dialogName)] = std::move(answerer);
    }
    // The command cannot do what was asked: `message` goes to standard error and the run fails.
    void Refuse(std::string_view message);
    // Whether a message box whose text holds `textPart` was shown during the run.
    bool Showed(std::string_view textPart) const;
    // Whether a dialog of that name has opened during the run.
    bool HasOpened(const std::string& dialogName) const { return opened_.contains(dialogName); }
    // The dialog whose repaints show progress, and the controls whose texts make the line.
    void ShowProgressOf(std::string dialogName, std::vector<int> ids);

    user::MessageBoxButton ShowMessageBox(const user::MessageBoxRequest& request,
                                          user::Window* owner) override;
    bool EscapePressed() override { return false; }
    void OpenHelp(int) override {}
    void CloseHelp() override {}
    void Beep() override;
    void Repaint(user::Dialog& dialog) override;

  protected:
    void Opened(user::Window& window) override;
    void Closed(user::Window& window) override;
    bool DeliverInput() override;
    bool DeliverModalInput(user::Dialog& dialog) override;

  private:
    // False when the user could not have given the input.
    bool Perform(user::Dialog& dialog, const user::UserInput& input);
    void Print(const user::Dialog& dialog);
    // Prints each new dialog that asks for it; called when the dialogs wait for input.
    void ShowNewDialogs();

    std::ostream& out_;
    std::ostream& err_;
    bool errIsTerminal_;
    bool errorShown_ = false;
    bool progressShown_ = false;
    user::InputScript script_;
    std::set<std::string> printed_;
    std::set<std::string> printedSettled_;
    std::map<std::string, Answerer> answerers_;
    std::set<std::string> opened_;
    std::string progressDialog_;
    std::vector<int> progressIds_;
    std::map<const user::Window*, std::deque<user::UserInput>> pending_;
    std::set<const user::Window*> answered_;  // modal dialogs whose default button was pressed
    std::set<const user::Window*> answerersDone_;  // dialogs whose answerer has no more input
    std::set<const user::Window*> shown_;     // dialogs whose texts were printed
    std::vector<std::string> shownTexts_;     // the texts of the message boxes, in order
};

// The text on one line: a line break becomes a space, unless a space stands beside it already.
std::string OneLine(const std::string& text);

}  // namespace duvo::cli
