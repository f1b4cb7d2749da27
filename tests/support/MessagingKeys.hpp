#pragma once
// The messaging keys of the tests' service settings (tests/data/services/ServiceParams.local.json)
// and the race's channel, for tests that make clients, or a stand-in of the service, with them.

namespace testsupport {

inline constexpr const char* kPub = "pub-c-be879de2-ec39-4cee-86af-1e0ba530c2ce";
inline constexpr const char* kSub = "sub-c-e2c9bfa7-fc4a-4d93-ad7c-23a8bcfb85d3";
inline constexpr const char* kChannel = "GlidewayRoom";

}  // namespace testsupport
