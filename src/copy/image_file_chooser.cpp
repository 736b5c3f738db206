/*
 * Runs the FILE dialog that names the image file of a copy. DO_FILE builds a fresh Chooser for
 * each message, so all state lives in Program: settings.copyDir is the directory and
 * copyState.imagePattern the search. copyState.chosenImage holds the result, and dialogReinitFlag
 * tells a first fill from a refill. Fill lists matching files, then subdirectories as "[NAME]",
 * then present drives as "[-x-]". Ok interprets the typed name, and ListChanged copies a picked
 * entry into the name field. Choose ends the dialog with 1, which ChooseImageFile takes as
 * success.
 */
#include "copy/image_file_chooser.h"

#include <cctype>
#include <string_view>

#include "app/sound_cue.h"
#include "copy/copy_messages.h"
#include "copy/image_description.h"
#include "platform/dos/api/dos_attributes.h"
#include "platform/drives/drive_letter.h"

namespace duvo::copy {

namespace {

namespace ifc = image_file_chooser;
using enum user::ControlKind;
using user::ControlTemplate;

constexpr std::size_t kNameLimit = 80;
constexpr std::size_t kDirectoryLimit = 69;  // what CopyDir holds
constexpr const char* kImagePattern = "*.ZDK";
constexpr const char* kImageExtension = ".ZDK";
constexpr const char* kSelectText = "Select file to see details.";
// Where the chooser starts when no directory was kept: the program's own files lie in no DOS
// directory, so the first fixed disk's root stands in for them.
constexpr const char* kStartDirectory = "C:\\";
constexpr const char* kDirectoryTooLong =
    "ERROR: The directory name is too long.\nIt may hold at most 69 characters.";

// The directory bit is left out, so the first search pass finds plain files, hidden and system
// ones included.
constexpr std::uint8_t kAnyFile =
    dos::kAttributeReadOnly | dos::kAttributeHidden | dos::kAttributeSystem | dos::kAttributeArchive;

// Controls are keyed by the ids in the header's image_file_chooser namespace. The name edit takes
// at most kNameLimit characters, and the list is sorted and notifies on selection.
constexpr ControlTemplate kControls[] = {
    {ifc::kNameLabel, kText, "Filename:", 6, 6, 50, 8},                                          //
    {ifc::kName, kEdit, "", 6, 16, 100, 12, user::kTabStop, kNameLimit},                         // name
    {ifc::kDirectoryLabel, kText, "Current directory:", 6, 32, 100, 8},                          //
    {ifc::kDirectory, kText, "", 6, 42, 210, 8},                                                 // folder
    {ifc::kList, kListBox, "", 6, 54, 100, 84, user::kSorted | user::kNotify | user::kTabStop},  // files
    {ifc::kInformation, kText, "(file info)", 114, 54, 102, 84},                                 // panel
    {ifc::kOk, kPushButton, "&OK", 166, 6, 50, 14, user::kDefault | user::kTabStop},             //
    {ifc::kCancel, kPushButton, "&Cancel", 166, 24, 50, 14, user::kTabStop},                     //
};

bool HasWildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

// A typed name in its parts: "A:", "\BACKUP\", "DISK1", ".ZDK".
struct TypedName {
    std::string drive;
    std::string directory;
    std::string name;
    std::string extension;
};

// Example: "A:\BACKUP\DISK1.ZDK" splits into "A:", "\BACKUP\", "DISK1" and ".ZDK". The dot is
// searched for only after the directory is cut off. With no dot, substr(0, npos) keeps the whole
// rest as the name and the extension stays empty.
TypedName Split(std::string_view text) {
    TypedName typed;
    if (text.size() >= 2 && text[1] == ':') {
        typed.drive = std::string(text.substr(0, 2));
        text.remove_prefix(2);
    }
    const std::size_t slash = text.rfind('\\');
    if (slash != std::string_view::npos) {
        typed.directory = std::string(text.substr(0, slash + 1));
        text.remove_prefix(slash + 1);
    }
    const std::size_t dot = text.rfind('.');
    typed.name = std::string(text.substr(0, dot));
    if (dot != std::string_view::npos) typed.extension = std::string(text.substr(dot));
    return typed;
}

class Chooser {
  public:
    Chooser(app::Program& program, user::Dialog& dialog) : program_(program), dialog_(dialog) {}

    void Fill() {
        std::string& directory = Directory();
        // A bare drive such as "A:" gains its backslash. Paths built later by appending rely on
        // the directory ending in one.
        if (directory.size() == 2) directory += '\\';
        // On a first fill the name is reset, an empty directory becomes C:\, and the pattern is
        // rebuilt. On a refill the pattern is kept and its last part shown.
        if (!program_.dialogReinitFlag) {
            dialog_.SetText(ifc::kName, kImagePattern);
            if (directory.empty()) directory = kStartDirectory;
            Pattern() = directory + kImagePattern;
        }
        dialog_.SetText(ifc::kDirectory, directory);
        if (program_.dialogReinitFlag)
            dialog_.SetText(ifc::kName, Pattern().substr(Pattern().rfind('\\') + 1));
        dialog_.ClearList(ifc::kList);
        dos::Dos& dos = program_.machine->dos();
        dos::FindData found;
        for (auto error = dos.FindFirst(Pattern(), kAnyFile, found); error == dos::kDosOk;
             error = dos.FindNext(found)) {
            if (!(found.found.attributes & dos::kAttributeDirectory))
                dialog_.AddItem(ifc::kList, found.Name());
        }
        // The second pass lists directories. "." is skipped, but ".." stays as "[..]" so the user
        // can climb out.
        for (auto error = dos.FindFirst(directory + "*.*", dos::kAttributeDirectory, found);
             error == dos::kDosOk; error = dos.FindNext(found)) {
            const std::string name = found.Name();
            if (found.found.attributes & dos::kAttributeDirectory && name != ".") {
                dialog_.AddItem(ifc::kList, "[" + name + "]");
            }
        }
        // Each drive the Dos layer reports is listed in lowercase, for example "[-a-]".
        for (int drive = 0; drive < drives::kDriveLetterCount; ++drive) {
            if (dos.DriveTypeOf(drive) == dos::DosDriveType::kNone) continue;
            const char letter = static_cast<char>('a' + drive);
            dialog_.AddItem(ifc::kList, std::string("[-") + letter + "-]");
        }
        // Later Fill calls become refills until Enter or ChooseImageFile clears the flag.
        program_.dialogReinitFlag = true;
        dialog_.SetText(ifc::kInformation, kSelectText);
        dialog_.Enable(ifc::kOk, !dialog_.Text(ifc::kName).empty());
    }

    void Ok() {
        const std::string text = dialog_.Text(ifc::kName, kNameLimit);
        std::string& directory = Directory();
        if (text.starts_with("..")) {
            // A directory under four characters, such as "C:\", is a root with nothing above it,
            // so only the name is reset.
            if (directory.size() < 4) {
                dialog_.SetText(ifc::kName, kImagePattern);
                return;
            }
            // The search starts before the trailing backslash. For "C:\IMG\OLD\" (11 characters)
            // it begins at index 9, finds the backslash at 6, and leaves "C:\IMG\".
            const std::size_t cut = directory.rfind('\\', directory.size() - 2);
            Enter(directory.substr(0, cut + 1));
            return;
        }
        const TypedName typed = Split(text);
        // A bare wildcard becomes the new pattern in the current directory. Because the flag is
        // still set, Fill keeps it.
        if (typed.drive.empty() && typed.directory.empty()) {
            if (HasWildcard(text)) {
                Pattern() = directory + text;
                Fill();
                return;
            }
            Choose(directory, text, typed.extension);
            return;
        }
        const std::string typedDirectory = Resolved(typed);
        if (HasWildcard(text)) {
            // With a path and a wildcard, both the directory and the pattern change, and the
            // refill lists that place.
            if (!Fits(typedDirectory)) return;
            directory = typedDirectory;
            Pattern() = typedDirectory + typed.name + typed.extension;
            Fill();
            return;
        }
        // Only a drive or a directory was typed, for example "A:" or "SUB\" from a list entry, so
        // the chooser moves there.
        if (typed.name.empty() && typed.extension.empty()) {
            Enter(typedDirectory);
            return;
        }
        // The directory is kept in settings even though the dialog then ends.
        if (!Fits(typedDirectory)) return;
        directory = typedDirectory;
        Choose(directory, typed.name + typed.extension, typed.extension);
    }

    void ListChanged(bool doubleClicked) {
        const int index = dialog_.Selection(ifc::kList);
        // A negative index means nothing is selected.
        if (index < 0) return;
        const std::string entry = dialog_.Item(ifc::kList, index);
        if (entry.starts_with("[-") && entry.size() >= 3) {
            // The drive entry "[-a-]" becomes "A:", which Ok then enters.
            dialog_.SetText(ifc::kName, std::string(1, static_cast<char>(std::toupper(entry[2]))) + ":");
            dialog_.SetText(ifc::kInformation, kSelectText);
        } else if (entry.starts_with("[")) {
            // "[SUB]" becomes "SUB\". "[..]" becomes "..\", which Ok treats as going up.
            dialog_.SetText(ifc::kName, entry.substr(1, entry.size() - 2) + "\\");
            dialog_.SetText(ifc::kInformation, kSelectText);
        } else {
            dialog_.SetText(ifc::kName, entry);
            dialog_.SetText(ifc::kInformation,
                            DescribeImageFile(program_.machine->dos(), Directory() + entry, entry));
        }
        dialog_.Enable(ifc::kOk, true);
        // A double click acts as OK: it enters a directory or drive, or chooses a file.
        if (doubleClicked) Ok();
    }

  private:
    std::string& Directory() { return program_.settings.copyDir; }
    std::string& Pattern() { return program_.copyState.imagePattern; }

    // The directory a typed name points into: with a drive, from that drive; with a leading backslash,
    // from the current drive's root; otherwise below the current directory.
    std::string Resolved(const TypedName& typed) {
        if (!typed.drive.empty()) return typed.drive + typed.directory;
        // The current directory's first two characters keep its drive, so "C:\IMG\" and "\BACKUP\"
        // give "C:\BACKUP\".
        if (typed.directory.starts_with('\\')) return Directory().substr(0, 2) + typed.directory;
        return Directory() + typed.directory;
    }

    // A directory longer than CopyDir holds is refused: it could not be kept.
    bool Fits(const std::string& directory) {
        if (directory.size() <= kDirectoryLimit) return true;
        // An error sound plays, then a message box; the caller stops without changing anything.
        program_.SoundCue(app::kCueError);
        program_.Message(kDirectoryTooLong, copy_message::kCaption, user::MessageBoxIcon::kError);
        return false;
    }

    void Enter(const std::string& directory) {
        if (!Fits(directory)) return;
        Directory() = directory;
        // Clearing the flag makes Fill reset the name and rebuild the pattern as the directory
        // plus *.ZDK.
        program_.dialogReinitFlag = false;
        Fill();
    }

    void Choose(const std::string& directory, const std::string& name, const std::string& extension) {
        // A name with no extension gets .ZDK, so "DISK1" in "A:\" becomes "A:\DISK1.ZDK".
        program_.copyState.chosenImage = directory + name + (extension.size() < 2 ? kImageExtension : "");
        // Only the copyDir field is written, and only when a settings file exists.
        if (program_.settingsFile) program_.settingsFile->Write(program_.settings, &app::Settings::copyDir);
        dialog_.End(1);
    }

    app::Program& program_;
    user::Dialog& dialog_;
};

}  // namespace

// The dialog is named FILE, placed at 40,30, sized 222 by 144, with a modal frame.
const user::DialogTemplate kImageFileChooserTemplate = {
    "FILE", "Copy Disk - Create/Open File",           40,      30,       222,
    144,    user::kVisibleDialog | user::kModalFrame, nullptr, kControls};

bool DO_FILE(app::Program& program, user::Dialog& dialog, const user::Message& message) {
    Chooser chooser(program, dialog);
    switch (message.kind) {
        case user::MessageKind::kInitDialog:
            chooser.Fill();
            return true;
        case user::MessageKind::kCommand:
            switch (message.id) {
                case ifc::kOk:
                    chooser.Ok();
                    return true;
                case ifc::kCancel:
                    dialog.End(0);
                    return true;
                case ifc::kName:
                    if (message.notification == user::Notification::kTextChanged) {
                        // OK is enabled only while the name field holds text.
                        dialog.Enable(ifc::kOk, !dialog.Text(ifc::kName).empty());
                    }
                    return true;
                case ifc::kList:
                    chooser.ListChanged(message.notification == user::Notification::kDoubleClicked);
                    return true;
                default:
                    return false;
            }
        default:
            return false;
    }
}

std::optional<std::string> ChooseImageFile(app::Program& program) {
    // With the flag cleared the first Fill starts afresh. Clearing chosenImage keeps no earlier
    // choice.
    program.dialogReinitFlag = false;
    program.copyState.chosenImage.clear();
    // Cancel ends the dialog with 0. Any result other than 1 yields no file.
    if (program.RunModal(kImageFileChooserTemplate, DO_FILE) != 1) return std::nullopt;
    return program.copyState.chosenImage;
}

}  // namespace duvo::copy
