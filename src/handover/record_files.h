// The record files that hand the model to the later stages: x0.UNF
// (coordinates, areas, initial forces, lengths), nei.UNF (incidence lists and
// end nodes) and teta.UNF (direction cosines). The run writes each record at
// its step, so that a run that ends early leaves the records written so far.
#pragma once

#include "handover/record_file.h"
#include "handover/work_folder.h"
#include "platform/platform.h"
#include "model/model.h"

namespace korvat {

struct RecordFiles {
  RecordFile x0;   // "x0.UNF"
  RecordFile nei;  // "nei.UNF"
};

// Creates x0.UNF and nei.UNF (an older file is emptied).
void createRecordFiles(Platform& platform, RecordFiles& files, const WorkFolder& work);

// x0.UNF record 1: the coordinates of every node.
void writeCoordinatesRecord(RecordFiles& files, const Model& model);
// nei.UNF record 1: the incidence lists of every node.
void writeIncidenceRecord(RecordFiles& files, const Model& model);
// x0.UNF records 2, 3 and 4: A0, T0 and LEN of every element (LEN still -1.0).
void writeElementRecords(RecordFiles& files, const Model& model);
// nei.UNF records 2 and 3: NI and NF of every element; nei.UNF is closed.
void writeEndNodeRecords(RecordFiles& files, const Model& model);

// teta.UNF: one record with the direction cosines of every element.
void writeCosinesFile(Platform& platform, const Model& model, const WorkFolder& work);
// x0.UNF record 4 written anew with the computed lengths; the file ends after
// it and is closed.
void rewriteLengthsRecord(RecordFiles& files, const Model& model);

}  // namespace korvat
