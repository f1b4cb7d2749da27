#pragma once
// Message digests for the integrity companions of saved files.
#include <string>
#include <string_view>

namespace engine {

/// HMAC over SHA-512 of the data under the key, as 128 lower-case hexadecimal digits.
std::string hmacSha512Hex(std::string_view key, std::string_view data);

/// Lower-case hexadecimal form of bytes.
std::string toHex(std::string_view bytes);

}  // namespace engine
