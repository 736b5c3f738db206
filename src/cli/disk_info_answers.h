#pragma once

#include <ostream>
#include <string>

#include "cli/terminal_driver.h"

namespace duvo::cli {

// The flags that answer the information box about what a disk held before.
struct DiskInfoFlags {
    bool look = false;  // --look: Yes once to viewing the directory; for one release also --yes
    bool yes = false;   // --yes: Yes to "Do you wish to continue formatting?"
};

// Answers every information box by its question, prints it, and prints the directory views it opens
// once the user's walk through them is done. A continue question answered No names --yes on `err`,
// after "duvo COMMAND: ".
void AnswerDiskInfoBoxes(TerminalDriver& driver, const DiskInfoFlags& flags, std::ostream& err,
                         const std::string& command);

// The browsers print their header and listing once the scripted walk through them is done.
void PrintDirectoryViews(TerminalDriver& driver);

}  // namespace duvo::cli
