// The stages of a run after its title, in their fixed order: the reader and
// the checks, the derived topology and the element geometry, the listing and
// the closing hand-over. This is the one place that decides when each file
// for the later stages is written, so that a run that ends early leaves them
// as far as it got.
#pragma once

#include <string>

#include "handover/record_files.h"
#include "handover/settings_file.h"
#include "handover/work_folder.h"
#include "input/reader.h"
#include "model/model.h"
#include "platform/platform.h"
#include "text/jobs.h"
#include "text/report.h"

namespace korvat {

// What the stages write to besides the model.
struct StageOutputs {
  Platform& platform;   // message boxes
  const Report& report;
  WorkFolder work;
  // The run's threads (KORVAT_THREADS): one runs every stage on the calling
  // thread; more put the model check and the drawing on a second thread and
  // the long tables' rows on the rest.
  Jobs jobs = Jobs();
};

// Creates x0.UNF and nei.UNF, reads the structure file from the header to the
// closing line of the material block, runs check 1 and the checks after
// reading, and writes the reader's records. False when check 1 stopped the
// run: its report, the appended status line, its message box and the stop
// text are written then.
bool readStructure(StructureReader& reader, Model& model, RecordFiles& files, const StageOutputs& out);

// Check 1 on the header and the supports as read. True when it found errors
// and stopped the run: its report, the status line appended to kor32.pst,
// its message box and the stop text are written then.
bool stopsAtCheck1(Model& model, const StageOutputs& out);

// End nodes from the incidence lists (incidence-list form) and the end-node
// records; element lengths and direction cosines with teta.UNF and the lengths
// record of x0.UNF; the topology consistency check.
void completeModel(Model& model, RecordFiles& files, const StageOutputs& out);

// The drawing of the model beside the listing: its path, the structure file
// (which a drawing never replaces: it is then left out, with a note) and the
// title. No drawing when the path is empty. The model for ParaView follows
// the drawing's rules, at `vtkPath` (none when empty).
struct DrawingFile {
  std::string path;
  std::string structureFile;
  std::string title;
  std::string vtkPath;
};

// The model check of the kinds that are on (warnings only, its findings in
// the model), the drawing and the ParaView file, on a second thread while the
// listing stage writes the listing (with one thread: the check before the
// listing, the files after it), then writeClosing.
void writeListingAndHandOver(Model& model, const SuiteNames& names, char listKind, const DrawingFile& drawing,
                             const ModelCheckKinds& modelCheck, const StageOutputs& out);

// After check 1 stopped the run: the rest of the structure file read with
// the input readers into a model of its own, which writes nothing to the
// listing, the console, the record files or the diagnostics, and drawn (and
// with vtkPath the model for ParaView) with check 1's findings marked, when
// NN >= 1 and NGL is 2 or 3. A file that cannot be written is told in a
// note; the run's outputs and its status stay those of the stop.
void drawStoppedRun(StructureReader& reader, const Model& stopped, const DrawingFile& drawing,
                    const StageOutputs& out);

// The closing steps: COMKOR.DAT (its third file name set to "xxx.inc"), the
// status line of kor32.pst, and, when there are errors, the error count on
// the console and its message box, shown after the files are written.
void writeClosing(const Model& model, const SuiteNames& names, const StageOutputs& out);

}  // namespace korvat
