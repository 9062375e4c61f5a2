// The C library's error numbers (errno) as reasons: the one mapping of this
// side; the system's own numbers of another side map to the same reasons in
// a file of their own.
#include "platform/status.h"

#include <cerrno>
#include <cstring>

namespace korvat {

namespace {

Reason reasonOfErrno(int code) {
  switch (code) {
    case EACCES:
    case EPERM:
      return Reason::PermissionDenied;
    case EROFS:
      return Reason::ReadOnly;
    case EEXIST:
      return Reason::Exists;
    case ENOENT:
      return Reason::NotFound;
    case ENOTDIR:
      return Reason::NotAFolder;
    case EISDIR:
      return Reason::IsAFolder;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return Reason::NoSpace;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ:
      return Reason::NameRefused;
    default:
      return Reason::Other;
  }
}

}  // namespace

Status Status::ofSystemError(int code) {
  if (code == 0) return {};
  return failure(reasonOfErrno(code), code);
}

std::string Status::systemText() const {
  if (!failed_ || code_ == 0) return {};
  return std::strerror(code_);
}

bool deniedToThisUser(const Status& status) {
  return !status.ok() && (status.reason() == Reason::PermissionDenied || status.reason() == Reason::ReadOnly);
}

}  // namespace korvat
