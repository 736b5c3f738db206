/*
 * Provides the services of the program-wide state. Drive lookups go through the machine's host
 * bridge, with an empty table before start-up. The log, sound and message helpers read the
 * settings and the main dialog. At the end of an operation or of the run, the machine's save
 * results go to ShowDriveProblems, which either reports each problem or offers a track image.
 */
#include "app/program.h"

#include <utility>

#include "app/event_log.h"
#include "app/sound_cue.h"

namespace duvo::app {

namespace {

// What the platform's version query answers: 3.10, the major version in the low byte.
constexpr std::uint16_t kPlatformVersion = 0x0A03;

// Returned by reference while there is no machine, so it must live for the whole run.
const engine::FloppyDriveTable kNoFloppyDrives{};

}  // namespace

Program::Program(user::UserDriver& driver, kernel::HomeDirectoryResult home, ShellDialogs dialogs,
                 std::unique_ptr<sound::SoundDriver> voices)
    : driver(driver), home(std::move(home)), dialogs(dialogs), voices_(std::move(voices)) {}

const engine::FloppyDriveTable& Program::floppyDrives() const {
    return machine ? machine->hostBridge().floppyDrives() : kNoFloppyDrives;
}

const engine::FloppyDriveEntry* Program::CurrentDrive() const {
    return floppyDrives().At(settings.defDrive);
}

void Program::SoundCue(int n) {
    if (voices_) app::SoundCue(n, settings.beep, *voices_);
}

void Program::LogEvent(int n) {
    // Fields the program cannot learn stay 0: the DOS version when there is no machine, and the
    // drive numbers and kind when there is no current drive.
    LogSetup setup;
    setup.floppyDriveCount = floppyDrives().count;
    setup.platformVersion = kPlatformVersion;
    setup.diskType = mainState.currentDiskType.number();
    if (machine) setup.dosVersion = machine->hostBridge().dosMajorVersion();
    if (const engine::FloppyDriveEntry* drive = CurrentDrive()) {
        setup.dosDrive = drive->dosDrive;
        setup.biosUnit = drive->biosUnit;
        setup.driveKind = static_cast<int>(drive->driveKind);
    }
    // A new EventLog is built on each call from the current logPath and the current Log setting.
    EventLog(logPath).LogEvent(n, settings.log, setup);
}

user::MessageBoxButton Program::Message(const std::string& text, const std::string& caption,
                                        user::MessageBoxIcon icon, user::MessageBoxButtons buttons) {
    return driver.ShowMessageBox({text, caption, icon, buttons}, mainDialog);
}

user::DialogProcedure Program::Procedure(ProgramProcedure procedure) {
    // The procedure captures this program by pointer, so the program must outlive every dialog the
    // driver runs with it.
    return [this, procedure](user::Dialog& dialog, const user::Message& message) {
        return procedure(*this, dialog, message);
    };
}

int Program::RunModal(const user::DialogTemplate& dialogTemplate, ProgramProcedure procedure) {
    return driver.RunModal(dialogTemplate, Procedure(procedure), mainDialog);
}

void Program::EndOperation() {
    if (machine) ShowDriveProblems(machine->SaveChangedDisks());
}

void Program::Release() {
    if (machine) ShowDriveProblems(machine->Release());
}

void Program::ShowDriveProblems(const std::vector<drives::DriveProblem>& problems) {
    for (const drives::DriveProblem& problem : problems) {
        // A disk whose file kind cannot hold it gets the track-image offer instead of an error
        // box.
        if (problem.status == drives::DriveMapStatus::kKindCannotHold) {
            OfferTrackImage(problem);
            continue;
        }
        Message(problem.message, "DUVODisk", user::MessageBoxIcon::kError);
    }
}

// The kind of the disk's file cannot hold what the disk has become; rather than lose the disk, offer the
// track image beside it. Declining leaves the old file as it was.
void Program::OfferTrackImage(const drives::DriveProblem& problem) {
    const std::string question = problem.message + "\n\nSave the disk as a track image now?";
    if (Message(question, "DUVODisk", user::MessageBoxIcon::kQuestion, user::MessageBoxButtons::kYesNo) !=
        user::MessageBoxButton::kYes) {
        return;
    }
    // Uses the machine without checking it, which works because both callers of ShowDriveProblems
    // check the machine first.
    const drives::DriveMapResult moved = machine->driveMap().MoveToTrackImage(problem.letter);
    if (!moved.ok()) Message(moved.message, "DUVODisk", user::MessageBoxIcon::kError);
}

}  // namespace duvo::app
