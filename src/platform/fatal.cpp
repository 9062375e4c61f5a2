/*
 * Builds the text of a fatal error from its place and problem, and throws it for failed file
 * operations.
 */
#include "platform/fatal.h"

#include "platform/file_place.h"

namespace korvat {

// The base is initialised first, so the message is built before file_ and problem_ are moved from.
FatalError::FatalError(std::string file_, std::int64_t line_, Bilingual<std::string> problem_)
    : std::runtime_error(filePlace(file_, line_, PlaceForm::Spelled) + problem_.en),
      file(std::move(file_)),
      line(line_),
      problem(std::move(problem_)) {}

std::string FatalError::report(Language lang, std::string_view shownFile) const {
  return filePlace(shownFile.empty() ? std::string_view(file) : shownFile, line, PlaceForm::Spelled, lang) +
         problem(lang);
}

void fileFailure(const std::string& path, FileProblem problem, const Status& status) {
  const std::string own = status.systemText();
  const std::string reason = own.empty() ? std::string() : ": " + own;
  throw FatalError(path, 0, {std::string(problem.en) + reason, std::string(problem.ro) + reason});
}

// A default Status has no system text, so no reason is appended.
void fileFailure(const std::string& path, FileProblem problem) { fileFailure(path, problem, Status()); }

}  // namespace korvat
