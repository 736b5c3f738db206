/*
 * Checks that a VoiceNoteDriver writing through WavCaptureOutput stores played tunes in one PCM
 * WAV file as square waves whose pitch and sample counts match NoteFrequency and NoteSamples. Play
 * opens the driver, queues notes on voice 1, starts the sound and closes the driver. The WAV
 * helpers then read the file back, and SplitTones cuts the samples into tones for ExpectTone to
 * compare one by one. Two more tests cover existing files: a file holding other data is left as it
 * is and opening fails, while an empty file is taken up as a new capture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sound/audio_mapping.h"
#include "platform/sound/sound_driver.h"
#include "platform/sound/square_wave.h"
#include "platform/sound/voice_note_driver.h"
#include "platform/sound/wav_capture_output.h"
#include "support/temp_folder.h"
#include "support/wav_tones.h"

namespace duvo::sound {
namespace {

using test::ReadPcmWav;
using test::ReadText;
using test::SplitTones;
using test::TempFolder;
using test::Tone;
using test::WriteText;

// A failed ASSERT here only returns from this helper, so the calling test goes on to its own
// checks.
void Play(VoiceNoteDriver& driver, const std::vector<VoiceNote>& notes) {
    ASSERT_EQ(driver.OpenSound(), kVoiceCount);
    // Every note goes to voice 1, with its length and dots passed as given; each call must return
    // kSoundOk.
    for (const VoiceNote& n : notes) ASSERT_EQ(driver.SetVoiceNote(1, n.note, n.length, n.dots), kSoundOk);
    EXPECT_EQ(driver.StartSound(), kSoundOk);
    driver.CloseSound();
}

// The measured frequency may be off by 1 percent of the expected pitch, but the sounding and total
// sample counts must match NoteSamples exactly.
void ExpectTone(const Tone& tone, const VoiceNote& note) {
    NoteSpan span = NoteSamples(note);
    EXPECT_NEAR(tone.frequency, NoteFrequency(note.note), NoteFrequency(note.note) * 0.01) << note.note;
    EXPECT_EQ(tone.sounding, span.sounding) << note.note;
    // The total is the sounding part plus the silent gap after it.
    EXPECT_EQ(tone.total, span.sounding + span.silent) << note.note;
}

TEST(WavCaptureTest, EachTuneIsAddedAsSquareWavesAtTheMappedPitchesAndLengths) {
    TempFolder folder;
    VoiceNoteDriver driver(std::make_unique<WavCaptureOutput>(folder / "cues.wav"));
    const std::vector<VoiceNote> first = {{35, 8, 1}, {40, 8, 0}};
    const std::vector<VoiceNote> second = {{50, 16, 0}, {50, 16, 0}};
    // The same driver opens and closes twice, and the file read afterwards holds the notes of both
    // tunes in play order.
    Play(driver, first);
    Play(driver, second);

    test::PcmWav wav = ReadPcmWav(folder / "cues.wav");
    ASSERT_TRUE(wav.ok);
    EXPECT_EQ(wav.sampleRate, static_cast<std::uint32_t>(kSampleRate));
    // Only silence and the two square levels, plus and minus kSquareAmplitude, are allowed.
    for (std::int16_t sample : wav.samples) {
        ASSERT_TRUE(sample == 0 || sample == kSquareAmplitude || sample == -kSquareAmplitude)
            << "a square wave";
    }
    std::vector<Tone> tones = SplitTones(wav.samples, wav.sampleRate);
    // Four tones: two notes from each of the two tunes.
    ASSERT_EQ(tones.size(), 4u);
    ExpectTone(tones[0], first[0]);
    ExpectTone(tones[1], first[1]);
    ExpectTone(tones[2], second[0]);
    ExpectTone(tones[3], second[1]);
    // After capture the folder holds cues.wav and nothing else.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"cues.wav"}) << "no temporary file is left";
}

TEST(WavCaptureTest, AFileThatIsNotACaptureIsLeftAloneAndTheCueIsSilent) {
    TempFolder folder;
    WriteText(folder / "song.wav", "not a capture");
    VoiceNoteDriver driver(std::make_unique<WavCaptureOutput>(folder / "song.wav"));
    // The open fails with kSoundDeviceNotAvailable instead of returning kVoiceCount, and the file
    // keeps its text.
    EXPECT_EQ(driver.OpenSound(), kSoundDeviceNotAvailable);
    EXPECT_EQ(ReadText(folder / "song.wav"), "not a capture");
}

TEST(WavCaptureTest, AnEmptyFileIsStarted) {
    TempFolder folder;
    WriteText(folder / "cues.wav", "");
    VoiceNoteDriver driver(std::make_unique<WavCaptureOutput>(folder / "cues.wav"));
    Play(driver, {{46, 4, 0}});
    // The one note played becomes the only tone in the file.
    std::vector<Tone> tones = SplitTones(ReadPcmWav(folder / "cues.wav").samples, kSampleRate);
    ASSERT_EQ(tones.size(), 1u);
    ExpectTone(tones[0], {46, 4, 0});
}

}  // namespace
}  // namespace duvo::sound
