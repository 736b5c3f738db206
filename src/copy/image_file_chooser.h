#pragma once

#include <optional>
#include <string>

#include "app/program.h"
#include "platform/user/dialog_template.h"

namespace duvo::copy {

// "Copy Disk - Create/Open File" (FILE, DO_FILE): names the image file of a copy.
extern const user::DialogTemplate kImageFileChooserTemplate;

namespace image_file_chooser {
inline constexpr int kNameLabel = 106;
inline constexpr int kName = 155;
inline constexpr int kDirectoryLabel = 148;
inline constexpr int kDirectory = 150;
inline constexpr int kList = 152;
inline constexpr int kInformation = 122;
inline constexpr int kOk = 101;
inline constexpr int kCancel = 102;
}  // namespace image_file_chooser

bool DO_FILE(app::Program& program, user::Dialog& dialog, const user::Message& message);

// Clears DialogReinitFlag and runs the chooser: the full path of the file chosen, or nothing after
// "&Cancel".
std::optional<std::string> ChooseImageFile(app::Program& program);

}  // namespace duvo::copy
