// The records of a long block read in pieces on the run's threads. Each
// piece starts at a line start and is read ahead, apart, as if its first
// line began a record; the main reader then confirms the pieces' records in
// the order of the file: a record read ahead from the very place the main
// reader stands is taken as read there (the same text read the same way);
// anywhere else (a record that ran over the start of a piece, one that the
// piece read had to warn about, the end of the block or of the file) the
// main reader reads on by itself until it meets a record start that the
// pieces also found. The records, the lines, the warnings and every failure
// are those of the reads one after the other.
#pragma once

#include <functional>
#include <span>

#include "input/reader.h"
#include "text/jobs.h"

namespace korvat {

// As `while (reader.read(items) == ReadStatus::Complete) took();`: `took`
// is called after every complete record, with the items' variables and the
// reader standing as that read left them; returns after the read that
// failed (the block's end), the reader standing as it left it.
void readRecords(StructureReader& reader, const RecordItems& items, const Jobs& jobs,
                 const std::function<void()>& took);
inline void readRecords(StructureReader& reader, std::span<const ReadItem> items, const Jobs& jobs,
                        const std::function<void()>& took) {
  readRecords(reader, RecordItems(items), jobs, took);
}

}  // namespace korvat
