#include "format/format_messages.h"

#include <cstdio>

namespace duvo::format {

std::string TargetProblemText(unsigned status) {
    char text[64];
    std::snprintf(text, sizeof text, format_message::kTargetProblem, status);
    return text;
}

std::string TooManyCylindersText(int cylinders, const char* typeName) {
    char text[128];
    std::snprintf(text, sizeof text, format_message::kTooManyCylinders, cylinders, typeName);
    return text;
}

}  // namespace duvo::format
