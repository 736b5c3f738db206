#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/machine.h"
#include "app/settings.h"
#include "app/settings_file.h"
#include "disk_formats/disk_catalogue.h"
#include "platform/drives/drive_map.h"
#include "platform/kernel/home_directory.h"
#include "platform/sound/sound_driver.h"
#include "platform/user/dialog.h"
#include "platform/user/user_driver.h"
#include "recognition/recognition_result.h"

namespace duvo::app {

class Program;

// A dialog procedure of the program: like every procedure of the system it works on the Program.
using ProgramProcedure = bool (*)(Program& program, user::Dialog& dialog, const user::Message& message);

struct ProgramDialog {
    const user::DialogTemplate* dialogTemplate = nullptr;
    ProgramProcedure procedure = nullptr;
};

// What the face that starts the program (desktop or command line) hands the shell: the dialogs the
// main window creates, so that the shell needs to know nothing of their contents.
struct ShellDialogs {
    ProgramDialog mainDialog;  // DUV4W with DODUV
    ProgramDialog statusBox;   // STATUS with DO_GO; none until the format driver provides it
    // Copies the main dialog's selections, check marks and its label and serial texts into the
    // settings, for the shutdown to save.
    void (*takeExitChoices)(Program& program, const user::Dialog& mainDialog) = nullptr;
};

// The main dialog's state that the operations it starts share.
struct MainDialogState {
    // The type at the list position; after a quick format, the type found.
    disk_formats::DiskType currentDiskType;
    bool initialised = false;  // the control rules apply from then on
    std::string replacedIcon;  // the dialog class icon before ours; Exit and close put it back
};

// The copy dialogs' state that lives in memory only.
struct CopyDialogState {
    bool advanced = false;     // the advanced box: unchecked at start, kept between openings, never saved
    std::string imagePattern;  // what the image file chooser lists
    std::string chosenImage;   // the chooser's result: the full path of the file chosen
};

inline constexpr const char* kApplicationIcon = "DUV4_ICON";
inline constexpr const char* kHelpFile = "duv4w.hlp";

// The program-wide state, one per running program: what start-up found and loaded, the windows, and
// the state the dialogs share. Dialog procedures and operations receive it.
class Program {
  public:
    Program(user::UserDriver& driver, kernel::HomeDirectoryResult home, ShellDialogs dialogs,
            std::unique_ptr<sound::SoundDriver> voices);
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    user::UserDriver& driver;
    const kernel::HomeDirectoryResult home;
    const ShellDialogs dialogs;
    std::filesystem::path settingsPath;               // DUV4W.INI in the home directory
    std::filesystem::path logPath;                    // DUV4.LOG beside it
    std::unique_ptr<Machine> machine;                 // from start-up on
    std::vector<drives::DriveProblem> driveProblems;  // what loading the drive map found wrong
    std::filesystem::path diskForThisRun;  // a disk file to put in A: at start-up, for this run only
    Settings settings;
    disk_formats::DiskCatalogue catalogue;  // with the cylinder counts and DMF gap of the settings
    std::optional<SettingsFile> settingsFile;

    user::Window* mainWindow = nullptr;
    user::Dialog* mainDialog = nullptr;
    user::Dialog* statusBox = nullptr;
    bool helpOpened = false;
    MainDialogState mainState;
    CopyDialogState copyState;
    // DialogReinitFlag: set by the browsers and the image file chooser when they refill themselves, so
    // that the one-time part of their initialisation is skipped; cleared by whoever opens them.
    bool dialogReinitFlag = false;
    recognition::RecognitionResult recognition;  // what the last look at a disk found

    // The floppy drives start-up found; empty before it.
    const engine::FloppyDriveTable& floppyDrives() const;
    // The current drive of the main dialog; null when there is none.
    const engine::FloppyDriveEntry* CurrentDrive() const;

    // Sound cue n as the Beep setting allows; returns when the tune has ended.
    void SoundCue(int n);
    // Checkpoint n of the diagnostic log (n <= 0 starts an operation), when the log is on.
    void LogEvent(int n);
    // Shows a message box owned by the main dialog (none before it exists).
    user::MessageBoxButton Message(const std::string& text, const std::string& caption,
                                   user::MessageBoxIcon icon,
                                   user::MessageBoxButtons buttons = user::MessageBoxButtons::kOk);

    // The procedure bound to this program, for the driver.
    user::DialogProcedure Procedure(ProgramProcedure procedure);
    // Runs a modal dialog of the program, owned by the main dialog.
    int RunModal(const user::DialogTemplate& dialogTemplate, ProgramProcedure procedure);

    // Called when a user's operation (a format, a copy) has ended: the disks it changed are saved to
    // their files now, each all at once, so that an interrupted run never leaves half an operation.
    // Disks that could not be saved are shown as Release shows them.
    void EndOperation();

    // The machine's exit steps and the saving of the disks, once. Disks that could not be saved are
    // shown to the user; one that no longer fits its raw image is offered its track image.
    void Release();

  private:
    void ShowDriveProblems(const std::vector<drives::DriveProblem>& problems);
    void OfferTrackImage(const drives::DriveProblem& problem);

    std::unique_ptr<sound::SoundDriver> voices_;
};

}  // namespace duvo::app
