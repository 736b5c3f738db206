#pragma once

#include <string>

#include "app/program.h"
#include "app/prompt_disk_text.h"
#include "platform/user/dialog_template.h"

namespace duvo::app {

// The insert-disk prompt (MBOX) and the completion box (SBOX), both run by DO_MBOX.
extern const user::DialogTemplate kDiskPromptTemplate;     // MBOX
extern const user::DialogTemplate kFormatDoneBoxTemplate;  // SBOX

inline constexpr int kPromptOk = 101;
inline constexpr int kPromptCancel = 102;

// What DO_MBOX shows: the prompt kind, the drive it names (null for the completion box), and the
// summary the completion box shows.
struct DiskBoxContents {
    PromptKind promptKind;
    const engine::FloppyDriveEntry* drive = nullptr;
    std::string summary;
    int imageDiskType = -1;  // the copy's target: the image's diskType
};

bool DO_MBOX(const DiskBoxContents& contents, user::Dialog& box, const user::Message& message);

// Asks for a disk: in the copy's source or target drive for those kinds, in the main dialog's current
// drive otherwise. True for "&OK" (or Enter), false for "&Cancel"; Esc does nothing.
bool DiskPrompt(Program& program, PromptKind kind, int imageDiskType = -1);

// The end of a format: the type's disk icon and the summary. 1 when "&OK" closes it.
int FormatDoneBox(Program& program, disk_formats::DiskType diskType, const std::string& summary);

}  // namespace duvo::app
