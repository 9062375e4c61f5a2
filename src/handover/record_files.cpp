/*
 * Puts the model's tables into the record files, one record for each table. The order of the calls
 * is the order of the records: createRecordFiles first, then coordinates before the element
 * records in x0, and incidence lists before the end nodes in nei. x0 stays open after its four
 * records, because rewriteLengthsRecord replaces the last one and closes it.
 */
#include "handover/record_files.h"

#include <algorithm>
#include <span>

namespace korvat {

namespace {

// Values of the first `count` rows of a table, never more than it holds.
template <class T>
std::span<const T> rows(const std::vector<T>& table, std::int64_t count, std::int64_t cols = 1) {
  // A negative count is taken as 0 and gives an empty record; 10 rows of 3 columns give the first
  // 30 values.
  const std::int64_t wanted = std::max<std::int64_t>(count, 0) * std::max<std::int64_t>(cols, 0);
  return std::span<const T>(table.data(), std::min(static_cast<std::size_t>(wanted), table.size()));
}

}  // namespace

void createRecordFiles(Platform& platform, RecordFiles& files, const WorkFolder& work) {
  files.x0.create(platform, work.path("x0.UNF"));
  files.nei.create(platform, work.path("nei.UNF"));
}

void writeCoordinatesRecord(RecordFiles& files, const Model& m) { files.x0.writeRecord(std::span<const float>(m.X0)); }

void writeIncidenceRecord(RecordFiles& files, const Model& m) {
  files.nei.writeRecord(std::span<const std::int32_t>(m.NEI));
}

void writeElementRecords(RecordFiles& files, const Model& m) {
  files.x0.writeRecord(std::span<const float>(m.A0));
  files.x0.writeRecord(std::span<const float>(m.T0));
  files.x0.writeRecord(std::span<const float>(m.LEN));
}

void writeEndNodeRecords(RecordFiles& files, const Model& m) {
  files.nei.writeRecord(std::span<const std::int32_t>(m.NI));
  files.nei.writeRecord(std::span<const std::int32_t>(m.NF));
  files.nei.close();
}

void writeCosinesFile(Platform& platform, const Model& m, const WorkFolder& work) {
  RecordFile teta;
  teta.create(platform, work.path("teta.UNF"));
  teta.writeRecord(rows(m.TETA, m.NEL, m.NGL));
  teta.close();
}

void rewriteLengthsRecord(RecordFiles& files, const Model& m) {
  // The three records kept are the coordinates, A0 and T0.
  files.x0.seekAfterRecords(3);
  files.x0.writeRecord(rows(m.LEN, m.NEL));
  // The new record can be shorter than the old one, which held the whole table; the cut removes
  // what is left of it.
  files.x0.truncateHere();
  files.x0.close();
}

}  // namespace korvat
