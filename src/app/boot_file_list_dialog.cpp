/*
 * Edits the list of boot files: eight rows, each a check box and a name field of at most twelve
 * characters, plus OK and Cancel. When it opens, Open copies the names from the settings and
 * checks the first numBootFiles rows. OK runs Store, which writes every name back, sets
 * numBootFiles, and saves the changed keys at once if there is a settings file. Cancel, from
 * either the button or the dialog's own cancel id, ends with 0 and changes nothing.
 */
#include "app/boot_file_list_dialog.h"

namespace duvo::app {

namespace {

namespace bf = boot_file_list;
using enum user::ControlKind;
using user::ControlTemplate;

constexpr std::uint32_t kTab = user::kTabStop;
constexpr int kRowHeight = 14;

// Rows are kRowHeight apart: row 3's box is at y 8 + 2 × 14 = 36, and its name field at 35, so the
// taller edit lines up with it.
constexpr ControlTemplate RowCheck(int row, const char* text) {
    return {bf::RowCheck(row), kCheckBox, text, 10, 8 + (row - 1) * kRowHeight, 40, 10, kTab};
}

constexpr ControlTemplate RowName(int row) {
    // The final field caps the name at bf::kNameLength characters.
    return {bf::RowName(row), kEdit, "", 54, 7 + (row - 1) * kRowHeight, 70, 12, kTab, bf::kNameLength};
}

constexpr ControlTemplate kControls[] = {
    RowCheck(1, "File 1:"),
    RowName(1),  // copied when checked with every row above it
    RowCheck(2, "File 2:"),
    RowName(2),  //
    RowCheck(3, "File 3:"),
    RowName(3),  //
    RowCheck(4, "File 4:"),
    RowName(4),  //
    RowCheck(5, "File 5:"),
    RowName(5),  //
    RowCheck(6, "File 6:"),
    RowName(6),  //
    RowCheck(7, "File 7:"),
    RowName(7),  //
    RowCheck(8, "File 8:"),
    RowName(8),  //
    {bf::kOk, kPushButton, "&OK", 10, 124, 50, 14, user::kDefault | kTab | user::kGroup},
    {bf::kCancel, kPushButton, "&Cancel", 74, 124, 50, 14, kTab},
};

void Open(const Program& program, user::Dialog& dialog) {
    const Settings& settings = program.settings;
    for (int row = 1; row <= kBootFileCount; ++row) {
        dialog.SetText(bf::RowName(row), settings.bootFiles[row - 1]);
        // A row is checked when its number is at most numBootFiles: with 3, rows 1 to 3 are
        // checked and the rest are not.
        dialog.Check(bf::RowCheck(row), row <= settings.numBootFiles);
    }
}

// Every name is kept, checked or not; the files in use are the checked rows up to the first gap.
void Store(Program& program, const user::Dialog& dialog) {
    Settings& settings = program.settings;
    SettingsWrite keys(settings);
    for (int row = 1; row <= kBootFileCount; ++row) {
        // Every row's name is stored, checked or not, so an unchecked name is still there the next
        // time the list opens.
        settings.bootFiles[row - 1] = dialog.Text(bf::RowName(row), bf::kNameLength);
        // keys records which settings changed, so the write below covers the eight names and the
        // count.
        keys.AddBootFile(row - 1);
    }
    // Counts the unbroken run of checked rows from row 1: rows 1, 2 and 4 checked give 2, and row
    // 4 is dropped after the gap at row 3.
    int inUse = 0;
    while (inUse < kBootFileCount && dialog.Checked(bf::RowCheck(inUse + 1))) ++inUse;
    settings.numBootFiles = inUse;
    keys.Add(&Settings::numBootFiles);
    // Without a settings file, the change lives only in program.settings.
    if (program.settingsFile) program.settingsFile->Write(keys);
}

}  // namespace

const user::DialogTemplate kBootFileListTemplate = {
    "EDITBOOT", "DUVODisk Setup: Edit boot file list",    40,      24,       170,
    144,        user::kVisibleDialog | user::kModalFrame, nullptr, kControls};

bool EDIT(Program& program, user::Dialog& dialog, const user::Message& message) {
    switch (message.kind) {
        case user::MessageKind::kInitDialog:
            Open(program, dialog);
            return true;
        case user::MessageKind::kCommand:
            switch (message.id) {
                case bf::kOk:
                    Store(program, dialog);
                    dialog.End(1);
                    return true;
                case bf::kCancel:
                case user::kIdCancel:
                    dialog.End(0);
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

void OpenBootFileList(Program& program, user::Dialog& setupDialog) {
    // The list runs modal over the setup dialog, with EDIT wrapped by program.Procedure. Its end
    // value is not used.
    program.driver.RunModal(kBootFileListTemplate, program.Procedure(EDIT), &setupDialog);
}

}  // namespace duvo::app
