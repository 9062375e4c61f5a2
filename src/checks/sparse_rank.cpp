// The rank and the left null space by SuiteSparse's SPQR: A P = Q R with the
// columns permuted to keep R sparse; a column whose remaining norm falls
// under the tolerance is dependent, so rank(A) = rows of R, and the columns of
// Q after the first rank(A) are an orthonormal basis of the vectors that A's
// columns cannot reach (Q applied to the trailing unit vectors).
#include "checks/sparse_rank.h"

#include <SuiteSparseQR.hpp>
#include <algorithm>
#include <cstring>

namespace korvat {

namespace {

// The library's workspace, started and finished with the call.
struct Common {
  cholmod_common cc;
  Common() {
    cholmod_l_start(&cc);
    cc.SPQR_nthreads = 1;
  }
  ~Common() { cholmod_l_finish(&cc); }
  Common(const Common&) = delete;
  Common& operator=(const Common&) = delete;
};

}  // namespace

LeftNullSpace leftNullSpace(const SparseColumns& a, double tolerance, std::int64_t maxBasisValues, double maxWork) {
  LeftNullSpace out;
  if (a.rows <= 0) {
    out.factored = true;
    return out;
  }
  if (a.cols <= 0) {
    // No column: every direction is a motion.
    out.factored = true;
    out.motions = a.rows;
    if (a.rows * a.rows <= maxBasisValues) {
      out.basis.assign(static_cast<std::size_t>(a.rows * a.rows), 0.0);
      for (std::int64_t k = 0; k < a.rows; ++k) out.basis[static_cast<std::size_t>(k * a.rows + k)] = 1.0;
    }
    return out;
  }
  Common common;
  cholmod_common* cc = &common.cc;
  const auto nnz = static_cast<std::size_t>(a.start.back());
  cholmod_sparse* A = cholmod_l_allocate_sparse(static_cast<std::size_t>(a.rows), static_cast<std::size_t>(a.cols),
                                                nnz, 1, 1, 0, CHOLMOD_REAL, cc);
  if (A == nullptr) return out;
  auto* p = static_cast<SuiteSparse_long*>(A->p);
  auto* i = static_cast<SuiteSparse_long*>(A->i);
  auto* x = static_cast<double*>(A->x);
  for (std::size_t j = 0; j < a.start.size(); ++j) p[j] = a.start[j];
  for (std::size_t k = 0; k < nnz; ++k) {
    i[k] = a.row[k];
    x[k] = a.value[k];
  }
  // The ordering whose analysis bounds the work lower: the default one
  // (COLAMD), else METIS, which keeps the fronts of solid lattices small; a
  // matrix that both would take more than the work allowed is not factored.
  SuiteSparseQR_factorization<double>* qr = nullptr;
  for (const int ordering : {SPQR_ORDERING_DEFAULT, SPQR_ORDERING_METIS}) {
    qr = SuiteSparseQR_symbolic<double>(ordering, 1, A, cc);
    if (qr == nullptr) continue;
    out.work = cc->SPQR_flopcount_bound;
    if (out.work <= maxWork) break;
    SuiteSparseQR_free<double>(&qr, cc);
  }
  if (qr != nullptr && !SuiteSparseQR_numeric<double>(tolerance, A, qr, cc)) SuiteSparseQR_free<double>(&qr, cc);
  cholmod_l_free_sparse(&A, cc);
  if (qr == nullptr) {
    out.tooMuchWork = out.work > maxWork;
    return out;
  }
  out.factored = true;
  out.rank = qr->rank;
  out.motions = a.rows - out.rank;
  if (out.motions > 0 && out.motions * a.rows <= maxBasisValues) {
    const auto rows = static_cast<std::size_t>(a.rows), k = static_cast<std::size_t>(out.motions);
    cholmod_dense* e = cholmod_l_zeros(rows, k, CHOLMOD_REAL, cc);
    if (e != nullptr) {
      auto* ex = static_cast<double*>(e->x);
      for (std::size_t c = 0; c < k; ++c) ex[c * e->d + static_cast<std::size_t>(out.rank) + c] = 1.0;
      cholmod_dense* y = SuiteSparseQR_qmult<double>(SPQR_QX, qr, e, cc);
      if (y != nullptr) {
        const auto* yx = static_cast<const double*>(y->x);
        out.basis.resize(rows * k);
        for (std::size_t c = 0; c < k; ++c) std::memcpy(&out.basis[c * rows], yx + c * y->d, rows * sizeof(double));
        cholmod_l_free_dense(&y, cc);
      }
      cholmod_l_free_dense(&e, cc);
    }
  }
  SuiteSparseQR_free<double>(&qr, cc);
  return out;
}

}  // namespace korvat
