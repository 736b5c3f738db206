#include "platform/drives/floppy_units.h"

#include <gtest/gtest.h>

#include <vector>

namespace duvo::drives {
namespace {

struct UnitCase {
    const char* letters;  // the floppy drives, in letter order
    std::vector<int> units;
};

const UnitCase kUnitCases[] = {
    {"AB", {0, 1}},                    // the usual pair
    {"ABCD", {0, 1, 2, 3}},            // four drives
    {"ABCDE", {0, 1, 2, 3, kNoUnit}},  // a fifth has none
    {"B", {1}},                        // B: keeps unit 1 without A:
    {"BDE", {1, 2, 3}},                // unit 0 stays unused
    {"DEF", {2, 3, kNoUnit}},          // only A: may take unit 0
    {"AZ", {0, 2}},                    // any other letter takes the next of 2 and 3
    {"", {}},
};

TEST(FloppyUnitsTest, AAndBKeepTheirUnitsOthersShareTwoAndThree) {
    for (const UnitCase& c : kUnitCases) {
        EXPECT_EQ(AssignFloppyUnits(c.letters), c.units) << c.letters;
    }
}

}  // namespace
}  // namespace duvo::drives
