/*
 * Checks SoundCue(cue, beep, driver): which cues sound for a given Beep value, the order of driver
 * calls it makes, how it waits for a tune to finish, and how a captured tune sounds. Most tests
 * use a recording fake driver in place of the sound driver. The last test uses the capture driver,
 * which writes a WAV file; the file is split into tones whose pitches and lengths are compared
 * with the notes.
 */
#include "app/sound_cue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sound/audio_mapping.h"
#include "platform/sound/sound_setting.h"
#include "platform/sound/voice_note.h"
#include "support/temp_folder.h"
#include "support/wav_tones.h"

namespace duvo::app {
namespace {

using sound::VoiceNote;

// A voice interface that records every call; it can be busy, or still be playing for a while after
// StartSound.
class RecordingVoices final : public sound::SoundDriver {
  public:
    // OpenSound's answer; only a positive value lets the cue go on.
    int openResult = 1;
    int notesStillPlaying = 0;  // what CountVoiceNotes answers after StartSound, one less each time
    std::vector<std::string> calls;
    std::vector<VoiceNote> notes;

    int OpenSound() override {
        calls.push_back("OpenSound");
        return openResult;
    }
    int SetVoiceQueueSize(int voice, int bytes) override {
        calls.push_back("SetVoiceQueueSize " + std::to_string(voice) + " " + std::to_string(bytes));
        return sound::kSoundOk;
    }
    int SetVoiceNote(int voice, int note, int length, int dots) override {
        calls.push_back("SetVoiceNote " + std::to_string(voice));
        notes.push_back({note, length, dots});
        return sound::kSoundOk;
    }
    int StartSound() override {
        calls.push_back("StartSound");
        return sound::kSoundOk;
    }
    int CountVoiceNotes(int voice) override {
        calls.push_back("CountVoiceNotes " + std::to_string(voice));
        // Counts down once per call, so with 2 the first poll answers 2, the next 1 and the third
        // 0.
        return notesStillPlaying > 0 ? notesStillPlaying-- : 0;
    }
    int StopSound() override {
        calls.push_back("StopSound");
        return sound::kSoundOk;
    }
    void CloseSound() override { calls.push_back("CloseSound"); }
};

// Notes as DescribeNotes writes them: note, length and dots, one group per note.
constexpr const char* kErrorTune = "35,8,1 40,8,0 50,16,0";
constexpr const char* kWarningTune = "50,16,0 40,8,0";
constexpr const char* kDoneTune = "50,16,0 50,16,0 50,16,0";
constexpr const char* kSilence = "";

struct CueCase {
    int beep;
    int cue;
    const char* tune;
};

// The Beep bits are 1 for error, 2 for warning and 4 for done. kCueStartupFailure sounds the error
// tune whatever Beep holds.
constexpr CueCase kCueCases[] = {
    {0, kCueError, kSilence},  // Beep 0: only the start-up failure sounds
    {0, kCueWarning, kSilence},
    {0, kCueDone, kSilence},
    {0, kCueStartupFailure, kErrorTune},
    {5, kCueError, kErrorTune},  // Beep 5: errors and completions, no warnings
    {5, kCueWarning, kSilence},
    {5, kCueDone, kDoneTune},
    {5, kCueStartupFailure, kErrorTune},
    {7, kCueError, kErrorTune},  // Beep 7: everything
    {7, kCueWarning, kWarningTune},
    {7, kCueDone, kDoneTune},
    {7, kCueStartupFailure, kErrorTune},
    {2, kCueWarning, kWarningTune},  // Beep 2: warnings alone
    {2, kCueDone, kSilence},
    {15, kCueStartupFailure, kErrorTune},  // an unknown bit adds nothing: the tune once
};

TEST(SoundCueTest, BeepChoosesWhichCuesSoundAndCue8AlwaysDoes) {
    for (const CueCase& c : kCueCases) {
        RecordingVoices voices;
        SoundCue(c.cue, c.beep, voices);
        EXPECT_EQ(sound::DescribeNotes(voices.notes), c.tune) << "Beep " << c.beep << ", cue " << c.cue;
        // With the default openResult of 1 the driver opens, so every cue, silent or not, ends by
        // closing it.
        EXPECT_EQ(voices.calls.back(), "CloseSound") << "the driver is closed by every cue";
    }
}

TEST(SoundCueTest, ACueOpensQueuesOnVoice1StartsWaitsStopsAndCloses) {
    RecordingVoices voices;
    SoundCue(kCueWarning, 2, voices);
    // The queue on voice 1 is set to 30 bytes, and then the warning tune's two notes are queued on
    // it. With nothing left playing, one poll is enough before stopping.
    EXPECT_EQ(voices.calls, (std::vector<std::string>{"OpenSound", "SetVoiceQueueSize 1 30", "SetVoiceNote 1",
                                                      "SetVoiceNote 1", "StartSound", "CountVoiceNotes 1",
                                                      "StopSound", "CloseSound"}));
}

TEST(SoundCueTest, ItWaitsUntilVoice1HoldsNoMoreNotes) {
    RecordingVoices voices;
    voices.notesStillPlaying = 2;
    SoundCue(kCueDone, 4, voices);
    // With notesStillPlaying at 2, the wait polls three times, until CountVoiceNotes answers 0,
    // and then stops and closes.
    EXPECT_EQ(std::vector<std::string>(voices.calls.end() - 5, voices.calls.end()),
              (std::vector<std::string>{"CountVoiceNotes 1", "CountVoiceNotes 1", "CountVoiceNotes 1",
                                        "StopSound", "CloseSound"}));
}

TEST(SoundCueTest, ABusyOrMissingDeviceIsSilentAtOnce) {
    for (int openResult : {sound::kSoundDeviceNotAvailable, 0}) {  // only a positive answer opens
        RecordingVoices voices;
        voices.openResult = openResult;
        SoundCue(kCueStartupFailure, 7, voices);
        // When the open fails, nothing else is called, not even CloseSound.
        EXPECT_EQ(voices.calls, std::vector<std::string>{"OpenSound"}) << openResult;
    }
}

// What a listener hears: the notes in the tune's order at their pitches, with lengths in the tune's
// proportions, captured to a WAV file as DUVO_SOUND=capture:FILE does.
struct HeardNote {
    int note;
    int sixteenths;  // its length, the silence after it included
};

struct CapturedCase {
    int cue;
    std::vector<HeardNote> heard;
};

const CapturedCase kCapturedCases[] = {
    {kCueStartupFailure, {{35, 3}, {40, 2}, {50, 1}}},  // a dotted eighth, an eighth, a sixteenth
    {kCueError, {{35, 3}, {40, 2}, {50, 1}}},
    {kCueWarning, {{50, 1}, {40, 2}}},
    {kCueDone, {{50, 1}, {50, 1}, {50, 1}}},
};

TEST(SoundCueTest, ACapturedTuneHasItsNotesInOrderWithTheirRelativeLengths) {
    for (const CapturedCase& c : kCapturedCases) {
        test::TempFolder folder;
        std::filesystem::path file = folder / "cue.wav";
        // The capture setting makes MakeSoundDriver return a driver that writes the tune to this
        // file.
        auto voices = sound::MakeSoundDriver(sound::ParseSoundSetting("capture:" + file.string()), nullptr);
        SoundCue(c.cue, 7, *voices);

        test::PcmWav wav = test::ReadPcmWav(file);
        ASSERT_TRUE(wav.ok) << c.cue;
        std::vector<test::Tone> tones = test::SplitTones(wav.samples, wav.sampleRate);
        ASSERT_EQ(tones.size(), c.heard.size()) << c.cue;
        int sixteenths = 0;
        for (const HeardNote& heard : c.heard) sixteenths += heard.sixteenths;
        // The samples are shared in proportion. The error tune has 3+2+1 = 6 sixteenths, so one
        // sixteenth is a sixth of the file.
        double sixteenth = static_cast<double>(wav.samples.size()) / sixteenths;
        for (std::size_t i = 0; i < tones.size(); ++i) {
            double hertz = sound::NoteFrequency(c.heard[i].note);
            // The pitch must match the note's frequency within 1 percent, and the length must
            // match the expected sixteenths within 0.001.
            EXPECT_NEAR(tones[i].frequency, hertz, hertz * 0.01) << "cue " << c.cue << " note " << i;
            EXPECT_NEAR(tones[i].total / sixteenth, c.heard[i].sixteenths, 0.001)
                << "cue " << c.cue << " note " << i;
            EXPECT_LT(tones[i].sounding, tones[i].total) << "each note ends in a short silence";
        }
    }
}

}  // namespace
}  // namespace duvo::app
