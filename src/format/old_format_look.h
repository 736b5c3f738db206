#pragma once

#include "app/program.h"
#include "format/format_request.h"

namespace duvo::format {

inline constexpr int kEventOldFormatRecognised = 2;

// Where the format goes after a step that may send the user back.
enum class FormatNext {
    kGoOn,
    kPromptAgain,  // to the insert-disk prompt, so that the user can change the disk
    kEnd,
};

// Looks at what the disk held before (when DetectOldFormat is set or a quick format is chosen) and
// lets the user back out. A quick format takes the type and the cylinders of the disk it finds; the
// result stays in the program's recognition result (the boot sector a kept boot block comes from).
FormatNext LookAtOldFormat(app::Program& program, FormatRequest& request);

// The user is told of a problem: without NoPrompt the format asks for a disk again.
FormatNext AfterProblem(const app::Program& program);

}  // namespace duvo::format
