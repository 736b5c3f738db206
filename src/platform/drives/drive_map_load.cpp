/*
 * Builds a DriveMap at start-up, either from DRIVES.INI in the home directory or from the built-in
 * default drives when that file is missing or cannot be read. Load chooses the path by the
 * profile's load status. A readable file sets recorded_ and each drive section goes to ReadDrive;
 * otherwise SetUpDefaults builds the drives from kDefaultDrives. Both paths collect DriveProblem
 * entries instead of failing, share CheckFolder for fixed disks, and end in TidyAfterKilledRuns,
 * which needs the floppy drives already in drives_ to know which disk files to look beside.
 */
#include <system_error>
#include <utility>

#include "platform/drives/drive_map.h"
#include "platform/drives/drive_map_keys.h"
#include "platform/drives/floppy_units.h"
#include "platform/drives/host_access.h"
#include "platform/floppy/media_file.h"
#include "platform/floppy/medium_lock.h"
#include "platform/kernel/atomic_file.h"

namespace duvo::drives {

namespace {

// One default drive; kind is never read for a fixed disk, because SetUpDefaults moves on before
// using it.
struct DefaultDrive {
    char letter;
    DriveType type;
    floppy::DriveKind kind;  // of a floppy drive
    const char* place;       // the disk file or folder, in the home directory
};

// The places are relative, so Resolve puts them in the home directory and they stay relative when
// stored.
constexpr DefaultDrive kDefaultDrives[] = {
    {'A', DriveType::kFloppy, floppy::DriveKind::k1440, "disk-a.dti"},  // 1.44 meg drive, blank disk
    {'B', DriveType::kFloppy, floppy::DriveKind::k2880, "disk-b.dti"},  // 2.88 meg drive, blank disk
    {'C', DriveType::kFixed, floppy::DriveKind::k1440, "drive_c"},      // fixed disk
};

// Case-insensitive for ASCII letters only, so Type=Floppy or FIXED matches; any other byte must be
// equal, and strings of different lengths never match.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

DriveMap::DriveMap(const std::filesystem::path& home) : home_(home), profile_(home / kDriveMapFileName) {}

LoadedDriveMap DriveMap::Load(const std::filesystem::path& home) {
    std::error_code ignored;
    // The home path is made absolute and normalised before anything is built, so Resolve and
    // Stored work from one spelling of it; an error from absolute is ignored.
    LoadedDriveMap loaded{DriveMap(Normal(std::filesystem::absolute(home, ignored))), {}};
    DriveMap& map = loaded.map;
    switch (map.profile_.loadStatus()) {
        case kernel::ProfileLoadStatus::kOk:
            // The file already describes every drive, so later changes only need to write the keys
            // they touch.
            map.recorded_ = true;
            map.ReadEntries(loaded.problems);
            break;
        case kernel::ProfileLoadStatus::kMissing:
            map.SetUpDefaults(loaded.problems);
            break;
        // recorded_ stays false here, so the defaults run without a recorded map behind them.
        case kernel::ProfileLoadStatus::kUnreadable:
        case kernel::ProfileLoadStatus::kTooLarge:
            loaded.problems.push_back({0, DriveMapStatus::kFailed,
                                       "Cannot read " + map.file().string() +
                                           ": the default drives are used for this run, and changes to them "
                                           "cannot be saved."});
            map.SetUpDefaults(loaded.problems);
            break;
    }
    // Runs after either path, because it walks the floppy drives that are now mapped.
    map.TidyAfterKilledRuns();
    return loaded;
}

// A run killed in the middle of a save or while it held a disk leaves its temporary and lock files
// beside the disk; the next start takes them away (never any that a running copy still holds).
void DriveMap::TidyAfterKilledRuns() const {
    // The home directory is tidied first, since the default disks live there.
    kernel::RemoveStaleSaveTemporaries(home_);
    for (char letter : FloppyLetters()) {
        const std::filesystem::path& file = Floppy(letter)->mediumFile();
        // An empty drive has no disk file, so there is nothing to tidy beside it.
        if (file.empty()) continue;
        // Temporaries are looked for in the folder of the file a save would write, as SaveTargetOf
        // gives it.
        kernel::RemoveStaleSaveTemporaries(kernel::SaveTargetOf(file).parent_path());
        floppy::MediumLock::RemoveStale(file);
    }
}

void DriveMap::SetUpDefaults(std::vector<DriveProblem>& problems) {
    for (const DefaultDrive& entry : kDefaultDrives) {
        // emplace builds a fresh Drive, replacing anything already held at that index.
        Drive& drive = drives_[DriveIndex(entry.letter)].emplace();
        drive.type = entry.type;
        // A default fixed disk keeps its relative folder, which CheckFolder then creates inside
        // the home directory when it is missing.
        if (entry.type == DriveType::kFixed) {
            drive.folder = entry.place;
            CheckFolder(entry.letter, problems);
            continue;
        }
        drive.floppy = std::make_unique<floppy::FloppyDrive>(entry.kind);
        std::filesystem::path file = Resolve(entry.place);
        // A blank disk is made only when nothing has that name, so an existing file, even a broken
        // one, is never overwritten; it is loaded like any other disk.
        if (!NameIsTaken(file)) {
            floppy::MediaFileResult made =
                floppy::SaveMediumFile(floppy::Medium(drive.floppy->capabilities().highest), file);
            if (!made.ok()) {
                problems.push_back(
                    {entry.letter, DriveMapStatus::kFailed, DriveName(entry.letter) + " " + made.message});
                // The drive stays in the map, but empty.
                continue;
            }
        }
        floppy::Medium medium;
        DriveMapResult loaded = LoadDisk(entry.letter, file, medium);
        if (!loaded.ok()) {
            problems.push_back({entry.letter, loaded.status, loaded.message});
            continue;
        }
        // Default disks come in with their write-protect tab open.
        Put(drive, std::move(medium), file, false);
    }
}

void DriveMap::ReadEntries(std::vector<DriveProblem>& problems) {
    // When a key is missing, the defaults are used: version 7, and the cache is on. Any nonzero
    // DiskCache value turns the cache on.
    dosVersion_ = profile_.GetInt(kGeneralSection, kDosVersionKey, kDefaultDosVersion);
    diskCache_ = profile_.GetInt(kGeneralSection, kDiskCacheKey, 1) != 0;
    if (dosVersion_ < kLowestDosVersion || dosVersion_ > kHighestDosVersion) {
        problems.push_back({0, DriveMapStatus::kFailed,
                            "DRIVES.INI asks for DOS version " + std::to_string(dosVersion_) +
                                ", which is not one of " + std::to_string(kLowestDosVersion) + " to " +
                                std::to_string(kHighestDosVersion) + "; version " +
                                std::to_string(kDefaultDosVersion) + " is used."});
        dosVersion_ = kDefaultDosVersion;
    }
    // Sections are read in letter order, A: first. ReadDrive depends on this, because it gives
    // BIOS units to floppy letters in the order they were found.
    for (int i = 0; i < kDriveLetterCount; ++i) {
        if (profile_.HasSection(DriveName(DriveLetterAt(i)))) ReadDrive(DriveLetterAt(i), problems);
    }
}

void DriveMap::ReadDrive(char letter, std::vector<DriveProblem>& problems) {
    const std::string section = DriveName(letter);
    auto leaveOut = [&](const std::string& why) {
        problems.push_back(
            {letter, DriveMapStatus::kFailed, section + " " + why + " The drive is left out."});
    };
    const std::string type = profile_.GetString(section, kTypeKey, "");
    if (SameText(type, kFixedType)) {
        std::string folder = profile_.GetString(section, kFolderKey, "");
        // Returns the void result of leaveOut, which reports the problem, and leaves the slot
        // unset.
        if (folder.empty()) return leaveOut("is a fixed disk without a folder (Folder=).");
        Drive& drive = drives_[DriveIndex(letter)].emplace();
        drive.type = DriveType::kFixed;
        drive.folder = folder;
        CheckFolder(letter, problems);
        return;
    }
    if (!SameText(type, kFloppyType))
        return leaveOut("has an unknown type \"" + type + "\" (floppy or fixed).");

    floppy::DriveKind kind;
    const std::string kindText = profile_.GetString(section, kKindKey, "");
    if (!floppy::ParseDriveKind(kindText, kind)) {
        return leaveOut("has an unknown drive kind \"" + kindText + "\" (360, 720, 1200, 1440 or 2880).");
    }
    // The new letter is added after the floppy letters already mapped. When no BIOS unit is left
    // for it, the drive is left out before anything is built.
    if (AssignFloppyUnits(FloppyLetters() + letter).back() == kNoUnit)
        return leaveOut(NoFloppyUnitMessage(letter));

    Drive& drive = drives_[DriveIndex(letter)].emplace();
    drive.floppy = std::make_unique<floppy::FloppyDrive>(kind);
    // A drive given a Device never reads Disk or Protect, because its disk is the one in the
    // hardware.
    drive.device = profile_.GetString(section, kDeviceKey, "");
    if (!drive.device.empty()) {
        // A drive that cannot be opened now stays in the map, empty, for when it can.
        if (std::string refusal = OpenDevice(drive); !refusal.empty())
            problems.push_back({letter, DriveMapStatus::kFailed, section + " " + refusal});
        return;
    }
    const std::string disk = profile_.GetString(section, kDiskKey, "");
    if (disk.empty()) return;
    floppy::Medium medium;
    // A relative Disk path is taken from the home directory.
    DriveMapResult loaded = LoadDisk(letter, Resolve(disk), medium);
    if (!loaded.ok()) {
        problems.push_back({letter, loaded.status, loaded.message + " The drive is left empty."});
        return;
    }
    // Protect is read only once the disk has loaded; any nonzero value closes the tab.
    Put(drive, std::move(medium), Resolve(disk), profile_.GetInt(section, kProtectKey, 0) != 0);
}

// Folders of our own, in the home directory, are made when missing; the user's are only reported.
void DriveMap::CheckFolder(char letter, std::vector<DriveProblem>& problems) {
    // A copy of the folder as stored, which may be relative to the home directory.
    const std::filesystem::path stored = drives_[DriveIndex(letter)]->folder;
    const std::filesystem::path folder = Resolve(stored);
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return;
    // Only a folder inside the home directory whose name nothing else holds is created, so the
    // default drive_c is made on first start. A missing folder given as an absolute path is only
    // reported.
    if (Stored(folder).is_relative() && !NameIsTaken(folder)) {
        std::filesystem::create_directories(folder, error);
        if (!error) return;
    }
    // The message tells a name taken by something that is not a folder apart from one that does
    // not exist, and appends any error from is_directory or create_directories.
    problems.push_back({letter, DriveMapStatus::kFailed,
                        DriveName(letter) + " is mapped to " + folder.string() +
                            (NameIsTaken(folder) ? ", which is not a folder." : ", which does not exist.") +
                            (error ? " " + error.message() + "." : "")});
}

}  // namespace duvo::drives
