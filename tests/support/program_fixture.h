#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>

#include "app/program.h"
#include "app/start_up.h"
#include "platform/sound/sound_setting.h"
#include "platform/sound/voice_note.h"
#include "platform/user/script_driver.h"
#include "support/temp_folder.h"

namespace duvo::test {

// A program started in a home directory of its own with the script driver: every failure of the
// script fails the test with the transcript so far, and the cues sound into the transcript.
class ProgramFixture {
  public:
    explicit ProgramFixture(app::ShellDialogs dialogs) : dialogs_(dialogs) {
        driver.OnFailure([](const std::string& failure) { ADD_FAILURE() << failure; });
    }

    // A new Program over the home directory, sharing the driver (a second instance when one runs).
    std::unique_ptr<app::Program> NewProgram() {
        auto voices = sound::MakeSoundDriver(
            {sound::SoundOutputKind::kTranscript, {}, true}, [this](std::span<const sound::VoiceNote> notes) {
                driver.transcript().Add("sound " + sound::DescribeNotes(notes));
            });
        return std::make_unique<app::Program>(driver, kernel::HomeDirectoryResult{home.path(), {}}, dialogs_,
                                              std::move(voices));
    }

    // Start-up, then the posted command that creates the dialogs; the loop is not entered, so a test
    // can give input one step at a time. False when start-up failed.
    bool Start() {
        program = NewProgram();
        if (!app::StartProgram(*program)) return false;
        return driver.DispatchPosted();
    }

    // The whole run: start-up, the loop with the scripted input, and the end.
    int Run() {
        program = NewProgram();
        return app::RunProgram(*program);
    }

    // Gives input to the main dialog as the user would, then sends what it posted.
    void Do(const user::UserInput& input) {
        ASSERT_NE(program->mainDialog, nullptr);
        driver.Perform(*program->mainDialog, input);
        driver.DispatchPosted();
    }

    std::string SettingsText() const { return ReadText(home / "DUV4W.INI"); }

    TempFolder home;
    user::ScriptDriver driver;
    std::unique_ptr<app::Program> program;

  private:
    app::ShellDialogs dialogs_;
};

}  // namespace duvo::test
