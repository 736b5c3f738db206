/*
 * Runs start-up up to and around the message loop. StartProgram registers the window class if
 * needed, then has StartMachine check the home directory, load the drive map, add the run's disk,
 * build the machine and start its host bridge. After that it loads the settings, creates the main
 * window and posts it a command. RunProgram wraps this around the loop and releases the program
 * afterwards. A failure at any step returns false before the later steps run.
 */
#include "app/start_up.h"

#include <memory>

#include "app/event_log.h"
#include "app/main_window.h"

namespace duvo::app {

namespace {

void StartUpError(Program& program, const std::string& text) {
    program.driver.ShowMessageBox({text, kStartUpCaption, user::MessageBoxIcon::kError}, nullptr);
}

// The host bridge's start-up over the drives of the drive map, which lives in the home directory.
bool StartMachine(Program& program) {
    // Without a usable home directory there is no drive map to load, so start-up stops here with
    // the home's own message and no machine is built.
    if (!program.home.ok()) {
        StartUpError(program, program.home.message);
        return false;
    }
    drives::LoadedDriveMap loaded = drives::DriveMap::Load(program.home.path);
    // The problems are taken before the map is moved into the Machine, since `loaded` is emptied
    // by that move.
    program.driveProblems = std::move(loaded.problems);
    if (!program.diskForThisRun.empty()) {
        drives::DriveMapResult put =
            loaded.map.InsertForThisRun(kDiskForThisRunLetter, program.diskForThisRun);
        // A disk that cannot be inserted only earns a warning; the machine still starts without
        // it.
        if (!put.ok()) {
            program.driver.ShowMessageBox({put.message, kStartUpCaption, user::MessageBoxIcon::kWarning},
                                          nullptr);
        }
    }
    program.machine = std::make_unique<Machine>(std::move(loaded.map));
    // Start yields a value only on failure. The failure carries its own sound cue, text and
    // caption.
    if (std::optional<engine::StartupFailure> failure = program.machine->hostBridge().Start()) {
        program.SoundCue(failure->soundCue);
        program.driver.ShowMessageBox(
            {std::string(failure->text), std::string(failure->caption), user::MessageBoxIcon::kError},
            nullptr);
        // The machine already exists at this point, so it is released before returning false.
        program.Release();
        return false;
    }
    return true;
}

}  // namespace

bool StartProgram(Program& program, const StartUpPlatform& platform) {
    user::UserDriver& driver = program.driver;
    // A class registered by another instance skips the protected-mode check, since that instance
    // has already passed it.
    if (!driver.ClassRegistered(kMainWindowClass)) {
        if (!platform.protectedMode) {
            driver.Beep();
            StartUpError(program, kRealModeMessage);
            return false;
        }
        driver.RegisterClass(kMainWindowClass);
    }
    if (!StartMachine(program)) return false;

    // Both paths are built only after StartMachine has confirmed the home directory is usable.
    program.settingsPath = program.home.path / kSettingsFileName;
    program.logPath = program.home.path / kEventLogFileName;
    program.settingsFile.emplace(program.settingsPath);
    program.settingsFile->Load(program.settings, program.catalogue);
    // An oversized settings file is only a warning: start-up goes on with whatever settings Load
    // left in place.
    if (program.settingsFile->tooLarge()) {
        driver.ShowMessageBox(
            {program.settingsPath.string() + " is larger than " + kernel::kProfileSizeLimitText +
                 ", which no settings file reaches: it was not read, and this run's "
                 "choices will not be saved into it.",
             kStartUpCaption, user::MessageBoxIcon::kWarning},
            nullptr);
    }

    user::WindowCreateParams params{kMainWindowClass, kStartUpCaption, kApplicationIcon};
    program.mainWindow = driver.CreatePlainWindow(
        params,
        [&program](user::Window& window, const user::Message& m) { return MAINWNDPROC(program, window, m); });
    // A window that cannot be created ends start-up silently, after releasing the machine.
    if (!program.mainWindow) {
        program.Release();
        return false;
    }
    program.mainWindow->Show(true);
    // The command is posted rather than handled here, so it runs only once RunProgram's message
    // loop is going.
    program.mainWindow->Post(user::Message::Command(kCreateDialogsCommand));
    return true;
}

int RunProgram(Program& program, const StartUpPlatform& platform) {
    if (!StartProgram(program, platform)) return 0;
    const int exitCode = program.driver.RunMessageLoop();
    // Release comes after the loop however it ended. This is also the point where a failed
    // StartProgram has already released on its own.
    program.Release();
    return exitCode;
}

}  // namespace duvo::app
