#pragma once

#include <string>
#include <string_view>

#include "app/disk_prompt.h"
#include "app/prompt_disk_text.h"
#include "app/status_box.h"
#include "platform/user/transcript.h"

namespace duvo::test {

// Transcript lines of the boxes formatting and copying show, found by their templates and the
// controls' names: a status line (app::status_box), the insert-disk prompt and the completion box.
inline std::string StatusLine(int id, std::string_view text) {
    return user::TextLine(app::kStatusBoxTemplate.name, id, text);
}

inline std::string StatusLinePrefix(int id) {
    return user::TextLinePrefix(app::kStatusBoxTemplate.name, id);
}

inline std::string PromptLine(std::string_view text) {
    return user::TextLine(app::kDiskPromptTemplate.name, app::kPromptText, text);
}

inline std::string PromptLinePrefix() {
    return user::TextLinePrefix(app::kDiskPromptTemplate.name, app::kPromptText);
}

inline std::string DoneBoxLinePrefix() {
    return user::TextLinePrefix(app::kFormatDoneBoxTemplate.name, app::kPromptText);
}

}  // namespace duvo::test
