/*
 * Defines the setup dialog and its boot menu, and runs the dialog as a modal box. DO_SETUP sends
 * the init message to Open, which copies the settings and the catalogue's DMF gap into the
 * controls. Command messages go to Command, which keeps dependent controls enabled, opens the boot
 * file list and help, and calls Store on OK. Store copies each control back into the program's
 * settings and catalogue and gathers the changed keys in a SettingsWrite, so all of them reach the
 * settings file in a single write. Cancel ends the box without touching the settings.
 */
#include "app/setup_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "app/boot_file_list_dialog.h"
#include "app/field_number.h"
#include "app/settings_keys.h"

namespace duvo::app {

namespace {

namespace sd = setup_dialog;
using enum user::ControlKind;
using user::ControlTemplate;

constexpr std::uint32_t kTab = user::kTabStop;
constexpr int kBootFromCDrive = 128;  // the BIOS number of the first hard disk

// Each row gives the control id, kind, text, position, size and style. kGroup starts a new group
// at the first beep box, the first message field and the OK button.
constexpr ControlTemplate kControls[] = {
    {sd::kBeepOnError, kCheckBox, "Beep on error", 8, 6, 110, 10, kTab | user::kGroup},     // Beep bit 0
    {sd::kBeepOnWarning, kCheckBox, "Beep on warning", 8, 18, 110, 10, kTab},               // bit 1
    {sd::kBeepWhenDone, kCheckBox, "Beep when done", 8, 30, 110, 10, kTab},                 // bit 2
    {sd::kDetectOldFormat, kCheckBox, "Detect old formatting ", 8, 44, 110, 10, kTab},      // look first
    {sd::kIncludingNonDos, kCheckBox, "(Including non-DOS)", 20, 56, 98, 10, kTab},         // with 123
    {sd::kDiagnosticLog, kCheckBox, "Diagnostic log", 8, 68, 110, 10, kTab},                // DUV4.LOG
    {sd::kLevel2Verify, kCheckBox, "Level 2 verify", 8, 80, 110, 10, kTab},                 // write first
    {sd::kSaveLabel, kCheckBox, "Save last volume label", 132, 6, 116, 10, kTab},           // at exit
    {sd::kSaveSerial, kCheckBox, "Save last serial number", 132, 18, 116, 10, kTab},        // at exit
    {sd::kIncrementSerial, kCheckBox, "Increment serial #", 132, 30, 116, 10, kTab},        // after a format
    {sd::kRetryOnError, kCheckBox, "Re-try on error", 132, 44, 66, 10, kTab},               // Retry > 0
    {sd::kRetryCount, kDropDownList, "", 202, 42, 30, 80, kTab},                            // the count
    {sd::kIgnoreCopyErrors, kCheckBox, "Ignore copy errors", 132, 56, 116, 10, kTab},       // copies go on
    {sd::kDoNotPrompt, kCheckBox, "Do not prompt", 132, 68, 116, 10, kTab},                 // no prompts
    {sd::kDmfGapLabel, kText, "DMF gap (5 to 16)", 132, 82, 68, 8},                         //
    {sd::kDmfGap, kEdit, "", 202, 80, 30, 12, kTab, 2},                                     // DMFGAP
    {sd::kMessage1Label, kText, "Msg 1", 8, 100, 24, 8},                                    //
    {sd::kMessage1, kEdit, "", 34, 98, 214, 12, kTab | user::kGroup, sd::kMessage1Length},  // Bootmsg1
    {sd::kMessage2Label, kText, "Msg 2", 8, 116, 24, 8},                                    //
    {sd::kMessage2, kEdit, "", 34, 114, 214, 12, kTab, sd::kMessage2Length},                // Bootmsg2
    {sd::kBootFromC, kCheckBox, "Always boot from C: drive", 34, 130, 110, 10, kTab},       // BootFromC
    {sd::kOk, kPushButton, "&OK", 8, 148, 50, 14, user::kDefault | kTab | user::kGroup},    //
    {sd::kCancel, kPushButton, "&Cancel", 64, 148, 50, 14, kTab},                           //
    {sd::kHelp, kPushButton, "&Help...", 198, 148, 50, 14, kTab},                           // topic 804
};

// The menu's single command reaches Command as kBootFiles.
constexpr user::MenuEntry kBootMenuEntries[] = {
    {"&Boot files", sd::kBootFiles},  // EDITBOOT
};

void Open(const Program& program, user::Dialog& dialog) {
    const Settings& settings = program.settings;
    // Beep holds three bits: 1 for error, 2 for warning and 4 for done. Beep 5 checks the error
    // and done boxes.
    dialog.Check(sd::kBeepOnError, (settings.beep & 1) != 0);
    dialog.Check(sd::kBeepOnWarning, (settings.beep & 2) != 0);
    dialog.Check(sd::kBeepWhenDone, (settings.beep & 4) != 0);
    dialog.Check(sd::kDetectOldFormat, settings.detectOldFormat != 0);
    dialog.Check(sd::kIncludingNonDos, settings.detectNonDos != 0);
    // The non-DOS box only matters while old-format detection is on, so it starts disabled
    // otherwise; Command keeps it in step afterwards.
    dialog.Enable(sd::kIncludingNonDos, settings.detectOldFormat != 0);
    dialog.Check(sd::kDiagnosticLog, settings.log != 0);
    dialog.Check(sd::kLevel2Verify, settings.verifyLevel2 != 0);
    dialog.Check(sd::kSaveLabel, settings.keepLabel != 0);
    dialog.Check(sd::kSaveSerial, settings.keepSerial != 0);
    dialog.Check(sd::kIncrementSerial, settings.incrementSerial != 0);
    for (const char* item : sd::kRetryItems) dialog.AddItem(sd::kRetryCount, item);
    // A negative count keeps the number while retrying is off.
    dialog.Check(sd::kRetryOnError, settings.retry > 0);
    dialog.Enable(sd::kRetryCount, settings.retry >= 0);
    // The list index is the count minus one, so Retry 3 or -3 selects index 2. Retry 0 leaves the
    // box unchecked but enabled and selects -1.
    dialog.Select(sd::kRetryCount, std::abs(settings.retry) - 1);
    dialog.Check(sd::kIgnoreCopyErrors, settings.ignoreErrors != 0);
    dialog.Check(sd::kDoNotPrompt, settings.noPrompt != 0);
    // The gap is shown from the catalogue, not from Settings.
    dialog.SetText(sd::kDmfGap, std::to_string(program.catalogue.DmfGap()));
    dialog.SetText(sd::kMessage1, settings.bootMessage1);
    dialog.SetText(sd::kMessage2, settings.bootMessage2);
    dialog.Check(sd::kBootFromC, settings.bootFromC != 0);
}

// Takes every control into the settings and writes them, in the order the program always wrote them,
// in one replacement of the file.
void Store(Program& program, const user::Dialog& dialog) {
    Settings& settings = program.settings;
    SettingsWrite keys(settings);
    // Sets a field and queues its key in one step, so the key order in the file follows the order
    // of these calls.
    auto store = [&](int Settings::*field, int value) {
        settings.*field = value;
        keys.Add(field);
    };
    // With error and done checked this gives 1 + 0 + 4 = 5.
    store(&Settings::beep, dialog.Checked(sd::kBeepOnError) + 2 * dialog.Checked(sd::kBeepOnWarning) +
                               4 * dialog.Checked(sd::kBeepWhenDone));
    store(&Settings::keepLabel, dialog.Checked(sd::kSaveLabel));
    store(&Settings::detectOldFormat, dialog.Checked(sd::kDetectOldFormat));
    store(&Settings::detectNonDos, dialog.Checked(sd::kIncludingNonDos));
    store(&Settings::log, dialog.Checked(sd::kDiagnosticLog));
    store(&Settings::keepSerial, dialog.Checked(sd::kSaveSerial));
    store(&Settings::incrementSerial, dialog.Checked(sd::kIncrementSerial));
    // Checked gives 128 plus BootBase and unchecked gives BootBase alone; with BootBase 0 that is
    // 128 or 0.
    store(&Settings::bootFromC, (dialog.Checked(sd::kBootFromC) ? kBootFromCDrive : 0) + settings.bootBase);
    store(&Settings::verifyLevel2, dialog.Checked(sd::kLevel2Verify));
    store(&Settings::noPrompt, dialog.Checked(sd::kDoNotPrompt));
    store(&Settings::ignoreErrors, dialog.Checked(sd::kIgnoreCopyErrors));

    // The typed number is clamped to 5..16 before it is kept: 3 becomes 5, and 20 becomes 16.
    const unsigned gap = ReadFieldNumber(dialog.Text(sd::kDmfGap));
    program.catalogue.SetDmfGap(static_cast<int>(std::clamp<unsigned>(gap, kDmfGapLow, kDmfGapHigh)));
    // The gap is queued from the catalogue after it is set, so the written value is the clamped
    // one.
    keys.AddDmfGap(program.catalogue);

    // With no item selected the index is -1, and the count 0.
    const int count = dialog.Selection(sd::kRetryCount) + 1;
    // The sign records the check box. Selection 2 unchecked stores -3, which Open later shows as
    // unchecked and disabled at index 2.
    store(&Settings::retry, dialog.Checked(sd::kRetryOnError) ? count : -count);

    // The boot messages are read with their length limits and queued after all the numbers.
    settings.bootMessage1 = dialog.Text(sd::kMessage1, sd::kMessage1Length);
    settings.bootMessage2 = dialog.Text(sd::kMessage2, sd::kMessage2Length);
    keys.Add(&Settings::bootMessage1).Add(&Settings::bootMessage2);
    // Without a settings file, the new values live only in memory.
    if (program.settingsFile) program.settingsFile->Write(keys);
}

bool Command(Program& program, user::Dialog& dialog, const user::Message& message) {
    switch (message.id) {
        case sd::kDetectOldFormat:
            // Enabling follows the check box on every click.
            dialog.Enable(sd::kIncludingNonDos, dialog.Checked(sd::kDetectOldFormat));
            return true;
        case sd::kRetryOnError:
            dialog.Enable(sd::kRetryCount, dialog.Checked(sd::kRetryOnError));
            return true;
        case sd::kBootFiles:
            OpenBootFileList(program, dialog);
            return true;
        case sd::kHelp:
            program.driver.OpenHelp(sd::kHelpTopic);
            program.helpOpened = true;
            return true;
        case sd::kOk:
            // Settings are stored before the box ends with 1. Cancel and the close command end
            // with 0 and store nothing.
            Store(program, dialog);
            dialog.End(1);
            return true;
        case sd::kCancel:
        case user::kIdCancel:
            dialog.End(0);
            return true;
        default:
            // Other commands are reported as not handled.
            return false;
    }
}

}  // namespace

const user::DialogTemplate kSetupDialogTemplate = {
    "SETUP",     "DUVODisk Setup", 30, 16, 256, 168, user::kVisibleDialog | user::kModalFrame,
    "BOOT_MENU", kControls};

const user::MenuTemplate kBootMenu = {"BOOT_MENU", kBootMenuEntries};

// Only init and command messages are handled here; any other kind returns false.
bool DO_SETUP(Program& program, user::Dialog& dialog, const user::Message& message) {
    switch (message.kind) {
        case user::MessageKind::kInitDialog:
            Open(program, dialog);
            return true;
        case user::MessageKind::kCommand:
            return Command(program, dialog, message);
        default:
            return false;
    }
}

void OpenSetupDialog(Program& program) {
    program.RunModal(kSetupDialogTemplate, DO_SETUP);
}

}  // namespace duvo::app
