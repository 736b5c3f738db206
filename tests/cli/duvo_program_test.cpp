#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/wait.h>

#include <string>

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

}  // namespace
}  // namespace duvo::cli
