/*
 * Implements `duvo copy`, which drives the copy dialog for a disk-to-disk copy, a disk into an
 * image file, or an image file onto a disk. ParseCopyArguments checks the command line into
 * CopyArguments, with ParseValue and ReadSectorSize for options that take values. ScriptCopy
 * checks the drives and the image path against the program, then queues every click, selection and
 * message-box answer. CopySucceeded then judges the run by the messages the driver showed or the
 * image file written.
 */
#include "cli/copy_command.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string_view>

#include "app/disk_info_box.h"
#include "app/disk_prompt.h"
#include "cli/disk_info_answers.h"
#include "cli/number_argument.h"
#include "cli/program_command.h"
#include "copy/advanced_copy_dialog.h"
#include "copy/copy_dialog.h"
#include "copy/image_file_chooser.h"
#include "copy/image_header.h"
#include "copy/via_drives.h"
#include "format/main_dialog.h"
#include "platform/drives/drive_letter.h"

namespace duvo::cli {

namespace {

namespace fs = std::filesystem;
namespace cd = copy::copy_dialog;
namespace ac = copy::advanced_copy;
namespace ifc = copy::image_file_chooser;

// The CustomGeometry the flags give; what is not given keeps the setting.
struct CustomFlags {
    // A field stays empty unless its flag was given, so ScriptGeometry touches only the controls
    // named.
    std::optional<int> cylinders, sides, sizeCode, sectors, first0, first1;
};

struct CopyArguments {
    // Drive letters in command-line order: one for a file copy, source and target otherwise.
    std::vector<char> letters;
    std::optional<char> via;
    // Empty leaves the dialog's Always-reformat box as it is.
    std::optional<bool> reformat;
    std::optional<std::string> toFile;
    std::optional<std::string> fromFile;
    bool force = false;
    bool look = false;
    bool yes = false;
    bool custom = false;
    CustomFlags geometry;
    int copies = 1;

    // With a single letter, Source and Target are the same letter; ScriptCopy selects only the one
    // the copy direction needs.
    char Source() const { return letters.front(); }
    char Target() const { return letters.back(); }
};

std::string ReadSectorSize(const std::string& text, std::optional<int>& code) {
    int bytes = 0;
    // Size code n stands for 128 << n bytes, tried from 0 up: 512 gives code 2. A value that is no
    // number ends the loop at once.
    for (int n = 0; n <= copy::kLargestSizeCode && ReadNumber(text, bytes); ++n) {
        if (bytes == 128 << n) {
            code = n;
            return {};
        }
    }
    return "--sector-size takes 128, 256, 512, 1024, 2048, 4096 or 8192.";
}

std::string ParseValue(const std::string& name, const std::string& value, CopyArguments& parsed) {
    if (name == "--via") {
        char letter = 0;
        if (!drives::ParseDriveLetter(value, letter)) return "--via takes a drive letter, as in C:";
        parsed.via = letter;
        return {};
    }
    // The comma operator stores the path, then returns an empty problem.
    if (name == "--to-file") return parsed.toFile = value, std::string{};
    if (name == "--from-file") return parsed.fromFile = value, std::string{};
    if (name == "--copies") {
        std::optional<int> copies;
        // The count stays 1 unless ReadRanged accepts the value; any problem goes back to the
        // caller.
        std::string problem = ReadRanged(name, value, 1, 999, copies);
        if (copies) parsed.copies = *copies;
        return problem;
    }
    CustomFlags& g = parsed.geometry;
    if (name == "--cylinders") return ReadRanged(name, value, 1, 85, g.cylinders);
    if (name == "--sides") return ReadRanged(name, value, 1, 2, g.sides);
    if (name == "--sectors") return ReadRanged(name, value, 1, 40, g.sectors);
    if (name == "--first0") return ReadRanged(name, value, 0, 255, g.first0);
    if (name == "--first1") return ReadRanged(name, value, 0, 255, g.first1);
    if (name == "--sector-size") return ReadSectorSize(value, g.sizeCode);
    return "there is no option \"" + name + "\".";
}

// The problem with the command line, or an empty string.
std::string ParseCopyArguments(std::span<const std::string> arguments, CopyArguments& parsed) {
    bool geometryGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        char letter = 0;
        // Any argument not starting with "--" that parses as a drive letter counts as one, so
        // letters and options may come in any order.
        if (!name.starts_with("--") && drives::ParseDriveLetter(name, letter)) {
            parsed.letters.push_back(letter);
            continue;
        }
        if (name == "--reformat" || name == "--no-reformat") {
            parsed.reformat = name == "--reformat";
            continue;
        }
        bool* flag = name == "--force"    ? &parsed.force
                     : name == "--look"   ? &parsed.look
                     : name == "--yes"    ? &parsed.yes
                     : name == "--custom" ? &parsed.custom
                                          : nullptr;
        if (flag) {
            *flag = true;
            continue;
        }
        // Anything left that is not an option is a stray word.
        if (!name.starts_with("--")) return "\"" + name + "\" is no drive letter.";
        if (i + 1 == arguments.size()) return name + " needs a value.";
        // Kept so the geometry flags can be refused below when --custom is missing.
        geometryGiven |= name == "--cylinders" || name == "--sides" || name == "--sector-size" ||
                         name == "--sectors" || name == "--first0" || name == "--first1";
        // The value is consumed by advancing i past it.
        if (std::string problem = ParseValue(name, arguments[++i], parsed); !problem.empty()) return problem;
    }
    if (parsed.toFile && parsed.fromFile) return "a copy goes either --to-file or --from-file, not both.";
    const std::size_t letters = parsed.letters.size();
    if (parsed.fromFile && letters != 1) return "name the target drive, as in duvo copy --from-file PATH B:";
    if (parsed.toFile && letters != 1) return "name the source drive, as in duvo copy A: --to-file PATH";
    // A disk-to-disk copy needs exactly two letters, source then target.
    if (!parsed.fromFile && !parsed.toFile && letters != 2)
        return "name the source and the target, as in duvo copy A: B:";
    if (parsed.toFile && parsed.reformat)
        return "an image file is not formatted: --to-file takes no --reformat.";
    if (parsed.toFile && parsed.via) return "--via names where a disk to disk copy keeps its image.";
    if (geometryGiven && !parsed.custom) return "the geometry flags belong to --custom.";
    if (parsed.force && !parsed.toFile) return "--force answers the overwrite question of --to-file.";
    return {};
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// A DOS path as given, or a host path inside a fixed disk's folder turned into its DOS path.
std::optional<std::string> DosPathOf(const app::Program& program, const std::string& path,
                                     const CommandContext& context) {
    char letter = 0;
    // A path that begins with a drive letter is taken as a DOS path and only upper-cased.
    if (path.size() >= 2 && drives::ParseDriveLetter(path.substr(0, 2), letter)) return Upper(path);
    // A host path is resolved from the current folder and tested against each mapped folder;
    // /disks mapped as C: turns /disks/work/a.zdk into C:\WORK\A.ZDK.
    const fs::path host = fs::weakly_canonical(fs::absolute(context.currentFolder / path));
    const drives::DriveMap& map = program.machine->driveMap();
    for (char drive : map.Letters()) {
        const fs::path folder = map.Folder(drive);
        if (folder.empty()) continue;
        const fs::path inside = host.lexically_relative(fs::weakly_canonical(folder));
        // An empty relative path, or one starting with "..", lies outside this drive's folder.
        if (inside.empty() || inside.native().starts_with("..")) continue;
        std::string dosPath = std::string(1, drive) + ":\\" + inside.generic_string();
        std::replace(dosPath.begin(), dosPath.end(), '/', '\\');
        return Upper(dosPath);
    }
    return std::nullopt;
}

void ScriptGeometry(user::DialogVisit& advanced, const CustomFlags& g) {
    // --sides 2 checks double-sided; 1, the only other accepted value, checks single-sided.
    if (g.sides) advanced.Check(*g.sides == 2 ? ac::kDoubleSided : ac::kSingleSided, true);
    if (g.cylinders) advanced.Type(ac::kCylinders, std::to_string(*g.cylinders));
    if (g.sizeCode) advanced.Select(ac::kSize, *g.sizeCode);
    if (g.sectors) advanced.Type(ac::kSectors, std::to_string(*g.sectors));
    if (g.first0) advanced.Type(ac::kSide0First, std::to_string(*g.first0));
    // Side 1's first sector is typed only when --sides was not given or is 2.
    if (g.first1 && g.sides.value_or(2) == 2) advanced.Type(ac::kSide1First, std::to_string(*g.first1));
    // Save, then OK, leaves the advanced dialog with the geometry kept.
    advanced.Press(ac::kSave).Press(ac::kOk);
}

// What the user sets and presses; kExitOk, or the status of a choice the dialogs do not offer.
int ScriptCopy(const CopyArguments& parsed, app::Program& program, TerminalDriver& driver,
               const CommandContext& context, std::string& imagePath) {
    for (char letter : parsed.letters) {
        // Every letter named must be a floppy drive before any input is queued.
        if (FloppyIndex(program, letter) < 0) {
            context.err << "duvo copy: " << letter << ": is no floppy drive.\n";
            return kExitFailure;
        }
    }
    if (parsed.via) {
        // --via must name one of the fixed disks the DOS side reports.
        const std::vector<char> fixed = copy::FixedDiskLetters(program.machine->dos());
        if (std::find(fixed.begin(), fixed.end(), *parsed.via) == fixed.end()) {
            context.err << "duvo copy: " << *parsed.via << ": is no fixed disk.\n";
            return kExitFailure;
        }
    }
    // The image path comes from whichever of the two file options was given.
    if (const std::optional<std::string>& file = parsed.toFile ? parsed.toFile : parsed.fromFile) {
        const std::optional<std::string> dosPath = DosPathOf(program, *file, context);
        if (!dosPath) {
            context.err << "duvo copy: " << *file << " lies on none of the program's drives; map its folder "
                        << "first with duvo drive X: --map-folder FOLDER, or give a DOS path such as "
                        << "C:\\DISKS\\WORK.ZDK.\n";
            // A host path on none of the drives is reported with the usage status.
            return kExitUsage;
        }
        imagePath = *dosPath;
    }

    user::InputScript& script = driver.script();
    script.At(format::kMainDialogTemplate.name).Press(format::main_dialog::kCopy);
    user::DialogVisit& copyDialog = script.At(copy::kCopyDialogTemplate.name);
    const app::Settings& shown = program.settings;
    // Both file boxes are cleared so a stored choice cannot carry its direction into this copy;
    // the wanted box is checked again below.
    if (shown.copyToFile) copyDialog.Check(cd::kCopyToFile, false);
    if (shown.copyFromFile) copyDialog.Check(cd::kCopyFromFile, false);
    if (parsed.custom) {
        // --custom checks the Advanced box and opens the advanced dialog, whose visit sets the
        // geometry.
        copyDialog.Check(cd::kAdvancedBox, true).Press(cd::kAdvanced);
        ScriptGeometry(script.At(copy::kAdvancedCopyDialogTemplate.name), parsed.geometry);
    }
    // A copy from a file selects no source drive, and a copy to a file no target.
    if (!parsed.fromFile) copyDialog.SelectText(cd::kSourceList, drives::DriveName(parsed.Source()));
    if (!parsed.toFile) copyDialog.SelectText(cd::kTargetList, drives::DriveName(parsed.Target()));
    if (parsed.via) copyDialog.SelectText(cd::kViaList, drives::DriveName(*parsed.via));
    if (parsed.reformat) copyDialog.Check(cd::kAlwaysReformat, *parsed.reformat);
    if (parsed.toFile) copyDialog.Check(cd::kCopyToFile, true);
    if (parsed.fromFile) copyDialog.Check(cd::kCopyFromFile, true);
    // Start copy runs the copy, then Close leaves the dialog.
    copyDialog.Press(cd::kStartCopy).Press(cd::kClose);

    // The chooser names the file once; shown again, it is cancelled.
    if (parsed.toFile || parsed.fromFile) {
        // The first showing of the chooser gets the path and OK; a second showing gets Cancel.
        script.At(copy::kImageFileChooserTemplate.name).Type(ifc::kName, imagePath).Press(ifc::kOk);
        script.At(copy::kImageFileChooserTemplate.name).Press(ifc::kCancel);
    }
    // The overwrite question gets Yes only with --force; No keeps the file and copies nothing.
    script.Answer(parsed.force ? user::MessageBoxButton::kYes : user::MessageBoxButton::kNo,
                  "already exists");
    // The disks are in their drives already: each prompt is answered OK once, then Cancel.
    const int prompts = (parsed.fromFile ? 0 : 1) + (parsed.toFile ? 0 : parsed.copies);
    for (int i = 0; i < prompts; ++i) script.At(app::kDiskPromptTemplate.name).Press(app::kPromptOk);
    script.At(app::kDiskPromptTemplate.name).Press(app::kPromptCancel);
    // Yes to "Make another copy" copies - 1 times, then No ends the run.
    for (int i = 1; i < parsed.copies; ++i) script.Answer(user::MessageBoxButton::kYes, "Make another copy");
    script.Answer(user::MessageBoxButton::kNo, "Make another copy");
    // --look and --yes decide the answers to the disk info boxes.
    AnswerDiskInfoBoxes(driver, {parsed.look, parsed.yes}, context.err, "copy");
    return kExitOk;
}

bool CopySucceeded(const CopyArguments& parsed, app::Program& program,
                   const TerminalDriver& driver, const CommandContext& context) {
    // The overwrite question was shown and refused, so nothing was written.
    if (driver.Showed("already exists") && !parsed.force) {
        context.err << "duvo copy: the image file is kept; --force overwrites it.\n";
        return false;
    }
    // A copy onto a disk succeeded only if the completion message was shown.
    if (!parsed.toFile) return driver.Showed("Copy complete.");
    // The file the chooser named, with the extension it may have added.
    const std::string& written = program.copyState.chosenImage;
    std::uint8_t attributes = 0;
    // For a copy to a file, success means the chosen image exists, which a successful attribute
    // read on the DOS side shows.
    return !written.empty() && program.machine->dos().GetAttributes(written, attributes) == dos::kDosOk;
}

}  // namespace

int RunCopyCommand(std::span<const std::string> arguments, const CommandContext& context) {
    // Any argument being --help shows the usage, even among other arguments.
    if (std::any_of(arguments.begin(), arguments.end(),
                    [](const std::string& a) { return AsksForHelp(a); })) {
        PrintCopyUsage(context.out);
        return kExitOk;
    }
    CopyArguments parsed;
    const std::string problem = ParseCopyArguments(arguments, parsed);
    if (!problem.empty()) {
        context.err << "duvo copy: " << problem << "\nTry duvo help.\n";
        return kExitUsage;
    }
    // ScriptCopy fills this with the DOS path the chooser is given, while RunProgramCommand runs.
    std::string imagePath;
    return RunProgramCommand(
        context,
        [&](app::Program& program, TerminalDriver& driver) {
            return ScriptCopy(parsed, program, driver, context, imagePath);
        },
        [&](app::Program& program, const TerminalDriver& driver) {
            return CopySucceeded(parsed, program, driver, context);
        });
}

void PrintCopyUsage(std::ostream& out) {
    out << "duvo copy A: B: [--via C:] [--reformat|--no-reformat]   copy a disk, through an image on C:\n"
           "duvo copy A: --to-file PATH [--force]                  copy a disk into an image file\n"
           "duvo copy --from-file PATH B:                          write an image file onto a disk\n"
           "  as the copy dialog's \"&Start copy\" does. PATH is a DOS path such as C:\\DISKS\\WORK.ZDK, or "
           "a\n"
           "  host path inside a folder mapped as a fixed drive.\n"
           "  --force           answer Yes when the image file exists (else No: nothing is copied)\n"
           "  --custom          a custom copy; with --cylinders N --sides 1|2 --sector-size BYTES\n"
           "                    --sectors N --first0 N --first1 N (what is not given keeps its setting)\n"
           "  --copies N        write N copies (answers Yes to \"Make another copy\" N-1 times)\n"
           "  --look            answer Yes once when asked to view the target's directory (else No)\n"
           "  --yes             answer Yes to \"Do you wish to continue formatting?\" (else No)\n"
           "A prompt the copy shows again after a refusal is answered Cancel.\n";
}

}  // namespace duvo::cli
