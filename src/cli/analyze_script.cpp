/*
 * Helpers for the commands that analyze a floppy: parsing a drive with a path, scripting the drive
 * choice and the Analyze press, and refusing a browser that does not fit the command line.
 */
#include "cli/analyze_script.h"

#include "cli/program_command.h"
#include "format/main_dialog.h"
#include "platform/drives/drive_letter.h"
#include "platform/user/message_box.h"

namespace duvo::cli {

namespace md = format::main_dialog;

bool ParseDrivePath(const std::string& text, char& letter, std::vector<std::string>& names) {
    if (text.size() < 2 || !drives::ParseDriveLetter(text.substr(0, 2), letter)) return false;
    std::string name;
    // The added separator flushes the last name; doubled or trailing separators leave no empty
    // names, so "A:SUB//DEEP/" gives SUB and DEEP.
    for (char c : text.substr(2) + "\\") {
        if (c != '\\' && c != '/') {
            name += c;
        } else if (!name.empty()) {
            names.push_back(name);
            name.clear();
        }
    }
    return true;
}

int ScriptAnalyze(char letter, app::Program& program, TerminalDriver& driver, const CommandContext& context,
                  const char* command) {
    if (FloppyIndex(program, letter) < 0) {
        context.err << "duvo " << command << ": " << letter << ": is no floppy drive.\n";
        return kExitFailure;
    }
    driver.script()
        .At(format::kMainDialogTemplate.name)
        .SelectText(md::kDriveList, drives::DriveName(letter))
        .Press(md::kAnalyze);
    return kExitOk;
}

void RefuseDialog(TerminalDriver& driver, const std::string& dialogName, std::string message) {
    // The message is captured by value because the answer runs later, when the dialog opens;
    // pressing its default button closes it.
    driver.AnswerWith(dialogName, [&driver, message](const user::Dialog& dialog) -> std::optional<user::UserInput> {
        driver.Refuse(message);
        return user::UserInput::Press(dialog.DefaultButton());
    });
}

}  // namespace duvo::cli
