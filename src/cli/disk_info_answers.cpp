/*
 * Registers the answers to the disk information box, then asks the driver to print that box and
 * the directory browsers it may open.
 */
#include "cli/disk_info_answers.h"

#include <memory>

#include "app/disk_info_box.h"
#include "browse/dos_directory_browser.h"
#include "browse/mac_directory_browser.h"

namespace duvo::cli {

void AnswerDiskInfoBoxes(TerminalDriver& driver, const DiskInfoFlags& flags, std::ostream& err,
                         const std::string& command) {
    // Held in a shared_ptr so the one flag outlives this function and is shared by every copy of
    // the handler.
    auto looked = std::make_shared<bool>(false);
    // err is captured by reference and must outlive the driver's use of this handler.
    driver.AnswerWith(app::kDiskInfoBoxTemplate.name, [flags, looked, &err, command](const user::Dialog& box) {
        if (box.Text(app::disk_info_box::kQuestion) == app::kContinueQuestion) {
            if (flags.yes || flags.look) return user::UserInput::Press(user::kIdYes);
            err << "duvo " << command << ": \"" << app::kContinueQuestion << "\" was answered No; --yes answers Yes.\n";
            return user::UserInput::Press(user::kIdNo);
        }
        // Viewing once is enough: the question comes back after every view.
        const bool view = flags.look && !*looked;
        *looked = *looked || view;
        return user::UserInput::Press(view ? user::kIdYes : user::kIdNo);
    });
    driver.PrintWhenOpened(app::kDiskInfoBoxTemplate.name);
    PrintDirectoryViews(driver);
}

void PrintDirectoryViews(TerminalDriver& driver) {
    driver.PrintWhenSettled(browse::kDosDirectoryTemplate.name);
    driver.PrintWhenSettled(browse::kMacDirectoryTemplate.name);
}

}  // namespace duvo::cli
