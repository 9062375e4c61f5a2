// Feeds arbitrary bytes to the whole input reader as the structure file after
// its title, and a model read to the end on to the end nodes, the element
// geometry and the model check. Every input must end in a defined outcome:
// read and checked to the end, the check-1 stop, or a fatal error; never a
// crash, a hang or an access outside a table. Inputs whose header asks for large tables are passed over, since
// they only measure the machine's memory.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/quiet_platform.h"
#include "checks/checks.h"
#include "model/incidence.h"
#include "platform/fatal.h"
#include "run/stages.h"

namespace {

using namespace korvat;

bool smallHeader(const std::string& text) {
  StructureReader reader("fuzz.dat", text);
  std::int32_t nn = 0, nel = 0, ngl = 0, kod = 0, max = 0;
  try {
    if (reader.read({ReadItem::integer(nn), ReadItem::integer(nel), ReadItem::integer(ngl), ReadItem::integer(kod),
                     ReadItem::integer(max)}) != ReadStatus::Complete)
      return true;
  } catch (const FatalError&) {
    return true;
  }
  return nn <= 5000 && nel <= 5000 && ngl <= 16 && (kod != 0 || max <= 64);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool inFolder = [] {
    char pattern[] = "/tmp/korvat-fuzz-XXXXXX";
    return ::mkdtemp(pattern) != nullptr && ::chdir(pattern) == 0;
  }();
  if (!inFolder) std::abort();
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (!smallHeader(text)) return 0;

  static QuietPlatform platform;
  NullSink listing;
  Destination listingDest(listing), console(platform.sink);
  const Language lang = languageOf(size % 2 == 0);
  Diagnostics diag(platform.sink, "fuzz.dat", lang);
  const Report report{listingDest, console, lang, diag};
  Model model;
  model.platform = &platform;
  RecordFiles files;
  StructureReader reader("fuzz.dat", text);
  try {
    if (readStructure(reader, model, files, StageOutputs{platform, report, WorkFolder{}})) {
      deriveEndNodes(model);
      computeElementGeometry(model, report);
      checkModel(model, ModelCheckKinds{}, diag);
    }
  } catch (const FatalError&) {
  }
  return 0;
}
