// The platform on Windows (see windows_platform.h).
#include "platform/windows_platform.h"

#include <windows.h>
#include <commdlg.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/fatal.h"
#include "platform/windows_text.h"

namespace korvat {

namespace {

// The console behind a standard handle, or none when the stream is
// redirected (GetConsoleMode fails on anything but a console).
HANDLE consoleOf(DWORD which) {
  HANDLE handle = ::GetStdHandle(which);
  DWORD mode = 0;
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE || !::GetConsoleMode(handle, &mode)) return nullptr;
  return handle;
}

bool validUtf8(std::string_view text) {
  // The system call takes an int length, so longer text is not checked and counts as valid; empty
  // text is answered here because the call treats a length of 0 as an error.
  if (text.empty() || text.size() > INT_MAX) return true;
  // No output buffer is given, so this only measures. The flag makes malformed bytes an error,
  // where they would otherwise be replaced without notice.
  return ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr,
                               0) > 0;
}

// Reads the rest of a line from redirected standard input; false at the end
// of input before any character.
bool readInputLine(std::string& line) {
  line.clear();
  int c = 0;
  // Tells an empty line from the end of input: a lone line feed gives true with an empty line, and
  // so does a last line without a line feed give its text.
  bool any = false;
  while ((c = std::fgetc(stdin)) != EOF) {
    any = true;
    if (c == '\n') return true;
    line.push_back(static_cast<char>(c));
  }
  return any;
}

// A typed line from the console, as UTF-8; false at the end of input.
bool readConsoleLine(HANDLE console, std::string& line) {
  std::wstring typed;
  wchar_t chunk[256];
  for (;;) {
    DWORD got = 0;
    if (!::ReadConsoleW(console, chunk, 256, &got, nullptr)) return !typed.empty();
    if (got == 0) return !typed.empty();
    typed.append(chunk, got);
    // A line longer than the chunk arrives in several reads, and only the last of them ends in a
    // line feed.
    if (typed.back() == L'\n') break;
  }
  while (!typed.empty() && (typed.back() == L'\n' || typed.back() == L'\r')) typed.pop_back();
  line = utf8Of(typed);
  return true;
}

std::wstring filterList() {
  static constexpr wchar_t kFilter[] = L"Dat Files\0*.dat\0Text Files\0*.txt\0";
  // The filter has nulls inside and must end in two. Giving the full array length keeps them all,
  // with the literal's own closing null as the second; building from the pointer alone would stop
  // after "Dat Files".
  return std::wstring(kFilter, sizeof kFilter / sizeof kFilter[0]);
}

}  // namespace

WindowsStreamSink::WindowsStreamSink(std::FILE* stream, unsigned long handle, std::string name)
    : stream_(stream), console_(consoleOf(handle)), name_(std::move(name)) {
  // A redirected stream gets the program's bytes as they are: no
  // translation of line ends by the C library.
  ::_setmode(::_fileno(stream_), _O_BINARY);
}

void WindowsStreamSink::writeConsole(std::string_view text) {
  // Bytes that are not valid UTF-8 are taken to be in the system's ANSI code page, so such text is
  // still shown as letters.
  const std::wstring wide = validUtf8(text) ? wideOf(text) : wideOfCodePage(text, ::GetACP());
  const wchar_t* at = wide.data();
  std::size_t left = wide.size();
  while (left > 0) {
    // The text goes out in pieces of at most 16384 units: 40000 units take writes of 16384, 16384
    // and 7232 when each is accepted in full.
    const DWORD chunk = left > 16384 ? 16384 : static_cast<DWORD>(left);
    DWORD written = 0;
    // A call that succeeds but writes nothing is treated as a failure, since the loop would make
    // no progress on it.
    if (!::WriteConsoleW(static_cast<HANDLE>(console_), at, chunk, &written, nullptr) || written == 0)
      fileFailure(name_, kCannotWrite, statusOfWindowsError(::GetLastError()));
    at += written;
    left -= written;
  }
}

void WindowsStreamSink::writeBytes(std::string_view bytes) {
  // A text stream: every line feed inside goes out as CR LF, as the line
  // ends do (the diagnostics hand over many lines at once).
  std::string text;
  // Each line feed grows by one byte, so a 32nd more is enough for lines of 32 bytes or longer on
  // average. With shorter lines the string just grows again.
  text.reserve(bytes.size() + bytes.size() / 32);
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find('\n', at);
    const std::size_t stop = end == std::string_view::npos ? bytes.size() : end;
    text.append(bytes.substr(at, stop - at));
    // A last piece without a line feed goes out as it is, with no line end added.
    if (end == std::string_view::npos) break;
    text.append(kTextLineEnd);
    at = end + 1;
  }
  if (console_) return writeConsole(text);
  if (std::fwrite(text.data(), 1, text.size(), stream_) != text.size()) fileFailure(name_, kCannotWrite, Status::ofSystemError(errno != 0 ? errno : EIO));
}

void WindowsStreamSink::writeLine(std::string_view line) {
  // A line with line feeds inside takes the way through writeBytes, so that these become CR LF
  // too. The closing "\n" is turned into the line end there.
  if (line.find('\n') != std::string_view::npos) {
    writeBytes(line);
    return writeBytes("\n");
  }
  if (console_) {
    writeConsole(line);
    return writeConsole(kTextLineEnd);
  }
  // The usual line to a redirected stream is written from the caller's memory, without a copy.
  if (std::fwrite(line.data(), 1, line.size(), stream_) != line.size() ||
      std::fwrite(kTextLineEnd.data(), 1, kTextLineEnd.size(), stream_) != kTextLineEnd.size())
    fileFailure(name_, kCannotWrite, Status::ofSystemError(errno != 0 ? errno : EIO));
}

WindowsPlatform::WindowsPlatform()
    : keyboard_(consoleOf(STD_INPUT_HANDLE)),
      out_(stdout, STD_OUTPUT_HANDLE, "standard output"),
      err_(stderr, STD_ERROR_HANDLE, "standard error") {
  ::_setmode(::_fileno(stdin), _O_BINARY);
  int count = 0;
  // The arguments come from the wide command line, so characters outside the ANSI code page
  // survive. Entry 0 is the program's name and is skipped.
  if (LPWSTR* argv = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
    for (int i = 1; i < count; ++i) args_.push_back(utf8Of(argv[i]));
    ::LocalFree(argv);
  }
}

std::string WindowsPlatform::programPath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (n == 0) return {};
    // A name that does not fit returns the full buffer size, so only a smaller n is a complete
    // name. The buffer grows from 260 to 520, 1040 and so on until it fits.
    if (n < path.size()) {
      path.resize(n);
      return utf8Of(path);
    }
    path.resize(path.size() * 2);
  }
}

std::vector<std::string> WindowsPlatform::arguments() { return args_; }

std::optional<std::string> WindowsPlatform::environment(const std::string& name) {
  const std::wstring wide = wideOf(name);
  const DWORD n = ::GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
  if (n == 0) {
    if (::GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
    return std::string();
  }
  std::wstring value(n, L'\0');
  const DWORD got = ::GetEnvironmentVariableW(wide.c_str(), value.data(), n);
  // n counted the closing null, got does not. If the value grew between the two calls, got is not
  // below n, the buffer is not usable, and the value comes back empty.
  value.resize(got < n ? got : 0);
  return utf8Of(value);
}

// Pending standard output is sent first, so that on a shared screen or file the error follows what
// was printed before it.
LineSink& WindowsPlatform::errors() {
  std::fflush(stdout);
  return err_;
}

DateTime WindowsPlatform::now() {
  SYSTEMTIME local{};
  ::GetLocalTime(&local);
  DateTime t;
  t.day = local.wDay;
  t.month = local.wMonth;
  t.year = local.wYear;
  t.hour = local.wHour;
  t.minute = local.wMinute;
  t.second = local.wSecond;
  // Cut, not rounded: 987 milliseconds give 98, so the value stays within 0 to 99.
  t.hundredths = local.wMilliseconds / 10;
  return t;
}

std::optional<std::string> WindowsPlatform::readLine() {
  // A prompt written just before must be on the screen before the wait.
  std::fflush(stdout);
  std::string line;
  // The console is read as wide characters, so typed letters arrive in full; redirected input is
  // taken as the bytes it holds.
  if (keyboard_) {
    if (!readConsoleLine(static_cast<HANDLE>(keyboard_), line)) return std::nullopt;
    return line;
  }
  if (!readInputLine(line)) return std::nullopt;
  // Standard input is in binary mode, so a file with CR LF line ends leaves the CR on the line.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

void WindowsPlatform::waitKey() {
  std::fflush(stdout);
  // With redirected input no one can press a key, so the program goes on at once instead of
  // waiting.
  if (!keyboard_) return;
  HANDLE keyboard = static_cast<HANDLE>(keyboard_);
  // Keys typed before the prompt do not count.
  ::FlushConsoleInputBuffer(keyboard);
  for (;;) {
    INPUT_RECORD record{};
    DWORD got = 0;
    if (!::ReadConsoleInputW(keyboard, &record, 1, &got)) return;
    // The console also queues key releases, mouse moves and size changes. Only a key going down
    // ends the wait, so the release of an earlier key does not.
    if (got == 1 && record.EventType == KEY_EVENT && record.Event.KeyEvent.bKeyDown) return;
  }
}

void WindowsPlatform::messageBox(std::string_view caption, const std::vector<std::string>& lines) {
  std::fflush(stdout);
  // A console keyboard is the sign that someone is there to close the box. Without one the same
  // text goes to standard error, so an unattended run does not stop at a window.
  if (keyboard_) {
    std::string text;
    for (const std::string& line : lines) {
      if (!text.empty()) text.push_back('\n');
      text.append(line);
    }
    ::MessageBoxW(nullptr, wideOf(text).c_str(), wideOf(caption).c_str(), MB_OK | MB_ICONERROR);
    return;
  }
  err_.writeLine("");
  err_.writeLine(caption);
  for (const std::string& line : lines) err_.writeLine(line);
}

DialogAnswer WindowsPlatform::openFileDialog(const FileDialog& request, std::string& chosen) {
  // Without a console keyboard no dialog is shown, and chosen stays untouched, as it does on
  // Cancelled.
  if (!keyboard_) return DialogAnswer::NotOffered;
  std::fflush(stdout);
  // The dialog structure keeps just pointers to these texts, so they are held in locals that
  // outlive the call.
  const std::wstring filter = filterList();
  const std::wstring title = wideOf(request.title);
  const std::wstring start = wideOf(request.startFolder);
  // The dialog reads this buffer as the first file name to show, so it has to start empty; the
  // chosen path is written back into it.
  wchar_t file[MAX_PATH] = {};
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = nullptr;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file;
  dialog.nMaxFile = MAX_PATH;
  dialog.lpstrInitialDir = start.empty() ? nullptr : start.c_str();
  dialog.lpstrTitle = title.c_str();
  // The folder has to exist but the file need not, so callers can receive the name of a file that
  // is not there.
  dialog.Flags = OFN_PATHMUSTEXIST;
  dialog.lpstrDefExt = L"dat";
  // The call also returns 0 when the dialog itself fails, and that too is answered as Cancelled.
  if (!::GetOpenFileNameW(&dialog)) return DialogAnswer::Cancelled;
  chosen = utf8Of(file);
  return DialogAnswer::Chosen;
}

std::optional<std::string> WindowsPlatform::userDataFolder() {
  std::optional<std::string> local = environment("LOCALAPPDATA");
  // A variable set to nothing is treated like a missing one, so callers do not build paths on an
  // empty folder name.
  if (!local || local->empty()) return std::nullopt;
  return local;
}

std::optional<std::string> WindowsPlatform::suiteText(std::string_view path) { return inCodePage(path, ::GetACP()); }

bool WindowsPlatform::finishConsole() {
  // The flush reports bytes that fail now, ferror those that failed in an earlier write; both are
  // needed to know that redirected output is complete.
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
  // Standard error was put in binary mode when its sink was made, so the CR has to be written out
  // here.
  std::fputs("standard output: cannot write\r\n", stderr);
  return false;
}

}  // namespace korvat
