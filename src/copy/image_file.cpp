/*
 * Creates, writes and reads disk image files through the Dos layer. CheckFreeSpace compares the
 * bytes an image needs with the room left on the path's drive. ImageFile keeps at most one open
 * handle: Create and OpenTracks close any earlier file before setting a new one. AppendTrack,
 * Rewind and ReadTrack return false while no handle is held. ReadImageHeader is a separate open,
 * read and close that does not touch any ImageFile.
 */
#include "copy/image_file.h"

#include <algorithm>
#include <array>
#include <limits>

namespace duvo::copy {

namespace {

constexpr std::uint64_t kMost32 = std::numeric_limits<std::uint32_t>::max();

std::uint32_t FreeBytes(std::uint64_t sectorsPerCluster, std::uint64_t bytesPerSector,
                        std::uint64_t clusters) {
    // The product is taken in 64 bits, then clamped to 32 bits. For example, 64 × 512 × 200,000 =
    // 6,553,600,000, which becomes 4,294,967,295.
    return static_cast<std::uint32_t>(std::min(sectorsPerCluster * bytesPerSector * clusters, kMost32));
}

// DOS numbers drive letters from A: = 1 by the letter's low five bits; the layer counts from 0.
int DriveOfPath(std::string_view path) {
    // 'C' is 0x43, and 0x43 & 0x1F = 3, giving drive 2. Lowercase 'c' gives the same drive. An
    // empty path gives -1.
    return path.empty() ? -1 : (path[0] & 0x1F) - 1;
}

}  // namespace

FreeSpaceCheck CheckFreeSpace(dos::Dos& dos, std::string_view path, const ImageHeader& header) {
    FreeSpaceCheck check{ImageBytes(header), 0};
    const int drive = DriveOfPath(path);
    dos::fat::FreeSpace space;
    if (dos.GetFreeSpace(drive, space) == dos::kDosOk) {
        check.available = FreeBytes(space.sectorsPerCluster, space.bytesPerSector, space.freeClusters);
    }
    // A failed call and a real answer of zero both lead to the extended query. If that also fails,
    // `available` stays 0.
    if (check.available == 0) {
        dos::ExtendedFreeSpace extended;
        if (dos.GetExtendedFreeSpace(drive, extended) == dos::kDosOk) {
            check.available =
                FreeBytes(extended.sectorsPerCluster, extended.bytesPerSector, extended.availableClusters);
        }
    }
    return check;
}

ImageCreateEnd ImageFile::Create(std::string_view path, const ImageHeader& header, FreeSpaceCheck& space) {
    Close();
    space = CheckFreeSpace(dos_, path, header);
    if (!space.Enough()) return ImageCreateEnd::kNoSpace;
    dos::DosHandle handle = 0;
    if (dos_.Create(path, 0, handle) != dos::kDosOk) return ImageCreateEnd::kCannotCreate;
    handle_ = handle;
    const std::array<std::uint8_t, kImageHeaderSize> bytes = HeaderBytes(header);
    // The header is the first append. If it fails, the file is closed and deleted, so no image
    // without a header is left behind.
    if (!AppendTrack(bytes)) {
        Close();
        dos_.Delete(path);
        return ImageCreateEnd::kCannotCreate;
    }
    return ImageCreateEnd::kCreated;
}

bool ImageFile::AppendTrack(std::span<const std::uint8_t> track) {
    if (!handle_) return false;
    std::uint32_t done = 0;
    return dos_.Write(*handle_, track, done) == dos::kDosOk && done == track.size();
}

bool ImageFile::OpenTracks(std::string_view path) {
    Close();
    dos::DosHandle handle = 0;
    if (dos_.Open(path, dos::fat::OpenAccess::kRead, handle) != dos::kDosOk) return false;
    handle_ = handle;
    // The new handle is kept even if the seek fails; the next Close or Create releases it.
    return Rewind();
}

bool ImageFile::Rewind() {
    if (!handle_) return false;
    std::uint32_t position = 0;
    // The seek skips the header, so the next ReadTrack returns the first track.
    return dos_.Seek(*handle_, kImageHeaderSize, dos::SeekOrigin::kStart, position) == dos::kDosOk;
}

bool ImageFile::ReadTrack(std::span<std::uint8_t> track) {
    if (!handle_) return false;
    std::uint32_t done = 0;
    // A short read at the end of the file counts as failure, like a DOS error.
    return dos_.Read(*handle_, track, done) == dos::kDosOk && done == track.size();
}

void ImageFile::Close() {
    if (handle_) dos_.Close(*handle_);
    // Resetting after closing means a second Close, or a call made after Close, finds no handle.
    handle_.reset();
}

ImageOpenEnd ReadImageHeader(dos::Dos& dos, std::string_view path, ImageHeader& header) {
    dos::DosHandle handle = 0;
    if (dos.Open(path, dos::fat::OpenAccess::kRead, handle) != dos::kDosOk) return ImageOpenEnd::kCannotOpen;
    std::array<std::uint8_t, kImageHeaderSize> bytes{};
    std::uint32_t done = 0;
    const dos::DosError error = dos.Read(handle, bytes, done);
    dos.Close(handle);
    if (error != dos::kDosOk) return ImageOpenEnd::kCannotOpen;
    // A file too short to hold a header opened fine, so it reports kNotValid rather than
    // kCannotOpen.
    if (done < bytes.size()) return ImageOpenEnd::kNotValid;
    header = HeaderFromBytes(bytes);
    return CopyAcceptsImage(header) ? ImageOpenEnd::kValid : ImageOpenEnd::kNotValid;
}

}  // namespace duvo::copy
