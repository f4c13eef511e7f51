// Whether the tests run against a build under AddressSanitizer, whose runtime
// reserves shadow memory, adds frames and reports failed allocations itself.
#pragma once

namespace torvel::testing {

constexpr bool sanitized() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#endif
#endif
  return false;
}

}  // namespace torvel::testing
