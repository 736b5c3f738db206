/*
 * Builds and runs the main dialog: the control table and help menu become the DUV4W template, and
 * DODUV dispatches each message to initialisation, selection handlers, commands and system
 * commands. The handlers share program.settings (defDrive, defType, a saved type position per
 * drive kind) and program.mainState (currentDiskType, replacedIcon, initialised). Initialise must
 * run first: it clamps the saved positions, fills the lists and only then sets initialised, after
 * which DODUV calls ApplyControlRules ahead of every message. TakeExitChoices copies the remaining
 * control states into the settings at shutdown, and MainDialogShell hands all of this to the
 * shell.
 */
#include "format/main_dialog.h"

#include <algorithm>
#include <cstdio>

#include "app/about_dialog.h"
#include "app/main_window.h"
#include "app/setup_dialog.h"
#include "app/status_box.h"
#include "copy/copy_dialog.h"
#include "format/analyze_disk.h"
#include "disk_formats/disk_type_table.h"
#include "disk_formats/drive_kind_table.h"
#include "format/format_driver.h"
#include "format/main_dialog_rules.h"
#include "platform/drives/drive_letter.h"

namespace duvo::format {

namespace md = main_dialog;

namespace {

using enum user::ControlKind;
using user::ControlTemplate;

// Title shown while minimised; restoring or maximising puts back app::kStartUpCaption.
constexpr const char* kMinimizedTitle = "DUVO";

constexpr std::uint32_t kTab = user::kTabStop;

// The icon of a drive kind, hidden until the drive-kind display shows it.
constexpr ControlTemplate DriveKindIcon(floppy::DriveKind kind, const char* icon) {
    // The control id is kFirstDriveIcon plus the kind's value, so each kind gets its own id; all
    // five icons share one rectangle and start hidden.
    return {md::DriveIcon(kind), kIcon, icon, 56, 14, 20, 20, user::kHidden};
}

// Each entry gives id, kind, text or icon name, x, y, width, height, then style flags; the two
// edits carry one more number (11, 8). Both cylinder lists share one rectangle and start hidden,
// and the secure-format box starts disabled.
constexpr ControlTemplate kControls[] = {
    {md::kDriveGroup, kGroupBox, " Target drive ", 6, 4, 142, 44},                        // drive frame
    {md::kDriveList, kDropDownList, "", 12, 18, 36, 80, kTab | user::kGroup},             // floppy drives
    DriveKindIcon(floppy::DriveKind::k360, "DISK5L_ICON"),                                // 360 k drive
    DriveKindIcon(floppy::DriveKind::k720, "DISK3L_ICON"),                                // 720 k drive
    DriveKindIcon(floppy::DriveKind::k1200, "DISK5H_ICON"),                               // 1.2 meg drive
    DriveKindIcon(floppy::DriveKind::k1440, "DISK3H_ICON"),                               // 1.44 meg drive
    DriveKindIcon(floppy::DriveKind::k2880, "DISK3E_ICON"),                               // 2.88 meg drive
    {md::kDriveKindName, kText, "", 80, 20, 64, 10},                                      // its kind
    {md::kTypeGroup, kGroupBox, " Disk type ", 6, 52, 142, 62},                           // type frame
    {md::kTypeList, kDropDownList, "", 12, 64, 130, 90, kTab | user::kGroup},             // the kind's types
    {md::kCylindersLabel, kText, "# Cylinders:", 12, 82, 48, 10},                         // label
    {md::kShortCylinders, kDropDownList, "", 62, 80, 34, 80, kTab | user::kHidden},       // 1 .. 45
    {md::kLongCylinders, kDropDownList, "", 62, 80, 34, 80, kTab | user::kHidden},        // 1 .. 85
    {md::kTotalSize, kText, "", 12, 96, 130, 16},                                         // size text
    {md::kOptionsGroup, kGroupBox, " Formatting options ", 154, 4, 150, 110},             // options frame
    {md::kVerify, kCheckBox, "Verify", 160, 16, 90, 10, kTab | user::kGroup},             // verify tracks
    {md::kIncludeSystem, kCheckBox, "Include system from >>", 160, 29, 96, 10, kTab},     // system
    {md::kSystemDrive, kDropDownList, "", 260, 27, 38, 80, kTab},                         // its drive
    {md::kQuickFormat, kCheckBox, "Quick format", 160, 42, 90, 10, kTab},                 // cylinders 0, 1
    {md::kKeepBootBlock, kCheckBox, "Keep original boot block", 160, 55, 110, 10, kTab},  // with quick format
    {md::kSecureFormat, kCheckBox, "NSA secure format", 160, 68, 110, 10, kTab | user::kDisabled},  // secure
    {md::kIncludeLabel, kCheckBox, "Volume label", 160, 82, 62, 10, kTab},                      // label on
    {md::kLabel, kEdit, "", 226, 80, 72, 12, kTab, 11},                                         // label text
    {md::kIncludeSerial, kCheckBox, "Serial number", 160, 97, 62, 10, kTab},                    // serial on
    {md::kSerial, kEdit, "", 226, 95, 44, 12, kTab, 8},                                         // hexadecimal
    {md::kDoFormat, kPushButton, "Do &Format", 6, 120, 56, 16, user::kDefault | kTab},          // format
    {md::kAnalyze, kPushButton, "&Analyze disk", 68, 120, 56, 16, kTab},                        // button
    {md::kCopy, kPushButton, "&Copy disk...", 130, 120, 56, 16, kTab},                          // button
    {md::kSetup, kPushButton, "&Setup...", 192, 120, 50, 16, kTab},                             // button
    {md::kExit, kPushButton, "E&xit", 248, 120, 56, 16, kTab},                                  // button
    {md::kAboutButton, kPushButton, app::kApplicationIcon, 6, 142, 24, 24, user::kOwnerDrawn},  // About
    {md::kDecorationFrame, kFrame, "", 36, 142, 268, 24},                                       // decoration
    {md::kDecorationDisk, kIcon, "DISK3H_ICON", 42, 144, 20, 20},                               // a disk
    {md::kDecorationStretch, kText, "<< Stretch >>", 68, 146, 60, 10},                          // decoration
    {md::kDecorationFloppies, kText, "Your floppy disks", 68, 156, 80, 8},                      // decoration
    {md::kBanner, kText, "DUVODisk for Linux", 180, 150, 120, 10, user::kRightAligned},         // maker
};

// Ids 800 to 812 fall inside the help-topic range and open a topic through Command; 799 opens the
// About box; 813 lies past kLastHelpTopic, so Command returns false for it.
constexpr user::MenuEntry kHelpItems[] = {
    {"&About...", md::kAboutMenu},     // the About box
    {"&Contents", md::kHelpContents},  // help topics
    {"&Installing DUVO", md::kHelpInstalling},
    {"&Set up", md::kHelpSetUp},
    {"&Using DUVO", md::kHelpUsing},
    {"Analy&zing a disk", md::kHelpAnalyzing},
    {"Copying a &disk", md::kHelpCopying},
    {"E&xit Help", md::kExitHelp},  // no action
};

// The one top-level entry, with command id 0, whose submenu is kHelpItems.
constexpr user::MenuEntry kHelpMenuEntries[] = {
    {"\b&Help", 0, kHelpItems},
};

// Without a current drive this still yields a valid kind, so indexing typePositions with it stays
// in range.
floppy::DriveKind CurrentKind(const app::Program& program) {
    const engine::FloppyDriveEntry* drive = program.CurrentDrive();
    return drive ? drive->driveKind : floppy::DriveKind::k360;
}

// Zero without a drive, which makes every position out of range for TypeAtPosition.
int TypeCountOfCurrentDrive(const app::Program& program) {
    return program.CurrentDrive() ? disk_formats::TypeCount(CurrentKind(program)) : 0;
}

// Any position outside 0 to count-1, including -1 from an empty selection, gives a
// value-initialised DiskType.
disk_formats::DiskType TypeAtPosition(const app::Program& program, int position) {
    return position >= 0 && position < TypeCountOfCurrentDrive(program)
               ? disk_formats::TypeAt(CurrentKind(program), position)
               : disk_formats::DiskType{};
}

// Entry i holds the number i+1, padded to three characters (" 45"), so a selected index plus one
// is the cylinder count; CylindersSelected relies on this.
void FillCylinderList(user::Dialog& dialog, int id, int length) {
    for (int count = 1; count <= length; ++count) {
        char entry[12];
        std::snprintf(entry, sizeof entry, "%3d", count);
        dialog.AddItem(id, entry);
    }
}

// After a change of type: the rules, the cylinder list and the size follow.
void TypeChanged(app::Program& program, user::Dialog& dialog) {
    // The order is fixed: rules, then which cylinder list shows, then the size text.
    ApplyTypeRules(program, dialog);
    ShowCylinderList(program, dialog);
    ShowTotalSize(program, dialog);
}

// Runs once on kInitDialog; initialised stays false until the lists are filled, so
// ApplyControlRules is not run on half-built controls.
void Initialise(app::Program& program, user::Dialog& dialog) {
    app::Settings& settings = program.settings;
    program.mainState.replacedIcon = dialog.SetIcon(app::kApplicationIcon);
    program.helpOpened = false;

    const engine::FloppyDriveTable& drives = program.floppyDrives();
    // std::max with 0 keeps the upper bound from going below the lower one when there are no
    // drives, which std::clamp requires; e.g. count 0 gives clamp(x, 0, 0) = 0.
    settings.defDrive = std::clamp(settings.defDrive, 0, std::max(drives.count - 1, 0));
    // The list shows the type that would be formatted: the saved position of the current drive.
    settings.defType = std::clamp(settings.defType, 0, std::max(TypeCountOfCurrentDrive(program) - 1, 0));
    // The clamped position is saved under the current kind only when a drive exists, since
    // CurrentKind otherwise falls back to k360.
    if (program.CurrentDrive())
        settings.typePositions[static_cast<int>(CurrentKind(program))] = settings.defType;
    FillTypeList(program, dialog, settings.defType);

    for (disk_formats::CylinderList list : disk_formats::kCylinderLists)
        FillCylinderList(dialog, CylinderListControl(list), disk_formats::CylinderListLength(list));

    for (int i = 0; i < drives.count; ++i)
        dialog.AddItem(md::kDriveList, drives::DriveName('A' + drives.entries[i].dosDrive));
    // -1 leaves the drive list with no selection when there is no floppy drive.
    dialog.Select(md::kDriveList, program.CurrentDrive() ? settings.defDrive : -1);

    if (program.machine) {
        for (char letter : program.machine->driveMap().Letters())
            dialog.AddItem(md::kSystemDrive, drives::DriveName(letter));
    }
    // A saved system drive of -1 picks the entry starting with "C:"; any other value is used as a
    // list position directly.
    dialog.Select(md::kSystemDrive, settings.systemDrive == -1 ? dialog.FindPrefix(md::kSystemDrive, "C:")
                                                               : settings.systemDrive);

    dialog.Check(md::kVerify, settings.verify);
    dialog.Check(md::kSecureFormat, settings.useNsa);
    dialog.Check(md::kIncludeSystem, settings.system);
    dialog.Check(md::kKeepBootBlock, settings.bootMode);
    dialog.Check(md::kQuickFormat, settings.quickFormat);
    dialog.Check(md::kIncludeLabel, settings.includeVolumeLabel);
    dialog.Check(md::kIncludeSerial, settings.includeSerialNumber);
    dialog.SetText(md::kLabel, settings.volumeLabel);
    dialog.SetText(md::kSerial, settings.serialNumber);

    // For example defType 7 on a kind with five types was clamped to 4, so the type at position 4
    // becomes current.
    program.mainState.currentDiskType = TypeAtPosition(program, settings.defType);
    ApplyTypeRules(program, dialog);
    ShowCylinderList(program, dialog);
    // From here on DODUV applies the control rules before handling each message.
    program.mainState.initialised = true;

    ShowTotalSize(program, dialog);
    ShowDriveKind(program, dialog);
    // Without a floppy drive there is nothing to format, analyse or copy.
    for (int id : {md::kDoFormat, md::kAnalyze, md::kCopy})
        dialog.Enable(id, program.CurrentDrive() != nullptr);
}

// Stores the position both as defType and under the drive's kind, so switching back to a drive of
// this kind shows the same type again.
void TypeSelected(app::Program& program, user::Dialog& dialog) {
    const int position = dialog.Selection(md::kTypeList);
    if (position < 0 || !program.CurrentDrive()) return;
    program.settings.defType = position;
    program.settings.typePositions[static_cast<int>(CurrentKind(program))] = position;
    program.mainState.currentDiskType = TypeAtPosition(program, position);
    TypeChanged(program, dialog);
}

void DriveSelected(app::Program& program, user::Dialog& dialog) {
    const int drive = dialog.Selection(md::kDriveList);
    // Ignores an empty selection and a position with no entry in the drive table.
    if (drive < 0 || !program.floppyDrives().At(drive)) return;
    app::Settings& settings = program.settings;
    if (program.CurrentDrive() && dialog.Selection(md::kTypeList) >= 0) {
        settings.typePositions[static_cast<int>(CurrentKind(program))] = dialog.Selection(md::kTypeList);
    }
    settings.defDrive = drive;
    // The saved position stays the position of the type shown, so the next start shows it again.
    settings.defType = settings.typePositions[static_cast<int>(CurrentKind(program))];
    FillTypeList(program, dialog, settings.defType);
    program.mainState.currentDiskType = TypeAtPosition(program, settings.defType);
    TypeChanged(program, dialog);
    ShowDriveKind(program, dialog);
}

// Takes the list control that sent the change, since either cylinder list can be the visible one.
void CylindersSelected(app::Program& program, user::Dialog& dialog, int list) {
    const int entry = dialog.Selection(list);
    if (entry < 0 || !program.CurrentDrive()) return;
    program.mainState.currentDiskType = TypeAtPosition(program, dialog.Selection(md::kTypeList));
    // Selected index plus one is the count, capped at the type's maximum; e.g. entry 84 (" 85") on
    // a type whose maximum is 80 stores 80.
    program.catalogue.SetCylinders(
        program.mainState.currentDiskType,
        std::min(entry + 1, disk_formats::MaxCylinders(program.mainState.currentDiskType)));
    ShowTotalSize(program, dialog);
}

// Restores the icon that Initialise replaced; called before every exit path.
void PutIconBack(app::Program& program, user::Dialog& dialog) {
    dialog.SetIcon(program.mainState.replacedIcon);
}

// Returns true for every id it handles, false for anything else so the default processing sees it.
bool Command(app::Program& program, user::Dialog& dialog, const user::Message& message) {
    const bool selectionChanged = message.notification == user::Notification::kSelectionChanged;
    switch (message.id) {
        case md::kExit:
            PutIconBack(program, dialog);
            program.mainWindow->Send(user::Message::Close());
            return true;
        case md::kTypeList:
            if (selectionChanged) TypeSelected(program, dialog);
            return true;
        case md::kDriveList:
            if (selectionChanged) DriveSelected(program, dialog);
            return true;
        case md::kShortCylinders:
        case md::kLongCylinders:
            if (selectionChanged) CylindersSelected(program, dialog, message.id);
            return true;
        case md::kAboutButton:
        case md::kAboutMenu:
            app::ShowAboutBox(program);
            return true;
        case md::kDoFormat:
            // EndOperation follows the format whatever DoFormat did.
            DoFormat(program);
            program.EndOperation();
            return true;
        case md::kCopy:
            copy::OpenCopyDialog(program);
            return true;
        case md::kAnalyze:
            AnalyzeDisk(program);
            return true;
        case md::kSetup:
            app::OpenSetupDialog(program);
            return true;
        default:
            break;
    }
    // Any id from 800 to 812 opens the help topic of that number and records that help was opened.
    if (message.id >= md::kFirstHelpTopic && message.id <= md::kLastHelpTopic) {
        program.driver.OpenHelp(message.id);
        program.helpOpened = true;
        return true;
    }
    return false;
}

// Minimise, restore and maximise return false so the default handling still performs them after
// the icon and title change; only close is consumed.
bool SystemCommand(app::Program& program, user::Dialog& dialog, const user::Message& message) {
    switch (message.sysCommand) {
        case user::SysCommand::kMinimize:
            dialog.SetIcon(app::kApplicationIcon);
            dialog.SetTitle(kMinimizedTitle);
            return false;
        case user::SysCommand::kRestore:
        case user::SysCommand::kMaximize:
            dialog.SetIcon(app::kApplicationIcon);
            dialog.SetTitle(app::kStartUpCaption);
            return false;
        case user::SysCommand::kClose:
            PutIconBack(program, dialog);
            program.driver.PostQuit(0);
            return true;
    }
    return false;
}

}  // namespace

// Template name, caption, x, y, width, height, window styles, menu name and controls.
const user::DialogTemplate kMainDialogTemplate = {
    "DUV4W",
    "DUVODisk v4.2",
    20,
    20,
    310,
    172,
    user::kVisibleDialog | user::kSystemMenu | user::kMinimizeBox,
    "HELP_MENU",
    kControls};

const user::MenuTemplate kHelpMenu = {"HELP_MENU", kHelpMenuEntries};

// The rules run before the switch, so every message after initialisation, including the one being
// handled, sees them applied first.
bool DODUV(app::Program& program, user::Dialog& dialog, const user::Message& message) {
    if (program.mainState.initialised) ApplyControlRules(program, dialog);
    switch (message.kind) {
        case user::MessageKind::kInitDialog:
            Initialise(program, dialog);
            return true;
        case user::MessageKind::kCommand:
            return Command(program, dialog, message);
        case user::MessageKind::kClose:
            // The program ends at once: nothing is saved on this path.
            PutIconBack(program, dialog);
            program.driver.PostQuit(0);
            return true;
        case user::MessageKind::kSysCommand:
            return SystemCommand(program, dialog, message);
        default:
            return false;
    }
}

// Both texts are read with a limit of 11 characters, although the serial edit's template carries
// 8.
void TakeExitChoices(app::Program& program, const user::Dialog& dialog) {
    constexpr std::size_t kFieldLength = 11;
    app::Settings& settings = program.settings;
    settings.volumeLabel = dialog.Text(md::kLabel, kFieldLength);
    settings.serialNumber = dialog.Text(md::kSerial, kFieldLength);
    settings.systemDrive = dialog.Selection(md::kSystemDrive);
    settings.verify = dialog.Checked(md::kVerify);
    settings.useNsa = dialog.Checked(md::kSecureFormat);
    settings.bootMode = dialog.Checked(md::kKeepBootBlock);
    settings.system = dialog.Checked(md::kIncludeSystem);
    settings.quickFormat = dialog.Checked(md::kQuickFormat);
    settings.includeVolumeLabel = dialog.Checked(md::kIncludeLabel);
    settings.includeSerialNumber = dialog.Checked(md::kIncludeSerial);
}

// Pairs the main dialog with the shared status box and the exit hook.
app::ShellDialogs MainDialogShell() {
    app::ShellDialogs shell;
    shell.mainDialog = {&kMainDialogTemplate, DODUV};
    shell.statusBox = {&app::kStatusBoxTemplate, app::DO_GO};
    shell.takeExitChoices = TakeExitChoices;
    return shell;
}

}  // namespace duvo::format
