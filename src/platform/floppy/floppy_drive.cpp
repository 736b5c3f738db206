#include "platform/floppy/floppy_drive.h"

#include <utility>

namespace duvo::floppy {

void FloppyDrive::Insert(Medium medium, std::filesystem::path file) {
    medium_ = std::move(medium);
    file_ = std::move(file);
    dirty_ = false;
    ++changeCount_;
}

MediaFileResult FloppyDrive::Eject() {
    if (!medium_) return {};
    MediaFileResult saved = Flush();
    if (!saved.ok()) return saved;
    medium_.reset();
    file_.clear();
    ++changeCount_;
    return {};
}

MediaFileResult FloppyDrive::Flush() {
    if (!medium_ || !dirty_ || file_.empty()) return {};
    MediaFileResult saved = SaveMediumFile(*medium_, file_);
    if (saved.ok()) dirty_ = false;
    return saved;
}

MediaFileResult FloppyDrive::SaveAs(const std::filesystem::path& file) {
    if (!medium_) return {};
    MediaFileResult saved = SaveMediumFile(*medium_, file);
    if (saved.ok()) {
        file_ = file;
        dirty_ = false;
    }
    return saved;
}

}  // namespace duvo::floppy
