#pragma once

#include <optional>

#include "app/program.h"
#include "app/settings.h"
#include "copy/copy_run.h"
#include "copy/image_header.h"
#include "recognition/recognition_result.h"

namespace duvo::copy {

// Recognises the disk in a floppy drive (no sector-size probe) into the program's recognition result.
const recognition::RecognitionResult& RecogniseDrive(app::Program& program, int floppyIndex);

// The header of a standard copy of the source: the recognised type with the geometry of its DOS boot
// sector, or of a Macintosh disk. A disk the copy cannot take is refused with its message: nothing.
std::optional<ImageHeader> RecogniseSource(CopyRun& run);

// The header of a custom copy: CUSTOM_TYPE and the CustomGeometry.
ImageHeader CustomImageHeader(const app::Settings& settings);

}  // namespace duvo::copy
