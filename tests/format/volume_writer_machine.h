#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "format/format_request.h"
#include "format/status_lines.h"
#include "platform/floppy/drive_kind.h"
#include "platform/user/script_driver.h"
#include "support/temp_folder.h"

namespace duvo::format::test {

// Every change to the status lines, in order: "step TEXT", "detail TEXT", "percent N".
class RecordedStatus final : public StatusLines {
  public:
    void SetStep(std::string_view text) override { lines.push_back("step " + std::string(text)); }
    void SetDetail(std::string_view text) override { lines.push_back("detail " + std::string(text)); }
    void ShowPercent(int percent) override { lines.push_back("percent " + std::to_string(percent)); }

    std::vector<std::string> lines;
};

// A program on a machine of its own: floppy drive A: of one kind with a blank disk, C: the folder
// drive_c of the home directory, DOS of one version; the engine started, the drive probed, the main
// dialog open. Cues sound into the transcript ("sound ...").
class WriterMachine {
  public:
    WriterMachine(floppy::DriveKind kind, int dosVersion);
    ~WriterMachine();

    app::Program& program() { return *program_; }
    dos::Dos& dos() { return program_->machine->dos(); }
    user::ScriptDriver& driver() { return driver_; }
    const duvo::test::TempFolder& home() const { return home_; }

    // Stands in for the format driver's track loop: locks the drive, sets the engine up for the
    // request's type and lays down every track (fill 00h on cylinder 0, F6h elsewhere), then clears
    // the TrackBuffer. The drive stays locked, as the volume writers expect it.
    void LayTracks(const FormatRequest& request);
    bool DriveLocked();

    // The disk's sectors in logical order (head varying fastest), as a raw image holds them.
    std::vector<std::uint8_t> DiskBytes(int cylinders, int sectorsPerTrack) const;
    // The same, written to a file of the home directory, for the tools; its path.
    std::string SaveDiskImage(int cylinders, int sectorsPerTrack) const;

  private:
    duvo::test::TempFolder home_;
    user::ScriptDriver driver_;
    std::unique_ptr<app::Program> program_;
};

// The drive kind that offers a disk type: a 1.2 meg drive for the 5.25-inch types, else 2.88 meg.
floppy::DriveKind KindOffering(int diskType);

// A request for a type at its default cylinders (or those given), on drive A:.
FormatRequest RequestFor(int diskType, int cylinders = 0);

}  // namespace duvo::format::test
