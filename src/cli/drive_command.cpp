/*
 * Carries out `duvo drive` on the saved drive map without running the program. ParseDriveRequest
 * turns the arguments into one DriveRequest, reading option names and values from the
 * kDriveOptions table, with --density handled apart. RunDriveCommand then loads the map from the
 * home folder, either shows it or hands the request to Apply, flushes every drive's disk file, and
 * prints the changed drive's line only when both the change and its flush succeeded.
 */
#include "cli/drive_command.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "app/drive_listing.h"
#include "platform/drives/drive_letter.h"
#include "platform/drives/drive_map.h"
#include "platform/floppy/density.h"
#include "platform/floppy/drive_kind.h"

namespace duvo::cli {

namespace {

using drives::DriveMap;
using drives::DriveMapResult;

// One change per command; kShow stands for no option at all and makes the command a listing.
enum class DriveAction {
    kShow,
    kInsert,
    kEject,
    kNew,
    kSaveAs,
    kProtect,
    kKind,
    kAddFloppy,
    kMapFolder,
    kRemove,
    kDefect,
    kNoDefects,
    kDevice
};

// One row of the option table, used both to parse arguments and to print usage.
struct DriveOption {
    const char* name;
    DriveAction action;
    const char* argument;  // what follows the option; nullptr when nothing does
    const char* accepts;   // the values it may be, when there are only a few
    const char* help;
};

// Usage lists the options in this order. --density is not a row because it qualifies --new rather
// than being a change of its own.
constexpr DriveOption kDriveOptions[] = {
    {"--insert", DriveAction::kInsert, "FILE", nullptr, "put the disk kept in FILE in the drive"},
    {"--eject", DriveAction::kEject, nullptr, nullptr, "save the disk and take it out"},
    {"--new", DriveAction::kNew, "FILE", nullptr, "make a blank disk in the new file FILE and put it in"},
    {"--save-as", DriveAction::kSaveAs, "FILE", nullptr,
     "save the disk in the new file FILE, of the kind its extension names (.img, .ima, .dti, .imd), and "
     "keep it there"},
    {"--protect", DriveAction::kProtect, "on|off", "on or off", "close or open the disk's write-protect tab"},
    {"--kind", DriveAction::kKind, "KIND", "360, 720, 1200, 1440 or 2880",
     "change the floppy drive's kind: 360, 720, 1200, 1440 or 2880"},
    {"--add-floppy", DriveAction::kAddFloppy, "KIND", "360, 720, 1200, 1440 or 2880",
     "add a floppy drive of that kind at a free letter"},
    {"--map-folder", DriveAction::kMapFolder, "PATH", nullptr,
     "make the drive a fixed disk kept in the folder PATH"},
    {"--remove", DriveAction::kRemove, nullptr, nullptr,
     "take the drive out of the map (its disk is saved first)"},
    {"--defect", DriveAction::kDefect, "CYL:HEAD[:SECTOR]", "CYL:HEAD or CYL:HEAD:SECTOR",
     "give the disk a flaw there (the whole track without SECTOR): it never reads back"},
    {"--no-defects", DriveAction::kNoDefects, nullptr, nullptr, "take every flaw off the disk"},
    {"--device", DriveAction::kDevice, "PATH", nullptr,
     "make the drive the host's floppy drive PATH (/dev/fd0, /dev/sdX); with --kind KIND when its "
     "driver does not tell the kind"},
};

constexpr std::string_view kDensityOption = "--density";

// Filled by ParseDriveRequest; letter stays 0 only when no arguments are given.
struct DriveRequest {
    char letter = 0;  // 0: every drive
    DriveAction action = DriveAction::kShow;
    std::string path;  // FILE or PATH
    bool protect = false;
    // The default is read only by --kind and --add-floppy, which always overwrite it, or by
    // --device when kindGiven is set.
    floppy::DriveKind kind = floppy::DriveKind::k1440;
    bool kindGiven = false;  // --kind, also beside --device
    std::optional<floppy::Density> density;
    floppy::Defect defect;
};

// "39:1" or "39:1:7": numbers below 256 apart by colons.
bool ParseDefect(const std::string& text, floppy::Defect& out) {
    // Each field must be a whole decimal number 0 to 255, and a missing sector becomes 0: "39:1"
    // gives {39, 1}, resized to {39, 1, 0}; "39::1", "39" and "1:2:3:4" are refused.
    std::vector<int> values;
    for (std::size_t start = 0;;) {
        // find gives npos after the last colon; clamping to size makes the last field run to the
        // end of the text.
        const std::size_t end = std::min(text.find(':', start), text.size());
        int value = 0;
        const auto [stop, error] = std::from_chars(text.data() + start, text.data() + end, value);
        // from_chars accepts a leading minus sign, hence the check below zero; stopping short of
        // end means trailing characters, as in "39x".
        if (error != std::errc() || stop != text.data() + end || value < 0 || value > 255) return false;
        values.push_back(value);
        if (end == text.size()) break;
        start = end + 1;
    }
    if (values.size() < 2 || values.size() > 3) return false;
    values.resize(3, 0);
    out = {static_cast<std::uint8_t>(values[0]), static_cast<std::uint8_t>(values[1]),
           static_cast<std::uint8_t>(values[2])};
    return true;
}

// Exact match only; "--density" never reaches this lookup.
const DriveOption* FindOption(std::string_view name) {
    for (const DriveOption& option : kDriveOptions) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

// Reads the option's argument into the request; false when it is not one the option takes.
bool TakeArgument(DriveAction action, const std::string& argument, DriveRequest& request) {
    switch (action) {
        case DriveAction::kProtect:
            // protect is written even for a refused value; the caller stops on the false return.
            request.protect = argument == "on";
            return argument == "on" || argument == "off";
        case DriveAction::kKind:
        case DriveAction::kAddFloppy:
            return floppy::ParseDriveKind(argument, request.kind);
        case DriveAction::kDefect:
            return ParseDefect(argument, request.defect);
        default:
            // FILE and PATH values are any non-empty text, resolved later in Apply.
            request.path = argument;
            return !argument.empty();
    }
}

// The problem with the command line, or an empty string.
std::string ParseDriveRequest(std::span<const std::string> arguments, DriveRequest& request) {
    // No arguments means list every drive, with letter left 0.
    if (arguments.empty()) return {};
    if (!drives::ParseDriveLetter(arguments[0], request.letter)) {
        return "\"" + arguments[0] + "\" is not a drive letter (A: to Z:).";
    }
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        const bool isDensity = name == kDensityOption;
        const DriveOption* option = isDensity ? nullptr : FindOption(name);
        if (!isDensity && !option) return "there is no option \"" + name + "\".";
        // --kind beside --device says the kind of the real drive, as one change.
        const bool deviceKind =
            option && ((option->action == DriveAction::kKind && request.action == DriveAction::kDevice) ||
                       (option->action == DriveAction::kDevice && request.action == DriveAction::kKind));
        // --density leaves option null, so it never counts as the one change.
        if (option && request.action != DriveAction::kShow && !deviceKind)
            return "one change at a time, please.";
        if ((isDensity || option->argument) && i + 1 == arguments.size()) return name + " needs a value.";
        if (isDensity) {
            floppy::Density density;
            // ++i consumes the value; a repeated --density overwrites the earlier one.
            if (!floppy::ParseDensity(arguments[++i], density)) return "the density is dd, hd or ed.";
            request.density = density;
            continue;
        }
        if (!deviceKind || option->action == DriveAction::kDevice) request.action = option->action;
        if (option->action == DriveAction::kKind) request.kindGiven = true;
        // The refusal names the accepted values when the row lists them, else the placeholder, as
        // in: --protect takes on or off, not "maybe".
        if (option->argument && !TakeArgument(option->action, arguments[++i], request)) {
            return std::string(option->name) + " takes " +
                   (option->accepts ? option->accepts : option->argument) + ", not \"" + arguments[i] + "\".";
        }
    }
    // Checked after the loop so --density may come before or after --new.
    if (request.density && request.action != DriveAction::kNew) return "--density goes with --new only.";
    return {};
}

DriveMapResult Apply(DriveMap& map, const DriveRequest& request, const CommandContext& context) {
    // A relative path starts from the current folder; an absolute one replaces it under
    // std::filesystem's operator/, and lexically_normal folds "." and ".." without touching the
    // disk. Actions that take no path compute this from an empty string and ignore it.
    const std::filesystem::path path = (context.currentFolder / request.path).lexically_normal();
    switch (request.action) {
        case DriveAction::kInsert:
            return map.Insert(request.letter, path);
        case DriveAction::kEject:
            return map.Eject(request.letter);
        case DriveAction::kNew:
            return map.CreateDisk(request.letter, path, request.density);
        case DriveAction::kSaveAs:
            return map.SaveAs(request.letter, path);
        case DriveAction::kProtect:
            return map.SetWriteProtected(request.letter, request.protect);
        case DriveAction::kKind:
            return map.SetKind(request.letter, request.kind);
        case DriveAction::kAddFloppy:
            return map.AddFloppy(request.letter, request.kind);
        case DriveAction::kMapFolder:
            return map.MapFolder(request.letter, path);
        case DriveAction::kRemove:
            return map.Remove(request.letter);
        case DriveAction::kDefect:
            return map.AddDefect(request.letter, request.defect);
        case DriveAction::kNoDefects:
            return map.ClearDefects(request.letter);
        case DriveAction::kDevice:
            return map.MapDevice(request.letter, path,
                                 request.kindGiven ? std::optional(request.kind) : std::nullopt);
        // RunDriveCommand sends kShow to Show before calling Apply; here it only yields a default
        // result.
        case DriveAction::kShow:
            break;
    }
    return {};
}

int Show(const DriveMap& map, char letter, const CommandContext& context) {
    // A named letter with no drive type is an error; with letter 0 every mapped drive is listed.
    if (letter && !map.TypeOf(letter)) {
        context.err << "There is no drive " << drives::DriveName(letter) << ".\n";
        return kExitFailure;
    }
    if (map.Letters().empty()) context.out << "No drives are mapped.\n";
    for (char each : map.Letters()) {
        if (!letter || each == letter) context.out << app::DriveListingLine(map, each) << "\n";
    }
    return kExitOk;
}

}  // namespace

void PrintDriveUsage(std::ostream& out) {
    out << "Usage: duvo drive                 list the drives\n"
           "       duvo drive X:              show drive X:\n"
           "       duvo drive X: OPTION       change drive X:, one change at a time\n\nOptions:\n";
    // Each option name and its placeholder fill a 20-character column.
    for (const DriveOption& option : kDriveOptions) {
        PrintUsageRow(out,
                      std::string(option.name) + (option.argument ? std::string(" ") + option.argument : ""),
                      20, option.help);
    }
    out << "  --density dd|hd|ed  with --new: the density of the blank disk (the drive's highest by "
           "default)\n"
           "\nA letter may be written a:, A: or A. Relative paths start from the current folder; files and\n"
           "folders inside the home directory are recorded relative to it. A new disk is a track image\n"
           "(.dti), or an ImageDisk file (.imd) for other tools: raw images (.img, .ima) hold only "
           "formatted\n"
           "disks. docs/disk-file-kinds.md says which kind holds what. A real drive is opened only when it\n"
           "is a whole floppy drive that nothing has mounted or opened, and the user may open it.\n";
}

int RunDriveCommand(std::span<const std::string> arguments, const CommandContext& context) {
    // A help flag anywhere wins, even after arguments that would fail to parse.
    for (const std::string& argument : arguments) {
        if (AsksForHelp(argument)) {
            PrintDriveUsage(context.out);
            return kExitOk;
        }
    }
    DriveRequest request;
    if (std::string problem = ParseDriveRequest(arguments, request); !problem.empty()) {
        context.err << "duvo drive: " << problem << "\nTry duvo drive --help.\n";
        return kExitUsage;
    }
    // Comes after parsing, so a usage error is reported as such even without a home folder.
    if (context.home.empty()) {
        context.err << context.homeProblem << "\n";
        return kExitFailure;
    }

    drives::LoadedDriveMap loaded = DriveMap::Load(context.home);
    // Problems found while loading are printed but do not stop the command.
    for (const drives::DriveProblem& problem : loaded.problems) context.err << problem.message << "\n";
    DriveMap& map = loaded.map;
    // A listing returns before FlushAll, so showing never writes disk files.
    if (request.action == DriveAction::kShow) return Show(map, request.letter, context);

    DriveMapResult result = Apply(map, request, context);
    int exitCode = kExitOk;
    if (!result.ok()) {
        context.err << result.message << "\n";
        exitCode = kExitFailure;
    }
    // A change its disk file refused to keep is no change: only the refusal is shown.
    bool kept = result.ok();
    // FlushAll runs even after a failed change, so other drives' files are still written; a
    // problem on any drive makes the exit a failure, but only one on this letter hides its line.
    for (const drives::DriveProblem& problem : map.FlushAll()) {
        context.err << problem.message << "\n";
        exitCode = kExitFailure;
        if (problem.letter == request.letter) kept = false;
    }
    if (kept) {
        // A letter that is gone from the map after the change, as after --remove, prints as
        // removed.
        if (map.TypeOf(request.letter)) {
            context.out << app::DriveListingLine(map, request.letter) << "\n";
        } else {
            context.out << drives::DriveName(request.letter) << " removed.\n";
        }
    }
    return exitCode;
}

}  // namespace duvo::cli
