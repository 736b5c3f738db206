#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <string>

#include "browse/browse_media.h"
#include "recognition/test_media.h"
#include "platform/drives/drive_map.h"
#include "support/temp_folder.h"

namespace duvo::cli {
namespace {

struct ProgramRun {
    int exitCode;
    std::string output;  // stdout and stderr
};

ProgramRun RunDuvo(const std::filesystem::path& home, const std::string& arguments) {
    std::string command = "DUVO_HOME='" + home.string() + "' '" DUVO_EXECUTABLE "' " + arguments + " 2>&1";
    ProgramRun run{-1, {}};
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(DuvoProgramTest, TheProgramKeepsItsDrivesInDuvoHome) {
    test::TempFolder home;
    ProgramRun listed = RunDuvo(home.path(), "drive");
    ASSERT_EQ(listed.exitCode, 0) << listed.output;
    EXPECT_NE(listed.output.find("A:  1.44 meg drive  " + (home / "disk-a.dti").string()), std::string::npos)
        << listed.output;
    EXPECT_TRUE(std::filesystem::is_directory(home / "drive_c"));

    ProgramRun protectedA = RunDuvo(home.path(), "drive a: --protect on");
    ASSERT_EQ(protectedA.exitCode, 0) << protectedA.output;
    EXPECT_NE(test::ReadText(home / drives::kDriveMapFileName)
                  .find("[A:]\nType=floppy\nKind=1440\nDisk=disk-a.dti\n"
                        "Protect=1\n"),
              std::string::npos);

    ProgramRun wrong = RunDuvo(home.path(), "drive a: --spin");
    EXPECT_EQ(wrong.exitCode, 2) << wrong.output;
}

// A real run: the format of the disk in A: ends with the summary on standard output, a second one
// first prints what the disk held, a write-protected disk ends in an error, and a command line that
// makes no sense touches nothing.
TEST(DuvoProgramTest, FormatRunsAsTheButtonDoes) {
    test::TempFolder home;
    ProgramRun first = RunDuvo(home.path(), "format A: --type 6 --label FIRST --serial 1a2b3c4d");
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("1,457,664 bytes total disk space;"), std::string::npos) << first.output;

    ProgramRun second = RunDuvo(home.path(), "format A: --type \"1.44 meg (DOS)\" --verify --look");
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("DOS Disk"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("Volume label is FIRST"), std::string::npos) << second.output;
    // --look shows the old directory once, then the format goes on.
    EXPECT_NE(second.output.find("0 files, 0 dirs found in A:\\"), std::string::npos) << second.output;
    EXPECT_NE(second.output.find("1,457,664 bytes total disk space;"), std::string::npos) << second.output;

    ASSERT_EQ(RunDuvo(home.path(), "drive A: --protect on").exitCode, 0);
    ProgramRun refused = RunDuvo(home.path(), "format A: --type 6");
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_NE(refused.output.find("DUVODisk: ERROR: Disk is write protected."), std::string::npos);

    // A disk DOS cannot read is only formatted over when the user says so; otherwise nothing is done,
    // and that is no success.
    const std::filesystem::path unknown = home / "unknown.img";
    test::WriteText(unknown, "");
    std::filesystem::resize_file(unknown, 1474560);  // a 1.44 meg disk of zeros
    ASSERT_EQ(RunDuvo(home.path(), "drive A: --insert " + unknown.string()).exitCode, 0);
    ProgramRun kept = RunDuvo(home.path(), "format A: --type 6");
    EXPECT_EQ(kept.exitCode, 1) << kept.output;
    EXPECT_NE(kept.output.find("called off"), std::string::npos) << kept.output;
    EXPECT_NE(kept.output.find("--yes answers Yes"), std::string::npos) << kept.output;
    const std::filesystem::path another = home / "another.img";
    test::WriteText(another, "");
    std::filesystem::resize_file(another, 1474560);
    ASSERT_EQ(RunDuvo(home.path(), "drive A: --insert " + another.string()).exitCode, 0);
    EXPECT_EQ(RunDuvo(home.path(), "format A: --type 6 --yes").exitCode, 0);
    ASSERT_EQ(RunDuvo(home.path(), "drive A: --insert " + unknown.string()).exitCode, 0);
    EXPECT_EQ(RunDuvo(home.path(), "format A: --type 6 --look").exitCode, 0);  // for one more release

    // 85 cylinders are more than a raw image of the disk holds: the disk is offered its track image
    // rather than lost, and the terminal takes the offer.
    ProgramRun longer = RunDuvo(home.path(), "format A: --type 6 --cylinders 85");
    EXPECT_EQ(longer.exitCode, 0) << longer.output;
    EXPECT_NE(longer.output.find("Save the disk as a track image now?"), std::string::npos) << longer.output;
    EXPECT_NE(RunDuvo(home.path(), "drive A:").output.find("unknown.dti"), std::string::npos);
    EXPECT_EQ(std::filesystem::file_size(unknown), 1474560u) << "the raw image is left as it was";

    const ProgramRun usage = RunDuvo(home.path(), "format --help");
    EXPECT_EQ(usage.exitCode, 0);
    EXPECT_NE(usage.output.find(
                  "  --cylinders N     the cylinder count (1 to 45 for types 0 and 1, else 1 to 85)\n"),
              std::string::npos)
        << usage.output;
    EXPECT_EQ(RunDuvo(home.path(), "format A: --type 12").exitCode, 2);
    EXPECT_EQ(RunDuvo(home.path(), "format A: --serial XYZ").exitCode, 2);
    EXPECT_EQ(RunDuvo(home.path(), "format A: --type 10").exitCode, 1);  // a 1.44 meg drive has no 2.88
    EXPECT_EQ(RunDuvo(home.path(), "format A: --keep-boot").exitCode, 2);
    // What the dialog does not offer for the type is a usage error that names the flag and the reason.
    for (const char* choice : {"--label X", "--serial 1234", "--system C:"}) {
        const ProgramRun mac = RunDuvo(home.path(), std::string("format A: --type 7 ") + choice);
        EXPECT_EQ(mac.exitCode, 2) << choice << mac.output;
        EXPECT_NE(mac.output.find(std::string(choice).substr(0, std::string(choice).find(' ')) +
                                  " does not go with 1.44 meg (MAC): a Macintosh volume gets no"),
                  std::string::npos)
            << mac.output;
    }
}

// A disk whose cylinder 0 never reads back holds no volume: the format says so and is no success.
TEST(DuvoProgramTest, AFormatOverADamagedSystemAreaFails) {
    test::TempFolder home;
    ASSERT_EQ(RunDuvo(home.path(), "drive A: --defect 0:1").exitCode, 0);
    ProgramRun damaged = RunDuvo(home.path(), "format A: --type 6 --verify");
    EXPECT_EQ(damaged.exitCode, 1) << damaged.output;
    EXPECT_NE(damaged.output.find("ERROR: The system area of the disk is damaged."), std::string::npos)
        << damaged.output;
    EXPECT_EQ(damaged.output.find("bytes free"), std::string::npos) << damaged.output;
}

// duvo copy sets the copy dialog and the chooser as a user would: disk to disk through C:, to an
// image (asked before overwriting), back from one given as a host path; refusals never loop.
TEST(DuvoProgramTest, CopyRunsAsStartCopyDoes) {
    test::TempFolder home;
    ASSERT_EQ(RunDuvo(home.path(), "format A: --type 6 --label SOURCE").exitCode, 0);

    ProgramRun disks = RunDuvo(home.path(), "copy A: B: --copies 2");
    ASSERT_EQ(disks.exitCode, 0) << disks.output;
    EXPECT_NE(disks.output.find("Copy complete."), std::string::npos) << disks.output;
    EXPECT_FALSE(std::filesystem::exists(home / "drive_c" / "~DVO001.ZDK"));

    const std::filesystem::path image = home / "drive_c" / "WORK.ZDK";
    ProgramRun toFile = RunDuvo(home.path(), "copy A: --to-file 'C:\\WORK.ZDK'");
    ASSERT_EQ(toFile.exitCode, 0) << toFile.output;
    EXPECT_EQ(std::filesystem::file_size(image), 1474568u);
    EXPECT_EQ(test::ReadText(image).substr(0, 8), std::string("\x01\x06\x02\x50\x02\x12\x01\x01", 8));

    ProgramRun kept = RunDuvo(home.path(), "copy A: --to-file 'C:\\WORK.ZDK'");
    EXPECT_EQ(kept.exitCode, 1) << kept.output;
    EXPECT_NE(kept.output.find("--force"), std::string::npos) << kept.output;
    EXPECT_EQ(RunDuvo(home.path(), "copy A: --to-file 'C:\\WORK.ZDK' --force").exitCode, 0);

    ProgramRun fromFile =
        RunDuvo(home.path(), "copy --from-file '" + image.string() + "' B: --no-reformat --look");
    ASSERT_EQ(fromFile.exitCode, 0) << fromFile.output;
    EXPECT_NE(fromFile.output.find("DOS Disk"), std::string::npos)
        << fromFile.output;  // B: as the first copy left it

    ProgramRun outside = RunDuvo(home.path(), "copy --from-file /tmp/elsewhere.zdk B:");
    EXPECT_EQ(outside.exitCode, 2);
    EXPECT_NE(outside.output.find("duvo drive X: --map-folder"), std::string::npos) << outside.output;

    ProgramRun custom = RunDuvo(home.path(),
                                "copy A: --to-file 'C:\\CUSTOM' --custom --cylinders 40 --sides 1 "
                                "--sector-size 512 --sectors 18 --first0 1");
    EXPECT_EQ(custom.exitCode, 0) << custom.output;
    EXPECT_EQ(std::filesystem::file_size(home / "drive_c" / "CUSTOM.ZDK"), 8u + 40 * 18 * 512);

    // Cancelled at the second prompt: no disk in B: answers, so its prompt comes again.
    ASSERT_EQ(RunDuvo(home.path(), "drive B: --eject").exitCode, 0);
    ProgramRun noDisk = RunDuvo(home.path(), "copy A: B:");
    EXPECT_EQ(noDisk.exitCode, 1) << noDisk.output;

    EXPECT_EQ(RunDuvo(home.path(), "copy --help").exitCode, 0);
    EXPECT_EQ(RunDuvo(home.path(), "copy A:").exitCode, 2);
    EXPECT_EQ(RunDuvo(home.path(), "copy A: B: --sides 1").exitCode, 2);
    EXPECT_EQ(RunDuvo(home.path(), "copy A: --to-file X.ZDK --reformat").exitCode, 2);
    EXPECT_EQ(RunDuvo(home.path(), "copy A: D:").exitCode, 1);
}

// Analyze and the directory browser: what they show prints, and a walk down a path is the user's.
TEST(DuvoProgramTest, AnalyzeAndDirPrintWhatTheBrowserShows) {
    test::TempFolder home;
    const std::filesystem::path image = browse::test::MakeDosImage(
        home.path(), "tools.img", "TOOLDISK", {"SUB"},
        {{"HELLO.TXT", 6, "1998-01-05 14:30"}, {"SUB/INNER.TXT", 42, "2010-12-31 23:59"}, {"SUB/A.BIN", 7, "2011-01-01 00:00"}});
    ASSERT_FALSE(image.empty());
    ASSERT_EQ(RunDuvo(home.path(), "drive A: --insert " + image.string()).exitCode, 0);

    ProgramRun analyzed = RunDuvo(home.path(), "analyze A:");
    EXPECT_EQ(analyzed.exitCode, 0) << analyzed.output;
    for (const char* line : {"Disk is formatted as 1440 k bytes\n", "1 files, 1 dirs found in A:\\\n",
                             "[SUB]\nHELLO   .TXT        6 1998-Jan-05  14:30\n"}) {
        EXPECT_NE(analyzed.output.find(line), std::string::npos) << line << analyzed.output;
    }

    ProgramRun walked = RunDuvo(home.path(), "dir 'A:\\SUB' --sort size --reverse");
    EXPECT_EQ(walked.exitCode, 0) << walked.output;
    EXPECT_NE(walked.output.find("2 files, 1 dirs found in A:\\SUB\n"), std::string::npos) << walked.output;
    EXPECT_NE(walked.output.find("[..]\nINNER   .TXT       42"), std::string::npos) << walked.output;
    EXPECT_NE(walked.output.find("\nA       .BIN        7"), std::string::npos) << walked.output;

    ProgramRun missing = RunDuvo(home.path(), "dir A:NOPE");
    EXPECT_EQ(missing.exitCode, 1) << missing.output;
    EXPECT_NE(missing.output.find("\"[NOPE]\""), std::string::npos) << missing.output;
    EXPECT_EQ(RunDuvo(home.path(), "dir A: --sort colour").exitCode, 2);
    EXPECT_EQ(RunDuvo(home.path(), "analyze").exitCode, 2);

    const std::filesystem::path zeros = home / "zeros.img";
    test::WriteText(zeros, "");
    std::filesystem::resize_file(zeros, 1474560);
    ASSERT_EQ(RunDuvo(home.path(), "drive A: --insert " + zeros.string()).exitCode, 0);
    ProgramRun nonDos = RunDuvo(home.path(), "analyze A:");
    EXPECT_EQ(nonDos.exitCode, 0) << nonDos.output;
    EXPECT_NE(nonDos.output.find("DUVODisk: Disk was formatted as a non-DOS disk,  512 bytes per sector."),
              std::string::npos)
        << nonDos.output;
    EXPECT_EQ(RunDuvo(home.path(), "dir A:").exitCode, 1);

    ProgramRun empty = RunDuvo(home.path(), "analyze B:");
    EXPECT_EQ(empty.exitCode, 1) << empty.output;
}

// The viewer from the command line: the file is opened from the Disk Directory and its pages print,
// the one asked for or all of them, in the mode and character set asked for, which stay chosen.
TEST(DuvoProgramTest, ViewPrintsTheViewersPages) {
    test::TempFolder home;
    const std::filesystem::path image = browse::test::MakeDosImage(
        home.path(), "tools.img", "TOOLDISK", {"SUB"},
        {{"SUB/DATA.BIN", 300, "1998-01-05 14:30"}, {"MAKEFILE", 20, "1995-03-06 11:07"}});
    ASSERT_FALSE(image.empty());
    ASSERT_EQ(RunDuvo(home.path(), "drive A: --insert " + image.string()).exitCode, 0);

    // DATA.BIN counts up from 'S' (53h): 300 bytes, three Hex pages.
    ProgramRun first = RunDuvo(home.path(), "view 'a:\\sub\\data.bin' --hex");
    EXPECT_EQ(first.exitCode, 0) << first.output;
    EXPECT_EQ(first.output.find("A:\\SUB\\DATA.BIN\n      12c (hex) bytes in file\n     0  53  54  55  56  57  58  59  5a   STUVWXYZ\n"), 0u)
        << first.output;
    EXPECT_EQ(first.output.find("    80  "), std::string::npos) << "one page only";

    ProgramRun third = RunDuvo(home.path(), "view A:SUB/DATA.BIN --page 3");
    EXPECT_EQ(third.exitCode, 0) << third.output;
    EXPECT_NE(third.output.find("\n   120  73  74  75  76  77  78  79  7a   stuvwxyz\n"), std::string::npos) << third.output;
    EXPECT_NE(third.output.find("\n   128  7b  7c  7d  7e                   {|}~    \n"), std::string::npos) << third.output;

    ProgramRun decimal = RunDuvo(home.path(), "view A:SUB/DATA.BIN --dec --all");
    EXPECT_EQ(decimal.exitCode, 0) << decimal.output;
    for (const char* line : {"\n       0  083 084 085", "\n     296  123 124 125 126                  {|}~    \n",
                             // the stored character set, IBM: ANSI 83h is the PC's 9Fh, and ANSI has no 84h
                             "\n      48  131 132 133 134 135 136 137 138  \u0192??????S\n"})
        EXPECT_NE(decimal.output.find(line), std::string::npos) << line << decimal.output;
    EXPECT_NE(test::ReadText(home / "DUV4W.INI").find("FileDisplayMode=18"), std::string::npos);

    // MAKEFILE has no extension: its path ends in the dot.
    ProgramRun text = RunDuvo(home.path(), "view A:MAKEFILE --text --ibm");
    EXPECT_EQ(text.exitCode, 0) << text.output;
    EXPECT_EQ(text.output.find("A:\\MAKEFILE.\n       20 bytes in file\nMNOPQRSTUVWXYZ[\\]^_`\n"), 0u) << text.output;

    ProgramRun past = RunDuvo(home.path(), "view A:SUB/DATA.BIN --hex --page 4");
    EXPECT_EQ(past.exitCode, 1) << past.output;
    EXPECT_NE(past.output.find("duvo view: the file shows 3 pages; --page takes 1 to 3."), std::string::npos)
        << past.output;
    ProgramRun missing = RunDuvo(home.path(), "view A:NOPE.TXT");
    EXPECT_EQ(missing.exitCode, 1) << missing.output;
    EXPECT_NE(missing.output.find("\"NOPE    .TXT \""), std::string::npos) << missing.output;
    for (const char* wrong : {"view A:", "view A:X --hex --dec", "view A:X --page 0", "view A:X --page 2 --all",
                              "view A:X --ibm --ansi", "view A:X --colour"})
        EXPECT_EQ(RunDuvo(home.path(), wrong).exitCode, 2) << wrong;
}

// A Macintosh disk: analyze prints the Mac Directory Display, dir walks its folders by name, and what
// only a DOS disk has is refused with the flag to use.
TEST(DuvoProgramTest, AMacintoshDiskListsItsFolders) {
    test::TempFolder home;
    const std::filesystem::path image = home / "mac.img";
    ASSERT_TRUE(recognition::test::MakeHformatVolume(home.path(), image, "Mac Disk", true).made);
    ASSERT_EQ(RunDuvo(home.path(), "drive A: --insert " + image.string()).exitCode, 0);

    ProgramRun analyzed = RunDuvo(home.path(), "analyze A:");
    EXPECT_EQ(analyzed.exitCode, 0) << analyzed.output;
    for (const char* line : {"Volume is Mac Disk\n", "1 files; 1 folders in volume \n",
                             "\n (.. back to parent folder ..) \nFolder                  (Folder with 0 files) \n"}) {
        EXPECT_NE(analyzed.output.find(line), std::string::npos) << line << analyzed.output;
    }

    ProgramRun inside = RunDuvo(home.path(), "dir A: --folder folder");
    EXPECT_EQ(inside.exitCode, 0) << inside.output;
    EXPECT_NE(inside.output.find("\n (.. back to parent folder ..) \nFilename\n"), std::string::npos) << inside.output;
    ProgramRun up = RunDuvo(home.path(), "dir A: --folder ..");
    EXPECT_EQ(up.exitCode, 0) << up.output;
    EXPECT_NE(up.output.find("\nMac Disk                (Root folder with 2 files) \n"), std::string::npos)
        << up.output;

    const struct {
        const char* arguments;
        const char* refusal;
    } refused[] = {
        {"dir A:SUB", "--folder NAME/NAME"},
        {"dir A: --sort ext", "--sort ext is for DOS disks"},
        {"view A:README", "whose files cannot be opened"},
        {"dir A: --folder Nope", "\"Nope                    \""},
    };
    for (const auto& r : refused) {
        ProgramRun run = RunDuvo(home.path(), r.arguments);
        EXPECT_EQ(run.exitCode, 1) << r.arguments << run.output;
        EXPECT_NE(run.output.find(r.refusal), std::string::npos) << r.arguments << run.output;
    }
}

}  // namespace
}  // namespace duvo::cli
