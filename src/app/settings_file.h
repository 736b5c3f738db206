#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "app/settings.h"
#include "disk_formats/disk_catalogue.h"
#include "platform/kernel/profile.h"

namespace duvo::app {

// Keys of the settings gathered to be written together, in the order they are added, each with the
// value it has when added.
class SettingsWrite {
  public:
    explicit SettingsWrite(const Settings& settings) : settings_(settings) {}

    SettingsWrite& Add(int Settings::*field);
    SettingsWrite& Add(std::string Settings::*field);
    SettingsWrite& AddBootFile(int index);  // BootFile1 .. BootFile8: 0 .. 7
    SettingsWrite& AddDmfGap(const disk_formats::DiskCatalogue& catalogue);

    std::span<const kernel::ProfileKeyValue> keys() const { return keys_; }

  private:
    const Settings& settings_;
    std::vector<kernel::ProfileKeyValue> keys_;
};

// DUV4W.INI: read whole once at start-up, written one key at a time (integers as decimal text).
// Write failures are not reported: the in-memory values stay what the user chose.
class SettingsFile {
  public:
    explicit SettingsFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return profile_.path(); }
    // Larger than any settings file can be: it was not read, and nothing is written into it.
    bool tooLarge() const { return profile_.loadStatus() == kernel::ProfileLoadStatus::kTooLarge; }

    // Reads every key in the tables' order; a missing key keeps the value given, absurd values are
    // brought within their bounds.
    void Load(Settings& settings, disk_formats::DiskCatalogue& catalogue) const;

    void Write(const Settings& settings, int Settings::*field);
    void Write(const Settings& settings, std::string Settings::*field);
    // Several keys at once, in one replacement of the file.
    void Write(const Settings& settings, std::span<int Settings::*const> fields);
    void Write(const SettingsWrite& keys);
    void WriteTypePosition(const Settings& settings, floppy::DriveKind kind);
    void WriteCylinders(const disk_formats::DiskCatalogue& catalogue, disk_formats::DiskType type);

    // The keys the shutdown writes, in their order: the volume label and serial number when the user
    // keeps them, the type positions, the cylinder counts, then the main dialog's choices.
    void SaveAtExit(const Settings& settings, const disk_formats::DiskCatalogue& catalogue);

  private:
    kernel::ProfileFile profile_;
};

}  // namespace duvo::app
