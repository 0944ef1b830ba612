#pragma once
// Little-endian 16-bit fields and fixed-size texts: the one place that decodes and
// encodes the integers of every file the program reads or writes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vexlor {

inline std::int16_t get_i16(const std::uint8_t* bytes) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
}

inline void put_i16(std::uint8_t* bytes, std::int16_t value) {
    const auto raw = static_cast<std::uint16_t>(value);
    bytes[0] = static_cast<std::uint8_t>(raw & 0xFF);
    bytes[1] = static_cast<std::uint8_t>(raw >> 8);
}

// Copies `size` bytes of a text field from a record and ends it with a zero in its last
// byte, so the stored text holds at most size - 1 characters.
template <std::size_t N>
void get_text(char (&field)[N], const std::uint8_t* bytes) {
    std::memcpy(field, bytes, N);
    field[N - 1] = '\0';
}

// A text field as stored: up to its first zero byte, never past its own bytes, even
// when a damaged file left it without a terminator.
template <std::size_t N>
std::string_view text_of(const char (&field)[N]) {
    const void* end = std::memchr(field, '\0', N);
    return {field, end ? static_cast<std::size_t>(static_cast<const char*>(end) - field) : N};
}

}  // namespace vexlor
