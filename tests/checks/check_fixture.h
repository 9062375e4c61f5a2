// A run on the test platform whose listing goes to a string, with a model
// sized by hand, for the checks after reading.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "run/context.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace korvat::testing {

struct CheckRun {
  FakePlatform platform;
  StringSink listing;
  Run run{platform};

  explicit CheckRun(bool ro = false) {
    run.settings.LangRO = ro;
    run.listingDest = std::make_unique<Destination>(listing);
  }

  Model& model() { return run.model; }

  // NN nodes of NGL coordinates (1.0E12 each) and MAX incidence slots (-1
  // each), as the store holds them before the records are read.
  void nodes(std::int32_t nn, std::int32_t ngl, std::int32_t max) {
    Model& m = run.model;
    m.NN = nn;
    m.NGL = ngl;
    m.MAX = max;
    m.NNEI = nn;
    m.NCOORD = nn;
    m.x0Cols = std::max(ngl, 0);
    m.neiCols = std::max(max, 0);
    m.X0.assign(static_cast<std::size_t>(std::max(nn, 0)) * static_cast<std::size_t>(m.x0Cols), kNoCoordinate);
    m.NEI.assign(static_cast<std::size_t>(std::max(nn, 0)) * static_cast<std::size_t>(m.neiCols), -1);
  }

  // NEL elements without end nodes, each in one group, with type 1 covering
  // them all.
  void elements(std::int32_t nel) {
    Model& m = run.model;
    m.NEL = nel;
    m.NCHAR = nel;
    const auto n = static_cast<std::size_t>(std::max(nel, 0));
    m.NI.assign(n, 0);
    m.NF.assign(n, 0);
    m.A0.assign(n, 1.0f);
    m.T0.assign(n, 0.0f);
    m.LEN.assign(n, kNoLength);
    m.tetaCols = std::max(m.NGL, 0);
    m.TETA.assign(n * static_cast<std::size_t>(m.tetaCols), 0.0);
    for (auto& mat : m.MAT) mat.ELMAX = -1;
    m.MAT[0].ELMAX = nel;
  }

  void list(std::int32_t node, const std::vector<std::int32_t>& entries) {
    for (std::size_t s = 0; s < entries.size(); ++s) run.model.nei(node, static_cast<std::int32_t>(s + 1)) = entries[s];
  }
  void at(std::int32_t node, const std::vector<float>& x) {
    for (std::size_t d = 0; d < x.size(); ++d) run.model.x0(node, static_cast<std::int32_t>(d + 1)) = x[d];
  }
  void ends(std::int32_t e, std::int32_t ni, std::int32_t nf) {
    run.model.NI[static_cast<std::size_t>(e - 1)] = ni;
    run.model.NF[static_cast<std::size_t>(e - 1)] = nf;
  }
};

// The current folder moved into a fresh temporary folder for one test.
class InTempDir {
 public:
  InTempDir() : old_(std::filesystem::current_path()) { std::filesystem::current_path(dir_.path()); }
  ~InTempDir() { std::filesystem::current_path(old_); }
  const TempDir& dir() const { return dir_; }

 private:
  TempDir dir_;
  std::filesystem::path old_;
};

// The data of every record of an unformatted sequential file; a frame that
// does not match makes the result empty and sets `ok` to false.
struct Records {
  bool ok = true;
  std::vector<std::string> data;

  explicit Records(const std::string& bytes) {
    std::size_t pos = 0;
    while (pos < bytes.size()) {
      std::int32_t head = 0, tail = 0;
      if (bytes.size() - pos < 8) {
        fail();
        return;
      }
      std::memcpy(&head, bytes.data() + pos, 4);
      if (head < 0 || bytes.size() - pos - 8 < static_cast<std::size_t>(head)) {
        fail();
        return;
      }
      std::memcpy(&tail, bytes.data() + pos + 4 + static_cast<std::size_t>(head), 4);
      if (tail != head) {
        fail();
        return;
      }
      data.push_back(bytes.substr(pos + 4, static_cast<std::size_t>(head)));
      pos += 8 + static_cast<std::size_t>(head);
    }
  }
  void fail() {
    ok = false;
    data.clear();
  }

  template <typename T>
  std::vector<T> values(std::size_t record) const {
    const std::string& d = data.at(record);
    std::vector<T> v(d.size() / sizeof(T));
    std::memcpy(v.data(), d.data(), v.size() * sizeof(T));
    return v;
  }
};

}  // namespace korvat::testing
