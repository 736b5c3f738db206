/*
 * Shows every drive letter of the drive map as a row, and turns the user's button clicks into
 * drive map calls. The map is fetched from source_ on every action, because it is null until
 * start-up has made it; each public action then passes its result through Report. Report warns
 * when the window is visible and always calls Refresh, which rebuilds the rows and keeps the
 * selected letter. ShowButtons enables each button from the selected row. The Choose functions ask
 * the user for a file, density or device and then call the public actions.
 */
#include "gui/drives_window.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QVBoxLayout>

#include "disk_formats/drive_kind_table.h"
#include "gui/icon_library.h"
#include "platform/drives/drive_letter.h"

namespace duvo::gui {

namespace {

// The order matches the header labels set in the constructor.
enum Column { kDriveColumn, kKindColumn, kDiskColumn, kProtectedColumn };

// The drive letter is stored under this role on the drive column, as a QChar, and read back by
// SelectedLetter and SelectLetter.
constexpr int kLetterRole = Qt::UserRole;
const QSize kFirstSize(620, 300);
const QSize kSmallestSize(460, 200);

// Indexed by the numeric value of floppy::Density: ChooseDensity converts between an index and a
// density in both directions, so the order must follow that enum.
constexpr const char* kDensityNames[floppy::kDensityCount] = {
    "Double density (DD)",      // 360 k, 720 k
    "High density (HD)",        // 1.2 meg, 1.44 meg and the longer formats
    "Extra-high density (ED)",  // 2.88 meg
};

QString Path(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// The 5.25-inch icon is chosen by the drive kind's fiveInch capability; every other kind gets the
// 3.5-inch icon.
const char* DriveIcon(floppy::DriveKind kind) {
    return floppy::CapabilitiesOf(kind).fiveInch ? "DRV5_ICON" : "DRV3_ICON";
}

// A drive mapped to a host device shows only the device path, whether or not it has been opened,
// and no medium details. An empty drive shows "(no disk)". Otherwise the row shows the file name
// and the medium's highest density code in capitals, with the full path as a tooltip and the
// protect column filled.
QTreeWidgetItem* FloppyRow(const floppy::FloppyDrive& drive, const std::filesystem::path& device) {
    auto* row = new QTreeWidgetItem;
    row->setIcon(kDriveColumn, IconOf(DriveIcon(drive.kind())));
    row->setText(kKindColumn, QString::fromLatin1(disk_formats::DriveKindName(drive.kind())));
    if (!device.empty()) {
        row->setText(kDiskColumn, drive.host()
                                      ? QObject::tr("%1  (real drive)").arg(Path(device))
                                      : QObject::tr("%1  (real drive, not opened)").arg(Path(device)));
        return row;
    }
    if (!drive.HasMedium()) {
        row->setText(kDiskColumn, QObject::tr("(no disk)"));
        return row;
    }
    const floppy::Medium& medium = *drive.medium();
    const std::filesystem::path& file = drive.mediumFile();
    row->setText(kDiskColumn, QStringLiteral("%1  (%2)")
                                  .arg(file.empty() ? QObject::tr("a disk") : Path(file.filename()))
                                  .arg(QString::fromLatin1(floppy::DensityCode(medium.highest())).toUpper()));
    row->setToolTip(kDiskColumn, Path(file));
    row->setText(kProtectedColumn, medium.writeProtected() ? QObject::tr("write-protected") : QString());
    return row;
}

// Every action returns this when the source has no map yet, with no message box and no refresh.
drives::DriveMapResult NotReady() {
    return {drives::DriveMapStatus::kFailed, "The drives are not ready yet."};
}

// Fixed disks are folders: they get the standard folder icon and an empty protect column.
QTreeWidgetItem* FixedRow(const std::filesystem::path& folder, const QStyle& style) {
    auto* row = new QTreeWidgetItem;
    row->setIcon(kDriveColumn, style.standardIcon(QStyle::SP_DirIcon));
    row->setText(kKindColumn, QObject::tr("fixed disk"));
    row->setText(kDiskColumn, Path(folder));
    row->setToolTip(kDiskColumn, Path(folder));
    return row;
}

}  // namespace

// Every child widget is parented to the window, so Qt deletes them with it; the final Refresh
// fills the list and sets the buttons.
DrivesWindow::DrivesWindow(DriveMapSource source, QWidget* parent)
    : QWidget(parent, Qt::Window),
      source_(std::move(source)),
      list_(new QTreeWidget(this)),
      insert_(new QPushButton(tr("&Insert disk..."), this)),
      create_(new QPushButton(tr("&New disk..."), this)),
      saveAs_(new QPushButton(tr("Save &as..."), this)),
      eject_(new QPushButton(tr("&Eject"), this)),
      protect_(new QCheckBox(tr("Write-&protected"), this)),
      device_(new QPushButton(tr("&Real drive..."), this)) {
    setObjectName(QStringLiteral("Drives"));
    insert_->setObjectName(QStringLiteral("Insert"));
    create_->setObjectName(QStringLiteral("New"));
    saveAs_->setObjectName(QStringLiteral("SaveAs"));
    eject_->setObjectName(QStringLiteral("Eject"));
    protect_->setObjectName(QStringLiteral("Protect"));
    device_->setObjectName(QStringLiteral("RealDrive"));
    setWindowTitle(tr("DUVODisk Drives"));
    setMinimumSize(kSmallestSize);
    resize(kFirstSize);
    list_->setHeaderLabels({tr("Drive"), tr("Kind"), tr("Disk"), tr("Write-protect")});
    list_->setRootIsDecorated(false);
    list_->setIconSize(QSize(kIconSize, kIconSize));
    // Only the Disk column stretches. The last column no longer stretches, so it keeps the width
    // Refresh fits to its contents.
    list_->header()->setSectionResizeMode(kDiskColumn, QHeaderView::Stretch);
    list_->header()->setStretchLastSection(false);

    auto* hint = new QLabel(tr("Put a disk into a drive here when DUVODisk asks you to insert one."), this);
    hint->setWordWrap(true);
    auto* close = new QPushButton(tr("Close"), this);
    auto* buttons = new QHBoxLayout;
    for (QWidget* widget :
         {static_cast<QWidget*>(insert_), static_cast<QWidget*>(create_), static_cast<QWidget*>(saveAs_),
          static_cast<QWidget*>(eject_), static_cast<QWidget*>(protect_), static_cast<QWidget*>(device_)}) {
        buttons->addWidget(widget);
    }
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addWidget(list_);
    layout->addLayout(buttons);

    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { ShowButtons(); });
    connect(insert_, &QPushButton::clicked, this, [this] { ChooseDiskToInsert(); });
    connect(create_, &QPushButton::clicked, this, [this] { ChooseNewDisk(); });
    connect(saveAs_, &QPushButton::clicked, this, [this] { ChooseFileToSaveAs(); });
    connect(eject_, &QPushButton::clicked, this, [this] { EjectDisk(SelectedLetter()); });
    // clicked, unlike toggled, is not sent by the setChecked in ShowButtons, so only the user's
    // own click changes the protection.
    connect(protect_, &QCheckBox::clicked, this, [this](bool on) { Protect(SelectedLetter(), on); });
    connect(device_, &QPushButton::clicked, this, [this] { ChooseDevice(); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    Refresh();
}

void DrivesWindow::Refresh() {
    // Read before clear, because clearing the list drops the selection.
    const char selected = SelectedLetter();
    list_->clear();
    drives::DriveMap* map = source_();
    if (map) {
        for (char letter : map->Letters()) {
            const floppy::FloppyDrive* drive = map->Floppy(letter);
            QTreeWidgetItem* row =
                drive ? FloppyRow(*drive, map->Device(letter)) : FixedRow(map->Folder(letter), *style());
            row->setText(kDriveColumn, QString::fromStdString(drives::DriveName(letter)));
            row->setData(kDriveColumn, kLetterRole, QChar::fromLatin1(letter));
            list_->addTopLevelItem(row);
        }
    }
    // The Disk column is left out because it stretches to the remaining width.
    for (int column : {kDriveColumn, kKindColumn, kProtectedColumn}) list_->resizeColumnToContents(column);
    // With nothing selected before, drive A is tried. If no row matches, nothing is selected and
    // the buttons that need a drive stay disabled.
    SelectLetter(selected ? selected : 'A');
    ShowButtons();
}

char DrivesWindow::SelectedLetter() const {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    // 0 when no row is selected, which every caller treats as no drive.
    return selected.isEmpty() ? 0 : selected.first()->data(kDriveColumn, kLetterRole).toChar().toLatin1();
}

void DrivesWindow::SelectLetter(char letter) {
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list_->topLevelItem(i);
        // A letter with no row leaves the current item as it was.
        if (row->data(kDriveColumn, kLetterRole).toChar().toLatin1() == letter) list_->setCurrentItem(row);
    }
}

void DrivesWindow::ShowButtons() {
    drives::DriveMap* map = source_();
    const char letter = SelectedLetter();
    const floppy::FloppyDrive* drive = map && letter ? map->Floppy(letter) : nullptr;
    const bool hasDisk = drive && drive->HasMedium();
    // A real drive's disks go in and out by hand.
    const bool virtualDrive = drive != nullptr && map->Device(letter).empty();
    insert_->setEnabled(virtualDrive);
    create_->setEnabled(virtualDrive);
    device_->setEnabled(drive != nullptr);
    saveAs_->setEnabled(hasDisk);
    eject_->setEnabled(hasDisk);
    protect_->setEnabled(hasDisk);
    // The box mirrors the medium, and is cleared when there is no disk.
    protect_->setChecked(hasDisk && drive->medium()->writeProtected());
}

drives::DriveMapResult DrivesWindow::Report(const drives::DriveMapResult& result) {
    // Calls made while the window is hidden return their failure without a box.
    if (!result.ok() && isVisible()) {
        QMessageBox::warning(this, windowTitle(), QString::fromStdString(result.message));
    }
    Refresh();
    return result;
}

drives::DriveMapResult DrivesWindow::InsertDisk(char letter, const std::filesystem::path& file) {
    drives::DriveMap* map = source_();
    if (!map) return NotReady();
    return Report(map->Insert(letter, file));
}

drives::DriveMapResult DrivesWindow::CreateDisk(char letter, const std::filesystem::path& file,
                                                std::optional<floppy::Density> density) {
    drives::DriveMap* map = source_();
    if (!map) return NotReady();
    return Report(map->CreateDisk(letter, file, density));
}

drives::DriveMapResult DrivesWindow::SaveDiskAs(char letter, const std::filesystem::path& file) {
    drives::DriveMap* map = source_();
    if (!map) return NotReady();
    return Report(map->SaveAs(letter, file));
}

drives::DriveMapResult DrivesWindow::EjectDisk(char letter) {
    drives::DriveMap* map = source_();
    if (!map) return NotReady();
    drives::DriveMapResult result = map->Eject(letter);
    // Only a kKindCannotHold failure, while the window is visible, offers a way out. If the user
    // agrees, the disk is moved into a track image and the eject is tried again. A failed move is
    // what gets reported, and the disk stays in. Declining reports the first failure.
    if (result.status == drives::DriveMapStatus::kKindCannotHold && isVisible() &&
        QMessageBox::question(this, windowTitle(),
                              QString::fromStdString(result.message) +
                                  tr("\n\nKeep the disk in a track image beside it, and eject it then?")) ==
            QMessageBox::Yes) {
        result = map->MoveToTrackImage(letter);
        if (result.ok()) result = map->Eject(letter);
    }
    return Report(result);
}

drives::DriveMapResult DrivesWindow::Protect(char letter, bool on) {
    drives::DriveMap* map = source_();
    if (!map) return NotReady();
    return Report(map->SetWriteProtected(letter, on));
}

drives::DriveMapResult DrivesWindow::MapDevice(char letter, const std::filesystem::path& device) {
    drives::DriveMap* map = source_();
    if (!map) return NotReady();
    return Report(map->MapDevice(letter, device));
}

void DrivesWindow::ChooseDevice() {
    const char letter = SelectedLetter();
    drives::DriveMap* map = source_();
    if (!map || !map->Floppy(letter)) return;
    bool chosen = false;
    // Offers /dev/fd0 as the default. Cancelling, or leaving the text empty, maps nothing.
    const QString device = QInputDialog::getText(
        this, windowTitle(),
        tr("The host's floppy drive for %1 (/dev/fd0, or /dev/sdX for a USB floppy drive):")
            .arg(QString::fromStdString(drives::DriveName(letter))),
        QLineEdit::Normal, QStringLiteral("/dev/fd0"), &chosen);
    if (chosen && !device.isEmpty()) MapDevice(letter, device.toStdString());
}

void DrivesWindow::ChooseDiskToInsert() {
    const char letter = SelectedLetter();
    drives::DriveMap* map = source_();
    if (!map || !letter) return;
    // Opens in the map's home folder, with the image kinds first and all files as the alternative.
    const QString file = QFileDialog::getOpenFileName(
        this, tr("Insert a disk into %1").arg(QString::fromStdString(drives::DriveName(letter))),
        Path(map->home()), tr("Disks (*.dti *.imd *.img *.ima);;All files (*)"));
    if (!file.isEmpty()) InsertDisk(letter, file.toStdString());
}

std::optional<floppy::Density> DrivesWindow::ChooseDensity(floppy::DriveKind kind) {
    QStringList names;
    // Lists from the drive kind's highest density down to index 0, so the preselected first item
    // is the highest. For example, a highest density of HD (index 1) gives HD, then DD.
    for (int density = static_cast<int>(floppy::CapabilitiesOf(kind).highest); density >= 0; --density) {
        names.append(tr(kDensityNames[density]));
    }
    bool chosen = false;
    const QString name =
        QInputDialog::getItem(this, windowTitle(), tr("What kind of disk?"), names, 0, false, &chosen);
    if (!chosen) return std::nullopt;
    for (int density = 0; density < floppy::kDensityCount; ++density) {
        // The choice is matched back by its translated text; the list is not editable, so a
        // confirmed choice always matches one entry.
        if (name == tr(kDensityNames[density])) return static_cast<floppy::Density>(density);
    }
    return std::nullopt;
}

void DrivesWindow::ChooseNewDisk() {
    const char letter = SelectedLetter();
    drives::DriveMap* map = source_();
    const floppy::FloppyDrive* drive = map && letter ? map->Floppy(letter) : nullptr;
    if (!drive) return;
    // The density is asked first; cancelling it skips the file dialog.
    const std::optional<floppy::Density> density = ChooseDensity(drive->kind());
    if (!density) return;
    const QString file = QFileDialog::getSaveFileName(
        this, tr("A new, blank disk for %1").arg(QString::fromStdString(drives::DriveName(letter))),
        Path(map->home() / "new-disk.dti"), tr("DUVO track images (*.dti);;ImageDisk files (*.imd)"));
    if (!file.isEmpty()) CreateDisk(letter, file.toStdString(), density);
}

// The kind follows the name the user gives. The map never replaces a file and says so, so the dialog
// does not offer to.
void DrivesWindow::ChooseFileToSaveAs() {
    const char letter = SelectedLetter();
    drives::DriveMap* map = source_();
    const floppy::FloppyDrive* drive = map && letter ? map->Floppy(letter) : nullptr;
    if (!drive || !drive->HasMedium()) return;
    // Suggests the medium's own file, or "disk" in the home folder, with its extension replaced by
    // the ImageDisk one.
    std::filesystem::path suggested =
        drive->mediumFile().empty() ? map->home() / "disk" : drive->mediumFile();
    suggested.replace_extension(floppy::kImageDiskExtension);
    const QString file = QFileDialog::getSaveFileName(
        this, tr("Save the disk in %1 as").arg(QString::fromStdString(drives::DriveName(letter))),
        Path(suggested),
        tr("ImageDisk files (*.imd);;DUVO track images (*.dti);;Raw images (*.img *.ima);;All files (*)"),
        nullptr, QFileDialog::DontConfirmOverwrite);
    if (!file.isEmpty()) SaveDiskAs(letter, file.toStdString());
}

}  // namespace duvo::gui
