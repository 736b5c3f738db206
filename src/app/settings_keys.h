#pragma once

#include <climits>
#include <cstddef>
#include <string>

#include "app/settings.h"

namespace duvo::app {

// The five sections of DUV4W.INI, numbered as the program numbers them.
enum class Section { kSetup = 0, kCopy = 1, kOptions = 2, kManual = 3, kCustom = 4 };

inline constexpr const char* kSectionNames[] = {"SETUP", "COPY", "OPTIONS", "MANUAL", "CUSTOM"};

constexpr const char* SectionName(Section section) {
    return kSectionNames[static_cast<int>(section)];
}

// When a key is written back to the file.
enum class Written {
    kSetupDialog,
    kCopyDialog,    // when the copy dialog is closed
    kAdvancedCopy,  // when the advanced copy parameters are saved
    kImageChooser,
    kBootFileList,
    kFileViewer,
    kDosBrowser,
    kMacBrowser,
    kAtExit,  // by the shutdown, from the main dialog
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

// A string key, read into a buffer of bufferSize characters (the text keeps bufferSize - 1).
struct StringKey {
    Section section;
    const char* name;
    std::string Settings::*field;
    std::size_t bufferSize;
    Written written;
};

// The tables name the sections and the moments without their enums' names.
namespace key_rows {
using enum Section;
using enum Written;

inline constexpr IntegerKey kIntegerKeys[] = {
    {kSetup, "Log", &Settings::log, 0, 1, kSetupDialog},                               // diagnostic log
    {kSetup, "DefType", &Settings::defType, 0, 7, kAtExit},                            // type list position
    {kSetup, "DefDrive", &Settings::defDrive, 0, 3, kAtExit},                          // floppy drive index
    {kSetup, "SystemDrive", &Settings::systemDrive, -1, 25, kAtExit},                  // system source
    {kCopy, "CopyFrom", &Settings::copyFrom, 0, 3, kCopyDialog},                       // source drive
    {kCopy, "CopyTo", &Settings::copyTo, 0, 3, kCopyDialog},                           // target drive
    {kCopy, "CopyVia", &Settings::copyVia, -1, 25, kCopyDialog},                       // "Via:" entry
    {kCopy, "Format", &Settings::format, 0, 1, kCopyDialog},                           // always re-format
    {kCopy, "CopyToFile", &Settings::copyToFile, 0, 1, kCopyDialog},                   // copy to file
    {kCopy, "CopyFromFile", &Settings::copyFromFile, 0, 1, kCopyDialog},               // copy from file
    {kCopy, "SectorSize", &Settings::sectorSize, 0, 6, kAdvancedCopy},                 // size code
    {kCopy, "CopySides", &Settings::copySides, 0, 1, kAdvancedCopy},                   // sides - 1
    {kCopy, "Side0FS", &Settings::side0FirstSector, 0, 255, kAdvancedCopy},            // side 0 first
    {kCopy, "Side1FS", &Settings::side1FirstSector, 0, 255, kAdvancedCopy},            // side 1 first
    {kCopy, "NSectors", &Settings::sectors, 1, 40, kAdvancedCopy},                     // sectors per track
    {kCopy, "NCyls", &Settings::cylinders, 1, 85, kAdvancedCopy},                      // cylinders
    {kCopy, "IgnoreErrors", &Settings::ignoreErrors, 0, 1, kSetupDialog},              // ignore copy errors
    {kOptions, "Verify", &Settings::verify, 0, 1, kAtExit},                            // "Verify"
    {kOptions, "System", &Settings::system, 0, 1, kAtExit},                            // include system
    {kOptions, "BootMode", &Settings::bootMode, 0, 1, kAtExit},                        // keep boot block
    {kOptions, "QuickFormat", &Settings::quickFormat, 0, 1, kAtExit},                  // "Quick format"
    {kOptions, "IncludeVolumeLabel", &Settings::includeVolumeLabel, 0, 1, kAtExit},    // label
    {kOptions, "IncludeSerialNumber", &Settings::includeSerialNumber, 0, 1, kAtExit},  // serial
    {kOptions, "UseNSA", &Settings::useNsa, 0, 1, kAtExit},                            // secure format
    {kOptions, "Beep", &Settings::beep, 0, 7, kSetupDialog},                           // cue bits
    {kOptions, "Retry", &Settings::retry, -9, 9, kSetupDialog},                        // < 0: retries off
    {kOptions, "KeepLabel", &Settings::keepLabel, 0, 1, kSetupDialog},                 // save the label
    {kOptions, "KeepSerial", &Settings::keepSerial, 0, 1, kSetupDialog},               // save the serial
    {kOptions, "IncrementSerial", &Settings::incrementSerial, 0, 1, kSetupDialog},     // serial + 1
    {kOptions, "DetectOldFormat", &Settings::detectOldFormat, 0, 1, kSetupDialog},     // look first
    {kOptions, "DetectNonDOS", &Settings::detectNonDos, 0, 1, kSetupDialog},           // non-DOS too
    {kOptions, "NoPrompt", &Settings::noPrompt, 0, 1, kSetupDialog},                   // no insert prompts
    {kOptions, "VerifyLevel2", &Settings::verifyLevel2, 0, 1, kSetupDialog},           // write, then read
    {kOptions, "FileDisplayMode", &Settings::fileDisplayMode, 0, 255, kFileViewer},    // a byte
    {kOptions, "DirectorySortMode", &Settings::directorySortMode, 0, 3, kDosBrowser},  // sort key
    {kOptions, "DirectorySortRev", &Settings::directorySortRev, 0, 1, kDosBrowser},    // reverse
    {kOptions, "MacDirectorySortMode", &Settings::macDirectorySortMode, 0, 3, kMacBrowser},  // Mac sort key
    {kOptions, "MacDirectorySortRev", &Settings::macDirectorySortRev, 0, 1, kMacBrowser},    // reverse
    {kManual, "XVerify", &Settings::xVerify, INT_MIN, INT_MAX, kAtExit},                   // only 1 means on
    {kCustom, "NumBootFiles", &Settings::numBootFiles, 0, kBootFileCount, kBootFileList},  // files copied
    {kCustom, "BootFromC", &Settings::bootFromC, 0, 255, kSetupDialog},    // BIOS drive number
    {kCustom, "BootBase", &Settings::bootBase, 0, 127, kNever},            // added to it
    {kCustom, "ForceOld", &Settings::forceOld, INT_MIN, INT_MAX, kNever},  // >= 1: old template
};

inline constexpr StringKey kStringKeys[] = {
    {kCopy, "CopyDir", &Settings::copyDir, 70, kImageChooser},         // image folder
    {kOptions, "VolumeLabel", &Settings::volumeLabel, 12, kAtExit},    // with KeepLabel
    {kOptions, "SerialNumber", &Settings::serialNumber, 9, kAtExit},   // with KeepSerial
    {kCustom, "Bootmsg1", &Settings::bootMessage1, 44, kSetupDialog},  // BootMessageMarkup
    {kCustom, "Bootmsg2", &Settings::bootMessage2, 64, kSetupDialog},  // BootMessageMarkup
};

}  // namespace key_rows

using key_rows::kIntegerKeys;
using key_rows::kStringKeys;

// BootFile1 .. BootFile8, each an 8.3 name kept in a buffer of this size.
inline constexpr std::size_t kBootFileBufferSize = 15;
inline constexpr const char* kBootFileKeys[kBootFileCount] = {
    "BootFile1", "BootFile2", "BootFile3", "BootFile4", "BootFile5", "BootFile6", "BootFile7", "BootFile8"};

// The DMF gap (SETUP) and the cylinder counts NTr0 .. NTr11 (CUSTOM) are kept by the disk catalogue.
inline constexpr int kDmfGapLow = 5;
inline constexpr int kDmfGapHigh = 16;

}  // namespace duvo::app
