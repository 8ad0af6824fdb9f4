/*
 * Converts text between UTF-8 and a one-byte code page whose bytes equal their Unicode code
 * points, except 0x80..0x9F, which go through a 32-entry table. Converting to the code page reads
 * one UTF-8 sequence at a time and writes exactly one byte for it, with '?' for a malformed
 * sequence or a character the page lacks. Converting back writes one to three UTF-8 bytes per
 * byte. The helpers work one character at a time and share no state beyond the constant table.
 */
#include "table/AnsiCodePage.h"

#include <array>
#include <cstdint>

namespace ulvo {
namespace {

// Bytes 0x80..0x9F of the code page; the five unassigned bytes stand for the C1 controls of the
// same number, as the system's own conversion does.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Above any value a four-byte sequence can decode to (at most 0x1FFFFF), so it never collides with
// a real code point.
constexpr char32_t kInvalid = 0xFFFFFFFF;

char32_t FromAnsiByte(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

char ToAnsiByte(char32_t code)
{
    // Code points 0x00..0x7F and 0xA0..0xFF are the byte itself; only the others need the table
    // search, and one absent from it becomes '?'.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<char>(code);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == code)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

// Decodes one UTF-8 sequence at `pos` and moves past it; a malformed sequence yields kInvalid
// and consumes one byte.
char32_t NextCodePoint(std::string_view text, std::size_t &pos)
{
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t code = 0;
    // For example, "é" as C3 A9: the lead 0xC3 gives extra 1 and code 0x03, then (0x03 << 6) |
    // 0x29 = 0xE9.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07;
    } else {
        // Stray continuation bytes 0x80..0xBF and leads 0xF8 and above start no sequence.
        return kInvalid;
    }
    const std::size_t start = pos;
    for (int i = 0; i < extra; ++i) {
        if (pos >= text.size() || (static_cast<unsigned char>(text[pos]) & 0xC0) != 0x80) {
            // Rewinds to just after the lead byte, so the bytes that follow are decoded afresh
            // rather than swallowed.
            pos = start;
            return kInvalid;
        }
        code = (code << 6) | (static_cast<unsigned char>(text[pos++]) & 0x3F);
    }
    return code;
}

void AppendUtf8(std::string &out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

std::string AnsiFromUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    // NextCodePoint always advances pos by at least one, so the loop ends, and each code point
    // gives one byte, so the output is never longer than the input.
    for (std::size_t pos = 0; pos < utf8.size();) {
        const char32_t code = NextCodePoint(utf8, pos);
        out += code == kInvalid ? '?' : ToAnsiByte(code);
    }
    return out;
}

std::string Utf8FromAnsi(std::string_view ansi)
{
    std::string out;
    out.reserve(ansi.size() * 2);
    for (const char byte : ansi)
        AppendUtf8(out, FromAnsiByte(static_cast<unsigned char>(byte)));
    return out;
}

} // namespace ulvo
