/* Equality within a tolerance of the records beyond curves and surfaces: a
 * copy is the same, a move of one control point beyond Eps or a change of
 * knots, orders or lengths is not. */
#include <gtest/gtest.h>

#include <functional>

#include "vorn/cagd_records.h"
#include "vorn/freeform_records.h"
#include "vorn/mdl_lib.h"
#include "vorn/mvar_lib.h"
#include "vorn/trng_lib.h"
#include "vorn/triv_lib.h"

namespace {

// Weights run 1.0, 1.1, 1.2 and so on, never zero; coordinate 2 of point 7 becomes 27.
void Fill(CagdRType *const *Points, CagdPointType PType, int n)
{
    for (int c = CAGD_IS_RATIONAL_PT(PType) ? 0 : 1; c <= CAGD_NUM_OF_PT_COORD(PType); c++)
        for (int i = 0; i < n; i++)
            Points[c][i] = c == 0 ? 1.0 + 0.1 * i : c * 10.0 + i;
}

// Knots lie one apart, so the later shift of one knot by 0.5 keeps the vector ascending.
void UniformKnots(CagdRType *Kv, int n)
{
    for (int i = 0; i < n; i++)
        Kv[i] = i;
}

/* One kind: a record, its copy, its comparison, a moved control point and */
/* a changed knot (none for kinds without knots).                            */
template <typename T> struct Kind {
    const char *Name;
    // Returns a new record that CheckKind owns and frees.
    std::function<T *()> Make;
    T *(*Copy)(const T *);
    void (*Free)(T *);
    CagdBType (*Same)(const T *, const T *, CagdRType);
    // Gives a reference into the record, so that CheckKind can move the point and put it back.
    std::function<CagdRType &(T *)> APoint;
    // Left empty for kinds without knots, in which case CheckKind skips the knot step.
    std::function<CagdRType *(T *)> AKnot;
};

template <typename T> void CheckKind(const Kind<T> &k)
{
    SCOPED_TRACE(k.Name);
    // Only b is edited below; a stays as the reference.
    T *a = k.Make(), *b = k.Copy(a);
    ASSERT_TRUE(a != nullptr && b != nullptr);
    EXPECT_TRUE(k.Same(a, b, 1e-14));
    // The move of 1e-3 lies between the two tolerances, so one edit shows both outcomes: rejected
    // at 1e-6 and accepted at 1e-2.
    k.APoint(b) += 1e-3;
    EXPECT_FALSE(k.Same(a, b, 1e-6));
    EXPECT_TRUE(k.Same(a, b, 1e-2));
    // Moved back so that the knot is the only difference left. Any rounding left over is far below
    // the 1e-2 used next.
    k.APoint(b) -= 1e-3;
    if (k.AKnot) {
        *k.AKnot(b) += 0.5;
        EXPECT_FALSE(k.Same(a, b, 1e-2));
    }
    // Even a generous tolerance must not make a record the same as null.
    EXPECT_FALSE(k.Same(a, nullptr, 1));
    k.Free(a);
    k.Free(b);
}

} // namespace

TEST(RecordsSame, CopiesAreSameAndEditsBeyondTheToleranceAreNot)
{
    CheckKind<TrivTVStruct>({"trivariate",
                             [] {
                                 // 3 x 3 x 2 gives 18 points, and orders 2, 3 and 2 give 5, 6 and
                                 // 4 knots. The orders differ between U and V, so each knot vector
                                 // needs its own length.
                                 TrivTVStruct *t = TrivBspTVNew(3, 3, 2, 2, 3, 2, CAGD_PT_P3_TYPE);
                                 Fill(t->Points, t->PType, 18);
                                 UniformKnots(t->UKnotVector, 5);
                                 UniformKnots(t->VKnotVector, 6);
                                 UniformKnots(t->WKnotVector, 4);
                                 return t;
                             },
                             TrivTVCopy, TrivTVFree, TrivTVsSame,
                             [](TrivTVStruct *t) -> CagdRType & { return t->Points[2][7]; },
                             [](TrivTVStruct *t) { return &t->WKnotVector[2]; }});
    CheckKind<TrngTriangSrfStruct>({"triangular surface",
                                    [] {
                                        // Length 3 gives 3 * 4 / 2 = 6 points; the one moved,
                                        // index 5, is the last.
                                        TrngTriangSrfStruct *t =
                                            TrngTriSrfNew(TRNG_TRISRF_BEZIER_TYPE, CAGD_PT_E3_TYPE, 3);
                                        Fill(t->Points, t->PType, 6);
                                        return t;
                                    },
                                    TrngTriSrfCopy, TrngTriSrfFree, TrngTriSrfsSame,
                                    [](TrngTriangSrfStruct *t) -> CagdRType & { return t->Points[3][5]; }, nullptr});
    CheckKind<MvarMVStruct>({"multivariate",
                             [] {
                                 // 3 x 4 = 12 points, with 3 + 2 = 5 and 4 + 3 = 7 knots. The
                                 // edits hit the last point and a knot of the second direction, so
                                 // a comparison that covered only the first would fail.
                                 const int Lengths[2] = {3, 4}, Orders[2] = {2, 3};
                                 MvarMVStruct *m = MvarBspMVNew(2, Lengths, Orders, CAGD_PT_E2_TYPE);
                                 Fill(m->Points, m->PType, 12);
                                 UniformKnots(m->KnotVectors[0], 5);
                                 UniformKnots(m->KnotVectors[1], 7);
                                 return m;
                             },
                             MvarMVCopy, MvarMVFree, MvarMVsSame,
                             [](MvarMVStruct *m) -> CagdRType & { return m->Points[1][11]; },
                             [](MvarMVStruct *m) { return &m->KnotVectors[1][3]; }});
    CheckKind<MdlModelStruct>({"model",
                               [] {
                                   CagdSrfStruct *s = BzrSrfNew(2, 2, CAGD_PT_E3_TYPE);
                                   Fill(s->Points, s->PType, 4);
                                   MdlModelStruct *m = MdlCnvrtSrf2Mdl(s);
                                   // The surface is freed straight after the conversion, so the
                                   // model must hold one of its own. The edit of its control point
                                   // then tests the surface comparison inside MdlModelsSame.
                                   CagdSrfFree(s);
                                   return m;
                               },
                               MdlModelCopy, MdlModelFree, MdlModelsSame,
                               [](MdlModelStruct *m) -> CagdRType & { return m->TrimSrfList->Srf->Points[3][2]; },
                               nullptr});
}

TEST(RecordsSame, DifferentShapesOfRecordAreNeverSame)
{
    TrivTVStruct *a = TrivBzrTVNew(2, 2, 2, CAGD_PT_E3_TYPE), *b = TrivBzrTVNew(2, 2, 3, CAGD_PT_E3_TYPE);
    Fill(a->Points, a->PType, 8);
    Fill(b->Points, b->PType, 12);
    // The tolerance dwarfs the coordinates, so only the W lengths, 2 against 3, can decide.
    EXPECT_FALSE(TrivTVsSame(a, b, 1e10));
    TrivTVFree(a);
    TrivTVFree(b);
    // Both meshes hold 4 points, so the dimension alone separates them. The points need no
    // filling, as the comparison ends before reaching them.
    const int L2[2] = {2, 2}, L3[3] = {2, 2, 1};
    MvarMVStruct *m2 = MvarBzrMVNew(2, L2, CAGD_PT_E1_TYPE), *m3 = MvarBzrMVNew(3, L3, CAGD_PT_E1_TYPE);
    EXPECT_FALSE(MvarMVsSame(m2, m3, 1e10));
    MvarMVFree(m2);
    MvarMVFree(m3);
}
