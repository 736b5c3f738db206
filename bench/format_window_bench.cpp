// How long a 2.88 meg format with verify takes in the desktop window (on whatever Qt platform runs it,
// offscreen in the benchmark script) and with duvo, each a whole run from start-up to the saved disk,
// in a home directory of its own; the median of several runs of each, and their ratio.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "app/start_up.h"
#include "cli/command_line.h"
#include "format/main_dialog.h"
#include "gui/gui_driver.h"
#include "platform/sound/sound_setting.h"
#include "platform/user/user_input.h"

namespace {

namespace md = duvo::format::main_dialog;
using Clock = std::chrono::steady_clock;
using duvo::user::UserInput;

constexpr const char* kDrive = "B:";
constexpr const char* kTypeName = "2.88 meg (DOS)";
constexpr int kDefaultRuns = 5;

// A home directory of its own for one run, with the default drives; removed afterwards.
class FreshHome {
  public:
    FreshHome() {
        static int count = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("duvo-bench-" + std::to_string(QCoreApplication::applicationPid()) + "-" +
                 std::to_string(++count));
        std::filesystem::create_directories(path_);
    }
    ~FreshHome() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The user of the window: answers every box the format shows with its default button, as Enter would.
// A message box means the format went wrong.
class BoxAnswerer {
  public:
    BoxAnswerer() {
        timer_.setInterval(1);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Answer(); });
        timer_.start();
    }
    bool failed() const { return failed_; }

  private:
    void Answer() {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            std::cerr << "format_window_bench: " << box->text().toStdString() << "\n";
            failed_ = true;
            box->reject();
            return;
        }
        auto* window = dynamic_cast<duvo::gui::DialogWindow*>(modal);
        if (!window) return;
        if (auto* button =
                qobject_cast<QAbstractButton*>(window->ControlWidget(window->dialog().DefaultButton()))) {
            button->click();
        }
    }

    QTimer timer_;
    bool failed_ = false;
};

// The desktop program's run: the window opens, the user chooses drive, type and Verify, presses
// "Do Format" and takes the completion box, and the program ends.
double DesktopRun() {
    FreshHome home;
    const Clock::time_point start = Clock::now();
    {
        duvo::gui::GuiDriver driver;
        driver.AddMenu(duvo::format::kHelpMenu);
        duvo::app::Program program(driver, duvo::kernel::HomeDirectoryResult{home.path(), {}},
                                   duvo::format::MainDialogShell(),
                                   duvo::sound::MakeSoundDriver(duvo::sound::CurrentSoundSetting(), nullptr));
        if (!duvo::app::StartProgram(program) || !driver.DispatchPosted() || !program.mainDialog) return -1;
        duvo::user::Dialog& main = *program.mainDialog;
        BoxAnswerer user;
        for (const UserInput& input :
             {UserInput::SelectText(md::kDriveList, kDrive), UserInput::SelectText(md::kTypeList, kTypeName),
              UserInput::Check(md::kVerify, true), UserInput::Press(md::kDoFormat)}) {
            const std::string refused = duvo::user::ApplyUserInput(main, input);
            if (!refused.empty()) {
                std::cerr << "format_window_bench: " << refused << "\n";
                return -1;
            }
            driver.DispatchPosted();
        }
        if (user.failed()) return -1;
        program.Release();
    }
    return MillisecondsSince(start);
}

// `duvo format B: --type 10 --verify`, in this process.
double DuvoRun() {
    FreshHome home;
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string> arguments = {"format", kDrive, "--type", kTypeName, "--verify"};
    const Clock::time_point start = Clock::now();
    const int exitCode = duvo::cli::RunCommandLine(
        arguments, duvo::cli::CommandContext{home.path(), "", home.path(), out, err});
    const double elapsed = MillisecondsSince(start);
    if (exitCode != duvo::cli::kExitOk) {
        std::cerr << "format_window_bench: duvo format failed: " << err.str() << "\n";
        return -1;
    }
    return elapsed;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

// format_window_bench [RUNS]
int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : kDefaultRuns;
    std::vector<double> desktop;
    std::vector<double> duvo;
    for (int run = 0; run < runs; ++run) {
        desktop.push_back(DesktopRun());
        duvo.push_back(DuvoRun());
        if (desktop.back() < 0 || duvo.back() < 0) return 1;
    }
    const double window = Median(desktop);
    const double terminal = Median(duvo);
    std::cout << "2.88 meg format with verify, median of " << runs << " runs:\n"
              << "  desktop window  " << window << " ms\n"
              << "  duvo            " << terminal << " ms\n"
              << "  ratio           " << window / terminal << " (aim: under 2)\n";
    return 0;
}
