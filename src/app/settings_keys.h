#pragma once

#include <climits>
#include <cstddef>
#include <string>

#include "app/settings.h"

namespace duvo::app {

// The five sections of DUV4W.INI, numbered as the program numbers them.
enum class Section { kSetup = 0, kCopy = 1, kOptions = 2, kManual = 3, kCustom = 4 };

inline constexpr const char* kSectionNames[] = {"SETUP", "COPY", "OPTIONS", "MANUAL", "CUSTOM"};

constexpr const char* SectionName(Section section) { return kSectionNames[static_cast<int>(section)]; }

// When a key is written back to the file.
enum class Written {
    kSetupDialog,
    kCopyDialog,        // when the copy dialog is closed
    kAdvancedCopy,      // when the advanced copy parameters are saved
    kImageChooser,
    kBootFileList,
    kFileViewer,
    kDosBrowser,
    kMacBrowser,
    kAtExit,            // by the shutdown, from the main dialog
    kNever,
};

// An integer key: read with the current value as default, then kept within [low, high] so that an
// absurd value in the file cannot reach the code that uses it.
struct IntegerKey {
    Section section;
    const char* name;
    int Settings::*field;
    int low;
    int high;
    Written written;
};

inline constexpr IntegerKey kIntegerKeys[] = {
    {Section::kSetup, "Log", &Settings::log, 0, 1, Written::kSetupDialog},                   // diagnostic log
    {Section::kSetup, "DefType", &Settings::defType, 0, 7, Written::kAtExit},                // type list position
    {Section::kSetup, "DefDrive", &Settings::defDrive, 0, 3, Written::kAtExit},              // floppy drive index
    {Section::kSetup, "SystemDrive", &Settings::systemDrive, -1, 25, Written::kAtExit},      // system source
    {Section::kCopy, "CopyFrom", &Settings::copyFrom, 0, 3, Written::kCopyDialog},           // source drive
    {Section::kCopy, "CopyTo", &Settings::copyTo, 0, 3, Written::kCopyDialog},               // target drive
    {Section::kCopy, "CopyVia", &Settings::copyVia, -1, 25, Written::kCopyDialog},           // "Via:" entry
    {Section::kCopy, "Format", &Settings::format, 0, 1, Written::kCopyDialog},               // always re-format
    {Section::kCopy, "CopyToFile", &Settings::copyToFile, 0, 1, Written::kCopyDialog},       // copy to file
    {Section::kCopy, "CopyFromFile", &Settings::copyFromFile, 0, 1, Written::kCopyDialog},   // copy from file
    {Section::kCopy, "SectorSize", &Settings::sectorSize, 0, 6, Written::kAdvancedCopy},     // size code
    {Section::kCopy, "CopySides", &Settings::copySides, 0, 1, Written::kAdvancedCopy},       // sides - 1
    {Section::kCopy, "Side0FS", &Settings::side0FirstSector, 0, 255, Written::kAdvancedCopy},  // side 0 first
    {Section::kCopy, "Side1FS", &Settings::side1FirstSector, 0, 255, Written::kAdvancedCopy},  // side 1 first
    {Section::kCopy, "NSectors", &Settings::sectors, 1, 40, Written::kAdvancedCopy},         // sectors per track
    {Section::kCopy, "NCyls", &Settings::cylinders, 1, 85, Written::kAdvancedCopy},          // cylinders
    {Section::kCopy, "IgnoreErrors", &Settings::ignoreErrors, 0, 1, Written::kSetupDialog},  // ignore copy errors
    {Section::kOptions, "Verify", &Settings::verify, 0, 1, Written::kAtExit},                // "Verify"
    {Section::kOptions, "System", &Settings::system, 0, 1, Written::kAtExit},                // include system
    {Section::kOptions, "BootMode", &Settings::bootMode, 0, 1, Written::kAtExit},            // keep boot block
    {Section::kOptions, "QuickFormat", &Settings::quickFormat, 0, 1, Written::kAtExit},      // "Quick format"
    {Section::kOptions, "IncludeVolumeLabel", &Settings::includeVolumeLabel, 0, 1, Written::kAtExit},  // label
    {Section::kOptions, "IncludeSerialNumber", &Settings::includeSerialNumber, 0, 1, Written::kAtExit},  // serial
    {Section::kOptions, "UseNSA", &Settings::useNsa, 0, 1, Written::kAtExit},                // secure format
    {Section::kOptions, "Beep", &Settings::beep, 0, 7, Written::kSetupDialog},               // cue bits
    {Section::kOptions, "Retry", &Settings::retry, -9, 9, Written::kSetupDialog},            // < 0: retries off
    {Section::kOptions, "KeepLabel", &Settings::keepLabel, 0, 1, Written::kSetupDialog},     // save the label
    {Section::kOptions, "KeepSerial", &Settings::keepSerial, 0, 1, Written::kSetupDialog},   // save the serial
    {Section::kOptions, "IncrementSerial", &Settings::incrementSerial, 0, 1, Written::kSetupDialog},  // serial + 1
    {Section::kOptions, "DetectOldFormat", &Settings::detectOldFormat, 0, 1, Written::kSetupDialog},  // look first
    {Section::kOptions, "DetectNonDOS", &Settings::detectNonDos, 0, 1, Written::kSetupDialog},  // non-DOS too
    {Section::kOptions, "NoPrompt", &Settings::noPrompt, 0, 1, Written::kSetupDialog},       // no insert prompts
    {Section::kOptions, "VerifyLevel2", &Settings::verifyLevel2, 0, 1, Written::kSetupDialog},  // write, then read
    {Section::kOptions, "FileDisplayMode", &Settings::fileDisplayMode, 0, 255, Written::kFileViewer},  // a byte
    {Section::kOptions, "DirectorySortMode", &Settings::directorySortMode, 0, 3, Written::kDosBrowser},  // sort key
    {Section::kOptions, "DirectorySortRev", &Settings::directorySortRev, 0, 1, Written::kDosBrowser},  // reverse
    {Section::kOptions, "MacDirectorySortMode", &Settings::macDirectorySortMode, 0, 3, Written::kMacBrowser},
    {Section::kOptions, "MacDirectorySortRev", &Settings::macDirectorySortRev, 0, 1, Written::kMacBrowser},
    {Section::kManual, "XVerify", &Settings::xVerify, INT_MIN, INT_MAX, Written::kAtExit},   // only 1 means on
    {Section::kCustom, "NumBootFiles", &Settings::numBootFiles, 0, kBootFileCount, Written::kBootFileList},
    {Section::kCustom, "BootFromC", &Settings::bootFromC, 0, 255, Written::kSetupDialog},    // BIOS drive number
    {Section::kCustom, "BootBase", &Settings::bootBase, 0, 127, Written::kNever},           // added to it
    {Section::kCustom, "ForceOld", &Settings::forceOld, INT_MIN, INT_MAX, Written::kNever}, // >= 1: old template
};

// A string key, read into a buffer of bufferSize characters (the text keeps bufferSize - 1).
struct StringKey {
    Section section;
    const char* name;
    std::string Settings::*field;
    std::size_t bufferSize;
    Written written;
};

inline constexpr StringKey kStringKeys[] = {
    {Section::kCopy, "CopyDir", &Settings::copyDir, 70, Written::kImageChooser},          // image folder
    {Section::kOptions, "VolumeLabel", &Settings::volumeLabel, 12, Written::kAtExit},     // with KeepLabel
    {Section::kOptions, "SerialNumber", &Settings::serialNumber, 9, Written::kAtExit},    // with KeepSerial
    {Section::kCustom, "Bootmsg1", &Settings::bootMessage1, 44, Written::kSetupDialog},   // BootMessageMarkup
    {Section::kCustom, "Bootmsg2", &Settings::bootMessage2, 64, Written::kSetupDialog},   // BootMessageMarkup
};

// BootFile1 .. BootFile8, each an 8.3 name kept in a buffer of this size.
inline constexpr std::size_t kBootFileBufferSize = 15;
inline constexpr const char* kBootFileKeys[kBootFileCount] = {"BootFile1", "BootFile2", "BootFile3", "BootFile4",
                                                              "BootFile5", "BootFile6", "BootFile7", "BootFile8"};

// The DMF gap (SETUP) and the cylinder counts NTr0 .. NTr11 (CUSTOM) are kept by the disk catalogue.
inline constexpr int kDmfGapLow = 5;
inline constexpr int kDmfGapHigh = 16;

}  // namespace duvo::app
