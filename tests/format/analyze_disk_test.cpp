// "Analyze disk" from the main dialog's button, as the user sees it.
#include "format/analyze_disk.h"

#include <gtest/gtest.h>

#include <fstream>

#include "browse/browse_media.h"
#include "format/main_dialog.h"
#include "platform/kernel/profile.h"
#include "recognition/test_media.h"
#include "support/program_fixture.h"

namespace duvo::format {
namespace {

namespace md = main_dialog;
using user::MessageBoxButton;
using user::UserInput;

class AnalyzeDiskTest : public ::testing::Test {
  protected:
    AnalyzeDiskTest() : fixture(MainDialogShell()) {}
    // A test whose Start stopped at a failed assertion may have no program, hence the check before
    // Release.
    ~AnalyzeDiskTest() override {
        if (fixture.program) fixture.program->Release();
    }

    // Drive A: (1.44 meg) holds the image, or nothing; the program starts with Log on.
    void Start(const std::filesystem::path& image) {
        std::filesystem::create_directories(fixture.home / "drive_c");
        drives::LoadedDriveMap loaded = drives::DriveMap::Load(fixture.home.path());
        // Drive A: is replaced by a 1.44 meg floppy drive; an empty path leaves it without a disk,
        // as the empty-drive test needs.
        ASSERT_TRUE(loaded.map.Remove('A').ok());
        ASSERT_TRUE(loaded.map.AddFloppy('A', floppy::DriveKind::k1440).ok());
        if (!image.empty()) {
            ASSERT_TRUE(loaded.map.Insert('A', image).ok());
        }
        // FlushAll must come back empty before the program starts.
        ASSERT_TRUE(loaded.map.FlushAll().empty());
        ASSERT_TRUE(fixture.Start());
        // Logging on lets Events read the checkpoints from DUV4.LOG afterwards.
        fixture.program->settings.log = 1;
        fixture.program->settings.beep = 7;
    }
    std::filesystem::path ZeroImage() {
        const std::filesystem::path image = fixture.home / "zero.img";
        // 1474560 bytes is 2880 sectors of 512, a whole 1.44 meg disk of zeros: every sector
        // reads, yet no format is on it.
        std::ofstream(image, std::ios::binary) << std::string(1474560, '\0');
        return image;
    }
    // Joins the values of keys A to Q in the Events section in key order; a key never written
    // reads as '?'.
    std::string Events() const {
        std::string events;
        for (char key = 'A'; key <= 'Q'; ++key)
            events += kernel::GetPrivateProfileString("Events", std::string(1, key), "?", 8, fixture.home / "DUV4.LOG");
        return events;
    }
    user::InputScript& Script() { return fixture.driver.script(); }
    const user::Transcript& Seen() const { return fixture.driver.transcript(); }

    duvo::test::ProgramFixture fixture;
};

TEST_F(AnalyzeDiskTest, AnEmptyDriveEndsWithTheErrorAndTheLogShowsTheProbeAndTheRecognition) {
    // The script confirms the insert-disk box, then answers OK to the message that begins with the
    // no-disk error.
    Script().At("MBOX").Enter();
    Script().Answer(MessageBoxButton::kOk, "ERROR: No disk in drive,");
    Start({});
    fixture.Do(UserInput::Press(md::kAnalyze));
    EXPECT_TRUE(Seen().Contains("text MBOX 126 \"Insert previously formatted disk into drive A:\"")) << Seen().Text();
    const std::string seen = Seen().Text();
    const auto message = seen.find("message \"DUVODisk\" error \"ERROR: No disk in drive,");
    ASSERT_NE(message, std::string::npos) << seen;
    // rfind from the message's position finds a sound line before it, the cue that must come
    // first.
    EXPECT_NE(seen.rfind("sound ", message), std::string::npos) << "cue 1 first";
    // Only checkpoints B and C are passed; every later key stays 0.
    EXPECT_EQ(Events(), "01100000000000000");
    EXPECT_EQ(kernel::GetPrivateProfileString("Setup", "Operation", "", 16, fixture.home / "DUV4.LOG"), "Analyze");
}

TEST_F(AnalyzeDiskTest, ADiskOfReadableSectorsWithoutAFormatIsANonDosDiskOf512ByteSectors) {
    Script().At("MBOX").Enter();
    Script().Answer(MessageBoxButton::kOk, "non-DOS");
    Start(ZeroImage());
    // The analysis must replace the setting 4 with 2 once it has found 512-byte sectors.
    fixture.program->settings.sectorSize = 4;
    fixture.Do(UserInput::Press(md::kAnalyze));
    EXPECT_NE(Seen().Text().find("message \"DUVODisk\" information \"Disk was formatted as a non-DOS disk,"),
              std::string::npos)
        << Seen().Text();
    EXPECT_NE(Seen().Text().find("  512 bytes per sector."), std::string::npos);
    EXPECT_EQ(fixture.program->settings.sectorSize, 2);
}

TEST_F(AnalyzeDiskTest, ADosDiskOpensItsDirectoryAndNoPromptSkipsTheInsertDiskPrompt) {
    const std::filesystem::path image = browse::test::MakeDosImage(fixture.home.path(), "dos.img", "ANALYZED", {},
                                                                   {{"HELLO.TXT", 5, "2000-01-01 10:00"}});
    ASSERT_FALSE(image.empty());
    Script().At("DIR").Enter();
    Start(image);
    // With noPrompt set, no MBOX may open, so the script holds only the directory box.
    fixture.program->settings.noPrompt = 1;
    fixture.Do(UserInput::Press(md::kAnalyze));
    EXPECT_EQ(Seen().LinesStartingWith("open MBOX").size(), 0u);
    EXPECT_TRUE(Seen().Contains("text DIR 111 \"1 files, 0 dirs found in A:\\\"")) << Seen().Text();
    EXPECT_TRUE(Seen().Contains("close DIR 1"));
}

TEST_F(AnalyzeDiskTest, AMacintoshDiskOpensTheMacDirectoryDisplay) {
    const std::filesystem::path image = fixture.home / "mac.img";
    const std::vector<std::uint8_t> volume = recognition::test::MacTemplateVolume();
    // The Mac template volume's bytes become the whole image file.
    std::ofstream(image, std::ios::binary)
        .write(reinterpret_cast<const char*>(volume.data()), static_cast<std::streamsize>(volume.size()));
    Script().At("MBOX").Enter();
    Script().At("MAC_DIR").Enter();
    Start(image);
    fixture.Do(UserInput::Press(md::kAnalyze));
    EXPECT_TRUE(Seen().Contains("text MAC_DIR 111 \"1 files; 0 folders in volume\\n\"")) << Seen().Text();
    EXPECT_TRUE(Seen().Contains("close MAC_DIR 1"));
    EXPECT_EQ(Events(), "01100000000000000");
}

TEST_F(AnalyzeDiskTest, CancelAtThePromptEndsTheAnalyzeWithoutLookingAtTheDisk) {
    // Pressing 102, the prompt's Cancel, ends the analyze before any probe, so only checkpoint B
    // is recorded.
    Script().At("MBOX").Press(102);
    Start({});
    fixture.Do(UserInput::Press(md::kAnalyze));
    EXPECT_EQ(Events(), "01000000000000000");
}

}  // namespace
}  // namespace duvo::format
