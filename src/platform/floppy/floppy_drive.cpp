#include "platform/floppy/floppy_drive.h"

#include <utility>

namespace duvo::floppy {

void FloppyDrive::Insert(Medium medium, std::filesystem::path file) {
    medium_ = std::move(medium);
    file_ = std::move(file);
    stamp_ = file_.empty() ? std::nullopt : StampOf(file_);
    dirty_ = false;
    ++changeCount_;
}

MediaFileResult FloppyDrive::Eject() {
    if (!medium_) return {};
    MediaFileResult saved = Flush();
    if (!saved.ok()) return saved;
    medium_.reset();
    file_.clear();
    stamp_.reset();
    ++changeCount_;
    return {};
}

MediaFileResult FloppyDrive::Flush() {
    if (!medium_ || !dirty_ || file_.empty()) return {};
    std::optional<FileStamp> now = StampOf(file_);
    if (now && now != stamp_) {
        return {MediaFileStatus::kChangedElsewhere,
                file_.string() +
                    " was changed by another program after this one read it. The disk in the "
                    "drive was not saved over it; save it to another file."};
    }
    MediaFileResult saved = SaveMediumFile(*medium_, file_);
    if (saved.ok()) {
        dirty_ = false;
        stamp_ = StampOf(file_);
    }
    return saved;
}

bool FloppyDrive::ReloadIfChangedElsewhere() {
    if (!medium_ || dirty_ || file_.empty()) return false;
    std::optional<FileStamp> now = StampOf(file_);
    if (!now || now == stamp_) return false;
    Medium reread;
    if (!LoadMediumFile(file_, medium_->highest(), reread).ok()) return false;
    reread.setWriteProtected(medium_->writeProtected());
    Insert(std::move(reread), file_);
    return true;
}

MediaFileResult FloppyDrive::SaveAs(const std::filesystem::path& file) {
    if (!medium_) return {};
    MediaFileResult saved = SaveMediumFile(*medium_, file);
    if (saved.ok()) {
        file_ = file;
        stamp_ = StampOf(file_);
        dirty_ = false;
    }
    return saved;
}

}  // namespace duvo::floppy
