#include "platform/fatal.h"

#include <cstring>

namespace korvat {

namespace {

std::string compose(const std::string& file, std::int64_t line, const std::string& problem, bool ro) {
  std::string text;
  if (!file.empty()) text = file + ": ";
  if (line > 0) text += (ro ? "linia " : "line ") + std::to_string(line) + ": ";
  return text + problem;
}

}  // namespace

FatalError::FatalError(std::string file_, std::int64_t line_, std::string en, std::string ro)
    : std::runtime_error(compose(file_, line_, en, false)),
      file(std::move(file_)),
      line(line_),
      problemEn(std::move(en)),
      problemRo(std::move(ro)) {}

std::string FatalError::report(bool ro, std::string_view shownFile) const {
  return compose(shownFile.empty() ? file : std::string(shownFile), line, problem(ro), ro);
}

void fileFailure(const std::string& path, FileProblem problem, int err) {
  const std::string reason = err != 0 ? std::string(": ") + std::strerror(err) : std::string();
  throw FatalError(path, 0, std::string(problem.en) + reason, std::string(problem.ro) + reason);
}

}  // namespace korvat
