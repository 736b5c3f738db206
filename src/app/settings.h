#pragma once

#include <array>
#include <string>

#include "disk_formats/drive_kind_table.h"

namespace duvo::app {

inline constexpr const char* kSettingsFileName = "DUV4W.INI";
inline constexpr int kBootFileCount = 8;

// The in-memory values of DUV4W.INI, read once at start-up. The cylinder count of each disk type
// (NTr0 .. NTr11) and the DMF gap (DMFGAP) live in the disk catalogue, which the format code reads.
struct Settings {
    // SETUP
    int log = 0;
    int defType = 0;       // position in the current drive kind's type list
    int defDrive = 0;      // index in the floppy drive list
    int systemDrive = -1;  // position in the "Include system from >>" list; -1: the entry "C:"
    std::array<int, floppy::kDriveKindCount> typePositions{};  // Type360 .. Type2880
    // COPY
    int copyFrom = 0;
    int copyTo = 0;
    int copyVia = -1;
    int format = 1;
    int copyToFile = 0;
    int copyFromFile = 0;
    int sectorSize = 2;
    int copySides = 1;
    int side0FirstSector = 1;
    int side1FirstSector = 1;
    int sectors = 9;
    int cylinders = 40;
    int ignoreErrors = 0;
    std::string copyDir;
    // OPTIONS
    int verify = 0;
    int system = 0;
    int bootMode = 0;
    int quickFormat = 0;
    int includeVolumeLabel = 0;
    std::string volumeLabel;
    int includeSerialNumber = 0;
    std::string serialNumber;
    int useNsa = 0;
    int beep = 0;
    int retry = 5;
    int keepLabel = 0;
    int keepSerial = 0;
    int incrementSerial = 0;
    int detectOldFormat = 1;
    int detectNonDos = 1;
    int noPrompt = 0;
    int verifyLevel2 = 0;
    int fileDisplayMode = 17;
    int directorySortMode = 0;
    int directorySortRev = 0;
    int macDirectorySortMode = 0;
    int macDirectorySortRev = 0;
    // MANUAL
    int xVerify = -1;
    // CUSTOM
    int numBootFiles = 3;
    std::array<std::string, kBootFileCount> bootFiles = {
        "IO.SYS", "MSDOS.SYS", "COMMAND.COM", "AUTOEXEC.BAT", "CONFIG.SYS", "", "", ""};
    std::string bootMessage1 = "B o o t i n g  S y s t e m . . .~^";
    std::string bootMessage2 = "Non-system disk or boot error,~^^Replace disk and re-boot.~^";
    int bootFromC = 0;
    int bootBase = 0;
    int forceOld = 0;
};

}  // namespace duvo::app
