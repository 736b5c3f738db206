/*
 * Copies one boot file from the root of the system drive to the root of the formatted drive
 * through the machine's DOS. TransferSystemFiles checks the index and the name, opens the source,
 * and creates the target with the source's changeable attributes. It then hands both files to
 * CopyBytes, which moves the data in kSystemCopyChunk pieces and reports progress through
 * StatusLines. DosFile closes any handle it holds when it goes, so an early return leaves no file
 * open. Below DOS 7 the engine's EOT guard is installed around the copy and removed after the
 * target is closed.
 */
#include "format/system_file_transfer.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/engine_block.h"
#include "format/format_messages.h"
#include "platform/dos/api/dos_attributes.h"
#include "platform/dos/dos_name.h"

namespace duvo::format {

namespace {

constexpr int kFirstDos7Version = 7;
constexpr int kFullPercent = 100;

// An open DOS file, closed when it goes; never a handle it did not get.
class DosFile {
  public:
    explicit DosFile(dos::Dos& dos) : dos_(dos) {}
    ~DosFile() {
        if (handle_) dos_.Close(*handle_);
    }
    DosFile(const DosFile&) = delete;
    DosFile& operator=(const DosFile&) = delete;

    // taken_ receives the handle from DOS; Took copies it into handle_ only on kDosOk, so a failed
    // open or create leaves the file closed.
    bool Open(std::string_view path) { return Took(dos_.Open(path, dos::fat::OpenAccess::kRead, taken_)); }
    bool Create(std::string_view path, std::uint8_t attributes) {
        return Took(dos_.Create(path, attributes, taken_));
    }
    // Resetting handle_ keeps the destructor from closing the same handle a second time.
    void Close() {
        if (handle_) dos_.Close(*handle_);
        handle_.reset();
    }

    // Zero from a file that is not open.
    std::uint32_t Size() {
        std::uint32_t end = 0;
        std::uint32_t start = 0;
        // The size is found by seeking to the end; the seek back to the start makes the following
        // reads begin at offset 0.
        if (!handle_ || dos_.Seek(*handle_, 0, dos::SeekOrigin::kEnd, end) != dos::kDosOk) return 0;
        dos_.Seek(*handle_, 0, dos::SeekOrigin::kStart, start);
        return end;
    }
    dos::DosTimestamp Timestamp() {
        dos::DosTimestamp stamp;
        // Without a handle, a default-constructed stamp is returned.
        if (handle_) dos_.GetTimestamp(*handle_, stamp);
        return stamp;
    }
    void SetTimestamp(dos::DosTimestamp stamp) {
        if (handle_) dos_.SetTimestamp(*handle_, stamp);
    }
    std::uint32_t Read(std::span<std::uint8_t> out) {
        std::uint32_t done = 0;
        if (handle_) dos_.Read(*handle_, out, done);
        return done;
    }
    std::uint32_t Write(std::span<const std::uint8_t> in) {
        std::uint32_t done = 0;
        if (handle_) dos_.Write(*handle_, in, done);
        return done;
    }

  private:
    // The only place handle_ is set.
    bool Took(dos::DosError error) {
        if (error != dos::kDosOk) return false;
        handle_ = taken_;
        return true;
    }

    dos::Dos& dos_;
    dos::DosHandle taken_ = 0;
    std::optional<dos::DosHandle> handle_;
};

void FileNotFound(app::Program& program, const std::string& sourcePath) {
    FormatError(program, std::string(kFileNotFoundMessage) + sourcePath);
}

// Widened to 64 bits so that remaining * 100 cannot overflow. For example, size 30720 with 20480
// remaining gives 100 - 66 = 34. It is only called with remaining above 0, so size is never 0
// here.
int PercentCopied(std::uint32_t remaining, std::uint32_t size) {
    return kFullPercent - static_cast<int>(std::uint64_t{remaining} * kFullPercent / size);
}

// The bytes in pieces; a piece the target does not take whole (the disk is full) ends the copy, as
// DOS would cut the file short there anyway.
void CopyBytes(DosFile& source, DosFile& target, std::uint32_t size, StatusLines& status) {
    std::vector<std::uint8_t> chunk(kSystemCopyChunk);
    std::uint32_t remaining = size;
    while (remaining > 0) {
        // The last piece is what is left: a 25000-byte file goes as 10240, 10240 and 4520.
        const std::uint32_t piece = std::min(remaining, kSystemCopyChunk);
        const std::uint32_t read = source.Read({chunk.data(), piece});
        // A short read or a short write stops the loop with the rest of the file uncopied.
        if (read != piece || target.Write({chunk.data(), read}) != read) break;
        remaining -= piece;
        // The last piece shows no percentage here, because 100 is always shown once the loop ends.
        if (remaining > 0) status.ShowPercent(PercentCopied(remaining, size));
    }
    status.ShowPercent(kFullPercent);
}

}  // namespace

// The name must parse as a plain DOS name and must not be a device name.
bool IsPlainBootFileName(std::string_view name) {
    dos::fat::DirectoryName parsed{};
    return dos::ParseDosName(name, dos::NameUse::kName, parsed) == dos::kDosOk && !dos::IsDeviceName(parsed);
}

void TransferSystemFiles(app::Program& program, const FormatRequest& request, int bootFileIndex,
                         StatusLines& status) {
    // Nothing is copied and nothing is reported without a machine, with an index outside 0 to
    // kBootFileCount - 1, or without the request's drive.
    if (!program.machine || bootFileIndex < 0 || bootFileIndex >= app::kBootFileCount) return;
    engine::HostBridge& bridge = program.machine->hostBridge();
    const engine::FloppyDriveEntry* drive = bridge.floppyDrives().At(request.drive);
    if (drive == nullptr) return;
    dos::Dos& dos = program.machine->dos();

    const std::string& name = program.settings.bootFiles[bootFileIndex];
    // For example, system drive 'C' and name "IO.SYS" give "C:\IO.SYS".
    const std::string sourcePath = std::string{request.systemDrive, ':', '\\'} + name;
    // Only a name in the root: a boot file list must not reach other folders or drives.
    if (!IsPlainBootFileName(name)) return FileNotFound(program, sourcePath);

    // attributes starts at 0, and the result of GetAttributes is not examined.
    std::uint8_t attributes = 0;
    dos.GetAttributes(sourcePath, attributes);
    DosFile source(dos);
    if (!source.Open(sourcePath)) return FileNotFound(program, sourcePath);
    // The stamp and size are taken before copying; Size leaves the read position at the start.
    const dos::DosTimestamp stamp = source.Timestamp();
    const std::uint32_t size = source.Size();

    std::string targetPath = sourcePath;
    // Only the drive letter changes: dosDrive 0 turns "C:\IO.SYS" into "A:\IO.SYS".
    targetPath[0] = static_cast<char>('A' + drive->dosDrive);
    DosFile target(dos);
    // Only the bits in kAttributeChangeable are carried over. Create's result is not examined: a
    // target without a handle writes 0 bytes, so CopyBytes stops after its first piece.
    target.Create(targetPath, attributes & dos::kAttributeChangeable);

    const bool guard = bridge.dosMajorVersion() < kFirstDos7Version;
    if (guard) bridge.CallEngine(engine::Operation::kInstallEotGuard);
    status.ShowPercent(0);
    CopyBytes(source, target, size, status);
    source.Close();
    // The stamp is set after the last write and before closing, so the target keeps the source's
    // date and time.
    target.SetTimestamp(stamp);
    target.Close();
    // Uses the same flag as the install, so the guard is removed exactly when it was installed.
    if (guard) bridge.CallEngine(engine::Operation::kRemoveEotGuard);
}

}  // namespace duvo::format
