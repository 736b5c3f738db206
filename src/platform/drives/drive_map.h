#pragma once

// The drive map: which drive each letter A: .. Z: stands for. It lives in DRIVES.INI in the home
// directory:
//
//   [General]
//   DosVersion=7            ; the DOS major version the DOS layer reports (3 .. 8)
//   DiskCache=1             ; 0: the DOS layer's disk cache is not installed
//
//   [A:]                    ; one section per drive letter
//   Type=floppy             ; a floppy drive...
//   Kind=1440               ; ...of kind 360, 720, 1200, 1440 or 2880
//   Disk=disk-a.dti         ; the medium file of the disk in it; empty: no disk
//   Protect=0               ; 1: the disk's write-protect tab is closed
//
//   [B:]
//   Type=floppy             ; a floppy drive of the host...
//   Kind=1440               ; ...of this kind, unless its driver tells the kind
//   Device=/dev/fd0         ; ...opened only after the safety checks; its disk is in the hardware
//
//   [C:]
//   Type=fixed              ; a fixed disk...
//   Folder=drive_c          ; ...kept in this host folder
//
// Paths inside the home directory are stored relative to it (so a home directory can be moved);
// every other path is stored absolute. Relative paths given to the map are taken from the home
// directory too.
//
// Without DRIVES.INI the default drives apply: A: a 1.44 meg drive and B: a 2.88 meg drive, each
// holding a blank disk kept in the home directory (disk-a.dti, disk-b.dti; made only when missing),
// and C: a fixed disk in the folder drive_c there. The file is written, whole, at the first change.

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/drives/drive_letter.h"
#include "platform/floppy/density.h"
#include "platform/floppy/drive_kind.h"
#include "platform/floppy/floppy_drive.h"
#include "platform/kernel/profile.h"

namespace duvo::drives {

inline constexpr const char* kDriveMapFileName = "DRIVES.INI";
inline constexpr int kDefaultDosVersion = 7;

enum class DriveType { kFloppy, kFixed };

enum class DriveMapStatus {
    kOk,
    kFailed,          // nothing changed; the message says why
    kKindCannotHold,  // the disk no longer fits its file's kind: after asking the user, MoveToTrackImage
    kNotRecorded,     // the change is made for this run, but DRIVES.INI could not be written
};

struct DriveMapResult {
    DriveMapStatus status = DriveMapStatus::kOk;
    std::string message;  // for the user; empty when ok
    bool ok() const { return status == DriveMapStatus::kOk; }
};

// Something the user should hear about a drive; letter 0 stands for the map as a whole.
struct DriveProblem {
    char letter = 0;
    DriveMapStatus status = DriveMapStatus::kFailed;
    std::string message;
};

struct LoadedDriveMap;

class DriveMap {
  public:
    // Reads the map, or sets up the default drives. Loading never destroys anything: a disk file that
    // cannot be read leaves its drive empty and the file as it is; an entry that makes no sense leaves
    // the drive out. Each such thing is reported among the problems.
    static LoadedDriveMap Load(const std::filesystem::path& home);

    const std::filesystem::path& home() const { return home_; }
    const std::filesystem::path& file() const { return profile_.path(); }
    int dosVersion() const { return dosVersion_; }
    bool diskCache() const { return diskCache_; }

    // The mapped letters, in order.
    std::vector<char> Letters() const;
    std::optional<DriveType> TypeOf(char letter) const;
    // Null unless the letter is a floppy drive.
    floppy::FloppyDrive* Floppy(char letter);
    const floppy::FloppyDrive* Floppy(char letter) const;
    // The host folder of a fixed disk, absolute; empty unless the letter is a fixed disk.
    std::filesystem::path Folder(char letter) const;
    // The host device a real floppy drive stands for; empty for a virtual drive or no floppy drive.
    std::filesystem::path Device(char letter) const;
    // The BIOS unit of a floppy drive (see floppy_units.h); kNoUnit unless the letter is a floppy drive.
    int BiosUnit(char letter) const;
    floppy::FloppyDrive* FloppyAtUnit(int unit);

    // Changes, each recorded in DRIVES.INI at once. Files are absolute or relative to the home directory.
    // Loads the file first: a file that cannot be read is refused and nothing changes. The disk in the
    // drive is saved and taken out first. A disk comes in with its tab open (Protect=0), unless the host
    // does not let us write its file.
    DriveMapResult Insert(char letter, const std::filesystem::path& file);
    // The same for this run only (a disk image opened from a file manager): DRIVES.INI goes on naming
    // the disk that was in the drive, until the user changes the drive's disk again.
    DriveMapResult InsertForThisRun(char letter, const std::filesystem::path& file);
    // Makes a blank disk (unformatted; of the drive's highest density unless one is given) in a new file
    // and inserts it. Never replaces an existing file; raw image names are refused (they hold only
    // formatted disks).
    DriveMapResult CreateDisk(char letter, const std::filesystem::path& file,
                              std::optional<floppy::Density> density = std::nullopt);
    // Saves the disk, then takes it out; when it cannot be saved, it stays in.
    DriveMapResult Eject(char letter);
    // A disk kept in a file the host does not let us write cannot be unprotected.
    DriveMapResult SetWriteProtected(char letter, bool on);
    DriveMapResult SetKind(char letter, floppy::DriveKind kind);
    // A new, empty floppy drive at a free letter.
    DriveMapResult AddFloppy(char letter, floppy::DriveKind kind);
    // Makes the letter (free, or a floppy drive's) stand for a floppy drive of the host (drive_devices.cpp).
    // The device is opened first, after the safety checks; a refusal changes nothing. The kind is the
    // one the driver tells, otherwise `kind`, otherwise the drive's own (1.44 meg for a new one).
    DriveMapResult MapDevice(char letter, const std::filesystem::path& device,
                             std::optional<floppy::DriveKind> kind = std::nullopt);
    // Maps a free letter, or a fixed disk's, to an existing host folder.
    DriveMapResult MapFolder(char letter, const std::filesystem::path& folder);
    // Takes the drive out of the map, saving and ejecting its disk first.
    DriveMapResult Remove(char letter);
    // Physical defects of the disk in the drive (drive_defects.cpp). They change the disk, which is
    // saved with them; a raw image cannot hold them (kKindCannotHold when it is saved).
    DriveMapResult AddDefect(char letter, const floppy::Defect& defect);
    DriveMapResult ClearDefects(char letter);
    // Saves the disk in the drive to a new file, of the kind its name gives (.img, .ima: raw; .imd:
    // ImageDisk; any other: a track image), and keeps it there from now on; the file it came from
    // keeps what it last held. Never replaces an existing file; a kind that cannot hold the disk is
    // refused with a message that names a kind that can.
    DriveMapResult SaveAs(char letter, const std::filesystem::path& file);
    // The way out of kKindCannotHold: the disk moves to the track image beside its raw image or
    // ImageDisk file (A.img -> A.dti), which must not exist yet. The old file keeps the disk as it last
    // held it.
    DriveMapResult MoveToTrackImage(char letter);

    // The [General] settings, recorded at once. A DOS version outside 3 .. 8 is refused.
    DriveMapResult SetDosVersion(int version);
    DriveMapResult SetDiskCache(bool on);

    // Saves every disk that changed, as at the end of a run.
    std::vector<DriveProblem> FlushAll();

  private:
    struct Drive {
        // Written out so that the optional holding it can build one while DriveMap is still incomplete.
        Drive() {}
        DriveType type = DriveType::kFloppy;
        std::unique_ptr<floppy::FloppyDrive> floppy;  // its address stays put for the BIOS
        bool protect = false;                         // the map's write-protect flag of the disk in it
        std::filesystem::path folder;                 // a fixed disk's, as stored
        std::filesystem::path device;                 // a real floppy drive's
        // While the disk in it is there for this run only: the disk and flag DRIVES.INI keeps naming.
        std::optional<std::pair<std::filesystem::path, bool>> recordedDisk;
    };
    enum class Key { kType, kKind, kDisk, kProtect, kFolder, kDevice };

    explicit DriveMap(const std::filesystem::path& home);

    void SetUpDefaults(std::vector<DriveProblem>& problems);
    void TidyAfterKilledRuns() const;
    void ReadEntries(std::vector<DriveProblem>& problems);
    void ReadDrive(char letter, std::vector<DriveProblem>& problems);
    void CheckFolder(char letter, std::vector<DriveProblem>& problems);

    Drive* Find(char letter);
    const Drive* Find(char letter) const;
    std::string FloppyLetters() const;
    static std::filesystem::path Normal(const std::filesystem::path& path);
    std::filesystem::path Resolve(const std::filesystem::path& path) const;
    std::filesystem::path Stored(const std::filesystem::path& path) const;
    std::optional<char> LetterHolding(const std::filesystem::path& file) const;

    // Finds a floppy drive for a change, or says why not.
    DriveMapResult FindFloppy(char letter, Drive*& out);
    // The same, for a change of the disk in it: a real drive's disk is changed by hand.
    DriveMapResult FindVirtualFloppy(char letter, Drive*& out);
    // Opens the device a real floppy drive stands for; the refusal, or an empty string.
    std::string OpenDevice(Drive& drive);
    // The kind is the one the driver tells, otherwise `kind`, otherwise the drive's own.
    void AttachDevice(Drive& drive, std::unique_ptr<floppy::HostDrive> host,
                      std::optional<floppy::DriveKind> kind);
    DriveMapResult LoadDisk(char letter, const std::filesystem::path& file, floppy::Medium& out) const;
    DriveMapResult PutIn(char letter, Drive& drive, const std::filesystem::path& file);
    void Put(Drive& drive, floppy::Medium medium, const std::filesystem::path& file, bool protect);
    DriveMapResult EjectFrom(char letter, Drive& drive);
    DriveMapResult SaveDiskAs(char letter, Drive& drive, const std::filesystem::path& target);

    // Records the keys a change touched; the first change writes the whole map.
    DriveMapResult Record(char letter, std::initializer_list<Key> keys);
    DriveMapResult RecordRemoval(char letter);
    DriveMapResult RecordGeneral(const char* key, int value);
    bool RecordEverything();
    bool WriteKey(char letter, Key key);
    DriveMapResult NotRecorded(char letter) const;

    std::filesystem::path home_;
    kernel::ProfileFile profile_;
    bool recorded_ = false;  // DRIVES.INI describes every drive
    int dosVersion_ = kDefaultDosVersion;
    bool diskCache_ = true;
    std::array<std::optional<Drive>, kDriveLetterCount> drives_;
};

struct LoadedDriveMap {
    DriveMap map;
    std::vector<DriveProblem> problems;
};

}  // namespace duvo::drives
