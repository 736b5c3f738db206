/*
 * Builds the modal "Copy Disk" dialog, which picks the source and target floppy drives, the fixed
 * disk used as the "Via" drive, file copies, reformatting and the advanced geometry. Open fills
 * the drive lists from the floppy drive table and the Via list from the machine's fixed disks. It
 * then brings the saved indexes onto those lists, shows each side's drive kind and applies the
 * enabling rules. Each change in Command updates program.settings or copyState at once, so the
 * values hold even without Close. Close writes six keys and ends the dialog, while Esc and the
 * close message do nothing. "&Start copy" hands the dialog to StartCopy.
 */
#include "copy/copy_dialog.h"

#include <algorithm>

#include "app/drive_kind_display.h"
#include "copy/advanced_copy_dialog.h"
#include "copy/copy_driver.h"
#include "copy/via_drives.h"
#include "platform/drives/drive_letter.h"

namespace duvo::copy {

namespace {

namespace cd = copy_dialog;
using enum user::ControlKind;
using user::ControlTemplate;

constexpr std::uint32_t kTab = user::kTabStop;

// The icon of one drive kind, hidden until the drive-kind display shows it.
constexpr ControlTemplate KindIcon(int first, int kind, int x, int y) {
    constexpr const char* kNames[] = {"DISK5L_ICON", "DISK3L_ICON", "DISK5H_ICON", "DISK3H_ICON",
                                      "DISK3E_ICON"};
    return {first + kind, kIcon, kNames[kind], x, y, 20, 20, user::kHidden};
}

constexpr ControlTemplate kControls[] = {
    {cd::kSourceGroup, kGroupBox, " Source ", 4, 4, 94, 86},                               // source side
    {cd::kSourceList, kDropDownList, "", 10, 16, 30, 60, kTab | user::kGroup},             // source drive
    {cd::kSourceKind, kText, "From type", 10, 32, 60, 8},                                  // its kind
    KindIcon(cd::kFirstSourceIcon, 0, 72, 14),                                             // the kind's icon
    KindIcon(cd::kFirstSourceIcon, 1, 72, 14),                                             //
    KindIcon(cd::kFirstSourceIcon, 2, 72, 14),                                             //
    KindIcon(cd::kFirstSourceIcon, 3, 72, 14),                                             //
    KindIcon(cd::kFirstSourceIcon, 4, 72, 14),                                             //
    {cd::kCopyFromFile, kCheckBox, "Copy from file...", 10, 46, 80, 10, kTab},             // CopyFromFile
    {cd::kAdvancedBox, kCheckBox, "", 10, 64, 10, 10, kTab},                               // the advanced box
    {cd::kAdvanced, kPushButton, "Advanced...", 24, 62, 56, 14, kTab},                     // ACOPY
    {cd::kArrow, kIcon, "ARROW_ICON", 101, 30, 20, 20},                                    // from, to
    {cd::kTargetGroup, kGroupBox, " Target ", 124, 4, 94, 86},                             // target side
    {cd::kTargetList, kDropDownList, "", 130, 16, 30, 60, kTab | user::kGroup},            // target drive
    {cd::kTargetKind, kText, "To type", 130, 32, 60, 8},                                   // its kind
    KindIcon(cd::kFirstTargetIcon, 0, 192, 14),                                            // the kind's icon
    KindIcon(cd::kFirstTargetIcon, 1, 192, 14),                                            //
    KindIcon(cd::kFirstTargetIcon, 2, 192, 14),                                            //
    KindIcon(cd::kFirstTargetIcon, 3, 192, 14),                                            //
    KindIcon(cd::kFirstTargetIcon, 4, 192, 14),                                            //
    {cd::kCopyToFile, kCheckBox, "Copy to file...", 130, 46, 80, 10, kTab},                // CopyToFile
    {cd::kAlwaysReformat, kCheckBox, "Always re-format", 130, 58, 80, 10, kTab},           // Format
    {cd::kViaLabel, kText, "Via:", 130, 74, 20, 8},                                        //
    {cd::kViaList, kDropDownList, "", 150, 72, 30, 60, kTab},                              // temporary file
    {cd::kSeparator, kEtchedLine, "", 4, 96, 214, 1},                                      //
    {cd::kStartCopy, kPushButton, "&Start copy", 10, 106, 60, 16, user::kDefault | kTab},  // one copy
    {cd::kClose, kPushButton, "&Close", 82, 106, 60, 16, kTab},                            // saves
    {cd::kHelp, kPushButton, "&Help", 154, 106, 60, 16, kTab},                             // topic 808
};

// What "&Close" writes, in this order.
constexpr int app::Settings::*const kCopySettingsKeys[] = {
    &app::Settings::copyFrom, &app::Settings::copyTo,     &app::Settings::copyVia,
    &app::Settings::format,   &app::Settings::copyToFile, &app::Settings::copyFromFile};

// Copying from a file and copying to a file exclude each other, because each check box disables
// the other. From a file also disables the source list and the advanced box and button. To a file
// disables the target list and reformatting. The Advanced button additionally needs the advanced
// box on.
void ApplyRules(const app::Program& program, user::Dialog& dialog) {
    const bool fromFile = dialog.Checked(cd::kCopyFromFile);
    const bool toFile = dialog.Checked(cd::kCopyToFile);
    dialog.Enable(cd::kCopyToFile, !fromFile);
    dialog.Enable(cd::kSourceList, !fromFile);
    dialog.Enable(cd::kAdvancedBox, !fromFile);
    dialog.Enable(cd::kAdvanced, !fromFile && program.copyState.advanced);
    dialog.Enable(cd::kCopyFromFile, !toFile);
    dialog.Enable(cd::kTargetList, !toFile);
    dialog.Enable(cd::kAlwaysReformat, !toFile);
}

void ShowSides(const app::Program& program, user::Dialog& dialog) {
    const engine::FloppyDriveTable& drives = program.floppyDrives();
    app::ShowDriveKindDisplay(dialog, cd::kSourceKind, cd::kFirstSourceIcon,
                              drives.At(program.settings.copyFrom));
    app::ShowDriveKindDisplay(dialog, cd::kTargetKind, cd::kFirstTargetIcon,
                              drives.At(program.settings.copyTo));
}

void Open(app::Program& program, user::Dialog& dialog) {
    app::Settings& settings = program.settings;
    const engine::FloppyDriveTable& drives = program.floppyDrives();
    // Both lists get the same names in table order, so a list index is the table index that
    // copyFrom and copyTo hold.
    for (int i = 0; i < drives.count; ++i) {
        const std::string name = drives::DriveName(static_cast<char>('A' + drives.entries[i].dosDrive));
        dialog.AddItem(cd::kSourceList, name);
        dialog.AddItem(cd::kTargetList, name);
    }
    // Indexes saved with other drives are brought onto the list, so that a copy always names a drive.
    settings.copyFrom = std::clamp(settings.copyFrom, 0, std::max(drives.count - 1, 0));
    // Example: with 2 drives, a saved index of 3 becomes 1. With none, std::max keeps the upper
    // bound at 0 so std::clamp stays valid, and the index becomes 0.
    settings.copyTo = std::clamp(settings.copyTo, 0, std::max(drives.count - 1, 0));
    dialog.Select(cd::kSourceList, settings.copyFrom);
    dialog.Select(cd::kTargetList, settings.copyTo);
    // Without a machine, the Via list stays empty.
    if (program.machine) {
        for (char letter : FixedDiskLetters(program.machine->dos()))
            dialog.AddItem(cd::kViaList, drives::DriveName(letter));
    }
    // -1 stands for no Via drive chosen yet, and the entry starting with "C:" is taken.
    if (settings.copyVia == -1) settings.copyVia = dialog.FindPrefix(cd::kViaList, "C:");
    dialog.Select(cd::kViaList, settings.copyVia);
    ShowSides(program, dialog);
    dialog.Check(cd::kAlwaysReformat, settings.format != 0);
    dialog.Check(cd::kCopyToFile, settings.copyToFile != 0);
    dialog.Check(cd::kCopyFromFile, settings.copyFromFile != 0);
    // The advanced box comes from copyState, not from settings, and Close does not write it.
    dialog.Check(cd::kAdvancedBox, program.copyState.advanced);
    ApplyRules(program, dialog);
}

void Close(app::Program& program, user::Dialog& dialog) {
    if (program.settingsFile) program.settingsFile->Write(program.settings, kCopySettingsKeys);
    dialog.End(1);
}

bool Command(app::Program& program, user::Dialog& dialog, const user::Message& message) {
    app::Settings& settings = program.settings;
    const bool selectionChanged = message.notification == user::Notification::kSelectionChanged;
    switch (message.id) {
        case cd::kAdvancedBox:
            program.copyState.advanced = dialog.Checked(cd::kAdvancedBox);
            ApplyRules(program, dialog);
            return true;
        case cd::kAlwaysReformat:
            settings.format = dialog.Checked(cd::kAlwaysReformat);
            return true;
        case cd::kCopyToFile:
            settings.copyToFile = dialog.Checked(cd::kCopyToFile);
            ApplyRules(program, dialog);
            return true;
        case cd::kCopyFromFile:
            settings.copyFromFile = dialog.Checked(cd::kCopyFromFile);
            ApplyRules(program, dialog);
            return true;
        case cd::kAdvanced:
            OpenAdvancedCopyDialog(program);
            return true;
        case cd::kSourceList:
            // Only selection-change notifications count, and a negative selection is ignored, so
            // the drive indexes stay on the list.
            if (selectionChanged && dialog.Selection(cd::kSourceList) >= 0) {
                settings.copyFrom = dialog.Selection(cd::kSourceList);
                ShowSides(program, dialog);
            }
            return true;
        case cd::kTargetList:
            if (selectionChanged && dialog.Selection(cd::kTargetList) >= 0) {
                settings.copyTo = dialog.Selection(cd::kTargetList);
                ShowSides(program, dialog);
            }
            return true;
        case cd::kViaList:
            // A selection of -1 is stored as it is, and Open later turns it into the "C:" entry.
            if (selectionChanged) settings.copyVia = dialog.Selection(cd::kViaList);
            return true;
        case cd::kStartCopy:
            // The dialog and the button's id go to StartCopy.
            StartCopy(program, dialog, cd::kStartCopy);
            return true;
        case cd::kHelp:
            program.driver.OpenHelp(cd::kHelpTopic);
            program.helpOpened = true;
            return true;
        case cd::kClose:
            // Close writes the copy settings even though they were already stored in
            // program.settings at each change.
            Close(program, dialog);
            return true;
        case user::kIdCancel:
            return true;  // Esc does nothing: the dialog ends only through "&Close"
        default:
            return false;
    }
}

}  // namespace

const user::DialogTemplate kCopyDialogTemplate = {
    "COPY", "Copy Disk", 30, 20, 222, 130, user::kVisibleDialog | user::kModalFrame, nullptr, kControls};

// The close message is claimed without ending the dialog, so the window's close box does nothing
// either.
bool DO_COPY(app::Program& program, user::Dialog& dialog, const user::Message& message) {
    switch (message.kind) {
        case user::MessageKind::kInitDialog:
            Open(program, dialog);
            return true;
        case user::MessageKind::kCommand:
            return Command(program, dialog, message);
        case user::MessageKind::kClose:
            return true;
        default:
            return false;
    }
}

void OpenCopyDialog(app::Program& program) {
    program.RunModal(kCopyDialogTemplate, DO_COPY);
}

}  // namespace duvo::copy
