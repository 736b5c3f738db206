/*
 * Chooses the directory browser by the recognised disk kind. It also loops the information box, so
 * that a Yes opens the view and then brings the box back.
 */
#include "browse/disk_directory.h"

#include "app/disk_info_box.h"
#include "browse/dos_directory_browser.h"
#include "browse/mac_directory_browser.h"

namespace duvo::browse {

void ShowDiskDirectory(app::Program& program, int drive) {
    // A cleared flag makes the browser run its one-time part.
    program.dialogReinitFlag = false;
    if (program.recognition.kind == recognition::DiskKind::kMacintosh) {
        ShowMacDirectory(program, drive);
    } else {
        ShowDosDirectory(program, drive);
    }
}

int DiskInfoBoxWithViews(app::Program& program, int drive) {
    for (;;) {
        // The kind is read before each box, because the view runs recognition again.
        const recognition::DiskKind kind = program.recognition.kind;
        const int answer = app::DiskInfoBox(program, program.recognition);
        const bool asksToGoOn = kind == recognition::DiskKind::kNonDos || kind == recognition::DiskKind::kXdf;
        if (asksToGoOn || answer != user::kIdYes) return answer;
        ShowDiskDirectory(program, drive);
    }
}

}  // namespace duvo::browse
