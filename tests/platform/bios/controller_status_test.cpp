/*
 * A table-driven check of StatusOf. StatusOf turns a controller's answer into the one-byte status
 * a diskette BIOS call returns. The answer may be the three status registers, a timeout flag, or a
 * USB sense key and code.
 */
#include "platform/bios/controller_status.h"

#include <gtest/gtest.h>

#include "platform/bios/diskette_status.h"

namespace duvo::bios {
namespace {

// what names the case in failure output. Any ControllerResult field a case leaves out keeps its
// default value.
struct ControllerCase {
    const char* what;
    ControllerResult result;
    std::uint8_t status;
};

// Each way a real drive can end a command, and what a BIOS makes of it.
const ControllerCase kCases[] = {
    {"read ended normally", {.st0 = 0x00, .st1 = 0x00, .st2 = 0x00}, kStatusOk},
    {"normal end on head 1, unit 1", {.st0 = 0x05}, kStatusOk},
    {"no answer at all", {.timedOut = true}, kStatusTimeout},
    {"timeout wins over stale registers", {.timedOut = true, .st0 = 0x40, .st1 = 0x02}, kStatusTimeout},
    {"drive not ready", {.st0 = 0x48}, kStatusTimeout},
    {"drive fell not ready during the command", {.st0 = 0xC0}, kStatusTimeout},
    {"recalibrate never found track 0", {.st0 = 0x70}, kStatusSeekFailure},
    {"command not taken", {.st0 = 0x80}, kStatusControllerFailure},
    {"write-protected disk", {.st0 = 0x40, .st1 = 0x02}, kStatusWriteProtected},
    {"ran past end of track", {.st0 = 0x40, .st1 = 0x80}, kStatusSectorNotFound},
    {"CRC error in the data field", {.st0 = 0x40, .st1 = 0x20, .st2 = 0x20}, kStatusCrcError},
    {"CRC error in an ID field", {.st0 = 0x40, .st1 = 0x20}, kStatusCrcError},
    {"data overrun", {.st0 = 0x40, .st1 = 0x10}, kStatusDmaOverrun},
    {"head on the wrong cylinder", {.st0 = 0x40, .st1 = 0x04, .st2 = 0x10}, kStatusSeekFailure},
    {"bad cylinder mark", {.st0 = 0x40, .st1 = 0x04, .st2 = 0x02}, kStatusSeekFailure},
    {"no sector with that ID", {.st0 = 0x40, .st1 = 0x04}, kStatusSectorNotFound},
    {"no address marks (unformatted, or another density)",
     {.st0 = 0x40, .st1 = 0x01},
     kStatusAddressMarkNotFound},
    {"ID found but no data field", {.st0 = 0x40, .st2 = 0x01}, kStatusAddressMarkNotFound},
    {"failed without a reason", {.st0 = 0x40}, kStatusControllerFailure},
    {"USB: no disk", {.senseKey = 0x02, .senseCode = 0x3A}, kStatusTimeout},
    {"USB: write protected", {.senseKey = 0x07, .senseCode = 0x27}, kStatusWriteProtected},
    {"USB: a format the drive cannot do",
     {.senseKey = 0x05, .senseCode = 0x26},
     kStatusMediaTypeNotSupported},
    {"USB: incompatible disk", {.senseKey = 0x03, .senseCode = 0x30}, kStatusMediaTypeNotSupported},
    {"USB: block past the end", {.senseKey = 0x05, .senseCode = 0x21}, kStatusSectorNotFound},
    {"USB: unrecovered read error", {.senseKey = 0x03, .senseCode = 0x11}, kStatusCrcError},
    {"USB: seek error", {.senseKey = 0x03, .senseCode = 0x15}, kStatusSeekFailure},
    {"USB: disk changed", {.senseKey = 0x06, .senseCode = 0x28}, kStatusTimeout},
    {"USB: medium error of another kind", {.senseKey = 0x03, .senseCode = 0x0C}, kStatusCrcError},
    {"USB: hardware error", {.senseKey = 0x04, .senseCode = 0x44}, kStatusControllerFailure},
};

// The cases test precedence as well as mapping. timedOut beats any register content, and the unit
// and head bits in st0 (0x05) do not make a result fail. st1 0x04 alone means sector not found,
// but together with st2 0x10 or 0x02 it is a seek failure. st1 0x20 means a CRC error whatever st2
// holds. A failure with no st1 or st2 bit falls back to controller failure, and a USB disk change
// maps to timeout, like a missing disk.
TEST(ControllerStatus, EachControllerAnswerGivesTheBiosStatus) {
    for (const ControllerCase& c : kCases) {
        EXPECT_EQ(StatusOf(c.result), c.status) << c.what;
    }
}

}  // namespace
}  // namespace duvo::bios
