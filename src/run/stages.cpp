#include "run/stages.h"

#include <exception>
#include <new>
#include <string_view>
#include <future>
#include <string>
#include <system_error>
#include <vector>

#include "checks/checks.h"
#include "drawing/drawing.h"
#include "drawing/vtk_file.h"
#include "handover/status_log.h"
#include "input/blocks.h"
#include "listing/listing_stage.h"
#include "model/incidence.h"
#include "model/store.h"
#include "platform/fatal.h"
#include "platform/line_sink.h"

namespace korvat {

namespace {

constexpr Bilingual kDrawingWouldReplaceInput{
    R"L("the drawing " A " would replace the structure file; it is not written")L"_layout,
    R"L("desenul " A " ar inlocui fisierul de intrare; nu se scrie")L"_layout};
constexpr Bilingual kGridWouldReplaceInput{
    R"L("the model for ParaView " A " would replace the structure file; it is not written")L"_layout,
    R"L("modelul pentru ParaView " A " ar inlocui fisierul de intrare; nu se scrie")L"_layout};

// In the JSON form of the diagnostics every line of standard error is an
// object: the box's text is one of them, and no box is shown (a script
// reads standard error; nobody is there to press a key).
void showBox(Platform& platform, Diagnostics& diag, const BoxText& box) {
  const std::vector<std::string> lines{std::string(box.lines[0]), std::string(box.lines[1])};
  if (diag.json()) return diag.box(box.caption, lines);
  // The box comes after the diagnostics of the run.
  diag.flush();
  platform.messageBox(box.caption, lines);
}

}  // namespace

bool stopsAtCheck1(Model& m, const StageOutputs& out) {
  if (!checkHeaderAndSupports(m, out.report)) return false;
  writeStatusLine(out.platform, out.work, m.NERR, StatusLog::Append);
  showBox(out.platform, out.report.diag, kCheck1Box(out.report.lang));
  writeCheck1Stop(out.report);
  return true;
}

bool readStructure(StructureReader& reader, Model& m, RecordFiles& files, const StageOutputs& out) {
  const Report& report = out.report;
  ReaderCounts counts;
  createRecordFiles(out.platform, files, out.work);

  readHeaderAndSupports(reader, m, report);
  if (stopsAtCheck1(m, out)) {
    // The record files stay empty.
    files.x0.close();
    files.nei.close();
    return false;
  }

  createNodesAndElements(m);
  readCoordinates(reader, m, report, counts, out.jobs);
  writeCoordinatesRecord(files, m);
  readTopology(reader, m, report, counts, out.jobs);
  writeIncidenceRecord(files, m);
  readElementGroups(reader, m, report, counts);
  writeElementRecords(files, m);
  readMaterials(reader, m, report, counts);
  // Nothing after the closing line of the material block is read.

  checkIncidenceAndCoordinates(m, counts, report);
  if (m.kodTopo != 0) checkEndNodeCounts(m, counts, report.diag);
  return true;
}

void completeModel(Model& m, RecordFiles& files, const StageOutputs& out) {
  deriveEndNodes(m);
  writeEndNodeRecords(files, m);
  const std::int32_t rejected = computeElementGeometry(m, out.report);
  writeCosinesFile(out.platform, m, out.work);
  rewriteLengthsRecord(files, m);
  checkTopologyConsistency(m, rejected, out.report);
}

namespace {

// False, with a note, when `path` would replace the structure file.
bool keepsInput(const std::string& path, const DrawingFile& drawing, const Bilingual<Layout<0>>& note,
                const StageOutputs& out) {
  if (path == drawing.structureFile || out.platform.sameFile(path, drawing.structureFile)) {
    out.report.diag.note(0, note, {path});
    return false;
  }
  return true;
}

}  // namespace

void writeListingAndHandOver(Model& m, const SuiteNames& names, char listKind, const DrawingFile& drawing,
                             const ModelCheckKinds& modelCheck, const StageOutputs& out) {
  const bool draws = !drawing.path.empty() && keepsInput(drawing.path, drawing, kDrawingWouldReplaceInput, out);
  const bool grid = !drawing.vtkPath.empty() && keepsInput(drawing.vtkPath, drawing, kGridWouldReplaceInput, out);
  // The model check, the drawing and the ParaView file only read what the
  // listing reads, and write nothing that it reads (the check's findings in
  // the model, its warnings on standard error, which nothing else writes
  // meanwhile, and their own files), so they run on a second thread while
  // the listing is written: the check first, then the drawing, which marks
  // what the check found, then the ParaView file. The short listing leaves
  // the main thread room: it takes the check's topological half before its
  // tables, while the second thread does the geometric half (the halves
  // are told together, in their order, once both are through). A failure of
  // any is reported as it would be one after the other, the listing's
  // first. With one thread, or without a thread to spare, the check comes
  // before the listing and the files after it.
  const auto draw = [&] {
    if (draws) writeDrawingFile(out.platform, m, drawing.title, out.report.lang, m.NERR, drawing.path);
    if (grid) writeVtkFile(out.platform, m, drawing.title, out.report.lang, drawing.vtkPath);
  };
  const bool topologyHere = !completeListing(listKind, m.NERR);
  ModelCheckHalves found{modelCheck, {}, {}, {}};
  std::promise<void> topologyDone;
  std::future<void> second;
  if (out.jobs.threads() > 1) {
    try {
      second = std::async(std::launch::async, [&, topology = topologyDone.get_future()]() mutable {
        if (!topologyHere) checkModelTopology(m, found);
        // A failure of the topological half, which comes first one after the
        // other, is reported before one of the geometric half.
        std::exception_ptr geometryFailed;
        try {
          checkModelGeometry(m, found);
        } catch (...) {
          geometryFailed = std::current_exception();
        }
        if (topologyHere) topology.get();
        if (geometryFailed) std::rethrow_exception(geometryFailed);
        tellModelCheck(m, found, out.report.diag);
        draw();
      });
    } catch (const std::system_error&) {
    }
  }
  if (!second.valid()) {
    checkModel(m, modelCheck, out.report.diag);
  } else if (topologyHere) {
    try {
      checkModelTopology(m, found);
      topologyDone.set_value();
    } catch (...) {
      topologyDone.set_exception(std::current_exception());
    }
  }
  writeListing(m, out.report, listKind, out.jobs);
  if (second.valid())
    second.get();
  else
    draw();
  writeClosing(m, names, out);
}

namespace {

constexpr Bilingual kStoppedDrawingFailed{
    R"L("the drawing of the stopped run is not written: " A)L"_layout,
    R"L("desenul rularii oprite nu s-a scris: " A)L"_layout};

// Takes every line and keeps none.
class DiscardSink : public LineSink {
 public:
  void writeLine(std::string_view) override {}
  void writeBytes(std::string_view) override {}
};

}  // namespace

void drawStoppedRun(StructureReader& reader, const Model& stopped, const DrawingFile& drawing,
                    const StageOutputs& out) {
  // Nothing to place without nodes and a plane or a space; incidence lists
  // without two slots hold nothing.
  if (stopped.NN < 1 || (stopped.NGL != 2 && stopped.NGL != 3) || stopped.NEL < 0 ||
      (stopped.kodTopo == 0 && stopped.MAX < 2))
    return;
  const bool draws = !drawing.path.empty() && keepsInput(drawing.path, drawing, kDrawingWouldReplaceInput, out);
  const bool grid = !drawing.vtkPath.empty() && keepsInput(drawing.vtkPath, drawing, kGridWouldReplaceInput, out);
  if (!draws && !grid) return;

  // The rest of the file read into a model of its own, through a report
  // whose listing, console and diagnostics keep nothing; no record file is
  // written.
  DiscardSink nowhere;
  Destination listing(nowhere), console(nowhere);
  Diagnostics silent(nowhere, std::string(), out.report.lang);
  const Report report{listing, console, out.report.lang, silent};
  Model m = stopped;
  try {
    reader.setDiagnostics(&silent);
    ReaderCounts counts;
    createNodesAndElements(m);
    readCoordinates(reader, m, report, counts);
    readTopology(reader, m, report, counts);
    readElementGroups(reader, m, report, counts);
    readMaterials(reader, m, report, counts);
    checkIncidenceAndCoordinates(m, counts, report);
    if (m.kodTopo != 0) checkEndNodeCounts(m, counts, silent);
    deriveEndNodes(m);
    const std::int32_t rejected = computeElementGeometry(m, report);
    checkTopologyConsistency(m, rejected, report);
  } catch (const FatalError&) {
    return;  // the rest of the file cannot be read: nothing to draw
  } catch (const std::bad_alloc&) {
    return;
  }
  // The run's error total is check 1's.
  m.NERR = stopped.NERR;
  try {
    if (draws) writeDrawingFile(out.platform, m, drawing.title, out.report.lang, stopped.NERR, drawing.path);
    if (grid) writeVtkFile(out.platform, m, drawing.title, out.report.lang, drawing.vtkPath);
  } catch (const FatalError& e) {
    out.report.diag.note(0, kStoppedDrawingFailed, {e.report(out.report.lang)});
  }
}

void writeClosing(const Model& m, const SuiteNames& names, const StageOutputs& out) {
  SuiteNames settings = names;
  settings.thirdFile = "xxx.inc";
  writeSettingsFile(out.platform, m, settings, out.work);
  writeStatusLine(out.platform, out.work, m.NERR, StatusLog::Rewrite);
  if (m.NERR == 0) return;
  writeErrorCount(out.report, m.NERR);
  showBox(out.platform, out.report.diag, kErrorBox(out.report.lang));
}

}  // namespace korvat
