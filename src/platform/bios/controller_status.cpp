#include "platform/bios/controller_status.h"

#include "platform/bios/diskette_status.h"

namespace duvo::bios {

namespace {

enum class Field { kTimedOut, kSt0, kSt1, kSt2, kSenseKey, kSenseCode };

// One way a command can end: the field's bits under the mask equal the value.
struct StatusRule {
    Field field;
    std::uint8_t mask;
    std::uint8_t value;
    std::uint8_t status;
};

// The first rule that holds gives the status. Ordered the way a BIOS looks at the answer: whether the
// drive answered and was ready, then the specific faults, then the general ones.
constexpr StatusRule kStatusRules[] = {
    {Field::kTimedOut, 0x01, 0x01, kStatusTimeout},                 // no answer from the drive
    {Field::kSt0, 0x08, 0x08, kStatusTimeout},                      // ST0 NR: drive not ready
    {Field::kSt0, 0xC0, 0xC0, kStatusTimeout},                      // ST0 IC 11: the drive fell not ready
    {Field::kSt0, 0x10, 0x10, kStatusSeekFailure},                  // ST0 EC: track 0 never found
    {Field::kSt0, 0xC0, 0x80, kStatusControllerFailure},            // ST0 IC 10: command not taken
    {Field::kSt1, 0x02, 0x02, kStatusWriteProtected},               // ST1 NW: not writable
    {Field::kSt1, 0x80, 0x80, kStatusSectorNotFound},               // ST1 EN: ran past the end of the track
    {Field::kSt1, 0x20, 0x20, kStatusCrcError},                     // ST1 DE: CRC error in ID or data
    {Field::kSt1, 0x10, 0x10, kStatusDmaOverrun},                   // ST1 OR: data came too late
    {Field::kSt2, 0x10, 0x10, kStatusSeekFailure},                  // ST2 WC: the head is on another cylinder
    {Field::kSt2, 0x02, 0x02, kStatusSeekFailure},                  // ST2 BC: bad cylinder (FFh) found
    {Field::kSt1, 0x04, 0x04, kStatusSectorNotFound},               // ST1 ND: no sector with that ID
    {Field::kSt1, 0x01, 0x01, kStatusAddressMarkNotFound},          // ST1 MA: no ID address mark
    {Field::kSt2, 0x01, 0x01, kStatusAddressMarkNotFound},          // ST2 MD: no data address mark
    {Field::kSt0, 0xC0, 0x40, kStatusControllerFailure},            // ST0 IC 01: failed, no reason given
    {Field::kSenseCode, 0xFF, 0x3A, kStatusTimeout},                // UFI: no disk in the drive
    {Field::kSenseCode, 0xFF, 0x04, kStatusTimeout},                // UFI: drive not ready
    {Field::kSenseCode, 0xFF, 0x27, kStatusWriteProtected},         // UFI: write protected
    {Field::kSenseCode, 0xFF, 0x30, kStatusMediaTypeNotSupported},  // UFI: incompatible disk
    {Field::kSenseCode, 0xFF, 0x26, kStatusMediaTypeNotSupported},  // UFI: a format the drive cannot do
    {Field::kSenseCode, 0xFF, 0x24, kStatusMediaTypeNotSupported},  // UFI: a command field it does not take
    {Field::kSenseCode, 0xFF, 0x21, kStatusSectorNotFound},         // UFI: block past the end of the disk
    {Field::kSenseCode, 0xFF, 0x14, kStatusSectorNotFound},         // UFI: sector not found
    {Field::kSenseCode, 0xFF, 0x10, kStatusCrcError},               // UFI: CRC error in an ID field
    {Field::kSenseCode, 0xFF, 0x11, kStatusCrcError},               // UFI: unrecovered read error
    {Field::kSenseCode, 0xFF, 0x02, kStatusSeekFailure},            // UFI: no seek complete
    {Field::kSenseCode, 0xFF, 0x15, kStatusSeekFailure},            // UFI: seek positioning error
    {Field::kSenseKey, 0x0F, 0x02, kStatusTimeout},                 // UFI key: not ready
    {Field::kSenseKey, 0x0F, 0x06, kStatusTimeout},                 // UFI key: disk changed, or drive reset
    {Field::kSenseKey, 0x0F, 0x07, kStatusWriteProtected},          // UFI key: data protect
    {Field::kSenseKey, 0x0F, 0x03, kStatusCrcError},                // UFI key: medium error
    {Field::kSenseKey, 0x0F, 0x05, kStatusMediaTypeNotSupported},   // UFI key: illegal request
};

std::uint8_t FieldOf(const ControllerResult& result, Field field) {
    switch (field) {
        case Field::kTimedOut:
            return result.timedOut ? 1 : 0;
        case Field::kSt0:
            return result.st0;
        case Field::kSt1:
            return result.st1;
        case Field::kSt2:
            return result.st2;
        case Field::kSenseKey:
            return result.senseKey;
        case Field::kSenseCode:
            return result.senseCode;
    }
    return 0;
}

}  // namespace

std::uint8_t StatusOf(const ControllerResult& result) {
    for (const StatusRule& rule : kStatusRules) {
        if ((FieldOf(result, rule.field) & rule.mask) == rule.value) return rule.status;
    }
    // A sense key no rule knows is a failure all the same; anything else ended normally.
    return (result.senseKey & 0x0F) != 0 ? kStatusControllerFailure : kStatusOk;
}

}  // namespace duvo::bios
