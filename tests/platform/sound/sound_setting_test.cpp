#include "platform/sound/sound_setting.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/sound/alsa_output.h"
#include "platform/sound/voice_note_driver.h"
#include "support/temp_folder.h"

namespace duvo::sound {
namespace {

struct ParseCase {
    const char* value;
    SoundOutputKind kind;
    const char* argument;
    bool recognised;
};

const ParseCase kParseCases[] = {
    {"", SoundOutputKind::kAlsa, "default", true},  // unset
    {"alsa", SoundOutputKind::kAlsa, "default", true},
    {"alsa:", SoundOutputKind::kAlsa, "default", true},
    {"alsa:hw:1,0", SoundOutputKind::kAlsa, "hw:1,0", true},
    {"capture:/tmp/a b.wav", SoundOutputKind::kCapture, "/tmp/a b.wav", true},
    {"capture:", SoundOutputKind::kOff, "", false},  // no file to write
    {"transcript", SoundOutputKind::kTranscript, "", true},
    {"off", SoundOutputKind::kOff, "", true},
    {"loud", SoundOutputKind::kOff, "", false},
    {"Off", SoundOutputKind::kOff, "", false},
};

TEST(SoundSettingTest, ValuesOfTheVariable) {
    for (const ParseCase& c : kParseCases) {
        SoundSetting setting = ParseSoundSetting(c.value);
        EXPECT_EQ(setting.kind, c.kind) << c.value;
        EXPECT_EQ(setting.argument, c.argument) << c.value;
        EXPECT_EQ(setting.recognised, c.recognised) << c.value;
    }
}

TEST(SoundSettingTest, TheVariableIsReadFromTheEnvironment) {
    ::setenv(kSoundVariable, "capture:cues.wav", 1);
    SoundSetting setting = CurrentSoundSetting();
    ::unsetenv(kSoundVariable);
    EXPECT_EQ(setting.kind, SoundOutputKind::kCapture);
    EXPECT_EQ(setting.argument, "cues.wav");
}

TEST(SoundSettingTest, TheTranscriptReceivesEachStartedTune) {
    std::vector<std::string> lines;
    auto driver = MakeSoundDriver(ParseSoundSetting("transcript"), [&](std::span<const VoiceNote> notes) {
        lines.push_back(DescribeNotes(notes));
    });
    ASSERT_EQ(driver->OpenSound(), kVoiceCount);
    driver->SetVoiceNote(1, 35, 8, 1);
    driver->SetVoiceNote(1, 50, 16, 0);
    driver->StartSound();
    driver->StartSound();  // nothing queued: nothing heard
    driver->CloseSound();
    EXPECT_EQ(lines, std::vector<std::string>{"35,8,1 50,16,0"});
}

TEST(SoundSettingTest, SilentChoicesFailToOpen) {
    for (const char* value : {"off", "loud", "transcript"}) {  // the transcript without a sink
        EXPECT_EQ(MakeSoundDriver(ParseSoundSetting(value), nullptr)->OpenSound(), kSoundDeviceNotAvailable)
            << value;
    }
}

// No sound card can be counted on here; a device that does not exist takes the same road as a
// missing or busy one.
TEST(SoundSettingTest, AnAlsaDeviceThatCannotBeOpenedIsSilentAtOnce) {
    auto driver = MakeSoundDriver(ParseSoundSetting("alsa:duvo_no_such_device"), nullptr);
    EXPECT_EQ(driver->OpenSound(), kSoundDeviceNotAvailable);
    EXPECT_EQ(driver->SetVoiceNote(1, 35, 8, 1), kSoundDeviceNotAvailable);
    AlsaOutput output("duvo_no_such_device");
    EXPECT_EQ(output.Open(), kSoundDeviceNotAvailable);
    EXPECT_FALSE(output.Play(std::vector<VoiceNote>{{35, 8, 1}})) << "nothing to play on";
}

// ALSA's null device takes samples without a sound card, so the whole playing road runs here: two
// tunes in one opening (the second after the first has drained), then a second opening.
TEST(SoundSettingTest, TheAlsaNullDeviceTakesTunesToTheirEnd) {
    auto driver = MakeSoundDriver(ParseSoundSetting("alsa:null"), nullptr);
    for (int opening = 0; opening < 2; ++opening) {
        ASSERT_EQ(driver->OpenSound(), kVoiceCount) << opening;
        for (int tune = 0; tune < 2; ++tune) {
            EXPECT_EQ(driver->SetVoiceNote(1, 35, 8, 1), kSoundOk);
            EXPECT_EQ(driver->SetVoiceNote(1, 50, 64, 0), kSoundOk);
            EXPECT_EQ(driver->StartSound(), kSoundOk) << opening << " " << tune;
            EXPECT_EQ(driver->CountVoiceNotes(1), 0);
        }
        driver->CloseSound();
    }
}

}  // namespace
}  // namespace duvo::sound
