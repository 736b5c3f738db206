// "View File Contents" on files of drive C:, as the user pages through them.
#include "browse/file_viewer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "browse/viewer_page.h"
#include "format/main_dialog.h"
#include "support/program_fixture.h"

namespace duvo::browse {
namespace {

namespace fv = file_viewer;
using user::ScrollAction;
using user::UserInput;

std::string Bytes(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('A' + i % 26);
    return bytes;
}

class FileViewerTest : public ::testing::Test {
  protected:
    FileViewerTest() : fixture(format::MainDialogShell()) {}
    void SetUp() override {
        // Files written into drive_c are what the viewer opens as C:\NAME, so the directory must
        // exist before the program starts.
        std::filesystem::create_directories(fixture.home / "drive_c");
        ASSERT_TRUE(fixture.Start());
    }
    void TearDown() override {
        // A dialog still open at the end is closed with OK, as the user would, before the program
        // is released.
        if (dialog && !dialog->ended()) Do(UserInput::Press(fv::kOk));
        fixture.program->Release();
    }
    void Write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before any later Open reads it.
        std::ofstream(fixture.home / "drive_c" / name, std::ios::binary) << bytes;
    }
    // The viewer on C:\NAME, as a modeless dialog so that the test can look at it between inputs.
    user::Dialog& Open(const std::string& name, int displayMode = 17) {
        // The viewer takes its mode from the settings when it opens. The low digit picks Hex (1),
        // Decimal (2) or Text only (4), and 0x10 adds the IBM character set, so the default 17
        // (0x11) is Hex, IBM.
        fixture.program->settings.fileDisplayMode = displayMode;
        // Each Open replaces the state. The dialog's callback dereferences it on every message, so
        // it must outlive the dialog it belongs to.
        state = std::make_unique<FileViewerState>("C:\\" + name);
        dialog = fixture.driver.CreateModeless(
            kFileViewerTemplate,
            [this](user::Dialog& d, const user::Message& m) { return DO_DISP(*fixture.program, *state, d, m); },
            fixture.program->mainDialog);
        return *dialog;
    }
    void Do(const UserInput& input) {
        fixture.driver.Perform(*dialog, input);
        // Messages the input posted are handled here, so the checks that follow see their effect.
        fixture.driver.DispatchPosted();
    }
    // Sent straight to the dialog: a scroll message needs no posted follow-up to be dispatched.
    void Scroll(ScrollAction action, int position = 0) { dialog->Send(user::Message::Scroll(fv::kScrollBar, action, position)); }
    std::vector<std::string> Lines(int id) const {
        std::vector<std::string> lines;
        std::string text = dialog->Text(id);
        // Only text ended by '\n' becomes a line, so a trailing piece without a newline is
        // dropped.
        for (std::size_t at; (at = text.find('\n')) != std::string::npos; text.erase(0, at + 1))
            lines.push_back(text.substr(0, at));
        return lines;
    }

    duvo::test::ProgramFixture fixture;
    std::unique_ptr<FileViewerState> state;
    user::Dialog* dialog = nullptr;
};

TEST_F(FileViewerTest, AThousandByteFileEndsAt880AndStepsPastTheEndBackToTheStart) {
    Write("F1000.BIN", Bytes(1000));
    Open("F1000.BIN");
    EXPECT_EQ(dialog->Text(fv::kStatus), "      3e8 (hex) bytes in file");
    EXPECT_TRUE(dialog->ControlVisible(fv::kScrollBar));
    // The last page starts 15 lines of 8 bytes before the end: 1000 - 120 = 880, so the 16th
    // offset line is blank.
    Do(UserInput::Press(fv::kEnd));
    EXPECT_EQ(state->offset, 880u);
    const std::vector<std::string> offsets = Lines(fv::kOffsets);
    ASSERT_EQ(offsets.size(), 16u);
    EXPECT_EQ(offsets[0], "   370");
    EXPECT_EQ(offsets[14], "   3e0");
    EXPECT_EQ(offsets[15], "");
    EXPECT_FALSE(dialog->Enabled(fv::kPageDown));
    EXPECT_FALSE(dialog->Enabled(fv::kEnd));
    EXPECT_EQ(dialog->Position(fv::kScrollBar), 880);
    Scroll(ScrollAction::kLineUp);
    EXPECT_EQ(state->offset, 872u);
    // At 872, one page of 128 bytes already reaches byte 999; at 864 it does not, so Page Down is
    // enabled again.
    EXPECT_FALSE(dialog->Enabled(fv::kPageDown)) << "disabled from 872 on";
    Scroll(ScrollAction::kLineUp);
    EXPECT_TRUE(dialog->Enabled(fv::kPageDown));
    Scroll(ScrollAction::kLineDown);
    Scroll(ScrollAction::kLineDown);
    EXPECT_EQ(state->offset, 880u);
    Scroll(ScrollAction::kLineDown);
    EXPECT_EQ(state->offset, 0u) << "line down from 880 wraps";
    EXPECT_FALSE(dialog->Enabled(fv::kStart));
    EXPECT_FALSE(dialog->Enabled(fv::kPageUp));
    Scroll(ScrollAction::kThumbPosition, 500);
    // The thumb's range is 0 to 1000 of the file's size, rounded down to a line of 8: 500 * 1000 /
    // 1000 = 500, which gives 496.
    EXPECT_EQ(state->offset, 496u);
    Do(UserInput::Press(fv::kPageUp));
    // Page Up steps back one page of 16 lines: 496 - 128 = 368.
    EXPECT_EQ(state->offset, 368u);
    Do(UserInput::Press(fv::kStart));
    EXPECT_EQ(state->offset, 0u);
}

TEST_F(FileViewerTest, AHundredByteFileIsOnePageOfThirteenLinesWithoutMoves) {
    Write("F100.BIN", Bytes(100));
    Open("F100.BIN", 0x12);
    EXPECT_EQ(dialog->Text(fv::kStatus), "      100 bytes in file");
    EXPECT_FALSE(dialog->ControlVisible(fv::kScrollBar));
    for (int id : {fv::kPageUp, fv::kPageDown, fv::kStart, fv::kEnd}) EXPECT_FALSE(dialog->Enabled(id)) << id;
    const std::vector<std::string> offsets = Lines(fv::kOffsets);
    const std::vector<std::string> binary = Lines(fv::kBinary);
    ASSERT_EQ(binary.size(), 16u);
    EXPECT_EQ(offsets[12], "      96");
    EXPECT_EQ(offsets[13], "");
    EXPECT_EQ(binary[12], "083 084 085 086                 ");
    EXPECT_EQ(Lines(fv::kCharacters)[12], "STUV    ");
}

TEST_F(FileViewerTest, EachModeShowsE9AsACharacterAnd0AAsADot) {
    Write("SPECIAL.BIN", "\xE9\x0A");
    const struct {
        int mode;
        const char* binary;
        const char* characters;
    } cases[] = {
        {0x01, "e9  0a  ", "\xE9."},  // Hex, ANSI: the byte as it is
        {0x11, "e9  0a  ", "\x82."},  // Hex, IBM: converted to the PC's character set
        {0x02, "233 010 ", "\xE9."},  // Decimal, ANSI
        {0x12, "233 010 ", "\x82."},  // Decimal, IBM
    };
    for (const auto& c : cases) {
        Open("SPECIAL.BIN", c.mode);
        EXPECT_EQ(Lines(fv::kBinary)[0].substr(0, 8), c.binary) << c.mode;
        EXPECT_EQ(Lines(fv::kCharacters)[0].substr(0, 2), c.characters) << c.mode;
        Do(UserInput::Press(fv::kOk));
    }
    Open("SPECIAL.BIN", 0x14);
    EXPECT_EQ(dialog->Text(fv::kText), "\x82\n");
    EXPECT_FALSE(dialog->ControlVisible(fv::kOffsets));
    EXPECT_FALSE(dialog->ControlVisible(fv::kPageUp));
}

TEST_F(FileViewerTest, TextOnlyAt512OfA2048ByteFileShows25PercentThenPagesByLines) {
    std::string text;
    for (int line = 0; line < 200; ++line) text += "line " + std::to_string(line % 10) + "\r\n";
    text.resize(2048, 'x');
    Write("F2048.TXT", text);
    Open("F2048.TXT");
    Scroll(ScrollAction::kThumbPosition, 250);
    // The thumb at 250 of 1000 on a 2048-byte file gives 250 * 2048 / 1000 = 512.
    EXPECT_EQ(state->offset, 512u);
    Do(UserInput::Press(fv::kTextOnly));
    EXPECT_EQ(dialog->Text(fv::kStatus), "25% of 2048 bytes in file");
    EXPECT_TRUE(dialog->ControlVisible(fv::kText));
    EXPECT_FALSE(dialog->ControlVisible(fv::kScrollBar));
    EXPECT_EQ(dialog->Text(fv::kText).size(), 1024u);
    // 14 lines of "line N\r\n" (8 bytes each) fit on the text page, so Page Down moves on by 112
    // bytes.
    EXPECT_EQ(state->lineStart, 14 * 8);
    Do(UserInput::Press(fv::kPageDown));
    EXPECT_EQ(state->offset, 512u + 14 * 8);
    EXPECT_EQ(dialog->Text(fv::kStatus), "     2048 bytes in file");
    Do(UserInput::Press(fv::kOk));
    EXPECT_EQ(fixture.program->settings.fileDisplayMode, 0x14);
    // The mode is stored in decimal: 0x14 is 20.
    EXPECT_NE(fixture.SettingsText().find("FileDisplayMode=20"), std::string::npos) << fixture.SettingsText();
}

TEST_F(FileViewerTest, AnEmptyFileAMissingFileAndAStoredModeOfNoneOfTheThree) {
    Write("EMPTY.TXT", "");
    Open("EMPTY.TXT");
    EXPECT_EQ(dialog->Text(fv::kStatus), "[file is empty (0 bytes) or error opening file]");
    EXPECT_FALSE(dialog->ControlVisible(fv::kScrollBar));
    Do(UserInput::Press(fv::kOk));
    Open("MISSING.TXT");
    EXPECT_EQ(dialog->Text(fv::kStatus), "[file read error]");
    for (int id : {fv::kPageUp, fv::kPageDown, fv::kStart, fv::kEnd}) EXPECT_FALSE(dialog->Enabled(id)) << id;
    Do(UserInput::Press(fv::kOk));
    Write("F100.BIN", Bytes(100));
    Open("F100.BIN", 0x13);  // mode 3 is none of Hex, Decimal and Text only: Hex, IBM kept
    EXPECT_TRUE(dialog->Checked(fv::kHex));
    EXPECT_TRUE(dialog->Checked(fv::kIbm));
    EXPECT_EQ(fixture.program->settings.fileDisplayMode, 0x11);
}

TEST_F(FileViewerTest, A288MegFilePagesToItsEndAndByTheThumb) {
    Write("BIG.BIN", Bytes(2949120));
    Open("BIG.BIN");
    Do(UserInput::Press(fv::kEnd));
    EXPECT_EQ(state->offset, 2949120u - 120);
    Scroll(ScrollAction::kThumbPosition, 999);
    // 999 * 2949120 / 1000 = 2946170.88, rounded down to a multiple of 8, gives 2946168, which is
    // 0x2cf478.
    EXPECT_EQ(state->offset, 2946168u);
    EXPECT_EQ(Lines(fv::kOffsets)[0], "2cf478");
}

}  // namespace
}  // namespace duvo::browse
