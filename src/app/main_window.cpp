/*
 * Holds the main window's procedure and the program's shutdown. On command, the window creates the
 * status box and the main dialog, both modeless and owned by the main window. On close it runs
 * ShutDown, which saves the settings, releases the machine and then destroys the dialogs.
 */
#include "app/main_window.h"

namespace duvo::app {

namespace {

void CreateDialogs(Program& program) {
    const ShellDialogs& dialogs = program.dialogs;
    // A missing template skips that dialog, and its pointer stays null.
    if (dialogs.statusBox.dialogTemplate) {
        program.statusBox =
            program.driver.CreateModeless(*dialogs.statusBox.dialogTemplate,
                                          program.Procedure(dialogs.statusBox.procedure), program.mainWindow);
    }
    if (dialogs.mainDialog.dialogTemplate) {
        program.mainDialog = program.driver.CreateModeless(*dialogs.mainDialog.dialogTemplate,
                                                           program.Procedure(dialogs.mainDialog.procedure),
                                                           program.mainWindow);
    }
}

}  // namespace

void ShutDown(Program& program) {
    if (program.mainDialog && program.settingsFile) {
        // The choices are copied into the settings first because SaveAtExit writes the settings as
        // they stand at that moment.
        if (program.dialogs.takeExitChoices) program.dialogs.takeExitChoices(program, *program.mainDialog);
        program.settingsFile->SaveAtExit(program.settings, program.catalogue);
    }
    // Release runs before the dialogs are destroyed because the problem messages it may show are
    // owned by the main dialog.
    program.Release();
    program.driver.Destroy(program.mainDialog);
    program.driver.Destroy(program.statusBox);
    if (program.helpOpened) program.driver.CloseHelp();
    program.mainDialog = nullptr;
    // Both pointers are cleared so that later message boxes have no owner and nothing refers to
    // the destroyed dialogs.
    program.statusBox = nullptr;
    program.driver.PostQuit(0);
}

bool MAINWNDPROC(Program& program, user::Window&, const user::Message& message) {
    switch (message.kind) {
        case user::MessageKind::kCommand:
            if (message.id != kCreateDialogsCommand) return false;
            CreateDialogs(program);
            return true;
        case user::MessageKind::kClose:
            ShutDown(program);
            return true;
        case user::MessageKind::kSysCommand:
            if (message.sysCommand != user::SysCommand::kClose) return false;
            program.driver.PostQuit(0);
            return true;
        default:
            return false;
    }
}

}  // namespace duvo::app
