/*
 * Copies the text byte by byte, turning each '~' into a carriage return and each '^' into a line
 * feed: "A~^B" becomes A, CR, LF, B.
 */
#include "app/boot_message_markup.h"

namespace duvo::app {

std::string ExpandBootMessageMarkup(std::string_view marked) {
    std::string bytes;
    for (char c : marked) {
        if (c == '~') {
            bytes += '\r';
        } else if (c == '^') {
            bytes += '\n';
        } else {
            bytes += c;
        }
    }
    return bytes;
}

}  // namespace duvo::app
