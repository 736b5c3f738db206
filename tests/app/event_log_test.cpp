/*
 * Exercises EventLog, which keeps the diagnostic log as a profile file with an [Events] section of
 * keys A to Q and a [Setup] record. A start number rewrites the file with every event key at 0,
 * then the setup values and, for the three named operation starts, an Operation key. Each later
 * checkpoint n from 1 to 16 sets the key n letters after A to 1. When the log flag is off, or the
 * folder cannot be written, nothing is written and no error surfaces.
 */
#include "app/event_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kernel/profile.h"
#include "support/temp_folder.h"

namespace duvo::app {
namespace {

using test::ReadText;
using test::TempFolder;
using test::WriteText;

constexpr int kLogOn = 1;
constexpr int kLogOff = 0;

// DOS 7, platform 3.10, two floppy drives, B: on BIOS unit 1 of drive kind 4, disk type 3.
constexpr LogSetup kSetup = {7, 0x0a03, 2, 1, 1, 4, 3};

constexpr const char* kAllEventsReset =
    "[Events]\nA=0\nB=0\nC=0\nD=0\nE=0\nF=0\nG=0\nH=0\nI=0\nJ=0\nK=0\nL=0\nM=0\nN=0\nO=0\nP=0\nQ=0\n";
// Winver is 0x0a03 written as lowercase hex without a prefix; the other values are kSetup's fields
// in order.
constexpr const char* kSetupRecord =
    "\n[Setup]\nMver=4.20.8\nDOSver=7\nWinver=a03\nNumdrv=2\nErrordrv=1\nErrorphys=1\nErrdrvtyp=4\nIx2=3\n";

struct StartCase {
    int n;
    const char* operationLine;  // after the [Setup] record
};

// Any other start number, here -3, still resets the events and writes the setup record, but adds
// no Operation line.
constexpr StartCase kStartCases[] = {
    {kLogFormatStart, "Operation=Format\n"},
    {kLogCopyStart, "Operation=Copy\n"},
    {kLogAnalyzeStart, "Operation=Analyze\n"},
    {-3, ""},  // no operation of its own: no Operation key
};

TEST(EventLogTest, AStartResetsTheEventsThenWritesTheSetupRecordInOrder) {
    for (const StartCase& c : kStartCases) {
        TempFolder folder;
        EventLog log(folder / kEventLogFileName);
        log.LogEvent(c.n, kLogOn, kSetup);
        EXPECT_EQ(ReadText(folder / "DUV4.LOG"),
                  std::string(kAllEventsReset) + kSetupRecord + c.operationLine)
            << c.n;
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"DUV4.LOG"}) << "no temporary file is left";
    }
}

// Reads A to Q in order into one string, so "0110..." means that B and C are 1. The "?" default
// turns a missing key into a mismatch instead of a 0.
std::string Events(const std::filesystem::path& file) {
    std::string events;
    for (char key = 'A'; key <= 'Q'; ++key) {
        events += kernel::GetPrivateProfileString("Events", std::string(1, key), "?", 8, file);
    }
    return events;
}

struct CheckpointCase {
    const char* name;
    std::vector<int> events;  // in the order the operation logs them
    const char* expected;     // "A" to "Q"
    const char* operation;
};

// Event n marks key 'A'+n: an Analyze passing 1 and 2 marks B and C, and a format stopped after 7
// marks B to H. Order does not matter, as 13 before 11 shows. Numbers past 16 mark nothing, and A
// stays 0 in every case.
const CheckpointCase kCheckpointCases[] = {
    {"an Analyze of an empty drive", {kLogAnalyzeStart, 1, 2}, "01100000000000000", "Analyze"},
    {"a format stopped in its track loop",
     {kLogFormatStart, 1, 2, 3, 4, 5, 6, 7},
     "01111111000000000",
     "Format"},
    {"a whole DOS format",
     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 11, 12, 14, 15, 16},
     "01111111111111111",
     "Format"},
    {"a copy up to the source read", {kLogCopyStart, 1, 2, 3, 4, 5}, "01111100000000000", "Copy"},
    {"numbers past the last event mark nothing",
     {kLogFormatStart, 17, 100, 1},
     "01000000000000000",
     "Format"},
};

TEST(EventLogTest, CheckpointsMarkTheirStepsAsPassed) {
    for (const CheckpointCase& c : kCheckpointCases) {
        TempFolder folder;
        EventLog log(folder / kEventLogFileName);
        for (int n : c.events) log.LogEvent(n, kLogOn, kSetup);
        EXPECT_EQ(Events(log.file()), c.expected) << c.name;
        EXPECT_EQ(kernel::GetPrivateProfileString("Setup", "Operation", "", 16, log.file()), c.operation)
            << c.name;
    }
}

TEST(EventLogTest, ASecondOperationResetsEveryKeyOfTheFirst) {
    TempFolder folder;
    EventLog log(folder / kEventLogFileName);
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 11, 12, 14, 15, 16}) log.LogEvent(n, kLogOn, kSetup);

    LogSetup other = {6, 0x5f03, 1, 0, 0, 1, 0};  // DOS 6, platform 3.95, A: only
    log.LogEvent(kLogCopyStart, kLogOn, other);
    // The second start rewrites the whole file. Every key of the full format is back to 0, and the
    // setup values and the Operation line are the copy's.
    EXPECT_EQ(
        ReadText(log.file()),
        std::string(kAllEventsReset) +
            "\n[Setup]\nMver=4.20.8\nDOSver=6\nWinver=5f03\nNumdrv=1\nErrordrv=0\nErrorphys=0\nErrdrvtyp=1\n"
            "Ix2=0\nOperation=Copy\n");
}

TEST(EventLogTest, WithLogOffNothingIsWritten) {
    TempFolder folder;
    EventLog log(folder / kEventLogFileName);
    for (int n : {kLogFormatStart, kLogCopyStart, kLogAnalyzeStart, 1, 16}) log.LogEvent(n, kLogOff, kSetup);
    EXPECT_TRUE(folder.Names().empty()) << "no file is created";

    // A log left by an earlier run; calls made with the log off must leave it as it is.
    WriteText(log.file(), "[Events]\nH=1\n");
    for (int n : {kLogFormatStart, 1}) log.LogEvent(n, kLogOff, kSetup);
    EXPECT_EQ(ReadText(log.file()), "[Events]\nH=1\n") << "an earlier log is not changed";
}

TEST(EventLogTest, AFolderThatCannotBeWrittenIsPassedOverQuietly) {
    TempFolder folder;
    // This folder does not exist, and LogEvent neither creates it nor fails.
    EventLog log(folder / "gone" / kEventLogFileName);
    log.LogEvent(kLogFormatStart, kLogOn, kSetup);
    log.LogEvent(1, kLogOn, kSetup);
    EXPECT_TRUE(folder.Names().empty());
}

}  // namespace
}  // namespace duvo::app
