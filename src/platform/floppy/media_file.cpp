/*
 * Loads and saves Medium objects in three kinds of file: raw sector images, track images and
 * ImageDisk files. Loading reads the file through ReadCapped and picks the decoder by the
 * signature at its start; a file with no signature goes to the raw decoder. Saving picks the kind
 * with KindToSave, from the existing file's content or else from the name's extension. It encodes
 * into a buffer and writes the file atomically only once encoding has succeeded, so a failure
 * leaves any earlier file as it was.
 */
#include "platform/floppy/media_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/floppy/image_disk.h"
#include "platform/floppy/raw_image.h"
#include "platform/floppy/track_image.h"
#include "platform/kernel/atomic_file.h"

namespace duvo::floppy {

namespace {

// The extensions other tools give raw sector images. A .dsk that holds something else is no raw
// layout and does not load.
constexpr const char* kRawExtensions[] = {".img", ".ima", ".vfd", ".flp", ".dsk"};

// No medium file of any kind is larger than a track image may be (raw images stop at 3.2 meg).
constexpr std::size_t kMaxMediumFileBytes = kTrackImageMaxBytes;

// Filled by ReadCapped for LoadMediumFile.
struct FileContents {
    std::vector<std::uint8_t> bytes;  // the whole file, or only its signature when it is too large
    // For a too-large file this stays the size fstat reported. Otherwise it becomes the count of
    // bytes actually read.
    std::uintmax_t size = 0;          // the size of the whole file
    bool tooLarge = false;
};

MediaFileResult CannotRead(const std::filesystem::path& path, const std::string& why) {
    return {MediaFileStatus::kCannotRead, "Cannot read the disk file " + path.string() + ": " + why + "."};
}

// Reads the whole file unless it is larger than the cap. O_NONBLOCK keeps a FIFO from stalling the open; it
// is then refused as not a regular file.
MediaFileResult ReadCapped(const std::filesystem::path& path, FileContents& out) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        // A missing file gets plain wording; every other error gets the system's text for errno.
        return CannotRead(path, err == ENOENT ? std::string("there is no such file") : std::strerror(err));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // If fstat itself fails, `st` stays zeroed and the message says the path is not a regular
        // file.
        return CannotRead(path, S_ISDIR(st.st_mode) ? "it is a folder" : "it is not a regular file");
    }

    // Of a file too large to be a disk only the signature is read, to say which kind it claims to be.
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    out.size = size;
    out.tooLarge = size > kMaxMediumFileBytes;
    // For example, a file one byte over the cap has only the signature's length read, enough to
    // tell which kind it claims to be.
    out.bytes.resize(out.tooLarge ? kTrackImageSignature.size() : static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < out.bytes.size()) {
        const ssize_t n = ::read(fd, out.bytes.data() + done, out.bytes.size() - done);
        // A read interrupted by a signal is simply retried.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int err = errno;
            ::close(fd);
            return CannotRead(path, std::strerror(err));
        }
        if (n == 0) break;  // the file got shorter meanwhile: what is there is the file
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // Trims the buffer when the file ended early, so only bytes that were really read remain.
    out.bytes.resize(done);
    if (!out.tooLarge) out.size = done;
    return {};
}

std::string LowerExtension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return extension;
}

}  // namespace

bool IsRawImagePath(const std::filesystem::path& path) {
    const std::string extension = LowerExtension(path);
    // The match is exact, with the leading dot and case folded: "A.IMG" matches, while a name with
    // no extension yields "" and matches nothing.
    return std::ranges::find(kRawExtensions, extension) != std::end(kRawExtensions);
}

MediumFileKind KindToSave(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened, whether missing or unreadable, is treated as new and judged by
    // its extension.
    if (!file) {
        if (IsRawImagePath(path)) return MediumFileKind::kRaw;
        // For example, "disk.IMD" becomes ImageDisk and "disk.xyz" becomes a track image.
        return LowerExtension(path) == kImageDiskExtension ? MediumFileKind::kImageDisk
                                                           : MediumFileKind::kTrackImage;
    }
    std::array<char, kTrackImageSignature.size()> start{};
    file.read(start.data(), static_cast<std::streamsize>(start.size()));
    const std::span<const std::uint8_t> read(reinterpret_cast<const std::uint8_t*>(start.data()),
                                             static_cast<std::size_t>(file.gcount()));
    if (HasTrackImageSignature(read)) return MediumFileKind::kTrackImage;
    // Content without either signature is saved raw, whatever the file's name.
    return HasImageDiskSignature(read) ? MediumFileKind::kImageDisk : MediumFileKind::kRaw;
}

std::filesystem::path TrackImagePathFor(const std::filesystem::path& rawPath) {
    std::filesystem::path path = rawPath;
    // "A.img" becomes "A.dti"; a name with no extension gets ".dti" appended.
    path.replace_extension(kTrackImageExtension);
    return path;
}

MediaFileResult KindCannotHold(const std::string& kindName, const std::filesystem::path& path,
                               const std::string& why) {
    return {MediaFileStatus::kKindCannotHold,
            "The disk cannot be kept in the " + kindName + " " + path.string() + ": " + why +
                ". Save it as a track image instead, for example " + TrackImagePathFor(path).string() +
                ". Nothing was written to " + path.string() + "."};
}

MediaFileResult LoadMediumFile(const std::filesystem::path& path, Density coatingHint, Medium& out) {
    FileContents file;
    MediaFileResult read = ReadCapped(path, file);
    // A read failure is returned as it is, with `out` untouched.
    if (!read.ok()) return read;

    if (HasTrackImageSignature(file.bytes) || HasImageDiskSignature(file.bytes)) {
        // A file bearing a signature but over the cap is refused before any decoding.
        if (file.tooLarge) return TrackImageTooLarge(path, file.size);
        return HasTrackImageSignature(file.bytes) ? DecodeTrackImage(file.bytes, path, out)
                                                  : DecodeImageDisk(file.bytes, path, coatingHint, out);
    }

    MediaFileResult raw =
        file.tooLarge ? UnknownRawSize(path, file.size) : DecodeRawImage(file.bytes, path, coatingHint, out);
    // The hint about the extension is added only to the unknown-size refusal, where the name
    // promised a kind the content lacks.
    if (raw.status == MediaFileStatus::kUnknownRawSize) {
        const std::string extension = LowerExtension(path);
        if (extension == kTrackImageExtension) {
            raw.message += " Nor is it a track image: it does not begin with the track image signature.";
        } else if (extension == kImageDiskExtension) {
            raw.message += " Nor is it an ImageDisk file: it does not begin with \"IMD \".";
        }
    }
    return raw;
}

MediaFileResult SaveMediumFile(const Medium& medium, const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    MediaFileResult encoded;
    switch (KindToSave(path)) {
        case MediumFileKind::kRaw:
            encoded = EncodeRawImage(medium, path, bytes);
            break;
        case MediumFileKind::kTrackImage:
            encoded = EncodeTrackImage(medium, path, bytes);
            break;
        case MediumFileKind::kImageDisk:
            // The current time becomes the stamp in the ImageDisk header.
            encoded = EncodeImageDisk(medium, path, std::time(nullptr), bytes);
            break;
    }
    // An encoding refusal returns before anything is written, so the existing file stays
    // unchanged.
    if (!encoded.ok()) return encoded;

    if (const kernel::AtomicWriteResult written = kernel::WriteFileAtomically(path, bytes); !written.ok()) {
        return {MediaFileStatus::kCannotWrite, "Cannot write the disk to " + path.string() + ": " +
                                                   written.problem +
                                                   ". Any earlier file of that name was left as it was."};
    }
    return {};
}

}  // namespace duvo::floppy
