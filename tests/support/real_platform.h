// The platform of the system the tests run on, for the tests that act on
// real files and folders.
#pragma once

#if defined(_WIN32)
#include "platform/windows_platform.h"
#else
#include "platform/platform.h"
#endif

namespace korvat::testing {

#if defined(_WIN32)
class RealPlatform : public WindowsPlatform {};
#else
class RealPlatform : public PosixPlatform {
 public:
  RealPlatform() : PosixPlatform(0, nullptr) {}
};
#endif

}  // namespace korvat::testing
