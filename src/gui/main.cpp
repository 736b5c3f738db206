#include <QApplication>
#include <cstdlib>
#include <iostream>

#include "app/program.h"
#include "app/setup_dialog.h"
#include "app/start_up.h"
#include "format/main_dialog.h"
#include "gui/gui_driver.h"
#include "gui/icon_library.h"
#include "platform/floppy/lock_release_on_signal.h"
#include "platform/kernel/home_directory.h"
#include "platform/sound/sound_setting.h"

namespace {

// Without a display Qt would end the process itself; the command line still works there.
bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace

// The desktop program: the main dialog in a window, and the drives window beside it.
int main(int argc, char** argv) {
    if (!HasDisplay()) {
        std::cerr
            << "duvodisk: there is no display to open the window on; `duvo help` shows the command line.\n";
        return 1;
    }
    duvo::floppy::ReleaseLocksOnTerminatingSignals();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("DUVODisk"));
    QApplication::setDesktopFileName(QStringLiteral("duvodisk"));
    QApplication::setWindowIcon(duvo::gui::IconOf(duvo::app::kApplicationIcon));

    duvo::gui::GuiDriver driver;
    driver.AddMenu(duvo::format::kHelpMenu);
    driver.AddMenu(duvo::app::kBootMenu);
    duvo::app::Program program(driver, duvo::kernel::FindHomeDirectory(), duvo::format::MainDialogShell(),
                               duvo::sound::MakeSoundDriver(duvo::sound::CurrentSoundSetting(), nullptr));
    driver.SetDriveMapSource([&program] { return program.machine ? &program.machine->driveMap() : nullptr; });
    const int exitCode = duvo::app::RunProgram(program);
    for (const duvo::drives::DriveProblem& problem : program.driveProblems)
        std::cerr << problem.message << "\n";
    return exitCode;
}
