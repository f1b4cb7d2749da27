#include <gtest/gtest.h>

#include "engine/storage/Digest.hpp"

namespace {

struct HmacCase {
  std::string key;
  std::string data;
  const char* expected;
};

TEST(Digest, HmacSha512MatchesKnownVectors) {
  const HmacCase cases[] = {
      // RFC 4231, test case 2.
      {"Jefe", "what do ya want for nothing?",
       "164b7a7bfcf819e2e395fbe73b56e0a387bd64222e831fd610270cd7ea2505549758bf75c05a994a6d034f65f8f0e6fd"
       "caeab1a34d4a6b4b636e070a38bce737"},
      // RFC 4231, test case 6: a key longer than the hash's block is hashed first.
      {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "80b24263c7c1a3ebb71493c1dd7be8b49b46d1f41b4aeec1121b013783f8f3526b56d037e05f2598bd0fd2215d6a1e52"
       "95e64f73f63f0aec8b915a985d786598"},
      // Empty key and empty data are legal inputs.
      {"", "",
       "b936cee86c9f87aa5d3c6f2e84cb5a4239a5fe50480a6ec66b70ab5b1f4ac6730c6c515421b327ec1d69402e53dfb49a"
       "d7381eb067b338fd7b0cb22247225d47"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::hmacSha512Hex(c.key, c.data), c.expected) << "key of " << c.key.size() << " bytes";
  }
}

TEST(Digest, DataWithZeroBytesIsHashedWhole) {
  std::string withZero("a\0b", 3);
  EXPECT_NE(engine::hmacSha512Hex("k", withZero), engine::hmacSha512Hex("k", "a"));
}

}  // namespace
