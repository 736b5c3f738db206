#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "copy/image_header.h"
#include "platform/dos/dos.h"

namespace duvo::copy {

// The room an image needs on its drive and the room there is (both in 32 bits, as DOS counts them).
struct FreeSpaceCheck {
    std::uint32_t required = 0;
    std::uint32_t available = 0;
    bool Enough() const { return required <= available; }
};

// Free space on the drive named by the path's first letter: DOS function 36h, or 7303h when that
// answers nothing. A count past 32 bits is taken as 4,294,967,295 bytes.
FreeSpaceCheck CheckFreeSpace(dos::Dos& dos, std::string_view path, const ImageHeader& header);

enum class ImageCreateEnd { kCreated, kNoSpace, kCannotCreate };
enum class ImageOpenEnd { kValid, kCannotOpen, kNotValid };

// A disk image file, open through DOS for one pass: written track by track after its header, or read
// track by track from offset 8. The file is closed when the object ends.
class ImageFile {
  public:
    explicit ImageFile(dos::Dos& dos) : dos_(dos) {}
    ~ImageFile() { Close(); }
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;

    // Checks the free space, creates or empties the file and writes the header; the file stays open
    // for appending. Nothing is created when the space is short; `space` tells the counts.
    ImageCreateEnd Create(std::string_view path, const ImageHeader& header, FreeSpaceCheck& space);
    // One track at the end of the file; false when DOS did not take all of it.
    bool AppendTrack(std::span<const std::uint8_t> track);
    // Opens an existing image for its track data, at the first track.
    bool OpenTracks(std::string_view path);
    // Back to the first track.
    bool Rewind();
    // The next track, whole; false when the file ends before it.
    bool ReadTrack(std::span<std::uint8_t> track);
    void Close();

  private:
    dos::Dos& dos_;
    std::optional<dos::DosHandle> handle_;
};

// Reads the header of an existing image (the file is closed again) and applies the copy's test.
ImageOpenEnd ReadImageHeader(dos::Dos& dos, std::string_view path, ImageHeader& header);

}  // namespace duvo::copy
