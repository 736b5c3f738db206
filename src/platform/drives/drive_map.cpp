/*
 * Holds up to 26 drives, indexed by letter, each either a floppy drive it owns or a fixed disk
 * kept in a host folder. Each public operation finds and checks its drive, makes every check that
 * could refuse before changing anything, then records the changed keys in the profile. After any
 * failed write, the next record rewrites the whole state instead. Paths are resolved against
 * `home_` and stored relative to it when they lie inside. Floppy BIOS units follow from the floppy
 * letters in order through `AssignFloppyUnits`.
 */
#include "platform/drives/drive_map.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "platform/drives/drive_map_keys.h"
#include "platform/drives/floppy_units.h"
#include "platform/drives/host_access.h"
#include "platform/floppy/media_file.h"

namespace duvo::drives {

namespace {

DriveMapResult Failed(std::string message) {
    return {DriveMapStatus::kFailed, std::move(message)};
}

// A disk that could not be saved: the user may move it to a track image when its file's kind cannot
// hold it.
DriveMapResult NotSaved(char letter, const floppy::MediaFileResult& saved) {
    // Only a save refused because the file's kind cannot hold the disk gets its own status. Every
    // other save failure is a plain failure.
    return {saved.status == floppy::MediaFileStatus::kKindCannotHold ? DriveMapStatus::kKindCannotHold
                                                                     : DriveMapStatus::kFailed,
            DriveName(letter) + " " + saved.message};
}

// Indexed by the `Density` value cast to int, so the order must follow the enum.
constexpr const char* kDensityWords[floppy::kDensityCount] = {
    "double-density",      // Density::Double
    "high-density",        // Density::High
    "extra-high-density",  // Density::Extra
};

}  // namespace

// --- Looking up -----------------------------------------------------------------------------------

DriveMap::Drive* DriveMap::Find(char letter) {
    // An empty slot means no drive. A character outside 'A' to 'Z' returns null instead of
    // indexing out of range.
    return IsDriveLetter(letter) && drives_[DriveIndex(letter)] ? &*drives_[DriveIndex(letter)] : nullptr;
}

const DriveMap::Drive* DriveMap::Find(char letter) const {
    return IsDriveLetter(letter) && drives_[DriveIndex(letter)] ? &*drives_[DriveIndex(letter)] : nullptr;
}

std::vector<char> DriveMap::Letters() const {
    std::vector<char> letters;
    for (int i = 0; i < kDriveLetterCount; ++i) {
        if (drives_[i]) letters.push_back(DriveLetterAt(i));
    }
    return letters;
}

std::optional<DriveType> DriveMap::TypeOf(char letter) const {
    const Drive* drive = Find(letter);
    return drive ? std::optional(drive->type) : std::nullopt;
}

floppy::FloppyDrive* DriveMap::Floppy(char letter) {
    Drive* drive = Find(letter);
    return drive ? drive->floppy.get() : nullptr;
}

const floppy::FloppyDrive* DriveMap::Floppy(char letter) const {
    const Drive* drive = Find(letter);
    return drive ? drive->floppy.get() : nullptr;
}

std::filesystem::path DriveMap::Folder(char letter) const {
    const Drive* drive = Find(letter);
    // Floppy drives give an empty path. A fixed drive's stored folder is resolved against `home_`.
    return drive && drive->type == DriveType::kFixed ? Resolve(drive->folder) : std::filesystem::path{};
}

std::string DriveMap::FloppyLetters() const {
    std::string letters;
    for (char letter : Letters()) {
        // `Find` cannot be null here, because the letter comes from `Letters`.
        if (Find(letter)->floppy) letters += letter;
    }
    return letters;
}

int DriveMap::BiosUnit(char letter) const {
    const std::string letters = FloppyLetters();
    const std::size_t at = letters.find(letter);
    // A letter's position in the floppy letters indexes the unit list. With floppies "AB", B: gets
    // `AssignFloppyUnits("AB")[1]`.
    return at == std::string::npos ? kNoUnit : AssignFloppyUnits(letters)[at];
}

floppy::FloppyDrive* DriveMap::FloppyAtUnit(int unit) {
    const std::string letters = FloppyLetters();
    const std::vector<int> units = AssignFloppyUnits(letters);
    const auto at = std::find(units.begin(), units.end(), unit);
    // The reverse lookup returns the first floppy whose assigned unit matches, or null when none
    // does.
    return at == units.end() ? nullptr : Floppy(letters[static_cast<std::size_t>(at - units.begin())]);
}

std::filesystem::path DriveMap::Normal(const std::filesystem::path& path) {
    std::filesystem::path normal = path.lexically_normal();
    // "folder/" names the same folder as "folder", and is recorded so.
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal;
}

std::filesystem::path DriveMap::Resolve(const std::filesystem::path& path) const {
    // An absolute path replaces `home_` under `operator/`, so only relative paths are taken from
    // the home folder.
    return Normal(home_ / path);
}

std::filesystem::path DriveMap::Stored(const std::filesystem::path& path) const {
    const std::filesystem::path absolute = Resolve(path);
    const std::filesystem::path relative = absolute.lexically_relative(home_);
    // With `home_` "/h", the path "/h/disks/a.img" is stored as "disks/a.img". "/x/a.img" begins
    // with ".." relative to `home_`, so it stays absolute, and so does `home_` itself (".").
    bool inside = !relative.empty() && relative != "." && *relative.begin() != "..";
    return inside ? relative : absolute;
}

std::optional<char> DriveMap::LetterHolding(const std::filesystem::path& file) const {
    for (char letter : FloppyLetters()) {
        const floppy::FloppyDrive* drive = Floppy(letter);
        if (!drive->HasMedium()) continue;
        std::error_code error;
        bool same =
            drive->mediumFile() == file || std::filesystem::equivalent(drive->mediumFile(), file, error);
        if (same) return letter;
    }
    return std::nullopt;
}

// --- Disks ----------------------------------------------------------------------------------------

DriveMapResult DriveMap::FindFloppy(char letter, Drive*& out) {
    // `out` is set even when the call fails, to null or to a fixed drive.
    out = Find(letter);
    if (!out) return Failed("There is no drive " + DriveName(letter) + ".");
    if (!out->floppy) return Failed(DriveName(letter) + " is not a floppy drive.");
    return {};
}

DriveMapResult DriveMap::FindVirtualFloppy(char letter, Drive*& out) {
    if (DriveMapResult found = FindFloppy(letter, out); !found.ok()) return found;
    // A drive counts as virtual only when it has no host drive attached and no device path.
    if (out->floppy->host() != nullptr || !out->device.empty()) {
        return Failed(DriveName(letter) + " is the real drive " + out->device.string() +
                      ": put its disks in and take them out by hand.");
    }
    return {};
}

DriveMapResult DriveMap::LoadDisk(char letter, const std::filesystem::path& file, floppy::Medium& out) const {
    floppy::MediaFileResult loaded =
        floppy::LoadMediumFile(file, Floppy(letter)->capabilities().highest, out);
    if (!loaded.ok()) return Failed(DriveName(letter) + " " + loaded.message);
    return {};
}

// The host's refusal to let us write closes the tab too; the map's own flag is kept apart from it.
void DriveMap::Put(Drive& drive, floppy::Medium medium, const std::filesystem::path& file, bool protect) {
    // Any for-this-run memory of the profile's disk is dropped. `InsertForThisRun` sets it again
    // after this call.
    drive.recordedDisk.reset();
    drive.protect = protect;
    medium.setWriteProtected(protect || !HostLetsUsWrite(file));
    drive.floppy->Insert(std::move(medium), file);
}

DriveMapResult DriveMap::EjectFrom(char letter, Drive& drive) {
    floppy::MediaFileResult saved = drive.floppy->Eject();
    if (!saved.ok()) return NotSaved(letter, saved);
    drive.recordedDisk.reset();
    // On a failed save the method returns before these flags are reset.
    drive.protect = false;
    return {};
}

DriveMapResult DriveMap::PutIn(char letter, Drive& drive, const std::filesystem::path& file) {
    const std::filesystem::path path = Resolve(file);
    // The drive's own current file is found too, so putting the same file back into the same drive
    // is refused.
    if (std::optional<char> holder = LetterHolding(path)) {
        return Failed("The disk in " + path.string() + " is in " + DriveName(*holder) + " already.");
    }
    floppy::Medium medium;
    // The new file is loaded before the old disk is ejected, so a bad file leaves the old disk in
    // place.
    if (DriveMapResult loaded = LoadDisk(letter, path, medium); !loaded.ok()) return loaded;
    if (DriveMapResult ejected = EjectFrom(letter, drive); !ejected.ok()) return ejected;
    Put(drive, std::move(medium), path, false);
    return {};
}

DriveMapResult DriveMap::Insert(char letter, const std::filesystem::path& file) {
    Drive* drive = nullptr;
    if (DriveMapResult found = FindVirtualFloppy(letter, drive); !found.ok()) return found;
    if (DriveMapResult put = PutIn(letter, *drive, file); !put.ok()) return put;
    // Recording `kProtect` writes false, since `Put` cleared the flag.
    return Record(letter, {Key::kDisk, Key::kProtect});
}

DriveMapResult DriveMap::InsertForThisRun(char letter, const std::filesystem::path& file) {
    Drive* drive = nullptr;
    if (DriveMapResult found = FindVirtualFloppy(letter, drive); !found.ok()) return found;
    // The profile's disk and protect flag are captured before `PutIn`, because `Put` clears
    // `recordedDisk`.
    std::pair<std::filesystem::path, bool> recorded{drive->floppy->mediumFile(), drive->protect};
    if (DriveMapResult put = PutIn(letter, *drive, file); !put.ok()) return put;
    // Nothing is recorded. `WriteKey` keeps writing the captured disk and flag, so the profile
    // still names the earlier disk.
    drive->recordedDisk = std::move(recorded);
    return {};
}

DriveMapResult DriveMap::CreateDisk(char letter, const std::filesystem::path& file,
                                    std::optional<floppy::Density> density) {
    Drive* drive = nullptr;
    if (DriveMapResult found = FindVirtualFloppy(letter, drive); !found.ok()) return found;
    // Without a density, the blank disk takes the highest density the drive handles.
    const floppy::Density coating = density.value_or(drive->floppy->capabilities().highest);
    if (!drive->floppy->Handles(coating)) {
        return Failed(DriveName(letter) + " cannot record " + kDensityWords[static_cast<int>(coating)] +
                      " disks; it goes up to " +
                      kDensityWords[static_cast<int>(drive->floppy->capabilities().highest)] + ".");
    }
    const std::filesystem::path path = Resolve(file);
    // A raw image cannot hold an unformatted disk, so the user is pointed to the track-image name
    // for the same path.
    if (floppy::IsRawImagePath(path)) {
        return Failed("A raw image (" + path.filename().string() +
                      ") holds only formatted disks, and a new disk is blank. Make it as " +
                      floppy::TrackImagePathFor(path).string() + " instead.");
    }
    if (NameIsTaken(path))
        return Failed(path.string() + " exists already; a new disk never replaces a file.");
    // The old disk is saved before the new file is made, so that a failure of either changes nothing.
    if (floppy::MediaFileResult saved = drive->floppy->Flush(); !saved.ok()) return NotSaved(letter, saved);
    // The blank disk's file exists before the drive takes it, so `Put` can check whether the host
    // lets us write it.
    floppy::Medium blank(coating);
    if (floppy::MediaFileResult made = floppy::SaveMediumFile(blank, path); !made.ok()) {
        return Failed(DriveName(letter) + " " + made.message);
    }
    if (DriveMapResult ejected = EjectFrom(letter, *drive); !ejected.ok()) return ejected;
    Put(*drive, std::move(blank), path, false);
    return Record(letter, {Key::kDisk, Key::kProtect});
}

DriveMapResult DriveMap::Eject(char letter) {
    Drive* drive = nullptr;
    if (DriveMapResult found = FindVirtualFloppy(letter, drive); !found.ok()) return found;
    // Ejecting an empty drive is refused instead of succeeding silently.
    if (!drive->floppy->HasMedium()) return Failed("There is no disk in " + DriveName(letter) + ".");
    if (DriveMapResult ejected = EjectFrom(letter, *drive); !ejected.ok()) return ejected;
    return Record(letter, {Key::kDisk, Key::kProtect});
}

DriveMapResult DriveMap::SetWriteProtected(char letter, bool on) {
    Drive* drive = nullptr;
    if (DriveMapResult found = FindVirtualFloppy(letter, drive); !found.ok()) return found;
    floppy::Medium* medium = drive->floppy->medium();
    if (!medium) return Failed("There is no disk in " + DriveName(letter) + ".");
    const std::filesystem::path& file = drive->floppy->mediumFile();
    // Only turning protection off is checked against the host. A disk without a file skips that
    // check.
    if (!on && !file.empty() && !HostLetsUsWrite(file)) {
        return Failed("The disk in " + DriveName(letter) +
                      " stays write-protected: the host does not let us write " + file.string() + ".");
    }
    drive->protect = on;
    medium->setWriteProtected(on);
    return Record(letter, {Key::kProtect});
}

DriveMapResult DriveMap::SaveAs(char letter, const std::filesystem::path& file) {
    Drive* drive = nullptr;
    if (DriveMapResult found = FindVirtualFloppy(letter, drive); !found.ok()) return found;
    if (!drive->floppy->HasMedium()) return Failed("There is no disk in " + DriveName(letter) + ".");
    return SaveDiskAs(letter, *drive, Resolve(file));
}

DriveMapResult DriveMap::MoveToTrackImage(char letter) {
    Drive* drive = nullptr;
    if (DriveMapResult found = FindVirtualFloppy(letter, drive); !found.ok()) return found;
    const std::filesystem::path& file = drive->floppy->mediumFile();
    // Refused when the drive is empty, or when the file's kind to save is already a track image.
    if (!drive->floppy->HasMedium() || floppy::KindToSave(file) == floppy::MediumFileKind::kTrackImage) {
        return Failed("The disk in " + DriveName(letter) +
                      " is not kept in a raw image or an ImageDisk file.");
    }
    return SaveDiskAs(letter, *drive, floppy::TrackImagePathFor(file));
}

// The disk goes to a new file and stays there; the file it came from keeps what it last held.
DriveMapResult DriveMap::SaveDiskAs(char letter, Drive& drive, const std::filesystem::path& target) {
    // The target must not exist. A disk is never saved over a file.
    if (NameIsTaken(target)) {
        return Failed("Cannot save the disk in " + DriveName(letter) + " as " + target.string() +
                      ": that file exists already. Choose another name, or move or rename it first.");
    }
    if (floppy::MediaFileResult saved = drive.floppy->SaveAs(target); !saved.ok()) {
        return Failed(DriveName(letter) + " " + saved.message);
    }
    return Record(letter, {Key::kDisk});
}

std::vector<DriveProblem> DriveMap::FlushAll() {
    std::vector<DriveProblem> problems;
    // Every floppy is flushed even after a failure, and each failure yields one problem for its
    // letter.
    for (char letter : FloppyLetters()) {
        floppy::MediaFileResult saved = Floppy(letter)->Flush();
        if (saved.ok()) continue;
        DriveMapResult result = NotSaved(letter, saved);
        problems.push_back({letter, result.status, result.message});
    }
    return problems;
}

// --- Drives ---------------------------------------------------------------------------------------

DriveMapResult DriveMap::SetKind(char letter, floppy::DriveKind kind) {
    Drive* drive = nullptr;
    // Uses `FindFloppy`, not `FindVirtualFloppy`, so the kind can be set on a real drive as well.
    if (DriveMapResult found = FindFloppy(letter, drive); !found.ok()) return found;
    drive->floppy->setKind(kind);
    return Record(letter, {Key::kKind});
}

DriveMapResult DriveMap::AddFloppy(char letter, floppy::DriveKind kind) {
    if (!IsDriveLetter(letter)) return Failed("There is no drive letter " + std::string(1, letter) + ".");
    if (Find(letter)) return Failed(DriveName(letter) + " is a drive already; remove it first.");
    std::string letters = FloppyLetters() + letter;
    std::sort(letters.begin(), letters.end());
    // As in `MapDevice`, a new floppy is refused when adding its letter would leave any floppy
    // without a BIOS unit.
    const std::vector<int> units = AssignFloppyUnits(letters);
    if (std::find(units.begin(), units.end(), kNoUnit) != units.end())
        return Failed(NoFloppyUnitMessage(letter));
    Drive& drive = drives_[DriveIndex(letter)].emplace();
    drive.floppy = std::make_unique<floppy::FloppyDrive>(kind);
    return Record(letter, {Key::kType, Key::kKind, Key::kDisk, Key::kProtect});
}

DriveMapResult DriveMap::MapFolder(char letter, const std::filesystem::path& folder) {
    if (!IsDriveLetter(letter)) return Failed("There is no drive letter " + std::string(1, letter) + ".");
    Drive* drive = Find(letter);
    // A floppy letter must be removed before it can become a fixed disk. An existing fixed disk
    // simply takes the new folder.
    if (drive && drive->type != DriveType::kFixed) {
        return Failed(DriveName(letter) + " is a floppy drive; remove it first.");
    }
    const std::filesystem::path path = Resolve(folder);
    std::error_code error;
    // A missing path and a plain file are both refused. The `error_code` keeps a host error from
    // throwing.
    if (!std::filesystem::is_directory(path, error))
        return Failed(path.string() + " is not an existing folder.");
    if (drive) {
        drive->folder = Stored(path);
        return Record(letter, {Key::kFolder});
    }
    Drive& added = drives_[DriveIndex(letter)].emplace();
    added.type = DriveType::kFixed;
    added.folder = Stored(path);
    return Record(letter, {Key::kType, Key::kFolder});
}

DriveMapResult DriveMap::Remove(char letter) {
    Drive* drive = Find(letter);
    if (!drive) return Failed("There is no drive " + DriveName(letter) + ".");
    // A disk in the drive is ejected and saved first, and a failed save keeps the drive in the
    // map.
    if (drive->floppy && drive->floppy->HasMedium()) {
        if (DriveMapResult ejected = EjectFrom(letter, *drive); !ejected.ok()) return ejected;
    }
    drives_[DriveIndex(letter)].reset();
    return RecordRemoval(letter);
}

DriveMapResult DriveMap::SetDosVersion(int version) {
    // Both ends of the range are allowed.
    if (version < kLowestDosVersion || version > kHighestDosVersion) {
        return Failed("DOS version " + std::to_string(version) + " is not one of " +
                      std::to_string(kLowestDosVersion) + " to " + std::to_string(kHighestDosVersion) + ".");
    }
    dosVersion_ = version;
    return RecordGeneral(kDosVersionKey, version);
}

DriveMapResult DriveMap::SetDiskCache(bool on) {
    diskCache_ = on;
    return RecordGeneral(kDiskCacheKey, on ? 1 : 0);
}

// --- Recording ------------------------------------------------------------------------------------

bool DriveMap::WriteKey(char letter, Key key) {
    // Callers pass only letters of existing drives, and use `kKind`, `kDisk` and `kProtect` only
    // for floppy drives, since those cases dereference `drive.floppy`.
    const Drive& drive = *Find(letter);
    const std::string section = DriveName(letter);
    switch (key) {
        case Key::kType:
            return profile_.WriteString(section, kTypeKey, drive.floppy ? kFloppyType : kFixedType);
        case Key::kKind:
            return profile_.WriteString(section, kKindKey, floppy::DriveKindCode(drive.floppy->kind()));
        case Key::kDisk: {
            const std::filesystem::path& file =
                drive.recordedDisk ? drive.recordedDisk->first : drive.floppy->mediumFile();
            // A file inside `home_` is written relative to it. An empty file writes an empty
            // value, meaning no disk.
            return profile_.WriteString(section, kDiskKey, file.empty() ? "" : Stored(file).string());
        }
        case Key::kProtect: {
            const bool protect = drive.recordedDisk ? drive.recordedDisk->second : drive.protect;
            return profile_.WriteInt(section, kProtectKey, protect ? 1 : 0);
        }
        case Key::kFolder:
            return profile_.WriteString(section, kFolderKey, drive.folder.string());
        case Key::kDevice:
            return profile_.WriteString(section, kDeviceKey, drive.device.string());
    }
    return false;
}

bool DriveMap::RecordEverything() {
    // Once `ok` is false, the `&&` chain skips every later write.
    bool ok = profile_.WriteInt(kGeneralSection, kDosVersionKey, dosVersion_);
    // The cache is on unless the file says otherwise.
    if (!diskCache_) ok = ok && profile_.WriteInt(kGeneralSection, kDiskCacheKey, 0);
    for (char letter : Letters()) {
        if (Find(letter)->floppy) {
            for (Key key : {Key::kType, Key::kKind, Key::kDisk, Key::kProtect})
                ok = ok && WriteKey(letter, key);
            // The device key is written only for floppies mapped to a host device.
            if (!Find(letter)->device.empty()) ok = ok && WriteKey(letter, Key::kDevice);
        } else {
            for (Key key : {Key::kType, Key::kFolder}) ok = ok && WriteKey(letter, key);
        }
    }
    // After a failure, `recorded_` stays false, and the next `Record` or `RecordGeneral` rewrites
    // everything again.
    recorded_ = ok;
    return ok;
}

DriveMapResult DriveMap::NotRecorded(char letter) const {
    return {DriveMapStatus::kNotRecorded, "The change to " + DriveName(letter) + " could not be written to " +
                                              file().string() + "; it lasts only for this run."};
}

DriveMapResult DriveMap::Record(char letter, std::initializer_list<Key> keys) {
    // While the profile lags behind, the whole state is rewritten instead of only the changed
    // keys, so the file catches up.
    if (!recorded_) return RecordEverything() ? DriveMapResult{} : NotRecorded(letter);
    for (Key key : keys) {
        // Writing stops at the first key that fails. The in-memory change stays and is reported as
        // lasting for this run only.
        if (!WriteKey(letter, key)) return NotRecorded(letter);
    }
    return {};
}

DriveMapResult DriveMap::RecordGeneral(const char* key, int value) {
    // A general key is written alone when the profile is current, or as part of a full rewrite
    // when it is not.
    if (recorded_ ? profile_.WriteInt(kGeneralSection, key, value) : RecordEverything()) return {};
    return {DriveMapStatus::kNotRecorded, std::string("The change to ") + key + " could not be written to " +
                                              file().string() + "; it lasts only for this run."};
}

DriveMapResult DriveMap::RecordRemoval(char letter) {
    if (!recorded_) return RecordEverything() ? DriveMapResult{} : NotRecorded(letter);
    // A removed drive's whole section is deleted from the profile.
    return profile_.DeleteSection(DriveName(letter)) ? DriveMapResult{} : NotRecorded(letter);
}

}  // namespace duvo::drives
