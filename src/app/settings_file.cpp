/*
 * Reads and writes the settings file through a profile, using the integer and string key tables to
 * find each field's section and key name. Load reads every key with the current value as its
 * default and clamps it into range. The single-key Write methods look a field up and write it at
 * once. SettingsWrite collects key and value text in the order added, so a dialog can send many
 * keys in one write. SaveAtExit writes the shutdown keys in a fixed order.
 */
#include "app/settings_file.h"

#include <algorithm>
#include <utility>

#include "app/settings_keys.h"

namespace duvo::app {

namespace {

// Linear search of the table by member pointer. A field with no row gives nullptr, and every
// caller then writes nothing for it.
const IntegerKey* FindKey(int Settings::*field) {
    for (const IntegerKey& key : kIntegerKeys) {
        if (key.field == field) return &key;
    }
    return nullptr;
}

const StringKey* FindKey(std::string Settings::*field) {
    for (const StringKey& key : kStringKeys) {
        if (key.field == field) return &key;
    }
    return nullptr;
}

// The key name comes from the drive kind's row in the drive kind table.
const char* TypePositionKey(floppy::DriveKind kind) {
    return disk_formats::DriveKindRowOf(kind).rememberedBy;
}

constexpr const char* kSetup = kSectionNames[static_cast<int>(Section::kSetup)];
constexpr const char* kCustom = kSectionNames[static_cast<int>(Section::kCustom)];

// The main dialog's choices, after the type positions and cylinder counts, in the order written.
constexpr int Settings::*kExitChoices[] = {
    &Settings::defDrive,
    &Settings::defType,
    &Settings::xVerify,
    &Settings::systemDrive,
    &Settings::verify,
    &Settings::useNsa,
    &Settings::bootMode,
    &Settings::system,
    &Settings::quickFormat,
    &Settings::includeVolumeLabel,
    &Settings::includeSerialNumber,
};

}  // namespace

SettingsWrite& SettingsWrite::Add(int Settings::*field) {
    // The integer is turned into text here, so a later change to the field does not alter this
    // queued key.
    if (const IntegerKey* key = FindKey(field))
        keys_.push_back({SectionName(key->section), key->name, std::to_string(settings_.*field)});
    return *this;
}

SettingsWrite& SettingsWrite::Add(std::string Settings::*field) {
    if (const StringKey* key = FindKey(field))
        keys_.push_back({SectionName(key->section), key->name, settings_.*field});
    return *this;
}

SettingsWrite& SettingsWrite::AddBootFile(int index) {
    // An index outside 0..7 is ignored rather than queued.
    if (index >= 0 && index < kBootFileCount)
        keys_.push_back({kCustom, kBootFileKeys[index], settings_.bootFiles[index]});
    return *this;
}

SettingsWrite& SettingsWrite::AddDmfGap(const disk_formats::DiskCatalogue& catalogue) {
    keys_.push_back({kSetup, disk_formats::kDmfGapKey, std::to_string(catalogue.DmfGap())});
    return *this;
}

SettingsFile::SettingsFile(std::filesystem::path path) : profile_(std::move(path)) {}

void SettingsFile::Load(Settings& settings, disk_formats::DiskCatalogue& catalogue) const {
    for (const IntegerKey& key : kIntegerKeys) {
        const int value = profile_.GetInt(SectionName(key.section), key.name, settings.*key.field);
        // For example, Retry=20 in the file becomes 9. A missing key keeps the field's current
        // value, which the clamp also bounds.
        settings.*key.field = std::clamp(value, key.low, key.high);
    }
    for (int kind = 0; kind < floppy::kDriveKindCount; ++kind) {
        const auto driveKind = static_cast<floppy::DriveKind>(kind);
        const int value = profile_.GetInt(kSetup, TypePositionKey(driveKind), settings.typePositions[kind]);
        // Each drive kind's position is kept within its own type list, from 0 to that list's count
        // minus one.
        settings.typePositions[kind] = std::clamp(value, 0, disk_formats::TypeCount(driveKind) - 1);
    }
    for (const StringKey& key : kStringKeys) {
        settings.*key.field =
            profile_.GetString(SectionName(key.section), key.name, settings.*key.field, key.bufferSize);
    }
    for (int i = 0; i < kBootFileCount; ++i) {
        settings.bootFiles[i] =
            profile_.GetString(kCustom, kBootFileKeys[i], settings.bootFiles[i], kBootFileBufferSize);
    }
    // The gap is bounded to 5..16 before the catalogue takes it.
    catalogue.SetDmfGap(std::clamp(profile_.GetInt(kSetup, disk_formats::kDmfGapKey, catalogue.DmfGap()),
                                   kDmfGapLow, kDmfGapHigh));
    for (const disk_formats::DiskType type : disk_formats::kAllDiskTypes) {
        const int cylinders =
            profile_.GetInt(kCustom, disk_formats::CylindersKey(type), catalogue.Cylinders(type));
        // Each type keeps at least one cylinder and at most its own maximum.
        catalogue.SetCylinders(type, std::clamp(cylinders, 1, disk_formats::MaxCylinders(type)));
    }
}

void SettingsFile::Write(const Settings& settings, int Settings::*field) {
    if (const IntegerKey* key = FindKey(field))
        profile_.WriteInt(SectionName(key->section), key->name, settings.*field);
}

void SettingsFile::Write(const Settings& settings, std::span<int Settings::*const> fields) {
    SettingsWrite keys(settings);
    // Fields without a table row are skipped by Add, so only known keys reach the single write.
    for (int Settings::*field : fields) keys.Add(field);
    Write(keys);
}

void SettingsFile::Write(const SettingsWrite& keys) {
    // An empty collection makes no WriteKeys call.
    if (!keys.keys().empty()) profile_.WriteKeys(keys.keys());
}

void SettingsFile::Write(const Settings& settings, std::string Settings::*field) {
    if (const StringKey* key = FindKey(field)) {
        profile_.WriteString(SectionName(key->section), key->name, settings.*field);
    }
}

void SettingsFile::WriteTypePosition(const Settings& settings, floppy::DriveKind kind) {
    profile_.WriteInt(kSetup, TypePositionKey(kind), settings.typePositions[static_cast<int>(kind)]);
}

void SettingsFile::WriteCylinders(const disk_formats::DiskCatalogue& catalogue, disk_formats::DiskType type) {
    profile_.WriteInt(kCustom, disk_formats::CylindersKey(type), catalogue.Cylinders(type));
}

void SettingsFile::SaveAtExit(const Settings& settings, const disk_formats::DiskCatalogue& catalogue) {
    // The label and serial are written only when the user keeps them; otherwise the file's entries
    // are left as they were.
    if (settings.keepLabel) Write(settings, &Settings::volumeLabel);
    if (settings.keepSerial) Write(settings, &Settings::serialNumber);
    for (int kind = 0; kind < floppy::kDriveKindCount; ++kind) {
        WriteTypePosition(settings, static_cast<floppy::DriveKind>(kind));
    }
    for (const disk_formats::DiskType type : disk_formats::kAllDiskTypes) WriteCylinders(catalogue, type);
    // The main dialog's choices come last, written one key at a time in kExitChoices order.
    for (int Settings::*field : kExitChoices) Write(settings, field);
}

}  // namespace duvo::app
