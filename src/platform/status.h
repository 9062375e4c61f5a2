// The outcome of an operation of the system: done, or failed with a reason
// the run can act on alike on every system (this user may not write there, a
// file takes the name, ...) and the system's own number for the message. Every
// operation of the platform that can fail returns one.
#pragma once

#include <string>

namespace korvat {

// Why an operation failed, as the run tells it and decides on it.
enum class Reason {
  PermissionDenied,  // this user may not do it there (operation not permitted too)
  ReadOnly,          // the file system is read-only
  Exists,            // the name is taken (by a file, where a folder is to be made)
  NotFound,          // the name, or the folder that holds it, is missing
  NotAFolder,        // a part of the path is a file
  IsAFolder,         // a folder has the name where a file is wanted
  NoSpace,           // no space left on the device (or the user's quota)
  NameRefused,       // the system refuses the name (too long, not valid there)
  Other,             // any other: the system's own text tells it
};

class [[nodiscard]] Status {
 public:
  // Done.
  Status() = default;
  // Failed for `reason`; `code` is the system's own number (0 when none).
  static Status failure(Reason reason, int code) { return Status(reason, code); }
  // The status of the system's error number `code` (errno): 0 is done. The
  // one place where the system's numbers become reasons.
  static Status ofSystemError(int code);

  bool ok() const { return !failed_; }
  // Only for a failure.
  Reason reason() const { return reason_; }
  // The system's own number of the failure; 0 when done or when none.
  int code() const { return code_; }
  // The system's own text of the failure ("Permission denied"); empty when
  // done or when the system gave no number.
  std::string systemText() const;

 private:
  Status(Reason reason, int code) : failed_(true), reason_(reason), code_(code) {}
  bool failed_ = false;
  Reason reason_ = Reason::Other;
  int code_ = 0;
};

// True when the operation failed because this user may not write at that
// place: permission denied, operation not permitted, or a read-only file
// system. The suite folder moves to the user's data folder for these
// reasons only; any other failure of a folder is the user's to mend.
bool deniedToThisUser(const Status& status);

}  // namespace korvat
