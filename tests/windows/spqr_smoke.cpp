// The sparse QR of the rank, built as the program links it (korvat::spqr),
// on both sides: the equilibrium matrices of plane trusses of known rank,
// factored with the default ordering (COLAMD) and with METIS, as the
// rigidity check calls them. It prints, for each truss and ordering, the
// rank, the motions, the analysis's bound on the work, a fingerprint of the
// column ordering and the largest diagonal entry of the projector onto the
// motions (which does not depend on the basis). The Linux and the Windows
// builds must print the same lines (spqr_smoke.expected).
#include <SuiteSparseQR.hpp>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Truss {
  std::string name;
  int panelsX = 1, panelsY = 1;
  bool diagonals = true;       // one diagonal in each square panel
  int missingDiagonal = -1;    // the panel left without its diagonal
};

struct Columns {
  std::int64_t rows = 0;
  std::vector<std::int64_t> start{0}, row;
  std::vector<double> value;
};

// A grid of square panels of side 1, pinned at its first node and on a
// roller (Y blocked) at the last node of its bottom chord; one row per free
// direction, one column per bar.
Columns equilibrium(const Truss& t) {
  const int nx = t.panelsX + 1, ny = t.panelsY + 1, nodes = nx * ny;
  std::vector<std::int64_t> dof(static_cast<std::size_t>(2 * nodes), -1);
  Columns a;
  for (int n = 0; n < nodes; ++n)
    for (int d = 0; d < 2; ++d) {
      const bool blocked = n == 0 || (n == nx - 1 && d == 1);
      if (!blocked) dof[static_cast<std::size_t>(2 * n + d)] = a.rows++;
    }
  auto bar = [&](int i, int j) {
    const double dx = (j % nx) - (i % nx), dy = (j / nx) - (i / nx), length = std::hypot(dx, dy);
    const double c[2] = {dx / length, dy / length};
    for (int d = 0; d < 2; ++d)
      if (const auto r = dof[static_cast<std::size_t>(2 * i + d)]; r >= 0) a.row.push_back(r), a.value.push_back(-c[d]);
    for (int d = 0; d < 2; ++d)
      if (const auto r = dof[static_cast<std::size_t>(2 * j + d)]; r >= 0) a.row.push_back(r), a.value.push_back(c[d]);
    a.start.push_back(static_cast<std::int64_t>(a.row.size()));
  };
  for (int y = 0; y < ny; ++y)
    for (int x = 0; x < nx; ++x) {
      const int n = y * nx + x;
      if (x + 1 < nx) bar(n, n + 1);
      if (y + 1 < ny) bar(n, n + nx);
      const int panel = y * t.panelsX + x;
      if (t.diagonals && x + 1 < nx && y + 1 < ny && panel != t.missingDiagonal) bar(n, n + nx + 1);
    }
  return a;
}

void factor(const Truss& t, int ordering, const char* orderingName) {
  const Columns a = equilibrium(t);
  const auto cols = static_cast<std::size_t>(a.start.size() - 1), nnz = a.row.size();
  cholmod_common common;
  cholmod_common* cc = &common;
  cholmod_l_start(cc);
  cc->SPQR_nthreads = 1;
  cholmod_sparse* A =
      cholmod_l_allocate_sparse(static_cast<std::size_t>(a.rows), cols, nnz, 1, 1, 0, CHOLMOD_REAL, cc);
  auto* p = static_cast<SuiteSparse_long*>(A->p);
  auto* i = static_cast<SuiteSparse_long*>(A->i);
  auto* x = static_cast<double*>(A->x);
  for (std::size_t j = 0; j <= cols; ++j) p[j] = a.start[j];
  for (std::size_t k = 0; k < nnz; ++k) i[k] = a.row[k], x[k] = a.value[k];

  SuiteSparseQR_factorization<double>* qr = SuiteSparseQR_symbolic<double>(ordering, 1, A, cc);
  const double work = cc->SPQR_flopcount_bound;
  if (qr == nullptr || !SuiteSparseQR_numeric<double>(1e-10, A, qr, cc)) {
    std::printf("%s %s: not factored (status %d)\n", t.name.c_str(), orderingName, cc->status);
    SuiteSparseQR_free<double>(&qr, cc);
    cholmod_l_free_sparse(&A, cc);
    cholmod_l_finish(cc);
    return;
  }
  // A fingerprint of the column ordering: where METIS's random matchings
  // differ, so does the order.
  std::uint64_t fingerprint = 1469598103934665603ull;
  for (std::size_t j = 0; j < cols; ++j) {
    fingerprint ^= static_cast<std::uint64_t>(qr->Q1fill != nullptr ? qr->Q1fill[j] : static_cast<SuiteSparse_long>(j));
    fingerprint *= 1099511628211ull;
  }
  const std::int64_t rank = qr->rank, motions = a.rows - rank;
  // The projector onto the motions: the trailing columns of Q.
  double largest = 0.0;
  std::int64_t at = -1;
  if (motions > 0) {
    cholmod_dense* e = cholmod_l_zeros(static_cast<std::size_t>(a.rows), static_cast<std::size_t>(motions), CHOLMOD_REAL, cc);
    auto* ex = static_cast<double*>(e->x);
    for (std::int64_t c = 0; c < motions; ++c) ex[static_cast<std::size_t>(c) * e->d + static_cast<std::size_t>(rank + c)] = 1.0;
    cholmod_dense* y = SuiteSparseQR_qmult<double>(SPQR_QX, qr, e, cc);
    const auto* yx = static_cast<const double*>(y->x);
    for (std::int64_t r = 0; r < a.rows; ++r) {
      double diagonal = 0.0;
      for (std::int64_t c = 0; c < motions; ++c) {
        const double v = yx[static_cast<std::size_t>(c) * y->d + static_cast<std::size_t>(r)];
        diagonal += v * v;
      }
      if (diagonal > largest + 1e-9) largest = diagonal, at = r;
    }
    cholmod_l_free_dense(&y, cc);
    cholmod_l_free_dense(&e, cc);
  }
  std::printf("%s %s: %lld x %zu, rank %lld, motions %lld, work %.0f, order %016llx", t.name.c_str(), orderingName,
              static_cast<long long>(a.rows), cols, static_cast<long long>(rank), static_cast<long long>(motions), work,
              static_cast<unsigned long long>(fingerprint));
  if (motions > 0) std::printf(", moves most: direction %lld (%.6f)", static_cast<long long>(at), largest);
  std::printf("\n");
  SuiteSparseQR_free<double>(&qr, cc);
  cholmod_l_free_sparse(&A, cc);
  cholmod_l_finish(cc);
}

}  // namespace

int main() {
  const Truss trusses[] = {
      {"square-without-diagonal", 1, 1, false, -1},
      {"square-braced", 1, 1, true, -1},
      {"strip-missing-diagonal", 6, 1, true, 3},
      {"grid-braced", 30, 30, true, -1},
      {"grid-one-diagonal-less", 30, 30, true, 465},
      {"grid-unbraced", 12, 12, false, -1},
  };
  for (const Truss& t : trusses) {
    factor(t, SPQR_ORDERING_DEFAULT, "default");
    factor(t, SPQR_ORDERING_METIS, "metis");
  }
  return 0;
}
