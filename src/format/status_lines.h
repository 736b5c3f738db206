#pragma once

#include <string_view>

namespace duvo::format {

// The lines of the StatusBox that the volume writers and the system file transfer change while they
// work. The format driver's StatusBox provides them; each change is shown at once.
class StatusLines {
  public:
    virtual ~StatusLines() = default;

    // Line 110: the current step ("Writing...", "Copying system files...").
    virtual void SetStep(std::string_view text) = 0;
    // Line 127: the detail ("FAT sectors...", a boot file name).
    virtual void SetDetail(std::string_view text) = 0;
    // Line 137 as "%d%% done" and the progress bar at that percentage; 0 puts the bar at its start
    // (width 1).
    virtual void ShowPercent(int percent) = 0;
};

// The texts the writers put there.
namespace status_text {
inline constexpr std::string_view kWriting = "Writing...";
inline constexpr std::string_view kCopyingSystemFiles = "Copying system files...";
inline constexpr std::string_view kFatSectors = "FAT sectors...";
inline constexpr std::string_view kVolumeLabel = "Volume label...";
inline constexpr std::string_view kSerialNumber = "Serial number...";
inline constexpr std::string_view kBootAndVolumeId = "Boot and Vol ID sectors...";
}  // namespace status_text

}  // namespace duvo::format
