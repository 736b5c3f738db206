#pragma once

#include <cstdint>
#include <filesystem>

namespace duvo::app {

// The log lies in the program's home directory under this name.
inline constexpr const char* kEventLogFileName = "DUV4.LOG";

// LogEvent numbers that start an operation; 1 to kLastCheckpoint mark the steps it has passed.
inline constexpr int kLogFormatStart = 0;
inline constexpr int kLogCopyStart = -1;
inline constexpr int kLogAnalyzeStart = -2;
inline constexpr int kLastCheckpoint = 16;

// The machine and the drive as an operation starts: the [Setup] record.
struct LogSetup {
    int dosVersion = 0;                 // DOSver: the DOS major version
    std::uint16_t platformVersion = 0;  // Winver: the major version in the low byte, the minor in the high
    int floppyDriveCount = 0;           // Numdrv
    int dosDrive = 0;                   // Errordrv: the current drive's DOS number, 0 = A:
    int biosUnit = 0;                   // Errorphys
    int driveKind = 0;                  // Errdrvtyp
    int diskType = 0;                   // Ix2: the main dialog's current DiskType
};

// The checkpoint record that tells, after a crash, which operation ran on which drive and the last
// step it reached. Each value goes to the file on its own, through the profile writer, so the file is
// whole after every step; nothing stays open between calls and the program never reads it back.
class EventLog {
  public:
    explicit EventLog(std::filesystem::path file);

    const std::filesystem::path& file() const { return file_; }

    // `log` is the SETUP `Log` setting as it is now: 0 writes nothing, not even an empty file.
    // n <= 0 starts an operation (0 Format, -1 Copy, -2 Analyze): every event back to "0", then
    // `setup`; n from 1 to kLastCheckpoint marks that step as passed. Write failures are ignored.
    void LogEvent(int n, int log, const LogSetup& setup) const;

  private:
    std::filesystem::path file_;
};

}  // namespace duvo::app
