// The rank of a sparse matrix and an orthonormal basis of its left null
// space, by a sparse rank-revealing QR factorisation. Every call of the
// factorisation library is in sparse_rank.cpp, behind this interface.
#pragma once

#include <cstdint>
#include <vector>

namespace korvat {

// A sparse matrix held column by column (compressed columns): column j has
// the entries start[j] .. start[j + 1] - 1 of `row` and `value`, its rows in
// ascending order.
struct SparseColumns {
  std::int64_t rows = 0, cols = 0;
  std::vector<std::int64_t> start{0};
  std::vector<std::int64_t> row;
  std::vector<double> value;
};

struct LeftNullSpace {
  bool factored = false;    // false when the factorisation failed (out of memory) or was not tried
  bool tooMuchWork = false; // not tried: its analysis bounded its work above the work allowed
  double work = 0.0;        // the analysis's bound on the floating-point operations
  std::int64_t rank = 0;    // the rank of A, at the tolerance given
  std::int64_t motions = 0; // rows - rank: the dimension of the left null space
  // An orthonormal basis of the left null space of A (the vectors y with
  // yT A = 0), rows x motions, column by column; empty when there is none or
  // when it would hold more than the values allowed.
  std::vector<double> basis;
};

// The rank of `a` and its left null space. A column whose part left after
// the columns before it is shorter than `tolerance` counts as dependent
// (tolerance is absolute: the caller scales it by its columns). The basis
// is computed when it holds at most `maxBasisValues` values. The matrix is
// factored only when the analysis of its structure bounds the work by at
// most `maxWork` floating-point operations (a bound that depends on the
// structure alone, not on the machine). One thread.
LeftNullSpace leftNullSpace(const SparseColumns& a, double tolerance, std::int64_t maxBasisValues, double maxWork);

}  // namespace korvat
