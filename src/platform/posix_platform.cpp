// The platform on Linux: the program's path from /proc/self/exe, the local
// clock, standard output as the console, standard error for error reports and
// message boxes, standard input as the keyboard.
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/platform.h"

namespace korvat {

namespace {

bool keyboardIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

// Reads the rest of a line from standard input; false at the end of input
// before any character.
bool readInputLine(std::string& line) {
  line.clear();
  int c = 0;
  bool any = false;
  while ((c = std::fgetc(stdin)) != EOF) {
    any = true;
    if (c == '\n') return true;
    line.push_back(static_cast<char>(c));
  }
  return any;
}

}  // namespace

PosixPlatform::PosixPlatform(int argc, char** argv)
    : argv0_(argc > 0 && argv[0] ? argv[0] : ""), out_(stdout, "standard output"), err_(stderr, "standard error") {
  for (int i = 1; i < argc; ++i) args_.emplace_back(argv[i] ? argv[i] : "");
}

std::string PosixPlatform::programPath() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec && !exe.empty()) return exe.string();
  // Without /proc: the name the program was started by, made absolute.
  if (argv0_.find('/') == std::string::npos) return argv0_;
  std::filesystem::path p = std::filesystem::absolute(argv0_, ec);
  return ec ? argv0_ : p.lexically_normal().string();
}

std::vector<std::string> PosixPlatform::arguments() { return args_; }

std::optional<std::string> PosixPlatform::environment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

LineSink& PosixPlatform::errors() {
  std::fflush(stdout);
  return err_;
}

DateTime PosixPlatform::now() {
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  ::localtime_r(&ts.tv_sec, &local);
  DateTime t;
  t.day = local.tm_mday;
  t.month = local.tm_mon + 1;
  t.year = local.tm_year + 1900;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec;
  t.hundredths = static_cast<int>(ts.tv_nsec / 10'000'000);
  return t;
}

std::optional<std::string> PosixPlatform::readLine() {
  // A prompt written just before must be on the screen before the wait.
  std::fflush(stdout);
  std::string line;
  if (!readInputLine(line)) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void PosixPlatform::waitKey() {
  std::fflush(stdout);
  if (!keyboardIsTerminal()) return;
  termios saved{};
  if (::tcgetattr(STDIN_FILENO, &saved) != 0) return;
  // One key, without Enter and without echo. Interrupt keys arrive as keys
  // too, so the terminal is always given back as it was.
  termios raw = saved;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return;
  unsigned char key = 0;
  while (::read(STDIN_FILENO, &key, 1) < 0 && errno == EINTR) {
  }
  // The rest of a key that sends several bytes (arrows, function keys) is
  // dropped with the saved settings, so that it does not reach the shell.
  ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
}

bool PosixPlatform::finishConsole() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  std::fputs("standard output: cannot write\n", stderr);
  return false;
}

void PosixPlatform::messageBox(std::string_view caption, const std::vector<std::string>& lines) {
  std::fflush(stdout);
  err_.writeLine("");
  err_.writeLine(caption);
  for (const std::string& line : lines) err_.writeLine(line);
  if (!keyboardIsTerminal()) return;
  err_.writeLine("[OK: press Enter]");
  std::string answer;
  readInputLine(answer);
}

}  // namespace korvat
