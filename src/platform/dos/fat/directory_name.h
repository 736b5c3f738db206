#pragma once

#include <array>
#include <span>

namespace duvo::dos::fat {

// A name in directory form: 8 name and 3 extension characters, blank-padded, no dot ("README  TXT").
// Callers hand names already checked as 8.3 names and in upper case; "." and ".." are the entries
// of those names that every subdirectory holds.
using DirectoryName = std::array<char, 11>;

// A path from the root, one name per level; empty for the root itself.
using DirectoryPath = std::span<const DirectoryName>;

// Whether a name matches a search pattern in directory form: '?' matches any character (and a blank
// past the end of a shorter name, as in DOS), '*' the rest of its field (name or extension).
bool MatchesPattern(const DirectoryName& name, const DirectoryName& pattern);

}  // namespace duvo::dos::fat
