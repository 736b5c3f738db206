/*
 * Adapts the FAT volume on a floppy disk to the drive file services. Every directory service, and
 * every read, write, stamp change or close of an open file, runs through Serve. Serve first calls
 * Ready, which refuses while locked and mounts when the disk changed, then runs the request, then
 * calls Finish to flush the volume and commit the disk cache. Open files keep a reference to their
 * FloppyFiles, so it must outlive them. The shared stale_ flag is what turns a lost commit or a
 * foreign raw lock into a remount on the next service.
 */
#include "platform/dos/floppy_files.h"

namespace duvo::dos {

namespace {

// Copies the four fields a search result reports: name, attributes, write stamp and size.
FoundEntry Found(const fat::DirectoryEntry& entry) {
    return {entry.name, entry.attributes, entry.written, entry.size};
}

// A file of the volume, each access served as the drive's other services are.
class FloppyFile : public DriveFile {
  public:
    // Holds the owning FloppyFiles by reference, so that object must outlive every file it hands
    // out.
    FloppyFile(FloppyFiles& files, fat::FatFile file) : files_(files), file_(std::move(file)) {}

    DosError Read(std::span<std::uint8_t> out, std::uint32_t& done) override {
        // done is cleared before Serve so that a refusal by Ready (locked, or a failed mount)
        // reports zero bytes and not an earlier count.
        done = 0;
        return files_.Serve([&] { return file_.Read(out, done); });
    }
    DosError Write(std::span<const std::uint8_t> in, std::uint32_t& done) override {
        done = 0;
        return files_.Serve([&] { return file_.Write(in, done); });
    }
    // Seek, position and size touch only the open file's own state and skip Serve, so they answer
    // even while the drive is locked.
    void Seek(std::uint32_t position) override { file_.Seek(position); }
    std::uint32_t position() const override { return file_.position(); }
    std::uint32_t size() const override { return file_.size(); }
    // The stamp comes from the open file without touching the disk, so this never refuses.
    DosError GetTimestamp(DosTimestamp& stamp) override {
        stamp = file_.timestamp();
        return kDosOk;
    }
    DosError SetTimestamp(DosTimestamp stamp) override {
        return files_.Serve([&] { return file_.SetTimestamp(stamp); });
    }
    // The close goes through Serve so that what it writes back is committed; while locked, Ready
    // refuses first and the file is not closed.
    DosError Close() override {
        return files_.Serve([&] { return file_.Close(); });
    }

  private:
    FloppyFiles& files_;
    fat::FatFile file_;
};

}  // namespace

// The order matters. Our own lock refuses before anything is looked at. A raw lock elsewhere drops
// the cache and marks the mount stale, so the disk is read anew once that lock is gone. Only after
// that is a disk change checked and a remount done. A failed mount leaves stale_ set or the volume
// unmounted, so the next service tries again.
DosError FloppyFiles::Ready() {
    if (locked_) return kDosAccessDenied;
    if (disk_->drive().LockedElsewhere()) {
        // Another process works on the disk raw: what we hold of it will be stale.
        disk_->cache().Forget();
        stale_ = true;
        return kDosAccessDenied;
    }
    if (disk_->NoticeChange()) stale_ = true;
    if (stale_ || !volume_.mounted()) {
        if (DosError error = volume_.Mount(*disk_); error != kDosOk) return error;
        stale_ = false;
    }
    return kDosOk;
}

// Flush and commit run even when the service failed, so whatever it wrote before failing still
// reaches the disk. The service's own error wins over both, and otherwise the flush error wins
// over the commit's. For example, a service error plus a failed commit returns the service error,
// yet the cache is still reset.
DosError FloppyFiles::Finish(DosError result) {
    const DosError flushed = volume_.mounted() ? volume_.Flush() : kDosOk;
    const DosError committed = disk_->Commit();
    if (committed != kDosOk) {
        // What could not be written must not be read back as if it were there.
        disk_->Reset();
        stale_ = true;
    }
    if (result != kDosOk) return result;
    return flushed != kDosOk ? flushed : committed;
}

DosError FloppyFiles::Reset() {
    // Marked stale before the disk reset, so the next service remounts even if the reset itself
    // fails.
    stale_ = true;
    return disk_->Reset();
}

DosError FloppyFiles::FindFirst(fat::DirectoryPath directory, const fat::DirectoryName& pattern,
                                std::uint8_t attributeMask, SearchPosition& position, FoundEntry& found) {
    return Serve([&] {
        fat::FindState state;
        fat::DirectoryEntry entry;
        const DosError error = volume_.FindFirst(directory, pattern, attributeMask, state, entry);
        // position is set even when nothing was found, so after this call it always holds a FAT
        // search state.
        position = state;
        if (error == kDosOk) found = Found(entry);
        return error;
    });
}

DosError FloppyFiles::FindNext(SearchPosition& position, FoundEntry& found) {
    // A position left by another drive's search holds another kind of state, so the search ends
    // here without touching the disk.
    fat::FindState* state = std::get_if<fat::FindState>(&position);
    if (state == nullptr) return kDosNoMoreFiles;
    return Serve([&] {
        fat::DirectoryEntry entry;
        const DosError error = volume_.FindNext(*state, entry);
        if (error == kDosOk) found = Found(entry);
        return error;
    });
}

DosError FloppyFiles::CheckDirectory(fat::DirectoryPath path) {
    return Serve([&] { return volume_.CheckDirectory(path); });
}

DosError FloppyFiles::Open(fat::DirectoryPath path, fat::OpenAccess access,
                           std::unique_ptr<DriveFile>& file) {
    return Serve([&] {
        fat::FatFile opened;
        const DosError error = volume_.Open(path, access, opened);
        // The file is wrapped only on success; on failure file is left as it was.
        if (error == kDosOk) file = std::make_unique<FloppyFile>(*this, std::move(opened));
        return error;
    });
}

DosError FloppyFiles::Create(fat::DirectoryPath path, std::uint8_t attributes,
                             std::unique_ptr<DriveFile>& file) {
    return Serve([&] {
        fat::FatFile made;
        const DosError error = volume_.Create(path, attributes, made);
        if (error == kDosOk) file = std::make_unique<FloppyFile>(*this, std::move(made));
        return error;
    });
}

DosError FloppyFiles::Delete(fat::DirectoryPath path) {
    return Serve([&] { return volume_.Delete(path); });
}

DosError FloppyFiles::GetAttributes(fat::DirectoryPath path, std::uint8_t& attributes) {
    return Serve([&] { return volume_.GetAttributes(path, attributes); });
}

DosError FloppyFiles::SetAttributes(fat::DirectoryPath path, std::uint8_t attributes) {
    return Serve([&] { return volume_.SetAttributes(path, attributes); });
}

DosError FloppyFiles::MakeDirectory(fat::DirectoryPath path) {
    return Serve([&] { return volume_.MakeDirectory(path); });
}

DosError FloppyFiles::RemoveDirectory(fat::DirectoryPath path) {
    return Serve([&] { return volume_.RemoveDirectory(path); });
}

DosError FloppyFiles::GetFreeSpace(fat::FreeSpace& space) {
    return Serve([&] { return volume_.GetFreeSpace(space); });
}

}  // namespace duvo::dos
