// Single-byte code pages of the game's text (Windows-1252, and TIS-620 for Thai) to and from Unicode.
#pragma once

#include <cstdint>
#include <string>

namespace tb::codepage {

// The Unicode code point of a Windows-1252 byte (undefined bytes map to themselves).
uint32_t Cp1252ToUnicode(uint8_t byte);
// The Windows-1252 byte for a code point, or -1 when the page has none.
int UnicodeToCp1252(uint32_t codePoint);
// TIS-620: 0xA1-0xFB are Thai letters at U+0E01-U+0E5B; the lower half is ASCII.
uint32_t Tis620ToUnicode(uint8_t byte);

std::string Cp1252ToUtf8(const std::string& text);
// Characters outside the code page are dropped.
std::string Utf8ToCp1252(const std::string& text);
// Strict form for names read from disk: false (out untouched) when text is not well-formed UTF-8
// or holds a character the code page lacks, so the caller can keep the bytes as they are.
bool Utf8ToCp1252Exact(const std::string& text, std::string& out);
// The lower-case form of a Windows-1252 byte (ASCII and the accented Latin letters, Š Œ Ž Ÿ),
// for matching names without regard to letter case as Windows does.
uint8_t Cp1252Lower(uint8_t byte);

} // namespace tb::codepage
