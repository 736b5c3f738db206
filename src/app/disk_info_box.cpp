/*
 * Shows what recognition found on a disk before it is reformatted: its description, its kind as a
 * radio button and a disk icon. It then asks whether to view the directory first. DO_MDIR fills
 * the box from the recognition result when it opens and ends it with the button pressed.
 * DiskInfoBox runs it modally over the main dialog and narrows the answer to Yes, No or Cancel.
 */
#include "app/disk_info_box.h"

#include "app/prompt_disk_text.h"

namespace duvo::app {

namespace {

namespace dib = disk_info_box;
using enum user::ControlKind;
using user::ControlTemplate;

// The four kind radios start disabled. At init only the one matching the recognised kind is
// enabled and checked, so the user sees the kind but cannot change it.
constexpr ControlTemplate kInfoControls[] = {
    {dib::kFrame, kFrame, "", 6, 6, 232, 96},                                                   // frame
    PromptIcon(prompt_icon::kUnknownDisk, 12, 12),                                              // the disks,
    PromptIcon(prompt_icon::kDisk5Low, 12, 12),                                                 // one shown
    PromptIcon(prompt_icon::kDisk3Low, 12, 12),                                                 //
    PromptIcon(prompt_icon::kDisk5High, 12, 12),                                                //
    PromptIcon(prompt_icon::kDisk3High, 12, 12),                                                //
    PromptIcon(prompt_icon::kDisk3Extra, 12, 12),                                               //
    {dib::kHeading, kText, "Disk was previously formatted as:", 40, 12, 150, 10},               // heading
    {dib::kDosKind, kRadioButton, "DOS Disk", 40, 26, 90, 10, user::kDisabled | user::kGroup},  // kinds
    {dib::kNonDosKind, kRadioButton, "Non-DOS Disk", 136, 26, 90, 10, user::kDisabled},         //
    {dib::kMacintoshKind, kRadioButton, "Macintosh HD Disk", 40, 38, 90, 10, user::kDisabled},  //
    {dib::kXdfKind, kRadioButton, "OS/2 XDF Disk", 136, 38, 90, 10, user::kDisabled},           //
    {dib::kUpperDivider, kEtchedLine, "", 12, 52, 220, 1},                                      // divider
    {dib::kDescription, kText, "", 12, 56, 220, 44},        // what it holds
    {dib::kLowerDivider, kEtchedLine, "", 6, 106, 232, 1},  // divider
    {dib::kQuestion, kText, "Do you wish to view the disk directory before reformatting?", 8, 110, 228, 18},
    {user::kIdYes, kPushButton, "&Yes", 30, 132, 50, 14, user::kDefault | user::kTabStop},  // answers
    {user::kIdNo, kPushButton, "&No", 96, 132, 50, 14, user::kTabStop},                     //
    {user::kIdCancel, kPushButton, "&Cancel", 162, 132, 50, 14, user::kTabStop},            //
};

// The disk icon of what recognition found: an XDF disk (type 15) is a 3.5-inch double-density one.
constexpr int kXdfIconType = 2;

}  // namespace

const user::DialogTemplate kDiskInfoBoxTemplate = {
    "DBOX", "Disk Info", 50, 30, 244, 152, user::kVisibleDialog | user::kModalFrame, nullptr, kInfoControls};

bool DO_MDIR(const recognition::RecognitionResult& result, user::Dialog& box, const user::Message& message) {
    switch (message.kind) {
        case user::MessageKind::kInitDialog: {
            box.SetText(dib::kDescription, result.diskInformation);
            // The radio id is kFirstKind plus the kind's enum value. A kind whose id would pass
            // kLastKind gets no radio, leaving all four disabled and unchecked.
            const int kind = static_cast<int>(result.kind);
            const int radio = dib::kFirstKind + kind;
            if (radio <= dib::kLastKind) {
                box.Enable(radio, true);
                box.CheckRadio(dib::kFirstKind, dib::kLastKind, radio);
            }
            // For non-DOS and XDF disks, Cancel is hidden and the question becomes
            // kContinueQuestion, so only Yes and No remain.
            if (result.kind == recognition::DiskKind::kNonDos || result.kind == recognition::DiskKind::kXdf) {
                box.ShowControl(user::kIdCancel, false);
                box.SetText(dib::kQuestion, kContinueQuestion);
            }
            // Every kind but XDF picks its icon from the recognised type through PromptKindOf.
            const int iconType = result.kind == recognition::DiskKind::kXdf ? kXdfIconType : result.type;
            PromptDiskText(PromptKindOf(iconType), nullptr, box);
            return true;
        }
        case user::MessageKind::kCommand:
            // Other command ids return false and are left to the driver.
            if (message.id != user::kIdYes && message.id != user::kIdNo && message.id != user::kIdCancel)
                return false;
            box.End(message.id);
            return true;
        default:
            return false;
    }
}

int DiskInfoBox(Program& program, const recognition::RecognitionResult& result) {
    const int answer = program.driver.RunModal(
        kDiskInfoBoxTemplate,
        [&result](user::Dialog& box, const user::Message& message) { return DO_MDIR(result, box, message); },
        program.mainDialog);
    // Any end value other than Yes or No, such as one the driver returns when the box closes
    // another way, is reported as Cancel.
    return answer == user::kIdYes || answer == user::kIdNo ? answer : user::kIdCancel;
}

}  // namespace duvo::app
