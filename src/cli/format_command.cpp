/*
 * Carries out `duvo format` by scripting the program's main dialog as a user would.
 * ParseFormatArguments checks the command line alone. ScriptFormat then checks the choices against
 * the drive's kind and disk type, and records on the main dialog's visit which boxes go off, which
 * type and cylinder count are chosen, which boxes come on and which fields are filled, then the Do
 * Format press. It also answers the disk prompt and information boxes that may follow, and
 * RunProgramCommand runs the program with this script, given the format-done box's name.
 */
#include "cli/format_command.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/disk_prompt.h"
#include "cli/disk_info_answers.h"
#include "cli/number_argument.h"
#include "cli/program_command.h"
#include "disk_formats/disk_type_table.h"
#include "disk_formats/drive_kind_table.h"
#include "format/main_dialog.h"
#include "platform/drives/drive_letter.h"

namespace duvo::cli {

namespace {

namespace md = format::main_dialog;

// Both lengths match the parser's refusal texts: 11 label characters, 8 hexadecimal digits.
constexpr std::size_t kLabelLength = 11;
constexpr std::size_t kSerialLength = 8;

// The check boxes a flag sets; a flag not given leaves its box unchecked.
struct FormatFlag {
    const char* name;
    // A main dialog control id, checked on when the flag is given.
    int checkBox;
    const char* help;
};

// In the order a user can check them: quick format holds "NSA secure format" and frees "Keep
// original boot block".
constexpr FormatFlag kFlags[] = {
    {"--verify", md::kVerify, "read every track back after formatting it"},
    {"--secure", md::kSecureFormat, "format every track nine times over"},
    {"--quick", md::kQuickFormat, "lay down cylinders 0 and 1 only, keeping the disk's type"},
    {"--keep-boot", md::kKeepBootBlock, "with --quick: keep the disk's boot block"},
};

// Linear search by name. A name missing from kFlags yields the last index rather than running past
// the end, so only listed names may be passed; FlagIndex("--quick") is 2.
constexpr std::size_t FlagIndex(std::string_view name) {
    std::size_t index = 0;
    while (index + 1 < std::size(kFlags) && kFlags[index].name != name) ++index;
    return index;
}

struct FormatArguments {
    char letter = 0;
    std::optional<disk_formats::DiskType> diskType;
    std::optional<int> cylinders;
    // Indexed like kFlags: flags[i] is set when kFlags[i].name was given.
    bool flags[std::size(kFlags)] = {};
    std::optional<std::string> label;
    std::optional<std::string> serial;
    std::optional<char> systemDrive;
    bool look = false;
    bool yes = false;
};

std::optional<disk_formats::DiskType> ReadDiskType(const std::string& text) {
    int number = -1;
    // A text that ReadNumber accepts is tried only as a type number; names are compared only
    // otherwise and must match DiskTypeName exactly.
    if (ReadNumber(text, number)) {
        if (disk_formats::DiskType{number}.valid()) return disk_formats::DiskType{number};
        return std::nullopt;
    }
    for (const disk_formats::DiskType type : disk_formats::kAllDiskTypes) {
        if (text == disk_formats::DiskTypeName(type)) return type;
    }
    return std::nullopt;
}

bool IsHexText(std::string_view text) {
    // One to eight digits of either case; a "0x" prefix is refused by its 'x'.
    return !text.empty() && text.size() <= kSerialLength &&
           text.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

// The problem with the command line, or an empty string.
std::string ParseFormatArguments(std::span<const std::string> arguments, FormatArguments& parsed) {
    if (arguments.empty() || !drives::ParseDriveLetter(arguments[0], parsed.letter)) {
        return "name the floppy drive to format, as in duvo format A:";
    }
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        bool known = false;
        for (std::size_t f = 0; f < std::size(kFlags); ++f) {
            // Sets both the flag and known; giving a flag twice is harmless.
            if (name == kFlags[f].name) known = parsed.flags[f] = true;
        }
        if (known) continue;
        if (name == "--look" || name == "--yes") {
            (name == "--look" ? parsed.look : parsed.yes) = true;
            continue;
        }
        const bool takesValue = name == "--type" || name == "--cylinders" || name == "--label" ||
                                name == "--serial" || name == "--system";
        // Any other word, option-like or stray, is refused here.
        if (!takesValue) return "there is no option \"" + name + "\".";
        if (i + 1 == arguments.size()) return name + " needs a value.";
        const std::string& value = arguments[++i];
        if (name == "--type") {
            parsed.diskType = ReadDiskType(value);
            if (!parsed.diskType)
                return "--type takes a disk type number 0 to 11 or its name, not \"" + value + "\".";
        } else if (name == "--cylinders") {
            int cylinders = 0;
            if (!ReadNumber(value, cylinders) || cylinders < 1) return "--cylinders takes a number from 1.";
            parsed.cylinders = cylinders;
        } else if (name == "--label") {
            if (value.size() > kLabelLength) return "a volume label has at most 11 characters.";
            parsed.label = value;
        } else if (name == "--serial") {
            if (!IsHexText(value)) return "--serial takes 1 to 8 hexadecimal digits, not \"" + value + "\".";
            parsed.serial = value;
        } else {
            char letter = 0;
            if (!drives::ParseDriveLetter(value, letter)) return "--system takes a drive letter, as in C:";
            parsed.systemDrive = letter;
        }
    }
    // Checked after the loop so the two flags may come in either order.
    if (parsed.flags[FlagIndex("--keep-boot")] && !parsed.flags[FlagIndex("--quick")]) {
        return "--keep-boot goes only with --quick: only a quick format keeps a boot block.";
    }
    return {};
}

// What the user sets in the main dialog and presses; kExitOk, or the status of a choice the dialog
// does not offer.
int ScriptFormat(const FormatArguments& parsed, app::Program& program, TerminalDriver& driver,
                 const CommandContext& context) {
    const engine::FloppyDriveTable& drives = program.floppyDrives();
    // A negative index means the letter names no floppy drive of the program.
    const int driveIndex = FloppyIndex(program, parsed.letter);
    if (driveIndex < 0) {
        context.err << "duvo format: " << parsed.letter << ": is no floppy drive.\n";
        return kExitFailure;
    }
    const floppy::DriveKind kind = drives.entries[driveIndex].driveKind;
    // Without --type, the position remembered in the settings for this drive kind stands.
    int position = program.settings.typePositions[static_cast<int>(kind)];
    if (parsed.diskType) {
        position = disk_formats::PositionOf(kind, *parsed.diskType);
        // A negative position means this drive kind cannot format the requested type.
        if (position < 0) {
            context.err << "duvo format: a " << disk_formats::DriveKindName(kind) << " does not format "
                        << disk_formats::DiskTypeName(*parsed.diskType) << " disks.\n";
            return kExitFailure;
        }
    }
    const disk_formats::DiskType diskType =
        disk_formats::TypeAt(kind, std::min(position, disk_formats::TypeCount(kind) - 1));
    // The lower bound was checked while parsing; the upper one depends on the type, so it waits
    // until here.
    if (parsed.cylinders && *parsed.cylinders > disk_formats::MaxCylinders(diskType)) {
        context.err << "duvo format: " << disk_formats::DiskTypeName(diskType) << " offers 1 to "
                    << disk_formats::MaxCylinders(diskType) << " cylinders.\n";
        return kExitUsage;
    }
    // The dialog offers no label, serial number or system files for a Macintosh volume.
    const std::pair<bool, const char*> notForMac[] = {{parsed.label.has_value(), "--label"},
                                                      {parsed.serial.has_value(), "--serial"},
                                                      {parsed.systemDrive.has_value(), "--system"}};
    for (const auto& [given, flag] : notForMac) {
        // These three flags with the Macintosh type give a usage status, while a type the drive
        // cannot format is a plain failure.
        if (given && diskType == disk_formats::kMacType) {
            context.err << "duvo format: " << flag << " does not go with "
                        << disk_formats::DiskTypeName(diskType)
                        << ": a Macintosh volume gets no volume label, serial number or system files.\n";
            return kExitUsage;
        }
    }

    // Every step below goes onto this one visit, in the order a user would take them.
    user::DialogVisit& main = driver.script().At(format::kMainDialogTemplate.name);
    main.SelectText(md::kDriveList, drives::DriveName(parsed.letter));
    // Checked boxes go off first. Quick format holds the type list, and the Macintosh type the label,
    // serial and system boxes, so what is wanted comes on once the type is chosen. "Keep original boot
    // block" counts only with quick format, which frees it.
    // The dialog will open checked as the settings say.
    const app::Settings& shown = program.settings;
    // Comes before quick format goes off below, while the boot block box is still free.
    if (shown.bootMode && shown.quickFormat) main.Check(md::kKeepBootBlock, false);
    // Each box the settings open checked is unchecked, so a flag not given ends up off.
    const std::pair<int, int> checkedAtStart[] = {{md::kQuickFormat, shown.quickFormat},
                                                  {md::kVerify, shown.verify},
                                                  {md::kSecureFormat, shown.useNsa},
                                                  {md::kIncludeLabel, shown.includeVolumeLabel},
                                                  {md::kIncludeSerial, shown.includeSerialNumber},
                                                  {md::kIncludeSystem, shown.system}};
    for (const auto& [box, checked] : checkedAtStart) {
        if (checked) main.Check(box, false);
    }
    // Without --type, the dialog's own selection is left alone.
    if (parsed.diskType) main.Select(md::kTypeList, position);
    if (parsed.cylinders) {
        // The cylinder list used depends on the type's row; the item index is the count minus one,
        // so --cylinders 80 selects item 79.
        main.Select(format::CylinderListControl(disk_formats::DiskTypeRowOf(diskType).cylinderList),
                    *parsed.cylinders - 1);
    }
    // Each include box goes on before its field is filled or its drive chosen.
    if (parsed.label) main.Check(md::kIncludeLabel, true).Type(md::kLabel, *parsed.label);
    if (parsed.serial) main.Check(md::kIncludeSerial, true).Type(md::kSerial, *parsed.serial);
    if (parsed.systemDrive) {
        main.Check(md::kIncludeSystem, true)
            .SelectText(md::kSystemDrive, drives::DriveName(*parsed.systemDrive));
    }
    // kFlags order matters here: --quick is checked before --keep-boot, which it frees.
    for (std::size_t f = 0; f < std::size(kFlags); ++f) {
        if (parsed.flags[f]) main.Check(kFlags[f].checkBox, true);
    }
    main.Press(md::kDoFormat);

    // The disk is in the drive already; when the format asks for another, there is no one to change it.
    driver.script().At(app::kDiskPromptTemplate.name).Press(app::kPromptOk);
    driver.script().At(app::kDiskPromptTemplate.name).Press(app::kPromptCancel);
    // "format" is the command name printed after "duvo " when the continue question is answered
    // No.
    AnswerDiskInfoBoxes(driver, {parsed.look, parsed.yes}, context.err, "format");
    // The same template name is what RunProgramCommand is given below.
    driver.PrintWhenOpened(app::kFormatDoneBoxTemplate.name);
    return kExitOk;
}

// "(1 to 45 for types 0 and 1, else 1 to 85)": the short list's types named, from the type table.
std::string CylinderRangeText() {
    using disk_formats::CylinderList;
    // Types whose row uses the short cylinder list, in table order.
    std::vector<int> shortTypes;
    for (const disk_formats::DiskType type : disk_formats::kAllDiskTypes) {
        if (disk_formats::DiskTypeRowOf(type).cylinderList == CylinderList::kShort)
            shortTypes.push_back(type.number());
    }
    std::string types;
    for (std::size_t i = 0; i < shortTypes.size(); ++i) {
        // Joined as "0, 1 and 5": commas between, "and" before the last; a single type gives just
        // its number.
        if (i > 0) types += i + 1 == shortTypes.size() ? " and " : ", ";
        types += std::to_string(shortTypes[i]);
    }
    // The two list lengths are the upper bounds of the two ranges.
    return "(1 to " + std::to_string(disk_formats::CylinderListLength(CylinderList::kShort)) + " for types " +
           types + ", else 1 to " + std::to_string(disk_formats::CylinderListLength(CylinderList::kLong)) +
           ")";
}

}  // namespace

int RunFormatCommand(std::span<const std::string> arguments, const CommandContext& context) {
    // Help anywhere in the arguments prints usage and exits OK.
    if (std::any_of(arguments.begin(), arguments.end(),
                    [](const std::string& a) { return AsksForHelp(a); })) {
        PrintFormatUsage(context.out);
        return kExitOk;
    }
    FormatArguments parsed;
    const std::string problem = ParseFormatArguments(arguments, parsed);
    if (!problem.empty()) {
        // A usage error here points to duvo help, not duvo format --help.
        context.err << "duvo format: " << problem << "\nTry duvo help.\n";
        return kExitUsage;
    }
    // The lambda holds references to parsed and context, so it may be called only while this
    // function is still running.
    return RunProgramCommand(
        context,
        [&parsed, &context](app::Program& program, TerminalDriver& driver) {
            return ScriptFormat(parsed, program, driver, context);
        },
        app::kFormatDoneBoxTemplate.name);
}

void PrintFormatUsage(std::ostream& out) {
    out << "duvo format X: [OPTION]...   format the disk in floppy drive X: as the main window's\n"
           "                             \"Do Format\" does, with these choices:\n"
           "  --type N|NAME     disk type 0 to 11 or its name as listed, e.g. \"1.44 meg (DOS)\"\n"
           "  --cylinders N     the cylinder count "
        << CylinderRangeText() << "\n";
    // The kFlags rows use an 18-character name column, matching the hand-written rows around them.
    for (const FormatFlag& flag : kFlags) PrintUsageRow(out, flag.name, 18, flag.help);
    out << "  --label TEXT      write the volume label TEXT (at most 11 characters)\n"
           "  --serial HEX      give the volume the serial number HEX (1 to 8 hexadecimal digits)\n"
           "  --system C:       copy the system files from the root of drive C:\n"
           "  --look            answer Yes once when asked to view the old disk's directory: its listing\n"
           "                    prints, then the question is answered No. For this release --look also\n"
           "                    answers Yes to \"Do you wish to continue formatting?\" as --yes does\n"
           "  --yes             answer Yes to \"Do you wish to continue formatting?\" on a non-DOS or XDF\n"
           "                    disk (else No)\n"
           "Options not given are off. What the disk held before prints before it is formatted.\n";
}

}  // namespace duvo::cli
