#include "platform/platform.h"

namespace korvat {

// Placeholder until the POSIX platform is built.
PosixPlatform::PosixPlatform(int argc, char** argv)
    : argv0_(argc > 0 ? argv[0] : ""), out_(stdout, "standard output"), err_(stderr, "standard error") {
  for (int i = 1; i < argc; ++i) args_.emplace_back(argv[i]);
}
std::string PosixPlatform::programPath() { return argv0_; }
std::vector<std::string> PosixPlatform::arguments() { return args_; }
DateTime PosixPlatform::now() { return {}; }
std::optional<std::string> PosixPlatform::readLine() { return std::nullopt; }
void PosixPlatform::waitKey() {}
void PosixPlatform::messageBox(std::string_view, const std::vector<std::string>&) {}

}  // namespace korvat
