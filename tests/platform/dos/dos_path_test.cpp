#include "platform/dos/dos_path.h"

#include <gtest/gtest.h>

namespace duvo::dos {
namespace {

fat::DirectoryName Name(const char* text) {
    fat::DirectoryName name;
    EXPECT_EQ(ParseDosName(text, NameUse::kPattern, name), kDosOk) << text;
    return name;
}

TEST(DosNameTest, ReadsAndRefusesNamesAsDos) {
    struct Case {
        const char* text;
        NameUse use;
        DosError error;
        const char* directoryForm;  // when read
    };
    const Case cases[] = {
        {"readme.txt", NameUse::kName, kDosOk, "README  TXT"},       // upper-cased, padded
        {"A", NameUse::kName, kDosOk, "A          "},                // no extension
        {"12345678.123", NameUse::kName, kDosOk, "12345678123"},     // every place used
        {"$~!#%&-_.{}", NameUse::kName, kDosOk, "$~!#%&-_{} "},      // DOS's punctuation
        {"*.TXT", NameUse::kPattern, kDosOk, "????????TXT"},         // star fills its field
        {"A*B.?", NameUse::kPattern, kDosOk, "A????????  "},         // what follows a star is ignored
        {"*.TXT", NameUse::kName, kDosPathNotFound, ""},             // wildcards only in patterns
        {"LONGFILENAME.TXT", NameUse::kName, kDosPathNotFound, ""},  // more than 8
        {"FILE.TEXT", NameUse::kName, kDosPathNotFound, ""},         // more than 3
        {"A.B.C", NameUse::kName, kDosPathNotFound, ""},             // two dots
        {".TXT", NameUse::kName, kDosPathNotFound, ""},              // no name before the dot
        {"", NameUse::kName, kDosPathNotFound, ""},                  // nothing
        {"MY FILE", NameUse::kName, kDosPathNotFound, ""},           // blank
        {"MY DISK.ET", NameUse::kLabel, kDosOk, "MY DISK ET "},      // a label may hold blanks
        {"MY*DISK", NameUse::kLabel, kDosPathNotFound, ""},          // but no wildcards
        {"A+B", NameUse::kName, kDosPathNotFound, ""},               // characters DOS refuses
        {"A|B", NameUse::kName, kDosPathNotFound, ""},               //
        {"A\"B", NameUse::kName, kDosPathNotFound, ""},              //
        {"A\tB", NameUse::kName, kDosPathNotFound, ""},              // control character
    };
    for (const Case& c : cases) {
        fat::DirectoryName name;
        name.fill('#');
        EXPECT_EQ(ParseDosName(c.text, c.use, name), c.error) << c.text;
        if (c.error == kDosOk) {
            EXPECT_EQ(std::string(name.begin(), name.end()), c.directoryForm) << c.text;
        }
    }
    EXPECT_EQ(DosNameText(Name("readme.txt")), "README.TXT");
    EXPECT_EQ(DosNameText(Name("a")), "A");
}

TEST(DosNameTest, DeviceNamesWithAnyExtension) {
    for (const char* text :
         {"CON", "con.txt", "PRN", "AUX", "NUL", "nul.dat", "COM1", "COM4", "LPT1", "LPT3", "CLOCK$"}) {
        EXPECT_TRUE(IsDeviceName(Name(text))) << text;
    }
    for (const char* text : {"CONS", "COM5", "LPT4", "NULL", "CLOCK"})
        EXPECT_FALSE(IsDeviceName(Name(text))) << text;
}

TEST(DosNameTest, HostNamesShownOnlyWhenTheyAreDosNames) {
    struct Case {
        const char* host;
        const char* shown;  // nullptr: not seen
    };
    const Case cases[] = {
        {"readme.txt", "README.TXT"},  // lower case reads as upper case
        {"Mixed.Txt", "MIXED.TXT"},    //
        {"PLAIN", "PLAIN"},            //
        {"long name.txt", nullptr},    // blank
        {"toolongname", nullptr},      // more than 8
        {"a.b.c", nullptr},            // two dots
        {".hidden", nullptr},          // a dot file
        {"trail.", nullptr},           // reads back otherwise
        {"con", nullptr},              // a device
        {"caf\xc3\xa9", nullptr},      // not ASCII
        {".", nullptr},                // the folder's own entries
        {"..", nullptr},               //
    };
    for (const Case& c : cases) {
        fat::DirectoryName name;
        const bool shown = HostNameAsDosName(c.host, name);
        EXPECT_EQ(shown, c.shown != nullptr) << c.host;
        if (shown && c.shown) {
            EXPECT_EQ(DosNameText(name), c.shown) << c.host;
        }
    }
}

TEST(DosPathTest, ReadsPathsFromTheCurrentDirectoryOfEachDrive) {
    CurrentDirectories current;
    current[0] = {Name("SUB"), Name("DEEP")};  // A:\SUB\DEEP
    current[2] = {Name("WORK")};               // C:\WORK
    struct Case {
        const char* text;
        DosError error;
        int drive;
        const char* names;  // DirectoryText of the result
    };
    const Case cases[] = {
        {"FILE.TXT", kDosOk, 2, "WORK\\FILE.TXT"},         // current drive C:, its directory
        {"A:FILE.TXT", kDosOk, 0, "SUB\\DEEP\\FILE.TXT"},  // A:'s own current directory
        {"a:\\x", kDosOk, 0, "X"},                         // from the root
        {"A:..", kDosOk, 0, "SUB"},                        // up one
        {"A:..\\..", kDosOk, 0, ""},                       // up to the root
        {"A:..\\..\\..", kDosPathNotFound, 0, ""},         // past the root: refused, not clamped
        {"\\..", kDosPathNotFound, 0, ""},                 //
        {"A:\\SUB\\.\\X", kDosOk, 0, "SUB\\X"},            // dot stays
        {"/SUB/X", kDosOk, 2, "SUB\\X"},                   // slashes too
        {"A:\\SUB\\", kDosOk, 0, "SUB"},                   // a trailing separator
        {"A:\\\\SUB", kDosPathNotFound, 0, ""},            // two separators
        {"A:\\SUB\\NUL", kDosAccessDenied, 0, ""},         // a device, anywhere
        {"CON.TXT", kDosAccessDenied, 0, ""},              //
        {"A:\\BAD+NAME", kDosPathNotFound, 0, ""},         // not an 8.3 name
        {"A:\\LONGDIRNAME\\X", kDosPathNotFound, 0, ""},   //
        {"A:\\*.*", kDosPathNotFound, 0, ""},              // no pattern where a name is wanted
        {"1:\\X", kDosInvalidDrive, 0, ""},                // no drive letter
        {"", kDosPathNotFound, 0, ""},                     // nothing at all
        {"A:", kDosOk, 0, "SUB\\DEEP"},                    // the drive's current directory
        {"/etc/passwd", kDosOk, 2, "ETC\\PASSWD"},         // a host path is just names on the drive
        {"C:/etc/../../etc", kDosPathNotFound, 0, ""},     // and never leaves it
    };
    for (const Case& c : cases) {
        DosPath path;
        EXPECT_EQ(ParseDosPath(c.text, 2, current, NameUse::kName, path), c.error) << c.text;
        if (c.error != kDosOk) continue;
        EXPECT_EQ(path.drive, c.drive) << c.text;
        EXPECT_EQ(DirectoryText(path.names), c.names) << c.text;
    }
}

TEST(DosPathTest, PatternsAndTheLengthDosKeeps) {
    CurrentDirectories current;
    DosPath path;
    ASSERT_EQ(ParseDosPath("A:\\SUB\\*.TXT", 0, current, NameUse::kPattern, path), kDosOk);
    EXPECT_EQ(std::string(path.names.back().begin(), path.names.back().end()), "????????TXT");
    EXPECT_EQ(ParseDosPath("A:\\S*\\X", 0, current, NameUse::kPattern, path), kDosPathNotFound);

    // DOS keeps 63 characters of directory, the leading backslash counted.
    std::string seven = "A:";
    for (int i = 0; i < 7; ++i) seven += "\\DIRNAME" + std::to_string(i);
    EXPECT_EQ(ParseDosPath(seven + "\\FILE.TXT", 0, current, NameUse::kName, path), kDosOk);
    EXPECT_EQ(ParseDosPath(seven + "\\B", 0, current, NameUse::kName, path), kDosOk);
    EXPECT_EQ(ParseDosPath(seven + "\\B\\FILE.TXT", 0, current, NameUse::kName, path), kDosPathNotFound);
    EXPECT_FALSE(FitsDirectoryText(path.names, path.names.size()));
}

}  // namespace
}  // namespace duvo::dos
