/*
 * Tests the INI profile code through two routes: the free functions, which take a path on every
 * call, and ProfileFile, which loads its file once at construction and answers reads from that
 * copy. Table-driven cases pin down reading, integer parsing and single-key writes. Further tests
 * cover batched writes, section deletion, very long lines, files over the size limit, and paths
 * that cannot be read or written. Every test works in its own TempFolder, so no file is shared
 * between tests.
 */
#include "platform/kernel/profile.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace duvo::kernel {
namespace {

using test::ReadText;
using test::TempFolder;
using test::WriteText;

// A null pointer that the case tables use for "write no file" or "write no key"; each test checks
// the pointer before it touches the text.
constexpr const char* kMissing = nullptr;  // the file does not exist

// One read case; bufferSize defaults to unlimited, so only the rows about cutting give a size.
struct ReadCase {
    const char* name;
    const char* file;  // contents, or kMissing
    const char* section;
    const char* key;
    const char* expected;
    std::size_t bufferSize = kUnlimitedProfileBuffer;
};

// A cut keeps the buffer size less one: with 4, "abcdef" reads as "abc" and the default "dflt" as
// "dfl"; sizes 1 and 0 both give an empty string. Names match without regard to case, the first
// key and section of a name win, and the junk row shows that an unclosed "[broken" line is not a
// header, so K still belongs to [S].
const ReadCase kReadCases[] = {
    {"missing file gives the default", kMissing, "S", "K", "dflt"},
    {"missing section gives the default", "[T]\nK=v\n", "S", "K", "dflt"},
    {"missing key gives the default", "[S]\nJ=v\n", "S", "K", "dflt"},
    {"names match without case", "[General]\nDosVersion=6\n", "GENERAL", "dosversion", "6"},
    {"spaces around names and values", "  [ S ]  \n  K  =  a b  \n", "S", "K", "a b"},
    {"quotes come off", "[S]\nK=\" a b \"\n", "S", "K", " a b "},
    {"a lone quote stays", "[S]\nK=\"abc\n", "S", "K", "\"abc"},
    {"empty value is not the default", "[S]\nK=\n", "S", "K", ""},
    {"cut to the buffer less one", "[S]\nK=abcdef\n", "S", "K", "abc", 4},
    {"the default is cut too", "", "S", "K", "dfl", 4},
    {"a buffer of one holds nothing", "[S]\nK=abc\n", "S", "K", "", 1},
    {"a buffer of none holds nothing", "[S]\nK=abc\n", "S", "K", "", 0},
    {"comments are not keys", "[S]\n;K=1\n", "S", "K", "dflt"},
    {"keys above any section belong to none", "K=1\n[S]\n", "S", "K", "dflt"},
    {"CRLF line ends", "[S]\r\nK=v\r\nL=w\r\n", "S", "K", "v"},
    {"no newline at the end", "[S]\nK=v", "S", "K", "v"},
    {"the first of two keys counts", "[S]\nK=1\nK=2\n", "S", "K", "1"},
    {"the first of two sections counts", "[S]\nK=1\n[S]\nK=2\n", "S", "K", "1"},
    {"junk lines are passed over", "[S]\n\x01\xff junk\n[broken\nK=v\n", "broken", "K", "v"},
    {"a key ends at the first equals sign", "[S]\nK=a=b\n", "S", "K", "a=b"},
    {"a key in another section is not this one", "[S]\n[T]\nK=v\n", "S", "K", "dflt"},
};

// A parameterised fixture, so each row of kReadCases runs and reports as a test of its own.
class ProfileReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileReadTest, ReadsLikeTheOldProfileFunctions) {
    const ReadCase& c = GetParam();
    TempFolder folder;
    std::filesystem::path file = folder / "TEST.INI";
    // A null contents pointer leaves no file at all, which is what the missing-file row relies on.
    if (c.file) WriteText(file, c.file);
    // The default is always "dflt", so any row expecting "dflt" proves the lookup fell through to
    // it.
    EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "dflt", c.bufferSize, file), c.expected) << c.name;
}

// Parameter names come from the row index, because googletest accepts only letters, digits and
// underscores in names and the case names contain spaces.
INSTANTIATE_TEST_SUITE_P(Cases, ProfileReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::to_string(info.index); });

struct IntCase {
    const char* value;  // kMissing: no such key
    int expected;
};

// "2147483648" is INT_MAX plus one and is held at INT_MAX; "\" 15\"" first loses its quotes,
// giving " 15", then skips the space and reads 15; "0x10" reads as 0 because parsing stops at the
// 'x'.
const IntCase kIntCases[] = {
    {kMissing, 77},  // missing: the default
    {"", 77},        // empty: the default
    {"12", 12},
    {"12abc", 12},  // leading digits only
    {"abc", 0},     // no digits
    {"-1", -1},
    {"+7", 7},
    {"- 5", 0},       // the sign must touch the digits
    {"\" 15\"", 15},  // quotes off, then leading spaces skipped
    {"0x10", 0},      // decimal only
    {"2147483647", INT_MAX},
    {"2147483648", INT_MAX},  // one past: held at the end
    {"99999999999999999999", INT_MAX},
    {"-2147483648", INT_MIN},
    {"-99999999999999999999", INT_MIN},
};

TEST(ProfileIntTest, ReadsLeadingDigitsAndClamps) {
    TempFolder folder;
    std::filesystem::path file = folder / "TEST.INI";
    for (const IntCase& c : kIntCases) {
        // For the missing row the section is still written, so the default 77 comes from a missing
        // key, not a missing file.
        WriteText(file, c.value ? std::string("[S]\nK=") + c.value + "\n" : "[S]\n");
        EXPECT_EQ(GetPrivateProfileInt("S", "K", 77, file), c.expected) << (c.value ? c.value : "(missing)");
    }
}

struct WriteCase {
    const char* name;
    const char* before;  // kMissing: no file yet
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

// Lookup ignores case but the line keeps the spelling already in the file, trimmed: "  kEy = old"
// becomes "kEy=new". A replaced line loses its trailing "; note". New keys go after the section's
// last key, before any blank line. Values with outer spaces, or already quoted, get one extra pair
// of quotes because reading strips one pair.
const WriteCase kWriteCases[] = {
    {"creates the file", kMissing, "S", "K", "v", "[S]\nK=v\n"},
    {"fills an empty file", "", "S", "K", "v", "[S]\nK=v\n"},
    {"replaces in place, keeping the rest", "; top\n[S]\nA=1\nK=old ; note\nZ=2\n[T]\nK=x\n", "S", "K", "new",
     "; top\n[S]\nA=1\nK=new\nZ=2\n[T]\nK=x\n"},
    {"keeps the key's own spelling", "[s]\n  kEy = old\n", "S", "KEY", "new", "[s]\nkEy=new\n"},
    {"adds after the section's last line", "[S]\nA=1\n\n[T]\nB=2\n", "S", "K", "v",
     "[S]\nA=1\nK=v\n\n[T]\nB=2\n"},
    {"adds to the last section", "[S]\nA=1", "S", "K", "v", "[S]\nA=1\nK=v\n"},
    {"appends a section after a blank line", "[S]\nA=1\n", "T", "K", "v", "[S]\nA=1\n\n[T]\nK=v\n"},
    {"follows CRLF line ends", "[S]\r\nA=1\r\n", "S", "K", "v", "[S]\r\nA=1\r\nK=v\r\n"},
    {"keeps junk lines", "[S]\njunk\n\x01\n", "S", "K", "v", "[S]\njunk\n\x01\nK=v\n"},
    {"quotes a value with outer spaces", "", "S", "K", " v ", "[S]\nK=\" v \"\n"},
    {"quotes a value already in quotes", "", "S", "K", "\"v\"", "[S]\nK=\"\"v\"\"\n"},
    {"writes an empty value", "[S]\nK=v\n", "S", "K", "", "[S]\nK=\n"},
};

class ProfileWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(ProfileWriteTest, ChangesOneKeyAndKeepsEveryOtherLine) {
    const WriteCase& c = GetParam();
    TempFolder folder;
    std::filesystem::path file = folder / "TEST.INI";
    if (c.before) WriteText(file, c.before);
    SCOPED_TRACE(c.name);
    // SCOPED_TRACE tags every failure below with the row's name, since one row makes three checks.
    ASSERT_TRUE(WritePrivateProfileString(c.section, c.key, c.value, file));
    EXPECT_EQ(ReadText(file), c.after);
    // The round trip must give back the exact value; this is why the quoting rows quote.
    EXPECT_EQ(GetPrivateProfileString(c.section, c.key, "dflt", kUnlimitedProfileBuffer, file), c.value);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProfileWriteTest, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::to_string(info.index); });

// Each refused key, section or value would not read back as written: an '=' in the key, a newline
// in the value, an empty name, a ']' in the section, a key starting with ';'. The file must stay
// byte for byte the same.
TEST(ProfileWriteTest, RefusesWhatCouldNotBeReadBack) {
    TempFolder folder;
    std::filesystem::path file = folder / "TEST.INI";
    const std::string before = "[S]\nK=v\n";
    WriteText(file, before);
    ProfileFile profile(file);
    EXPECT_FALSE(profile.WriteString("S", "K=J", "v"));
    EXPECT_FALSE(profile.WriteString("S", "K", "two\nlines"));
    EXPECT_FALSE(profile.WriteString("S", "", "v"));
    EXPECT_FALSE(profile.WriteString("", "K", "v"));
    EXPECT_FALSE(profile.WriteString("S]", "K", "v"));
    EXPECT_FALSE(profile.WriteString("S", ";K", "v"));
    EXPECT_EQ(ReadText(file), before);
}

// INT_MIN is the one value whose magnitude does not fit in an int; it must still be written as
// full decimal text and read back unchanged.
TEST(ProfileWriteTest, WritesIntegersAsDecimalText) {
    TempFolder folder;
    ProfileFile profile(folder / "TEST.INI");
    ASSERT_TRUE(profile.WriteInt("S", "A", -42));
    ASSERT_TRUE(profile.WriteInt("S", "B", INT_MIN));
    EXPECT_EQ(ReadText(folder / "TEST.INI"), "[S]\nA=-42\nB=-2147483648\n");
    EXPECT_EQ(profile.GetInt("S", "B", 0), INT_MIN);
}

// The outside rewrite to K=2 goes unseen by reads until a write, which starts again from the file
// on disk. That is why K=2 survives and J=3 is added after it.
TEST(ProfileFileTest, ReadsOnceAndSeesItsOwnWrites) {
    TempFolder folder;
    std::filesystem::path file = folder / "TEST.INI";
    WriteText(file, "[S]\nK=1\n");
    ProfileFile profile(file);
    WriteText(file, "[S]\nK=2\n");
    EXPECT_EQ(profile.GetInt("S", "K", 0), 1);  // no reading per key
    ASSERT_TRUE(profile.WriteInt("S", "J", 3));
    EXPECT_EQ(profile.GetInt("S", "J", 0), 3);
    EXPECT_EQ(profile.GetInt("S", "K", 0), 2);  // a write starts from the file as it is now
    EXPECT_EQ(ReadText(file), "[S]\nK=2\nJ=3\n");
}

// Several keys at once read as the same keys written one by one would, in one replacement of the file.
TEST(ProfileFileTest, WritesSeveralKeysOfASectionAtOnce) {
    TempFolder folder;
    std::filesystem::path file = folder / "TEST.INI";
    WriteText(file, "[S]\r\nK=1\r\n\r\n[T]\r\nX=9\r\n");
    ProfileFile profile(file);
    const std::pair<std::string_view, std::string> values[] = {{"J", "2"}, {"K", "3"}, {"L", "4"}};
    ASSERT_TRUE(profile.WriteStrings("S", values));
    EXPECT_EQ(ReadText(file), "[S]\r\nK=3\r\nJ=2\r\nL=4\r\n\r\n[T]\r\nX=9\r\n");
    ASSERT_TRUE(profile.WriteStrings("U", values));
    EXPECT_EQ(profile.GetInt("U", "L", 0), 4);
    const std::pair<std::string_view, std::string> broken[] = {{"M", "5"}, {"N", "two\nlines"}};
    EXPECT_FALSE(profile.WriteStrings("S", broken));
    EXPECT_EQ(profile.GetInt("S", "M", 0), 0);  // nothing of a refused write is kept
}

// Keys of several sections at once give the file that writing them one by one gives.
TEST(ProfileFileTest, WritesKeysOfSeveralSectionsAtOnce) {
    // ONE.INI is built by single writes and ALL.INI by one WriteKeys, and the two must match. New
    // sections are appended after a blank line in the order first met: S, then U.
    TempFolder folder;
    const ProfileKeyValue values[] = {
        {"S", "A", "1"}, {"T", "B", "two words"}, {"S", "C", "3"}, {"U", "D", ""}};
    WriteText(folder / "ONE.INI", "[T]\nX=9\n");
    WriteText(folder / "ALL.INI", "[T]\nX=9\n");
    for (const ProfileKeyValue& each : values)
        ASSERT_TRUE(WritePrivateProfileString(each.section, each.key, each.value, folder / "ONE.INI"));
    ProfileFile profile(folder / "ALL.INI");
    ASSERT_TRUE(profile.WriteKeys(values));
    EXPECT_EQ(ReadText(folder / "ALL.INI"), ReadText(folder / "ONE.INI"));
    EXPECT_EQ(ReadText(folder / "ALL.INI"), "[T]\nX=9\nB=two words\n\n[S]\nA=1\nC=3\n\n[U]\nD=\n");
    EXPECT_EQ(profile.GetString("T", "B", ""), "two words");

    // The "V]" section makes the whole batch fail, so the valid change to S.A is dropped as well.
    const ProfileKeyValue broken[] = {{"S", "A", "5"}, {"V]", "E", "6"}};
    EXPECT_FALSE(profile.WriteKeys(broken));
    EXPECT_EQ(profile.GetInt("S", "A", 0), 1);  // nothing of a refused write is kept
}

TEST(ProfileFileTest, DeletesEverySectionOfTheName) {
    TempFolder folder;
    std::filesystem::path file = folder / "TEST.INI";
    // Both [D:] and [d:] go, each with every line up to the next header, including "; note" and
    // the blank line that follows it; the blank line before [D:] belongs to [A] and stays.
    WriteText(file, "[A]\nK=1\n\n[D:]\nType=fixed\n; note\n\n[B]\nK=2\n[d:]\nType=floppy\n");
    ProfileFile profile(file);
    ASSERT_TRUE(profile.DeleteSection("D:"));
    EXPECT_FALSE(profile.HasSection("D:"));
    EXPECT_EQ(ReadText(file), "[A]\nK=1\n\n[B]\nK=2\n");
}

TEST(ProfileFileTest, HugeLinesAreReadWhole) {
    TempFolder folder;
    std::filesystem::path file = folder / "TEST.INI";
    // Each line is a third of the limit, so the file stays under it while still exceeding any
    // modest line buffer.
    const std::string huge(kProfileSizeLimit / 3, 'x');  // two of them and the rest within the limit
    WriteText(file, "[S]\nJunk=" + huge + "\nK=" + huge + "\n");
    ProfileFile profile(file);
    EXPECT_EQ(profile.GetString("S", "K", ""), huge);
    ASSERT_TRUE(profile.WriteString("S", "K", "short"));
    EXPECT_EQ(ReadText(file), "[S]\nJunk=" + huge + "\nK=short\n");
}

TEST(ProfileFileTest, AFileTooLargeIsNeitherReadNorWrittenOver) {
    TempFolder folder;
    std::filesystem::path file = folder / "TEST.INI";
    WriteText(file, "[S]\nK=1\n");
    // Growing the file by one byte past the limit pads it with zero bytes but leaves the original
    // start in place.
    std::filesystem::resize_file(file, kProfileSizeLimit + 1);
    ProfileFile profile(file);
    EXPECT_EQ(profile.loadStatus(), ProfileLoadStatus::kTooLarge);
    EXPECT_EQ(profile.GetInt("S", "K", 9), 9);
    EXPECT_FALSE(profile.WriteInt("S", "K", 2));
    // The refused write must not replace the file: its size and first eight bytes stay as before.
    EXPECT_EQ(std::filesystem::file_size(file), kProfileSizeLimit + 1);
    EXPECT_EQ(ReadText(file).substr(0, 8), "[S]\nK=1\n");
}

TEST(ProfileFileTest, AFolderInTheWayIsUnreadableAndStays) {
    TempFolder folder;
    std::filesystem::path file = folder / "TEST.INI";
    // A directory sitting at the file's path loads as unreadable; the write must fail and leave
    // the directory in place.
    std::filesystem::create_directory(file);
    ProfileFile profile(file);
    EXPECT_EQ(profile.loadStatus(), ProfileLoadStatus::kUnreadable);
    EXPECT_EQ(profile.GetString("S", "K", "d"), "d");
    EXPECT_FALSE(profile.WriteString("S", "K", "v"));
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

TEST(ProfileFileTest, AWriteIntoAMissingFolderFails) {
    TempFolder folder;
    // The write does not create the missing parent folder; it returns false.
    EXPECT_FALSE(WritePrivateProfileString("S", "K", "v", folder / "none" / "TEST.INI"));
}

}  // namespace
}  // namespace duvo::kernel
