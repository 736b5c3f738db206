/*
 * Reads and writes the one fixed WAV layout the capture uses: a 44-byte header of little-endian
 * fields at fixed offsets, then 16-bit mono PCM samples. ReadCaptureWav sorts a path into missing,
 * foreign or capture. It checks every header field against what WriteCaptureWav writes, so only
 * files in exactly that layout are accepted. WriteCaptureWav builds the whole file in memory and
 * then replaces the old one in a single atomic write.
 */
#include "platform/sound/wav_file.h"

#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

#include "platform/base/byte_order.h"
#include "platform/kernel/atomic_file.h"
#include "platform/sound/audio_mapping.h"

namespace duvo::sound {

namespace {

constexpr std::size_t kHeaderSize = 44;
constexpr std::uint32_t kFormatChunkSize = 16;
constexpr std::uint16_t kPcmFormat = 1;
constexpr std::uint16_t kChannels = 1;
constexpr std::uint16_t kBitsPerSample = 16;
// One channel of 16 bits makes 2 bytes per sample, which is also the step between samples in the
// data.
constexpr std::uint16_t kBlockAlign = kChannels * kBitsPerSample / 8;
constexpr std::uint32_t kByteRate = kSampleRate * kBlockAlign;

// Field offsets of the header.
constexpr std::size_t kRiffTagAt = 0;
constexpr std::size_t kRiffSizeAt = 4;
constexpr std::size_t kWaveTagAt = 8;
constexpr std::size_t kFormatTagAt = 12;
constexpr std::size_t kFormatSizeAt = 16;
constexpr std::size_t kFormatAt = 20;
constexpr std::size_t kChannelsAt = 22;
constexpr std::size_t kRateAt = 24;
constexpr std::size_t kByteRateAt = 28;
constexpr std::size_t kBlockAlignAt = 32;
constexpr std::size_t kBitsAt = 34;
constexpr std::size_t kDataTagAt = 36;
constexpr std::size_t kDataSizeAt = 40;

// Copies exactly four characters; every tag used is four long, including the trailing space of
// "fmt ".
void PutTag(std::vector<std::uint8_t>& bytes, std::size_t at, std::string_view tag) {
    for (std::size_t i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(tag[i]);
}

bool HasTag(const std::vector<std::uint8_t>& bytes, std::size_t at, std::string_view tag) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (bytes[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
    }
    return true;
}

bool IsCaptureHeader(const std::vector<std::uint8_t>& bytes) {
    // Callers make sure there are at least kHeaderSize bytes, so this subtraction cannot wrap. The
    // RIFF size must be the file size minus 8, and the data size must be everything after the
    // header. A 1044-byte file therefore needs a RIFF size of 1036 and a data size of 1000.
    // Trailing bytes or an odd data length are rejected.
    std::size_t dataSize = bytes.size() - kHeaderSize;
    return HasTag(bytes, kRiffTagAt, "RIFF") && base::LoadLe32(bytes, kRiffSizeAt) == bytes.size() - 8 &&
           HasTag(bytes, kWaveTagAt, "WAVE") && HasTag(bytes, kFormatTagAt, "fmt ") &&
           base::LoadLe32(bytes, kFormatSizeAt) == kFormatChunkSize &&
           base::LoadLe16(bytes, kFormatAt) == kPcmFormat &&
           base::LoadLe16(bytes, kChannelsAt) == kChannels && base::LoadLe32(bytes, kRateAt) == kSampleRate &&
           base::LoadLe32(bytes, kByteRateAt) == kByteRate &&
           base::LoadLe16(bytes, kBlockAlignAt) == kBlockAlign &&
           base::LoadLe16(bytes, kBitsAt) == kBitsPerSample && HasTag(bytes, kDataTagAt, "data") &&
           base::LoadLe32(bytes, kDataSizeAt) == dataSize && dataSize % kBlockAlign == 0;
}

}  // namespace

WavReadResult ReadCaptureWav(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::file_status status = std::filesystem::status(file, error);
    // Only a path that does not exist counts as missing. Any other status error makes the file
    // foreign.
    if (status.type() == std::filesystem::file_type::not_found) return {WavReadStatus::kMissing, {}};
    if (error || !std::filesystem::is_regular_file(status)) return {WavReadStatus::kNotCaptureWav, {}};
    std::uintmax_t size = std::filesystem::file_size(file, error);
    // An empty file reads as missing, so a capture writes a fresh header into it.
    if (!error && size == 0) return {WavReadStatus::kMissing, {}};
    if (error || size < kHeaderSize || size > kCaptureWavSizeLimit)
        return {WavReadStatus::kNotCaptureWav, {}};

    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The sizes are checked again on the bytes actually read, because the file can change between
    // the size query and the read.
    if (bytes.size() < kHeaderSize || bytes.size() > kCaptureWavSizeLimit || !IsCaptureHeader(bytes)) {
        return {WavReadStatus::kNotCaptureWav, {}};
    }
    WavReadResult result{WavReadStatus::kOk, {}};
    for (std::size_t at = kHeaderSize; at < bytes.size(); at += kBlockAlign) {
        // Each little-endian byte pair becomes a signed sample, so the bytes FF FF give -1.
        result.samples.push_back(static_cast<std::int16_t>(base::LoadLe16(bytes, at)));
    }
    return result;
}

bool WriteCaptureWav(const std::filesystem::path& file, std::span<const std::int16_t> samples) {
    std::size_t dataSize = samples.size() * kBlockAlign;
    // Checked before allocating. Staying within this limit also keeps both 32-bit size fields from
    // overflowing.
    if (kHeaderSize + dataSize > kCaptureWavSizeLimit) return false;
    std::vector<std::uint8_t> bytes(kHeaderSize + dataSize);
    PutTag(bytes, kRiffTagAt, "RIFF");
    base::StoreLe32(bytes, kRiffSizeAt, static_cast<std::uint32_t>(bytes.size() - 8));
    PutTag(bytes, kWaveTagAt, "WAVE");
    PutTag(bytes, kFormatTagAt, "fmt ");
    base::StoreLe32(bytes, kFormatSizeAt, kFormatChunkSize);
    base::StoreLe16(bytes, kFormatAt, kPcmFormat);
    base::StoreLe16(bytes, kChannelsAt, kChannels);
    base::StoreLe32(bytes, kRateAt, kSampleRate);
    base::StoreLe32(bytes, kByteRateAt, kByteRate);
    base::StoreLe16(bytes, kBlockAlignAt, kBlockAlign);
    base::StoreLe16(bytes, kBitsAt, kBitsPerSample);
    PutTag(bytes, kDataTagAt, "data");
    base::StoreLe32(bytes, kDataSizeAt, static_cast<std::uint32_t>(dataSize));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The cast keeps the bit pattern, so -2 is stored as FE FF.
        base::StoreLe16(bytes, kHeaderSize + i * kBlockAlign, static_cast<std::uint16_t>(samples[i]));
    }
    return kernel::WriteFileAtomically(file, bytes).ok();
}

}  // namespace duvo::sound
