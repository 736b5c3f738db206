#pragma once

#include <string>
#include <string_view>

#include "copy/image_header.h"
#include "platform/dos/api/dos_timestamp.h"
#include "platform/dos/dos.h"

namespace duvo::copy {

// What the chooser's information panel says of one file: its name, length and DOS date and time, and
// the type of disk image its header describes.
std::string DescribeImageFile(dos::Dos& dos, std::string_view path, std::string_view name);

// The same from what was read of the file: "(not a disk image file)", a type's name, or the geometry
// of a custom image.
std::string DescribeImage(std::string_view name, std::uint32_t length, dos::DosTimestamp written,
                          const ImageHeader& header);
std::string DescribeImageType(const ImageHeader& header);

}  // namespace duvo::copy
