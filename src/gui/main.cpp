/*
 * Entry point of the desktop program. It parses the command line once before Qt starts, so help
 * and version work without a display. It parses again after QApplication is built, reporting a
 * malformed line with exit code 2. With a display present, it sets the application name and icon,
 * builds the GUI driver and the Program around it, and hands control to RunProgram. Afterwards it
 * prints every drive problem the run collected.
 */
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <vector>

#include "app/about_dialog.h"
#include "app/program.h"
#include "app/setup_dialog.h"
#include "app/start_up.h"
#include "format/main_dialog.h"
#include "gui/desktop_command_line.h"
#include "gui/gui_driver.h"
#include "gui/icon_library.h"
#include "platform/floppy/lock_release_on_signal.h"
#include "platform/kernel/home_directory.h"
#include "platform/sound/sound_setting.h"

namespace {

// Without a display Qt would end the process itself; the command line still works there.
bool HasDisplay() {
    // A non-empty value in any one of these variables counts as a display, including an explicitly
    // chosen Qt platform plugin.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return true;
    }
    return false;
}

std::vector<std::string> Arguments(int argc, char** argv) {
    // Skips argv[0], the program name.
    return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace

// The desktop program: the main dialog in a window, and the drives window beside it.
int main(int argc, char** argv) {
    using duvo::gui::DesktopRequest;
    // Help and version need no display.
    const duvo::gui::DesktopCommandLine asked = duvo::gui::ParseDesktopCommandLine(Arguments(argc, argv));
    if (asked.request == DesktopRequest::kHelp) {
        duvo::gui::PrintDesktopUsage(std::cout);
        return 0;
    }
    if (asked.request == DesktopRequest::kVersion) {
        std::cout << "duvodisk (DUVODisk) " << duvo::app::kVersionText << "\n";
        return 0;
    }
    // Exit codes: 0 for help and version, 1 for no display, 2 for a wrong command line.
    if (!HasDisplay()) {
        std::cerr
            << "duvodisk: there is no display to open the window on; `duvo help` shows the command line.\n";
        return 1;
    }
    duvo::floppy::ReleaseLocksOnTerminatingSignals();
    QApplication application(argc, argv);
    // QApplication removes its own options from argc and argv, so this second parse sees only the
    // program's arguments.
    const duvo::gui::DesktopCommandLine parsed = duvo::gui::ParseDesktopCommandLine(Arguments(argc, argv));
    if (parsed.request == DesktopRequest::kWrong) {
        std::cerr << "duvodisk: " << parsed.problem << "\nTry duvodisk --help.\n";
        return 2;
    }
    QApplication::setApplicationName(QStringLiteral("DUVODisk"));
    QApplication::setDesktopFileName(QStringLiteral("duvodisk"));
    QApplication::setWindowIcon(duvo::gui::IconOf(duvo::app::kApplicationIcon));

    duvo::gui::GuiDriver driver;
    driver.AddMenu(duvo::format::kHelpMenu);
    driver.AddMenu(duvo::app::kBootMenu);
    duvo::app::Program program(driver, duvo::kernel::FindHomeDirectory(), duvo::format::MainDialogShell(),
                               duvo::sound::MakeSoundDriver(duvo::sound::CurrentSoundSetting(), nullptr));
    std::error_code ignored;
    // A relative path is made absolute against the current directory. If that fails, the error is
    // dropped and the path is empty.
    if (!parsed.disk.empty()) program.diskForThisRun = std::filesystem::absolute(parsed.disk, ignored);
    // The lambda reads program.machine on each call, so the driver gets the drive map only while a
    // machine exists, and null otherwise.
    driver.SetDriveMapSource([&program] { return program.machine ? &program.machine->driveMap() : nullptr; });
    const int exitCode = duvo::app::RunProgram(program);
    // The problems go to stderr after RunProgram returns, whatever the exit code.
    for (const duvo::drives::DriveProblem& problem : program.driveProblems)
        std::cerr << problem.message << "\n";
    return exitCode;
}
