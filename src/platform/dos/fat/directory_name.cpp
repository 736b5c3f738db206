/*
 * Matches 11-character directory-form names against search patterns field by field. The
 * 8-character name and the 3-character extension are checked separately, so a '*' ends only the
 * comparison of its own field.
 */
#include "platform/dos/fat/directory_name.h"

#include <cstddef>

namespace duvo::dos::fat {
namespace {

constexpr std::size_t kNameLength = 8;

bool FieldMatches(const char* name, const char* pattern, std::size_t length) {
    for (std::size_t i = 0; i < length; ++i) {
        if (pattern[i] == '*') return true;
        if (pattern[i] != '?' && pattern[i] != name[i]) return false;
    }
    return true;
}

}  // namespace

bool MatchesPattern(const DirectoryName& name, const DirectoryName& pattern) {
    return FieldMatches(name.data(), pattern.data(), kNameLength) &&
           FieldMatches(name.data() + kNameLength, pattern.data() + kNameLength, name.size() - kNameLength);
}

}  // namespace duvo::dos::fat
