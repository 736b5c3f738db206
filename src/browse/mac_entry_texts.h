#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "disk_formats/hfs_catalog_layout.h"
#include "disk_formats/hfs_catalog_record.h"

namespace duvo::browse {

// A name as an entry shows it: whole and padded to 24 columns, or, from 24 characters on, its first 20
// and "...".
std::string MacNameField(const std::string& name);

// The entry text of a folder record (type 1) or a file record (type 2) of the Mac browser: the name
// to 24 columns, a long name cut to 20 characters and "...", then the folder's text and ID or the
// file's size and date, with the separators.
std::string MacFolderEntry(const disk_formats::HfsCatalogRecord& record);
std::string MacFileEntry(const disk_formats::HfsCatalogRecord& record);
// " (.. back to parent folder ..) " and the parent's ID.
inline constexpr const char* kMacParentText = " (.. back to parent folder ..) ";
std::string MacParentEntry(std::uint32_t parent);

// What the display list shows of a folder entry, and the folder ID it leads to (0 for none).
std::string MacFolderLine(std::string_view entry);
std::uint32_t MacFolderTarget(std::string_view entry);

// The sort list entry of a file entry: by name (modes 0 and 1, "Type" having no key of its own),
// size (2) or date (3).
std::string MacSortEntry(std::string_view entry, int mode);

}  // namespace duvo::browse
