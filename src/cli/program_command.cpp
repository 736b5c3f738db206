/*
 * Runs one command through the same program the desktop starts, with a TerminalDriver in place of
 * the user's screen. The driver reports the status box as a progress line, the Preparation scripts
 * the user's part, and the message loop plays that script out. Success is judged before Release.
 */
#include "cli/program_command.h"

#include "app/start_up.h"
#include "app/status_box.h"
#include "format/main_dialog.h"
#include "platform/sound/sound_setting.h"

namespace duvo::cli {

namespace {

// The status box: its step, detail, percentage and media errors make the progress line.
constexpr int kStatusLineIds[] = {app::status_box::kStep, app::status_box::kDetail, app::status_box::kPercent,
                                  app::status_box::kMediaErrors};

}  // namespace

// Linear search: a letter matches when 'A' plus the entry's dosDrive equals it, so dosDrive 0 is A
// and 1 is B.
int FloppyIndex(const app::Program& program, char letter) {
    const engine::FloppyDriveTable& drives = program.floppyDrives();
    for (int i = 0; i < drives.count; ++i) {
        if ('A' + drives.entries[i].dosDrive == letter) return i;
    }
    return -1;
}

int RunProgramCommand(const CommandContext& context, const Preparation& prepare, const char* doneDialog) {
    // Without a doneDialog a run that ends counts as done; with one, the driver must have seen
    // that dialog open.
    return RunProgramCommand(context, prepare, [doneDialog](app::Program&, const TerminalDriver& driver) {
        return !doneDialog || driver.HasOpened(doneDialog);
    });
}

int RunProgramCommand(const CommandContext& context, const Preparation& prepare,
                      const SuccessTest& succeeded) {
    TerminalDriver driver(context.out, context.err, context.errIsTerminal);
    driver.ShowProgressOf(app::kStatusBoxTemplate.name,
                          {std::begin(kStatusLineIds), std::end(kStatusLineIds)});
    app::Program program(driver, kernel::HomeDirectoryResult{context.home, context.homeProblem},
                         format::MainDialogShell(),
                         sound::MakeSoundDriver(sound::CurrentSoundSetting(), nullptr));
    if (!app::StartProgram(program)) return kExitFailure;
    for (const drives::DriveProblem& problem : program.driveProblems) context.err << problem.message << "\n";
    const int prepared = prepare(program, driver);
    driver.RunMessageLoop();
    // A failed preparation skips the test, and its own status is returned first, ahead of an error
    // shown or a called-off operation.
    const bool done = prepared == kExitOk && succeeded(program, driver);
    program.Release();
    if (prepared != kExitOk) return prepared;
    if (driver.errorShown()) return kExitFailure;
    if (!done) {
        context.err << "The operation was called off; nothing was done.\n";
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace duvo::cli
