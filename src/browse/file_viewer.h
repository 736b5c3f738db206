#pragma once

#include <cstdint>
#include <string>

#include "app/program.h"
#include "platform/dos/dos.h"
#include "platform/user/dialog_template.h"

namespace duvo::browse {

// The controls of DISPLAY.
namespace file_viewer {
inline constexpr int kPath = 155;
inline constexpr int kStatus = 149;
inline constexpr int kOffsets = 514;
inline constexpr int kBinary = 500;
inline constexpr int kCharacters = 504;
inline constexpr int kText = 154;
inline constexpr int kScrollBar = 513;
inline constexpr int kPageUp = 170;    // "<<"
inline constexpr int kPageDown = 502;  // ">>"
inline constexpr int kStart = 501;
inline constexpr int kEnd = 503;
inline constexpr int kHex = 508;
inline constexpr int kDecimal = 509;
inline constexpr int kTextOnly = 510;
inline constexpr int kAnsi = 511;
inline constexpr int kIbm = 512;
inline constexpr int kOk = 101;
}  // namespace file_viewer

// The status line of a file that cannot be opened or read.
inline constexpr const char* kReadErrorStatus = "[file read error]";

extern const user::DialogTemplate kFileViewerTemplate;  // DISPLAY

// What one opening of the viewer keeps: the file, open from the opening to OK, and where it stands.
struct FileViewerState {
    explicit FileViewerState(std::string path) : path(std::move(path)) {}

    std::string path;  // A:\SUB\README.TXT
    bool open = false;
    dos::DosHandle handle = 0;
    std::uint32_t size = 0;
    std::uint32_t offset = 0;
    int lineStart = 0;  // of the text page shown: where its fifteenth line starts, or -1
};

bool DO_DISP(app::Program& program, FileViewerState& state, user::Dialog& dialog, const user::Message& message);

// "View File Contents" of the file at `path`, modal over `owner`; the file is only read.
void ShowFile(app::Program& program, const std::string& path, user::Window* owner);

}  // namespace duvo::browse
