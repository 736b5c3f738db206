/*
 * Runs disk recognition on the program's machine and keeps the result in program.recognition. It
 * passes the host bridge, BIOS memory and DOS, with a callback that logs each event through the
 * program.
 */
#include "app/recognise_disk.h"

namespace duvo::app {

int RecogniseDisk(Program& program, int drive, const recognition::RecognitionOptions& options,
                  int& sectorSize) {
    // Without a machine nothing is probed, and the type already stored is returned.
    if (!program.machine) return program.recognition.type;
    Machine& machine = *program.machine;
    const recognition::RecognitionMachine recognition{machine.hostBridge(), machine.bios().memory(), machine.dos(),
                                                      [&program](int event) { program.LogEvent(event); }};
    return recognition::Recognise(recognition, drive, options, sectorSize, program.recognition);
}

}  // namespace duvo::app
