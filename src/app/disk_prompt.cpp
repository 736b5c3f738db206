/*
 * Runs the two modal disk boxes: the insert-disk prompt and the completion summary. Both templates
 * share DO_MBOX as their procedure, and RunBox binds it to a DiskBoxContents and runs the chosen
 * template modally under the main dialog. DiskPrompt fills the contents with the prompt kind and
 * the drive that PromptDrive picks. FormatDoneBox fills them with the disk type and a summary, and
 * no drive. As the box opens, PromptDiskText fills it from the contents, and the OK and Cancel
 * buttons end it with 1 and 0.
 */
#include "app/disk_prompt.h"

#include "app/prompt_disk_text.h"

namespace duvo::app {

namespace {

using enum user::ControlKind;
using user::ControlTemplate;

// The six disk icons all sit at 10,10 and the two drive icons at 58,10, so each group shares one
// spot. The OK button's bottom edge, 40 + 14 = 54, lies inside the box's height of 62.
constexpr ControlTemplate kPromptControls[] = {
    PromptIcon(prompt_icon::kUnknownDisk, 10, 10),                                     // the disks, one shown
    PromptIcon(prompt_icon::kDisk5Low, 10, 10),                                        //
    PromptIcon(prompt_icon::kDisk3Low, 10, 10),                                        //
    PromptIcon(prompt_icon::kDisk5High, 10, 10),                                       //
    PromptIcon(prompt_icon::kDisk3High, 10, 10),                                       //
    PromptIcon(prompt_icon::kDisk3Extra, 10, 10),                                      //
    {prompt_icon::kArrow, kIcon, "ARROW_ICON", 34, 10, 20, 20},                        // into
    PromptIcon(prompt_icon::kFiveInchDrive, 58, 10),                                   // the drive, one shown
    PromptIcon(prompt_icon::kThreeInchDrive, 58, 10),                                  //
    {kPromptText, kText, "", 86, 12, 110, 20},                                         // "Insert ..."
    {kPromptOk, kPushButton, "&OK", 44, 40, 48, 14, user::kDefault | user::kTabStop},  // go on
    {kPromptCancel, kPushButton, "&Cancel", 112, 40, 48, 14, user::kTabStop},          // give up
};

// There is no arrow, no drive icon and no Cancel here, only the disk icon, a summary text 160 by
// 56 and OK at 72. The OK button's bottom edge, 72 + 14 = 86, lies inside the box's height of 94.
constexpr ControlTemplate kDoneControls[] = {
    PromptIcon(prompt_icon::kUnknownDisk, 10, 10),                                     // the disks, one shown
    PromptIcon(prompt_icon::kDisk5Low, 10, 10),                                        //
    PromptIcon(prompt_icon::kDisk3Low, 10, 10),                                        //
    PromptIcon(prompt_icon::kDisk5High, 10, 10),                                       //
    PromptIcon(prompt_icon::kDisk3High, 10, 10),                                       //
    PromptIcon(prompt_icon::kDisk3Extra, 10, 10),                                      //
    {kPromptText, kText, "", 40, 10, 160, 56},                                         // the summary
    {kPromptOk, kPushButton, "&OK", 76, 72, 48, 14, user::kDefault | user::kTabStop},  // closes
};

// The copy source and target kinds name the drive the settings chose for them. Every other kind
// names the main dialog's current drive, so the result is null when there is no current drive.
const engine::FloppyDriveEntry* PromptDrive(const Program& program, PromptKind kind) {
    if (kind == PromptKind{PromptFor::kCopySource})
        return program.floppyDrives().At(program.settings.copyFrom);
    if (kind == PromptKind{PromptFor::kCopyTarget}) return program.floppyDrives().At(program.settings.copyTo);
    return program.CurrentDrive();
}

// The procedure holds `contents` by reference, so the contents must outlive the modal run. Both
// callers keep them on their own stack until RunModal returns.
int RunBox(Program& program, const user::DialogTemplate& dialogTemplate, const DiskBoxContents& contents) {
    return program.driver.RunModal(
        dialogTemplate,
        [&contents](user::Dialog& box, const user::Message& message) {
            return DO_MBOX(contents, box, message);
        },
        program.mainDialog);
}

}  // namespace

const user::DialogTemplate kDiskPromptTemplate = {
    "MBOX", "DUVODisk", 60, 50, 204, 62, user::kVisibleDialog | user::kModalFrame, nullptr, kPromptControls};

const user::DialogTemplate kFormatDoneBoxTemplate = {"SBOX",
                                                     "Formatting complete...",
                                                     60,
                                                     40,
                                                     204,
                                                     94,
                                                     user::kVisibleDialog | user::kModalFrame,
                                                     nullptr,
                                                     kDoneControls};

bool DO_MBOX(const DiskBoxContents& contents, user::Dialog& box, const user::Message& message) {
    switch (message.kind) {
        case user::MessageKind::kInitDialog:
            // The text is filled only once, as the box opens. The drive may be null, as it is for
            // the completion box.
            PromptDiskText(contents.promptKind, contents.drive, box, contents.summary,
                           contents.imageDiskType);
            return true;
        case user::MessageKind::kCommand:
            // No cancel command: Esc leaves the box open.
            if (message.id == kPromptOk) box.End(1);
            if (message.id == kPromptCancel) box.End(0);
            // Returns true only for the two buttons; every other command id is reported as not
            // handled.
            return message.id == kPromptOk || message.id == kPromptCancel;
        default:
            return false;
    }
}

bool DiskPrompt(Program& program, PromptKind kind, int imageDiskType) {
    // The summary stays empty for a prompt, and imageDiskType stays -1 unless the caller names an
    // image type.
    const DiskBoxContents contents{kind, PromptDrive(program, kind), {}, imageDiskType};
    return RunBox(program, kDiskPromptTemplate, contents) == 1;
}

int FormatDoneBox(Program& program, disk_formats::DiskType diskType, const std::string& summary) {
    // The disk type becomes the prompt kind and no drive is given, so the box gets the type's disk
    // icon and no drive.
    const DiskBoxContents contents{diskType, nullptr, summary};
    RunBox(program, kFormatDoneBoxTemplate, contents);
    // The box can only end through OK, which gives 1, so the result of the run is not used.
    return 1;
}

}  // namespace duvo::app
