/*
 * Computes a keyed SHA-512 digest with one OpenSSL call and spells its raw bytes as text through
 * toHex().
 */
#include "engine/storage/Digest.hpp"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace engine {

std::string toHex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(bytes.size() * 2, '0');
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Plain char may be signed, and a negative value would index outside kDigits. As unsigned,
    // 0xe9 splits into 14 and 9, giving "e9".
    auto b = static_cast<unsigned char>(bytes[i]);
    out[2 * i] = kDigits[b >> 4];
    out[2 * i + 1] = kDigits[b & 0x0f];
  }
  return out;
}

std::string hmacSha512Hex(std::string_view key, std::string_view data) {
  unsigned char mac[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // An empty key is legal for HMAC; OpenSSL wants a non-null pointer for it.
  static const unsigned char kEmpty = 0;
  const void* keyBytes = key.empty() ? &kEmpty : static_cast<const void*>(key.data());
  const auto* dataBytes = data.empty() ? &kEmpty : reinterpret_cast<const unsigned char*>(data.data());
  if (!HMAC(EVP_sha512(), keyBytes, static_cast<int>(key.size()), dataBytes, data.size(), mac, &length)) {
    throw std::runtime_error("HMAC-SHA512 failed");
  }
  // HMAC() sets length to the bytes it wrote, 64 for SHA-512; the rest of mac is uninitialised.
  return toHex(std::string_view(reinterpret_cast<const char*>(mac), length));
}

}  // namespace engine
