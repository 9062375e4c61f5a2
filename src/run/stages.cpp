#include "run/stages.h"

#include <exception>
#include <future>
#include <string>
#include <system_error>
#include <vector>

#include "checks/checks.h"
#include "checks/rigidity.h"
#include "drawing/drawing.h"
#include "drawing/vtk_file.h"
#include "handover/status_log.h"
#include "input/blocks.h"
#include "listing/listing_stage.h"
#include "model/incidence.h"
#include "model/store.h"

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
  writeStatusLine(out.work, m.NERR, StatusLog::Append);
  showBox(out.platform, out.report.diag, kCheck1Box(out.report.lang));
  writeCheck1Stop(out.report);
  return true;
}

bool readStructure(StructureReader& reader, Model& m, RecordFiles& files, const StageOutputs& out) {
  const Report& report = out.report;
  ReaderCounts counts;
  createRecordFiles(files, out.work);

  readHeaderAndSupports(reader, m, report);
  if (stopsAtCheck1(m, out)) {
    // The record files stay empty.
    files.x0.close();
    files.nei.close();
    return false;
  }

  createNodesAndElements(m);
  readCoordinates(reader, m, report, counts);
  writeCoordinatesRecord(files, m);
  readTopology(reader, m, report, counts);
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
  writeCosinesFile(m, out.work);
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
  // first. Without a thread to spare the check comes before the listing and
  // the files after it.
  const auto draw = [&] {
    if (draws) writeDrawingFile(m, drawing.title, out.report.lang, m.NERR, drawing.path);
    if (grid) writeVtkFile(m, drawing.title, out.report.lang, drawing.vtkPath);
  };
  const bool topologyHere = !completeListing(listKind, m.NERR);
  ModelCheckHalves found{modelCheck, {}, {}, {}};
  std::promise<void> topologyDone;
  std::future<void> second;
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
      checkRigidity(m, modelCheck, out.report.diag);
      draw();
    });
  } catch (const std::system_error&) {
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
  writeListing(m, out.report, listKind);
  if (second.valid())
    second.get();
  else
    draw();
  writeClosing(m, names, out);
}

void writeClosing(const Model& m, const SuiteNames& names, const StageOutputs& out) {
  SuiteNames settings = names;
  settings.thirdFile = "xxx.inc";
  writeSettingsFile(m, settings, out.work);
  writeStatusLine(out.work, m.NERR, StatusLog::Rewrite);
  if (m.NERR == 0) return;
  writeErrorCount(out.report, m.NERR);
  showBox(out.platform, out.report.diag, kErrorBox(out.report.lang));
}

}  // namespace korvat
