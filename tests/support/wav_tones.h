#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace duvo::test {

// Reads a captured tune back without the program's own WAV code, so that a wrong header or a wrong
// sample order is caught.

struct PcmWav {
    bool ok = false;  // a RIFF/WAVE file with 16-bit mono PCM
    std::uint32_t sampleRate = 0;
    std::vector<std::int16_t> samples;
};

inline PcmWav ReadPcmWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u16 = [&](std::size_t at) {
        return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                          static_cast<std::uint8_t>(bytes[at + 1]) << 8);
    };
    auto u32 = [&](std::size_t at) { return u16(at) | static_cast<std::uint32_t>(u16(at + 2)) << 16; };

    PcmWav wav;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) return wav;
    if (u32(4) != bytes.size() - 8) return wav;
    bool pcmMono16 = false;
    // Chunks one after another: "fmt " before "data".
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::string tag = bytes.substr(at, 4);
        std::size_t size = u32(at + 4);
        std::size_t body = at + 8;
        if (body + size > bytes.size()) return wav;
        if (tag == "fmt " && size >= 16) {
            pcmMono16 = u16(body) == 1 && u16(body + 2) == 1 && u16(body + 14) == 16;
            wav.sampleRate = u32(body + 4);
        } else if (tag == "data" && pcmMono16) {
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                wav.samples.push_back(static_cast<std::int16_t>(u16(body + i)));
            }
            wav.ok = true;
            return wav;
        }
        at = body + size + (size & 1);
    }
    return wav;
}

// One tone of a tune: its pitch from the zero crossings, how long it sounds, and how long until the
// next tone starts (or the tune ends).
struct Tone {
    double frequency = 0;
    std::size_t sounding = 0;  // samples
    std::size_t total = 0;     // samples, the silence after it included
};

// Splits samples at their silences (zero samples) into tones; leading silence is skipped.
inline std::vector<Tone> SplitTones(const std::vector<std::int16_t>& samples, std::uint32_t sampleRate) {
    std::vector<Tone> tones;
    std::size_t i = 0;
    while (i < samples.size() && samples[i] == 0) ++i;
    while (i < samples.size()) {
        std::size_t start = i;
        std::size_t crossings = 0;
        for (++i; i < samples.size() && samples[i] != 0; ++i) {
            if ((samples[i] > 0) != (samples[i - 1] > 0)) ++crossings;
        }
        Tone tone;
        tone.sounding = i - start;
        while (i < samples.size() && samples[i] == 0) ++i;
        tone.total = i - start;
        tone.frequency = crossings / 2.0 * sampleRate / static_cast<double>(tone.sounding);
        tones.push_back(tone);
    }
    return tones;
}

}  // namespace duvo::test
