// A 3x3 sparse matrix factored by SuiteSparseQR and a system solved with
// it: the proof that the cross-built SPQR, CHOLMOD, BLAS and LAPACK work
// under Windows. Prints the rank and the solution; exit status 0 when the
// solution is right.
#include <cmath>
#include <cstdio>

#include "SuiteSparseQR.hpp"

int main() {
  cholmod_common common;
  cholmod_l_start(&common);
  // A = [4 1 0; 1 3 1; 0 1 2], stored by columns.
  cholmod_triplet* t = cholmod_l_allocate_triplet(3, 3, 7, 0, CHOLMOD_REAL, &common);
  const SuiteSparse_long rows[] = {0, 1, 0, 1, 2, 1, 2};
  const SuiteSparse_long cols[] = {0, 0, 1, 1, 1, 2, 2};
  const double values[] = {4, 1, 1, 3, 1, 1, 2};
  for (int k = 0; k < 7; ++k) {
    static_cast<SuiteSparse_long*>(t->i)[k] = rows[k];
    static_cast<SuiteSparse_long*>(t->j)[k] = cols[k];
    static_cast<double*>(t->x)[k] = values[k];
  }
  t->nnz = 7;
  cholmod_sparse* a = cholmod_l_triplet_to_sparse(t, 7, &common);
  // b = A * (1, 2, 3)
  cholmod_dense* b = cholmod_l_zeros(3, 1, CHOLMOD_REAL, &common);
  double* bx = static_cast<double*>(b->x);
  bx[0] = 6;
  bx[1] = 10;
  bx[2] = 8;
  cholmod_dense* x = SuiteSparseQR<double>(a, b, &common);
  const double* xx = static_cast<double*>(x->x);
  std::printf("rank %ld, x = %.12g %.12g %.12g\n", static_cast<long>(common.SPQR_istat[4]), xx[0], xx[1], xx[2]);
  const bool right = std::fabs(xx[0] - 1) < 1e-12 && std::fabs(xx[1] - 2) < 1e-12 && std::fabs(xx[2] - 3) < 1e-12;
  cholmod_l_free_dense(&x, &common);
  cholmod_l_free_dense(&b, &common);
  cholmod_l_free_sparse(&a, &common);
  cholmod_l_free_triplet(&t, &common);
  cholmod_l_finish(&common);
  return right ? 0 : 1;
}
