/*
 * Builds the printable name in one pass, byte by byte, swapping backslashes and ASCII control
 * bytes for escapes.
 */
#include "EscapedName.h"

std::string escapedName(const std::string& name) {
    static const char digits[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(name.size());
    for (const char c : name) {
        // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            shown += "\\\\";
        } else if (byte == '\t') {
            shown += "\\t";
        } else if (byte == '\n') {
            shown += "\\n";
        } else if (byte == '\r') {
            shown += "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            shown += "\\x";
            // High half first: 0x1b gives 1, then b.
            shown += digits[byte >> 4];
            shown += digits[byte & 0xf];
        } else {
            shown += c;
        }
    }
    return shown;
}
