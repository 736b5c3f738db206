/*
 * Checks how SettingsFile loads DUV4W.INI into Settings and the disk catalogue, keeping each value
 * within its bounds. It also checks how the file writes keys back, both a single key and the set
 * saved at exit. The Loaded helper finds any key by name through the same tables the loader uses,
 * so every key can be compared against one list of expected values. The boot-message markup
 * expansion is tested here too.
 */
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "app/boot_message_markup.h"
#include "app/settings_keys.h"
#include "support/temp_folder.h"

namespace duvo::app {
namespace {

using test::ReadText;
using test::TempFolder;
using test::WriteText;

// The value of a key as loaded, found by its name in the key tables.
std::variant<int, std::string> Loaded(const Settings& settings, const disk_formats::DiskCatalogue& catalogue,
                                      const std::string& name) {
    // Each table entry pairs a key name with a pointer to a Settings member, so
    // settings.*key.field reads that member. Int and string fields land in different alternatives
    // of the variant, and a mismatched alternative fails the comparison even when the text looks
    // alike.
    for (const IntegerKey& key : kIntegerKeys) {
        if (name == key.name) return settings.*key.field;
    }
    for (const StringKey& key : kStringKeys) {
        if (name == key.name) return settings.*key.field;
    }
    for (int i = 0; i < kBootFileCount; ++i) {
        if (name == kBootFileKeys[i]) return settings.bootFiles[i];
    }
    // The remembered-type keys of each drive kind, such as Type360, index typePositions by drive
    // kind.
    for (int kind = 0; kind < floppy::kDriveKindCount; ++kind) {
        if (name == disk_formats::kDriveKindTable[kind].rememberedBy) return settings.typePositions[kind];
    }
    // The cylinder counts, keyed NTr0 to NTr11, and the DMF gap live in the catalogue, not in
    // Settings.
    for (const disk_formats::DiskType type : disk_formats::kAllDiskTypes) {
        if (name == disk_formats::CylindersKey(type)) return catalogue.Cylinders(type);
    }
    if (name == disk_formats::kDmfGapKey) return catalogue.DmfGap();
    // An unknown name fails the test; the returned 0 only lets the caller go on.
    ADD_FAILURE() << "no key " << name;
    return 0;
}

struct Expected {
    const char* key;
    std::variant<int, std::string> value;
};

// Every key with the default the program states.
const Expected kDefaults[] = {
    {"Log", 0},
    {"DMFGAP", 16},
    {"DefType", 0},
    {"DefDrive", 0},
    {"SystemDrive", -1},
    {"Type360", 0},
    {"Type720", 0},
    {"Type1200", 0},
    {"Type1440", 0},
    {"Type2880", 0},
    {"CopyFrom", 0},
    {"CopyTo", 0},
    {"CopyVia", -1},
    {"Format", 1},
    {"CopyToFile", 0},
    {"CopyFromFile", 0},
    {"SectorSize", 2},
    {"CopySides", 1},
    {"Side0FS", 1},
    {"Side1FS", 1},
    {"NSectors", 9},
    {"NCyls", 40},
    {"IgnoreErrors", 0},
    {"CopyDir", ""},
    {"Verify", 0},
    {"System", 0},
    {"BootMode", 0},
    {"QuickFormat", 0},
    {"IncludeVolumeLabel", 0},
    {"VolumeLabel", ""},
    {"IncludeSerialNumber", 0},
    {"SerialNumber", ""},
    {"UseNSA", 0},
    {"Beep", 0},
    {"Retry", 5},
    {"KeepLabel", 0},
    {"KeepSerial", 0},
    {"IncrementSerial", 0},
    {"DetectOldFormat", 1},
    {"DetectNonDOS", 1},
    {"NoPrompt", 0},
    {"VerifyLevel2", 0},
    {"FileDisplayMode", 17},
    {"DirectorySortMode", 0},
    {"DirectorySortRev", 0},
    {"MacDirectorySortMode", 0},
    {"MacDirectorySortRev", 0},
    {"XVerify", -1},
    {"NumBootFiles", 3},
    {"BootFile1", "IO.SYS"},
    {"BootFile2", "MSDOS.SYS"},
    {"BootFile3", "COMMAND.COM"},
    {"BootFile4", "AUTOEXEC.BAT"},
    {"BootFile5", "CONFIG.SYS"},
    {"BootFile6", ""},
    {"BootFile7", ""},
    {"BootFile8", ""},
    {"Bootmsg1", "B o o t i n g  S y s t e m . . .~^"},
    {"Bootmsg2", "Non-system disk or boot error,~^^Replace disk and re-boot.~^"},
    {"BootFromC", 0},
    {"BootBase", 0},
    {"ForceOld", 0},
    {"NTr0", 40},
    {"NTr1", 42},
    {"NTr2", 80},
    {"NTr3", 80},
    {"NTr4", 80},
    {"NTr5", 82},
    {"NTr6", 80},
    {"NTr7", 80},
    {"NTr8", 82},
    {"NTr9", 82},
    {"NTr10", 80},
    {"NTr11", 82},
};

TEST(SettingsFileTest, WithoutAFileEveryKeyHasItsDefault) {
    TempFolder home;
    Settings settings;
    disk_formats::DiskCatalogue catalogue;
    SettingsFile(home / kSettingsFileName).Load(settings, catalogue);
    for (const Expected& expected : kDefaults)
        EXPECT_EQ(Loaded(settings, catalogue, expected.key), expected.value) << expected.key;
    // Loading with no file writes nothing, so the folder stays empty.
    EXPECT_TRUE(home.Names().empty());
}

TEST(SettingsFileTest, ValuesAreReadAndKeptWithinTheirBounds) {
    TempFolder home;
    // The section [custom] and the key ntr0 are in lowercase, yet NTr0 loads 50 and clamps it to
    // 45, so names are matched without regard to case.
    WriteText(
        home / kSettingsFileName,
        "[SETUP]\nDMFGAP=2\nType360=5\nDefDrive=-1\nLog=yes\n\n"
        "[COPY]\nSectorSize=9\nNCyls=12\nCopyDir=\"  spaced  \"\n\n"
        "[OPTIONS]\nRetry=-3\nBeep=12\nVerify=2\nVolumeLabel=ABCDEFGHIJKLMNOP\nSerialNumber=0123456789AB\n\n"
        "[MANUAL]\nXVerify=7\n\n"
        "[custom]\nntr0=50\nNTr9=0\nNTr11=84\nBootmsg1=" +
            std::string(50, 'x') + "\nBootFile2=ABCDEFGHIJKLMNOPQRS\n");
    Settings settings;
    disk_formats::DiskCatalogue catalogue;
    SettingsFile(home / kSettingsFileName).Load(settings, catalogue);
    // Numbers out of range are pulled to the nearest bound: DMFGAP 2 becomes 5, SectorSize 9
    // becomes 6 and Beep 12 becomes 7. Strings are cut to their length, so the 50-character
    // Bootmsg1 becomes 43.
    const Expected expected[] = {
        {"DMFGAP", 5},                   // the gap is kept within 5 .. 16
        {"Type360", 1},                  // a 360 k drive offers two types
        {"DefDrive", 0},                 // drives are 0 .. 3
        {"Log", 0},                      // text without digits reads as 0
        {"SectorSize", 6},               // size codes 0 .. 6
        {"NCyls", 12},                   // within 1 .. 85: kept
        {"CopyDir", "  spaced  "},       // quotes keep the spaces
        {"Retry", -3},                   // negative: retries off, the count kept
        {"Beep", 7},                     // three bits
        {"Verify", 1},                   // a check mark is on or off
        {"VolumeLabel", "ABCDEFGHIJK"},  // eleven characters
        {"SerialNumber", "01234567"},    // eight
        {"XVerify", 7},                  // any value; only 1 means on
        {"NTr0", 45},                    // the 5.25-inch double-density list ends at 45
        {"NTr9", 1},
        {"NTr11", 84},
        {"Bootmsg1", std::string(43, 'x')},
        {"BootFile2", "ABCDEFGHIJKLMN"},  // fourteen
    };
    for (const Expected& e : expected) EXPECT_EQ(Loaded(settings, catalogue, e.key), e.value) << e.key;
}

TEST(SettingsFileTest, SaveAtExitWritesTheKeysMarkedForIt) {
    TempFolder home;
    Settings settings;
    settings.keepLabel = 1;
    settings.keepSerial = 1;
    settings.volumeLabel = "MY DISK";
    settings.serialNumber = "1A2B3C4D";
    disk_formats::DiskCatalogue catalogue;
    SettingsFile file(home / kSettingsFileName);
    file.SaveAtExit(settings, catalogue);
    const std::string text = ReadText(home / kSettingsFileName);
    // With keepLabel and keepSerial set, the label and the serial are written first, under
    // [OPTIONS].
    EXPECT_TRUE(text.starts_with("[OPTIONS]\nVolumeLabel=MY DISK\nSerialNumber=1A2B3C4D\n")) << text;
    // A key counts as written when its name starts a line and is followed by '='.
    auto written = [&text](const char* name) {
        return text.find(std::string("\n") + name + "=") != std::string::npos;
    };
    // Every table key marked Written::kAtExit must appear, and no other key may.
    for (const IntegerKey& key : kIntegerKeys)
        EXPECT_EQ(written(key.name), key.written == Written::kAtExit) << key.name;
    for (const StringKey& key : kStringKeys)
        EXPECT_EQ(written(key.name), key.written == Written::kAtExit) << key.name;
}

TEST(SettingsFileTest, OneKeyIsWrittenAsDecimalText) {
    TempFolder home;
    Settings settings;
    settings.retry = -3;
    settings.bootMessage2 = "Bye~^";
    SettingsFile file(home / kSettingsFileName);
    // Write takes a member pointer and writes only that key, under the key's own section. A second
    // section gets a blank line before its header.
    file.Write(settings, &Settings::retry);
    file.Write(settings, &Settings::bootMessage2);
    // The ~^ markup is stored as typed, not expanded.
    EXPECT_EQ(ReadText(home / kSettingsFileName), "[OPTIONS]\nRetry=-3\n\n[CUSTOM]\nBootmsg2=Bye~^\n");
}

TEST(BootMessageMarkupTest, TildeAndCaretBecomeCarriageReturnAndLineFeed) {
    // Each ~ becomes a carriage return and each ^ a line feed, so ~^^ yields CR, LF, LF.
    EXPECT_EQ(ExpandBootMessageMarkup("B o o t~^"), "B o o t\r\n");
    EXPECT_EQ(ExpandBootMessageMarkup("error,~^^Replace"), "error,\r\n\nReplace");
    EXPECT_EQ(ExpandBootMessageMarkup(""), "");
}

}  // namespace
}  // namespace duvo::app
