// "kor32.pst", the suite's message log: the status line of this stage, the
// error total and "INPUT".
#pragma once

#include <cstdint>

#include "handover/work_folder.h"
#include "platform/platform.h"

namespace korvat {

enum class StatusLog {
  Rewrite,  // the end of a run: the file holds this line alone afterwards
  Append,   // a run that stops: the line is added after the lines already there
};

void writeStatusLine(Platform& platform, const WorkFolder& work, std::int32_t nerr, StatusLog how);

}  // namespace korvat
