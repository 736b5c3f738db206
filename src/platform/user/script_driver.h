#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/user/input_script.h"
#include "platform/user/transcript.h"
#include "platform/user/user_driver.h"

namespace duvo::user {

// The driver of scenario tests: the user's part comes from an InputScript, and everything shown or
// heard goes to a Transcript:
//   open NAME                          a dialog appeared
//   close NAME RESULT / close NAME     a modal dialog ended with its result / a modeless one went away
//   text NAME ID "TEXT"                the program set a control's text
//   > NAME INPUT                       the user's input ("> DUV4W press 102")
//   message "CAPTION" ICON "TEXT" -> BUTTON
//   help TOPIC / help closed / beep / repaint NAME
// A dialog or message box the script did not expect, input the user could not have given, and a
// modal dialog left open when its visit ran out are failures: each is reported with the transcript
// so far, and the program goes on as if the dialog had been cancelled.
class ScriptDriver final : public UserDriver {
  public:
    using FailureHandler = std::function<void(const std::string& failure)>;

    ScriptDriver();

    InputScript& script() { return script_; }
    Transcript& transcript() { return transcript_; }
    const Transcript& transcript() const { return transcript_; }
    // Called with each failure (the failure, then the transcript so far); by default they are kept.
    void OnFailure(FailureHandler handler) { onFailure_ = std::move(handler); }
    const std::vector<std::string>& failures() const { return failures_; }

    // Gives one input to a live dialog now, as the user would; false (and a failure) when the user
    // could not have given it.
    bool Perform(Dialog& dialog, const UserInput& input);
    // The next plain window cannot be created.
    void FailNextWindow() { failNextWindow_ = true; }

    MessageBoxButton ShowMessageBox(const MessageBoxRequest& request, Window* owner) override;
    bool EscapePressed() override { return script_.TakeEscapePoll(); }
    void OpenHelp(int topic) override;
    void CloseHelp() override;
    void Beep() override;
    void Repaint(Dialog& dialog) override;
    void ControlChanged(Dialog& dialog, int id, ControlChange change) override;

  protected:
    bool CanCreateWindow(const WindowCreateParams& params) override;
    void Opened(Window& window) override;
    void Closed(Window& window) override;
    bool DeliverInput() override;
    bool DeliverModalInput(Dialog& dialog) override;

  private:
    void Fail(const std::string& failure);

    InputScript script_;
    Transcript transcript_;
    FailureHandler onFailure_;
    std::vector<std::string> failures_;
    std::map<const Window*, std::deque<UserInput>> pending_;  // each shown dialog's remaining input
    bool failNextWindow_ = false;
};

}  // namespace duvo::user
