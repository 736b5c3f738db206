/*
 * Helpers shared by the two phases of a CopyRun. They cover error messages with their cue,
 * StatusBox lines, the percent bar, the type line, the shortened image path, the cannot-open text
 * and the track-size check, all reading the run's geometry, imagePath and mode.
 */
#include "copy/copy_run.h"

#include "app/sound_cue.h"
#include "app/status_box.h"
#include "copy/copy_messages.h"
#include "disk_formats/disk_type_table.h"

namespace duvo::copy {

namespace {

constexpr std::size_t kWholePathBelow = 20;

}  // namespace

void CopyRun::Error(const std::string& text) {
    program.SoundCue(app::kCueError);
    program.Message(text, copy_message::kCaption, user::MessageBoxIcon::kError);
}

void CopyRun::Line(int id, const std::string& text) {
    app::SetStatusLine(box, id, text);
}

void CopyRun::ShowPercent(int cylinder) {
    const int last = geometry.cylinders - 1;
    // Percent of the last cylinder index, e.g. with 80 cylinders last is 79, so cylinder 40 gives
    // 4000 / 79 = 50 and cylinder 79 gives 100.
    const int percent = last > 0 ? cylinder * 100 / last : 100;
    Line(app::status_box::kPercent, Printed("%d%% done", percent));
    app::ShowStatusBar(box, percent);
}

void CopyRun::ShowType(bool custom) {
    if (custom || !geometry.Type().valid()) {
        Line(app::status_box::kTypeName,
             Printed("(%d tracks, %d sides)", geometry.cylinders, geometry.sides));
    } else {
        Line(app::status_box::kTypeName, disk_formats::DiskTypeName(geometry.Type()));
    }
}

std::string CopyRun::ShortPath() const {
    // Paths under 20 characters are shown whole. Longer ones keep the drive letter and the part
    // from the last backslash, e.g. "c:\images\floppies\disk1.img" becomes "c:\...\disk1.img".
    // With no backslash, the whole path follows "...".
    if (imagePath.size() < kWholePathBelow) return imagePath;
    const std::size_t lastBackslash = imagePath.rfind('\\');
    const std::string rest = lastBackslash == std::string::npos ? imagePath : imagePath.substr(lastBackslash);
    return std::string(1, imagePath[0]) + ":\\..." + rest;
}

std::string CopyRun::CannotOpenText() const {
    if (mode == CopyMode::kDiskToDisk) return copy_message::kCannotOpenTemporary;
    return Printed(copy_message::kCannotOpenFile, imagePath.c_str());
}

bool CopyRun::TrackFits() {
    const std::uint32_t room = program.machine->hostBridge().trackBufferSize();
    // One track of the geometry is compared with the engine's TrackBuffer size.
    if (TrackBytes(geometry) <= room) return true;
    Error(Printed(copy_message::kTrackTooLarge, static_cast<unsigned long>(TrackBytes(geometry)),
                  static_cast<unsigned long>(room)));
    return false;
}

}  // namespace duvo::copy
