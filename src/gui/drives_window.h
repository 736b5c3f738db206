#pragma once

#include <QCheckBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>

#include "platform/drives/drive_map.h"
#include "platform/floppy/density.h"

namespace duvo::gui {

// The drives window: what the user does with the disks of the virtual drives, in place of putting a
// disk in a real drive. It is a window of the platform's own, never blocked by the program's modal
// boxes, so the user can insert the disk that an insert-disk prompt asks for.
class DrivesWindow final : public QWidget {
  public:
    // The drive map of the running program; null before start-up has made it.
    using DriveMapSource = std::function<drives::DriveMap*()>;

    explicit DrivesWindow(DriveMapSource source, QWidget* parent = nullptr);

    // Shows the drives as they are now.
    void Refresh();
    // The drive of the selected row, or 0.
    char SelectedLetter() const;
    void SelectLetter(char letter);

    // What the buttons do once the user has chosen a file. Each shows what went wrong, and answers it.
    drives::DriveMapResult InsertDisk(char letter, const std::filesystem::path& file);
    drives::DriveMapResult CreateDisk(char letter, const std::filesystem::path& file,
                                      std::optional<floppy::Density> density);
    drives::DriveMapResult SaveDiskAs(char letter, const std::filesystem::path& file);
    drives::DriveMapResult EjectDisk(char letter);
    drives::DriveMapResult Protect(char letter, bool on);
    // Makes the drive stand for the host's floppy drive at the device path.
    drives::DriveMapResult MapDevice(char letter, const std::filesystem::path& device);

    QTreeWidget* list() const { return list_; }

  private:
    void ChooseDiskToInsert();
    void ChooseNewDisk();
    void ChooseFileToSaveAs();
    void ChooseDevice();
    void ShowButtons();
    std::optional<floppy::Density> ChooseDensity(floppy::DriveKind kind);
    drives::DriveMapResult Report(const drives::DriveMapResult& result);

    DriveMapSource source_;
    QTreeWidget* list_;
    QPushButton* insert_;
    QPushButton* create_;
    QPushButton* saveAs_;
    QPushButton* eject_;
    QCheckBox* protect_;
    QPushButton* device_;
};

}  // namespace duvo::gui
