/*
 * Drives VoiceNoteDriver through a NoteOutput that writes every call into an OutputLog, so each
 * test can check what reached the output. The driver must be opened with OpenSound before notes
 * are queued per voice with SetVoiceNote. StartSound hands the whole queue to Play as one tune and
 * empties it. CloseSound closes the output, but only one that opened. Tables check the accepted
 * ranges of voice, note, length and dots, and how many notes a queue of a given byte size holds.
 */
#include "platform/sound/voice_note_driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace duvo::sound {
namespace {

// Records what reaches the output.
struct OutputLog {
    // The value Open returns; tests set it to kSoundDeviceNotAvailable to act out a busy or
    // missing device.
    int openResult = kSoundOk;
    int opens = 0;
    int closes = 0;
    // One entry per Play call, holding that tune's notes in order.
    std::vector<std::vector<VoiceNote>> tunes;
};

// Holds a reference to the log, so the log must outlive the driver; each test declares the log
// first.
class RecordingOutput final : public NoteOutput {
  public:
    explicit RecordingOutput(OutputLog& log) : log_(log) {}
    int Open() override {
        ++log_.opens;
        return log_.openResult;
    }
    bool Play(std::span<const VoiceNote> notes) override {
        // The notes are copied, since the span is only valid for the length of the call.
        log_.tunes.emplace_back(notes.begin(), notes.end());
        return true;
    }
    void Close() override { ++log_.closes; }

  private:
    OutputLog& log_;
};

// The driver takes ownership of the output through the unique_ptr.
VoiceNoteDriver MakeDriver(OutputLog& log) {
    return VoiceNoteDriver(std::make_unique<RecordingOutput>(log));
}

TEST(VoiceNoteDriverTest, PlaysTheQueuedNotesInOrderWhenStarted) {
    OutputLog log;
    VoiceNoteDriver driver = MakeDriver(log);
    ASSERT_EQ(driver.OpenSound(), kVoiceCount);
    EXPECT_EQ(driver.SetVoiceNote(1, 35, 8, 1), kSoundOk);
    EXPECT_EQ(driver.SetVoiceNote(1, 40, 8, 0), kSoundOk);
    EXPECT_EQ(driver.CountVoiceNotes(1), 2);
    EXPECT_TRUE(log.tunes.empty()) << "nothing sounds before StartSound";

    EXPECT_EQ(driver.StartSound(), kSoundOk);
    EXPECT_EQ(driver.CountVoiceNotes(1), 0) << "StartSound returns when the tune has ended";
    ASSERT_EQ(log.tunes.size(), 1u);
    EXPECT_EQ(log.tunes[0], (std::vector<VoiceNote>{{35, 8, 1}, {40, 8, 0}}));

    driver.CloseSound();
    EXPECT_EQ(log.closes, 1);
}

TEST(VoiceNoteDriverTest, AStartWithoutNotesAndAStoppedQueueSoundNothing) {
    OutputLog log;
    VoiceNoteDriver driver = MakeDriver(log);
    ASSERT_EQ(driver.OpenSound(), kVoiceCount);
    // A start with an empty queue must not call Play; later, StopSound drops the queued note, so
    // the second start has nothing to play either.
    EXPECT_EQ(driver.StartSound(), kSoundOk);
    EXPECT_EQ(driver.SetVoiceNote(1, 50, 16, 0), kSoundOk);
    EXPECT_EQ(driver.StopSound(), kSoundOk);
    EXPECT_EQ(driver.CountVoiceNotes(1), 0);
    EXPECT_EQ(driver.StartSound(), kSoundOk);
    EXPECT_TRUE(log.tunes.empty());
}

TEST(VoiceNoteDriverTest, AnUnavailableDeviceRefusesEverythingAndNeverPlays) {
    for (bool withOutput : {true, false}) {
        OutputLog log;
        log.openResult = kSoundDeviceNotAvailable;  // busy, or no device
        // The nullptr case has no output at all, and must act like an output whose Open fails.
        VoiceNoteDriver driver = withOutput ? MakeDriver(log) : VoiceNoteDriver(nullptr);
        EXPECT_EQ(driver.OpenSound(), kSoundDeviceNotAvailable) << withOutput;
        EXPECT_EQ(driver.SetVoiceQueueSize(1, 30), kSoundDeviceNotAvailable);
        EXPECT_EQ(driver.SetVoiceNote(1, 35, 8, 1), kSoundDeviceNotAvailable);
        EXPECT_EQ(driver.StartSound(), kSoundDeviceNotAvailable);
        EXPECT_EQ(driver.CountVoiceNotes(1), kSoundDeviceNotAvailable);
        EXPECT_EQ(driver.StopSound(), kSoundDeviceNotAvailable);
        driver.CloseSound();
        EXPECT_TRUE(log.tunes.empty());
        // CloseSound must not call Close after a failed OpenSound.
        EXPECT_EQ(log.closes, 0) << "what did not open is not closed";
    }
}

TEST(VoiceNoteDriverTest, OneOpeningAtATime) {
    OutputLog log;
    VoiceNoteDriver driver = MakeDriver(log);
    EXPECT_EQ(driver.OpenSound(), kVoiceCount);
    // A second OpenSound while already open is refused without calling Open, which is why three
    // calls give two opens.
    EXPECT_EQ(driver.OpenSound(), kSoundDeviceNotAvailable);
    driver.CloseSound();
    EXPECT_EQ(driver.OpenSound(), kVoiceCount);
    EXPECT_EQ(log.opens, 2);
}

struct NoteCase {
    const char* name;
    int voice, note, length, dots;
    int expected;
};

// Accepted ranges: note 0 to 84, where 0 is a rest; length 1 to 64; dots 0 to 3; and only voice 1.
// A bad voice reports kSoundDeviceNotAvailable rather than an error of its own.
const NoteCase kNoteCases[] = {
    {"a rest", 1, 0, 4, 0, kSoundOk},
    {"the lowest note, a whole note", 1, 1, 1, 0, kSoundOk},
    {"the highest note, a sixty-fourth with three dots", 1, 84, 64, 3, kSoundOk},
    {"voice 0", 0, 35, 8, 0, kSoundDeviceNotAvailable},
    {"voice 2 of a one-voice driver", 2, 35, 8, 0, kSoundDeviceNotAvailable},
    {"below the notes", 1, -1, 8, 0, kSoundBadNote},
    {"above the notes", 1, 85, 8, 0, kSoundBadNote},
    {"length 0", 1, 35, 0, 0, kSoundBadLength},
    {"length 65", 1, 35, 65, 0, kSoundBadLength},
    {"negative dots", 1, 35, 8, -1, kSoundBadDotCount},
    {"four dots", 1, 35, 8, 4, kSoundBadDotCount},
};

TEST(VoiceNoteDriverTest, NotesOutsideTheDriversRangesAreRefused) {
    for (const NoteCase& c : kNoteCases) {
        OutputLog log;
        VoiceNoteDriver driver = MakeDriver(log);
        ASSERT_EQ(driver.OpenSound(), kVoiceCount);
        EXPECT_EQ(driver.SetVoiceNote(c.voice, c.note, c.length, c.dots), c.expected) << c.name;
        // A refused note must not be queued.
        EXPECT_EQ(driver.CountVoiceNotes(1), c.expected == kSoundOk ? 1 : 0) << c.name;
    }
}

// How many notes the default queue holds: whole notes only, as integer division drops any
// remainder.
constexpr int kDefaultNotes = kDefaultVoiceQueueBytes / kVoiceNoteBytes;
// A marker for "leave the queue size alone"; no test passes it as a real byte count.
constexpr int kNotSet = -1000;

struct QueueCase {
    int bytes;  // or kNotSet
    int status;
    int notesThatFit;
};

// 30 bytes hold 5 notes and 5 bytes hold none. A negative size, or one above
// kLargestVoiceQueueBytes, is refused and leaves the default queue in place.
constexpr QueueCase kQueueCases[] = {
    {kNotSet, kSoundOk, kDefaultNotes},                               // the default queue
    {30, kSoundOk, 5},                                                // the cues' queue
    {5, kSoundOk, 0},                                                 // too small for one note
    {-6, kSoundOutOfMemory, kDefaultNotes},                           // refused: the queue stays
    {kLargestVoiceQueueBytes + 1, kSoundOutOfMemory, kDefaultNotes},  // more than a driver could hold
};

TEST(VoiceNoteDriverTest, TheQueueHoldsWhatItsSizeAllowsAndNoMore) {
    for (const QueueCase& c : kQueueCases) {
        OutputLog log;
        VoiceNoteDriver driver = MakeDriver(log);
        ASSERT_EQ(driver.OpenSound(), kVoiceCount);
        if (c.bytes != kNotSet) {
            EXPECT_EQ(driver.SetVoiceQueueSize(1, c.bytes), c.status) << c.bytes;
        }
        for (int i = 0; i < c.notesThatFit; ++i) {
            ASSERT_EQ(driver.SetVoiceNote(1, 50, 16, 0), kSoundOk) << c.bytes;
        }
        // Once the queue is full, one more note must be refused.
        EXPECT_EQ(driver.SetVoiceNote(1, 50, 16, 0), kSoundQueueFull) << c.bytes;
        EXPECT_EQ(driver.CountVoiceNotes(1), c.notesThatFit);
    }
}

// Changing the queue size throws away notes already queued on that voice.
TEST(VoiceNoteDriverTest, SettingTheQueueSizeEmptiesTheVoice) {
    OutputLog log;
    VoiceNoteDriver driver = MakeDriver(log);
    ASSERT_EQ(driver.OpenSound(), kVoiceCount);
    ASSERT_EQ(driver.SetVoiceNote(1, 50, 16, 0), kSoundOk);
    EXPECT_EQ(driver.SetVoiceQueueSize(1, 30), kSoundOk);
    EXPECT_EQ(driver.CountVoiceNotes(1), 0);
}

}  // namespace
}  // namespace duvo::sound
