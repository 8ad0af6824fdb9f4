#pragma once

#include <string>
#include <string_view>

namespace ulvo {

// The options file stores names in the Western Windows code page, one byte per character.
// A character that code page cannot hold is written as '?', so a name's length in characters
// always equals its length in bytes and the file stays readable.
std::string AnsiFromUtf8(std::string_view utf8);
std::string Utf8FromAnsi(std::string_view ansi);

} // namespace ulvo
