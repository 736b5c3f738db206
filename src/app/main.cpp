#include <iostream>

#include "app/program.h"
#include "app/start_up.h"
#include "cli/terminal_driver.h"
#include "format/main_dialog.h"
#include "platform/kernel/home_directory.h"
#include "platform/sound/sound_setting.h"

// The desktop program. Until its window exists it runs with the terminal driver: it starts as it
// always will, draws the main dialog as text, and ends, as a user who closes the window at once
// (nothing is saved). It never reads standard input.
int main() {
    duvo::cli::TerminalDriver driver(std::cout, std::cerr, false);
    driver.DrawWhenOpened(duvo::format::kMainDialogTemplate.name);
    duvo::app::Program program(driver, duvo::kernel::FindHomeDirectory(), duvo::format::MainDialogShell(),
                               duvo::sound::MakeSoundDriver(duvo::sound::CurrentSoundSetting(), nullptr));
    const int exitCode = duvo::app::RunProgram(program);
    for (const duvo::drives::DriveProblem& problem : program.driveProblems) std::cerr << problem.message << "\n";
    std::cout << "\nThe desktop window is not built yet; `duvo help` shows the command line.\n";
    return exitCode;
}
