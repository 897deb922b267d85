/* Least squares of a banded system by orthogonal triangularisation. Rows
 * that start at the same band column (the points of one knot span) are
 * gathered and reflected into the triangular factor together, one
 * Householder reflection per column; a row that arrives out of order is
 * rotated in alone by Givens rotations over the columns it can reach. Either
 * way a row costs its band width, not the number of unknowns. */
#include <algorithm>
#include <cmath>

#include "fit/fit_internal.h"

namespace vorn_fit {

/* Rows gathered before they are reflected in: enough for the points of a */
/* span, few enough to stay in the first-level cache.                     */
static const int BlockRows = 32;

/* A gathered row: its band in the first K of 2 K places (the rest is room */
/* for the window to move along as rotations spread the row), its border   */
/* at 2 K, its right-hand values at 2 K + B.                                */
BandedQR::BandedQR(int N, int K, int B, int D)
    : N(N), Nb(N - B), K(K), B(B), D(D), BOff(2 * K), YOff(2 * K + B), S(2 * K + B + D), RB((size_t)N * K, 0.0),
      RD((size_t)N * B, 0.0), Rhs((size_t)N * D, 0.0), End(N, -1), G((size_t)BlockRows * S), T(S), Acc(S), V(BlockRows)
{
}

void BandedQR::AddRow(int First, const CagdRType *Band, const CagdRType *Border, const CagdRType *RowRhs)
{
    if (Rows > 0 && (First != GFirst || Rows == BlockRows))
        Flush();
    GFirst = First;
    CagdRType *Row = &G[(size_t)Rows++ * S];
    std::copy(Band, Band + K, Row);
    std::fill(Row + K, Row + BOff, 0.0);
    std::copy(Border, Border + B, Row + BOff);
    std::copy(RowRhs, RowRhs + D, Row + YOff);
}

void BandedQR::Flush()
{
    /* The reflections see only the block's own columns: R rows that reach */
    /* further (after rows out of order) take the rows one by one instead, */
    /* and so does a lone row, for which rotations cost less.              */
    const int Kw = std::min(K, Nb - GFirst);
    bool Fits = Rows > 1 && Kw > 0;
    for (int k = 0; k < Kw; k++)
        Fits = Fits && End[GFirst + k] <= GFirst + K - 1;
    if (Fits)
        Reflect(Kw);
    for (int i = 0; i < Rows; i++) {
        CagdRType *Row = &G[(size_t)i * S];
        if (!Fits)
            RotateIn(GFirst, Row);
        else if (B > 0)
            RotateBorder(Row); /* Only the border is left of the row. */
    }
    Rows = 0;
}

void BandedQR::Reflect(int Kw)
{
    /* Fn(c0, c1) over the columns after band column k: the rest of the */
    /* band, then the border and the right-hand sides.                  */
    auto Columns = [this](int k, auto &&Fn) {
        Fn(k + 1, K);
        Fn(BOff, S);
    };
    for (int k = 0; k < Kw; k++) {
        /* The column below the diagonal: the gathered rows' entries. */
        CagdRType Sigma = 0.0, Big = 0.0;
        for (int i = 0; i < Rows; i++) {
            const CagdRType x = G[(size_t)i * S + k];
            Sigma += x * x;
            Big = std::max(Big, std::fabs(x));
        }
        if (Big == 0.0)
            continue;
        /* R row j in the rows' layout, from column k on. */
        const int j = GFirst + k;
        CagdRType *Rb = RB.data() + (size_t)j * K, *Rd = RD.data() + (size_t)j * B, *Ry = Rhs.data() + (size_t)j * D;
        std::copy(Rb, Rb + K - k, T.begin() + k);
        std::copy(Rd, Rd + B, T.begin() + BOff);
        std::copy(Ry, Ry + D, T.begin() + YOff);
        const CagdRType Alpha = T[k];
        CagdRType Norm = std::sqrt(Alpha * Alpha + Sigma);
        if (!(Norm > 1e-150 && Norm < 1e150)) {
            /* Squares out of the normal range: scale first. */
            Big = std::max(Big, std::fabs(Alpha));
            CagdRType Sum = (Alpha / Big) * (Alpha / Big);
            for (int i = 0; i < Rows; i++)
                Sum += (G[(size_t)i * S + k] / Big) * (G[(size_t)i * S + k] / Big);
            Norm = Big * std::sqrt(Sum);
        }
        /* H = I - Tau v v^T with v = (1, V): the sign keeps Alpha - Beta away */
        /* from cancellation.                                                  */
        const CagdRType Beta = Alpha > 0.0 ? -Norm : Norm, Tau = (Beta - Alpha) / Beta, Scale = 1.0 / (Alpha - Beta);
        for (int i = 0; i < Rows; i++)
            V[i] = G[(size_t)i * S + k] * Scale;
        Columns(k, [&](int c0, int c1) {
            for (int c = c0; c < c1; c++)
                Acc[c] = T[c];
            for (int i = 0; i < Rows; i++) {
                const CagdRType *Row = &G[(size_t)i * S], v = V[i];
                for (int c = c0; c < c1; c++)
                    Acc[c] += v * Row[c];
            }
            for (int c = c0; c < c1; c++)
                T[c] -= Tau * Acc[c];
            for (int i = 0; i < Rows; i++) {
                CagdRType *Row = &G[(size_t)i * S], f = Tau * V[i];
                for (int c = c0; c < c1; c++)
                    Row[c] -= f * Acc[c];
            }
        });
        T[k] = Beta;
        std::copy(T.begin() + k, T.begin() + K, Rb);
        std::copy(T.begin() + BOff, T.begin() + YOff, Rd);
        std::copy(T.begin() + YOff, T.end(), Ry);
        End[j] = std::max(End[j], GFirst + Kw - 1);
    }
}

/* One Givens step: (a, b) -> (cs a + sn b, -sn a + cs b) over n pairs. */
static inline void Mix(CagdRType cs, CagdRType sn, CagdRType *a, CagdRType *b, int n)
{
    for (int k = 0; k < n; k++) {
        const CagdRType t = cs * a[k] + sn * b[k];
        b[k] = -sn * a[k] + cs * b[k];
        a[k] = t;
    }
}

void BandedQR::Rotate(int j, CagdRType *W, CagdRType *Row, int BorderFrom)
{
    CagdRType *Rb = RB.data() + (size_t)j * K, *Rd = RD.data() + (size_t)j * B, *Ry = Rhs.data() + (size_t)j * D;
    CagdRType *Bd = Row + BOff, *Y = Row + YOff;
    const CagdRType r = j < Nb ? Rb[0] : Rd[j - Nb], v = j < Nb ? W[0] : Bd[j - Nb];
    /* The plain root unless the squares leave the normal range. */
    CagdRType h = std::sqrt(r * r + v * v);
    if (!(h > 1e-150 && h < 1e150))
        h = std::hypot(r, v);
    const CagdRType Inv = 1.0 / h, cs = r * Inv, sn = v * Inv;
    if (j < Nb)
        Mix(cs, sn, Rb, W, K);
    Mix(cs, sn, Rd + BorderFrom, Bd + BorderFrom, B - BorderFrom);
    Mix(cs, sn, Ry, Y, D);
}

void BandedQR::Store(int j, const CagdRType *W, const CagdRType *Row, int Last)
{
    if (j < Nb)
        std::copy(W, W + K, RB.begin() + (size_t)j * K);
    std::copy(Row + BOff, Row + YOff, RD.begin() + (size_t)j * B);
    std::copy(Row + YOff, Row + S, Rhs.begin() + (size_t)j * D);
    End[j] = Last;
}

void BandedQR::RotateIn(int First, CagdRType *Row)
{
    /* The row is zero past band column Last; a rotation with R row c     */
    /* spreads it over that row's columns, up to End[c]. Past Last there  */
    /* is nothing left to rotate in the band.                             */
    int Last = std::min(First + K - 1, Nb - 1);
    CagdRType *W = Row; /* The row's values at columns c .. c + K - 1. */
    for (int c = First; c <= Last; c++, W++) {
        if (W + K > Row + BOff) {
            /* The window leaves its room: back to the start. */
            const int Kept = (int)(Row + BOff - W);
            std::copy(W, Row + BOff, Row);
            std::fill(Row + Kept, Row + BOff, 0.0);
            W = Row;
        }
        if (W[0] != 0.0) {
            if (End[c] < 0) {
                Store(c, W, Row, Last);
                return;
            }
            Last = std::max(Last, End[c]);
            End[c] = Last;
            Rotate(c, W, Row, 0);
        }
    }
    RotateBorder(Row);
}

void BandedQR::RotateBorder(CagdRType *Row)
{
    const CagdRType *Bd = Row + BOff;
    for (int b = 0; b < B; b++) {
        const int j = Nb + b;
        if (Bd[b] == 0.0)
            continue;
        if (End[j] < 0) {
            Store(j, nullptr, Row, Nb);
            return;
        }
        Rotate(j, nullptr, Row, b);
    }
    /* A row in the span of the others: only its residual is left. */
}

bool BandedQR::Solve(std::vector<CagdRType> &X)
{
    if (Rows > 0)
        Flush();
    CagdRType Max = 0.0;
    for (int j = 0; j < N; j++)
        Max = std::max(Max, std::fabs(j < Nb ? RB[(size_t)j * K] : RD[(size_t)j * B + j - Nb]));
    /* Back substitution over Q^T b in place, a whole row of X at a time. */
    for (int j = N - 1; j >= 0; j--) {
        const CagdRType Diag = j < Nb ? RB[(size_t)j * K] : RD[(size_t)j * B + j - Nb];
        if (End[j] < 0 || !(std::fabs(Diag) > 1e-13 * Max))
            return false;
        CagdRType *Xj = Rhs.data() + (size_t)j * D;
        auto Subtract = [&](CagdRType Coef, int Row) {
            const CagdRType *Xr = Rhs.data() + (size_t)Row * D;
            for (int c = 0; c < D; c++)
                Xj[c] -= Coef * Xr[c];
        };
        if (j < Nb)
            for (int k = 1; k < K && j + k < Nb; k++)
                Subtract(RB[(size_t)j * K + k], j + k);
        for (int b = j < Nb ? 0 : j - Nb + 1; b < B; b++)
            Subtract(RD[(size_t)j * B + b], Nb + b);
        for (int c = 0; c < D; c++)
            Xj[c] /= Diag;
    }
    X.swap(Rhs);
    return true;
}

} // namespace vorn_fit
