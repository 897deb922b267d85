/* IGES writer: an object tree as IGES 5.3 entities in fixed 80-column     */
/* records, with "," and ";" as delimiters.                                */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>

#include "vorn/ip_files.h"
#include "vorn/attribut.h"
#include "vorn/cagd_lib.h"
#include "vorn/cagd_records.h"
#include "vorn/ip_obj.h"
#include "vorn/ip_xfmt.h"
#include "vorn/vrn_base.h"
#include "xfmt/iges_internal.h"
#include "xfmt/xfmt_internal.h"

namespace {

using xfmt::iges::Hollerith;

/* Shortest text that reads back to the same double, always with a point. */
std::string Real(double R)
{
    char Buf[40];
    std::snprintf(Buf, sizeof(Buf), "%.17G", R);
    std::string s = Buf;
    // 17 significant digits bring back any finite double exactly. %G drops the point from whole
    // values, and IGES takes a number without one for an integer, so the point is put back below.
    if (s.find('.') != std::string::npos)
        return s;
    // The point goes before the exponent, or at the end when there is none: 3 becomes "3." and
    // 1E+20 becomes "1.E+20".
    size_t e = std::min(s.find('E'), s.size());
    return s.substr(0, e) + "." + s.substr(e);
}

// One IGES entity held in memory until Text() lays it out as two directory lines plus its
// parameter lines. Parameters are kept as finished text, without delimiters; pointers among them
// are directory numbers returned by Writer::Add().
struct Record {
    Record(int Type, int Form, std::vector<std::string> P, int Sub, int Use)
        : Type(Type), Form(Form), P(std::move(P)), Sub(Sub), Use(Use)
    {
    }
    int Type, Form;
    std::vector<std::string> P; /* Parameters after the type. */
    // Sub is 0 for an independent entity, 1 for one physically owned by its parent and 2 for a
    // member of a group. Use is 0 for geometry, 2 for a definition such as a color and 5 for
    // curves in the parameter plane.
    int Sub, Use; /* Subordinate switch, entity use flag. */
    // 0 means no color; a negative value is the negated directory number of a color entity.
    int Color = 0;
    std::string Label;
};

using CrvPtr = std::unique_ptr<CagdCrvStruct, void (*)(CagdCrvStruct *)>;
using SrfPtr = std::unique_ptr<CagdSrfStruct, void (*)(CagdSrfStruct *)>;

/* A B-spline copy of a Bezier, power or periodic curve (or a plain copy). */
CrvPtr AsBspline(const CagdCrvStruct *Crv)
{
    // The conversions work on a private copy, so the caller's curve is never changed. The copy is
    // cut from the list, as the callers walk the list themselves and write one entity per curve.
    CagdCrvStruct *C = CagdCrvCopy(Crv);
    C->Pnext = nullptr;
    // The order of the steps matters: a power curve first becomes a Bezier, which the next step
    // turns into a B-spline. Each step frees its input, and a null result skips the rest and
    // reaches the caller as a null pointer.
    if (C->GType == CAGD_CPOWER_TYPE) {
        CagdCrvStruct *B = CagdCnvrtPwr2BzrCrv(C);
        CagdCrvFree(C);
        C = B;
    }
    if (C != nullptr && C->GType == CAGD_CBEZIER_TYPE) {
        CagdCrvStruct *B = CagdCnvrtBzr2BspCrv(C);
        CagdCrvFree(C);
        C = B;
    }
    // The writer emits Length + Order knots and Length points and marks the entity as not
    // periodic, so a periodic curve has to be in float form first.
    if (C != nullptr && C->Periodic) {
        CagdCrvStruct *B = CagdCnvrtPeriodic2FloatCrv(C);
        CagdCrvFree(C);
        C = B;
    }
    return CrvPtr(C, CagdCrvFree);
}

// Same chain as for curves: power to Bezier to B-spline, then float ends if either direction is
// periodic. The result owns its surface and may be null.
SrfPtr AsBspline(const CagdSrfStruct *Srf)
{
    CagdSrfStruct *S = CagdSrfCopy(Srf);
    S->Pnext = nullptr;
    if (S->GType == CAGD_SPOWER_TYPE) {
        CagdSrfStruct *B = CagdCnvrtPwr2BzrSrf(S);
        CagdSrfFree(S);
        S = B;
    }
    if (S != nullptr && S->GType == CAGD_SBEZIER_TYPE) {
        CagdSrfStruct *B = CagdCnvrtBzr2BspSrf(S);
        CagdSrfFree(S);
        S = B;
    }
    if (S != nullptr && (S->UPeriodic || S->VPeriodic)) {
        CagdSrfStruct *B = CagdCnvrtPeriodic2FloatSrf(S);
        CagdSrfFree(S);
        S = B;
    }
    return SrfPtr(S, CagdSrfFree);
}

// Collects the entities of an object tree, children before parents, so that a parent can name its
// children by numbers already known. Object() fills Recs and must run before Text(), which only
// formats what is there.
class Writer {
public:
    Writer(const double (*Mat)[4]) : Mat(Mat) {}
    int Object(const IPObjectStruct *O, int Sub);
    std::string Text(const std::string &FileName) const;

private:
    // Borrowed, not copied: the matrix must outlive the writer.
    const double (*Mat)[4];
    // Append only. The record at index k has directory number 2k + 1, so removing or reordering
    // records would break the pointers already stored as text.
    std::vector<Record> Recs;

    // Returns the directory number of the new record. Each entity takes two directory lines, so
    // the numbers run 1, 3, 5 and 0 is free to mean "nothing written". The call may move all
    // records, which makes references into Recs invalid.
    int Add(Record R)
    {
        Recs.push_back(std::move(R));
        return int(2 * Recs.size() - 1);
    }
    void Points(CagdRType *const *Pts, int n, CagdPointType PType, bool Map, Record &R);
    int Curve(const CagdCrvStruct *Crv, bool UV, int Sub);
    int Surface(const CagdSrfStruct *Srf, int Sub);
    int Trimmed(const TrimSrfStruct *TS, int Sub);
    int Poly(const IPPolygonStruct *Pl, const IPObjectStruct *O, int Sub);
    int Group(const std::vector<int> &Members, int Sub);
};

/* Weights, then Euclidean points (mapped unless in parameter space). */
void Writer::Points(CagdRType *const *Pts, int n, CagdPointType PType, bool Map, Record &R)
{
    // Pts holds one array per coordinate, with the weights in Pts[0] for rational types. The
    // spline entities want a weight for every point, so other types get 1.
    for (int i = 0; i < n; i++)
        R.P.push_back(Real(CAGD_IS_RATIONAL_PT(PType) ? Pts[0][i] : 1.0));
    for (int i = 0; i < n; i++) {
        double E3[3];
        CagdCoerceToE3(E3, Pts, i, PType);
        if (Map)
            xfmt::MapPoint(Mat, E3, E3);
        for (int j = 0; j < 3; j++)
            R.P.push_back(Real(E3[j]));
    }
}

int Writer::Curve(const CagdCrvStruct *Crv, bool UV, int Sub)
{
    CrvPtr C = AsBspline(Crv);
    if (C == nullptr)
        return 0;
    // Parameter curves (UV) are flagged with use 5 and keep their u, v values; the view matrix
    // applies to model space curves only.
    Record R{126, 0, {}, Sub, UV ? 5 : 0};
    bool Rational = CAGD_IS_RATIONAL_PT(C->PType);
    // Upper index of the points, degree, then the flags planar, closed, polynomial and periodic. A
    // cubic with 4 points starts 3, 3 and is followed by 8 knots, 4 weights and 4 points. Readers
    // derive those counts from the first two values, so they must agree with the loops below.
    for (int v : {C->Length - 1, C->Order - 1, UV ? 1 : 0, CagdIsClosedCrv(C.get()) ? 1 : 0, Rational ? 0 : 1, 0})
        R.P.push_back(std::to_string(v));
    for (int i = 0; i < C->Length + C->Order; i++)
        R.P.push_back(Real(C->KnotVector[i]));
    Points(C->Points, C->Length, C->PType, !UV, R);
    double T0, T1;
    CagdCrvDomain(C.get(), &T0, &T1);
    // The parameter range, then a plane normal, which is 0, 0, 1 for a parameter curve and zero
    // for a curve not declared planar.
    for (double v : {T0, T1, 0.0, 0.0, UV ? 1.0 : 0.0})
        R.P.push_back(Real(v));
    return Add(std::move(R));
}

int Writer::Surface(const CagdSrfStruct *Srf, int Sub)
{
    SrfPtr S = AsBspline(Srf);
    if (S == nullptr)
        return 0;
    Record R{128, 0, {}, Sub, 0};
    bool Rational = CAGD_IS_RATIONAL_PT(S->PType);
    // Upper indices and degrees in u and v come first and fix how many knots, weights and points a
    // reader expects. A bicubic 4 by 4 patch starts 3, 3, 3, 3 and has 8 knots per direction and
    // 16 points.
    for (int v : {S->ULength - 1, S->VLength - 1, S->UOrder - 1, S->VOrder - 1, 0, 0, Rational ? 0 : 1, 0, 0})
        R.P.push_back(std::to_string(v));
    for (int i = 0; i < S->ULength + S->UOrder; i++)
        R.P.push_back(Real(S->UKnotVector[i]));
    for (int i = 0; i < S->VLength + S->VOrder; i++)
        R.P.push_back(Real(S->VKnotVector[i]));
    Points(S->Points, S->ULength * S->VLength, S->PType, true, R);
    double D[4];
    CagdSrfDomain(S.get(), &D[0], &D[1], &D[2], &D[3]);
    for (double v : D)
        R.P.push_back(Real(v));
    return Add(std::move(R));
}

int Writer::Trimmed(const TrimSrfStruct *TS, int Sub)
{
    // The base surface is written first, since every loop and the trimmed entity point to it. The
    // local name hides the SrfPtr type within this method.
    int SrfPtr = Surface(TS->Srf, 1);
    if (SrfPtr == 0)
        return 0;
    /* The loop of the widest parameter box is the outer one. */
    std::vector<int> Loops;
    // Starting below zero lets the first loop win even if its box has no area. On a tie the
    // earlier loop stays the outer one.
    double Widest = -1;
    size_t Outer = 0;
    for (const TrimCrvStruct *L = TS->TrimCrvList; L; L = L->Pnext) {
        std::vector<int> Segs;
        // An inverted box: the first point sets all four sides. It bounds the control points, not
        // the curve itself, which is enough for comparing loops.
        double Box[4] = {VORN_INFNTY, -VORN_INFNTY, VORN_INFNTY, -VORN_INFNTY};
        for (const TrimCrvSegStruct *S = L->TrimCrvSegList; S; S = S->Pnext) {
            Segs.push_back(Curve(S->UVCrv, true, 1));
            for (int i = 0; i < S->UVCrv->Length; i++) {
                double uv[2];
                CagdCoerceToE2(uv, S->UVCrv->Points, i, S->UVCrv->PType);
                Box[0] = std::fmin(Box[0], uv[0]), Box[1] = std::fmax(Box[1], uv[0]);
                Box[2] = std::fmin(Box[2], uv[1]), Box[3] = std::fmax(Box[3], uv[1]);
            }
        }
        if (Segs.empty())
            continue;
        // A single segment serves as the boundary directly; several are joined by a composite
        // curve (102) that lists them in order.
        int B = Segs[0];
        if (Segs.size() > 1) {
            Record C{102, 0, {std::to_string(Segs.size())}, 1, 5};
            for (int s : Segs)
                C.P.push_back(std::to_string(s));
            B = Add(std::move(C));
        }
        // Outer is an index into Loops, so it is taken before this loop is pushed. Loops without
        // segments never get an index.
        double Area = (Box[1] - Box[0]) * (Box[3] - Box[2]);
        if (Area > Widest)
            Widest = Area, Outer = Loops.size();
        // Only the parameter space curve is given: the model space pointer is 0, and the final 1
        // tells readers to prefer the parameter curve.
        Loops.push_back(Add(Record{142, 0, {"0", std::to_string(SrfPtr), std::to_string(B), "0", "1"}, 1, 0}));
    }
    // Surface, outer boundary flag, number of inner loops, outer loop. With 3 loops this gives
    // flag 1 and count 2, and the two inner pointers follow. Without loops the flag is 0, meaning
    // that the surface's own border is the outer boundary.
    Record R{144,
             0,
             {std::to_string(SrfPtr), Loops.empty() ? "0" : "1", std::to_string(Loops.empty() ? 0 : Loops.size() - 1),
              Loops.empty() ? "0" : std::to_string(Loops[Outer])},
             Sub,
             0};
    for (size_t i = 0; i < Loops.size(); i++)
        if (i != Outer)
            R.P.push_back(std::to_string(Loops[i]));
    return Add(std::move(R));
}

int Writer::Poly(const IPPolygonStruct *Pl, const IPObjectStruct *O, int Sub)
{
    std::vector<double> Pts;
    const IPVertexStruct *V = Pl->PVertex;
    if (V == nullptr)
        return 0;
    // Vertex lists may be closed rings or end in null; the loop stops at either, and visits the
    // first vertex once.
    do {
        double P[3];
        xfmt::MapPoint(Mat, V->Coord, P);
        Pts.insert(Pts.end(), P, P + 3);
        V = V->Pnext;
    } while (V != nullptr && V != Pl->PVertex);
    size_t n = Pts.size() / 3;
    bool Polygon = IP_IS_POLYGON_OBJ(O), Points = IP_IS_POINTLIST_OBJ(O);
    if (Polygon && n < 3)
        return 0;
    // Copious data: form 2 is a set of separate points, form 12 a connected path. An open polyline
    // of exactly two points becomes a line entity (110) instead, which has just six coordinates
    // and no count.
    Record R{106, Points ? 2 : 12, {}, Sub, 0};
    if (!Points && !Polygon && n == 2) {
        R.Type = 110, R.Form = 0;
    } else {
        if (Polygon)
            Pts.insert(Pts.end(), Pts.begin(), Pts.begin() + 3);
        // The leading 2 says that the data are x, y, z triples. The count is taken here, after Pts
        // has its final length.
        R.P = {"2", std::to_string(Pts.size() / 3)};
    }
    for (double c : Pts)
        R.P.push_back(Real(c));
    return Add(std::move(R));
}

int Writer::Group(const std::vector<int> &Members, int Sub)
{
    // Form 7 is a group without back pointers, so the member records need no change when they are
    // grouped.
    Record R{402, 7, {std::to_string(Members.size())}, Sub, 0};
    for (int m : Members)
        R.P.push_back(std::to_string(m));
    return Add(std::move(R));
}

/* The entity standing for O (0 when nothing was written). */
int Writer::Object(const IPObjectStruct *O, int Sub)
{
    std::vector<int> Parts;
    // Drops the 0 of parts that could not be written, so the rest of the object is still saved and
    // no group points to a missing entity.
    auto Keep = [&](int Ptr) {
        if (Ptr != 0)
            Parts.push_back(Ptr);
    };
    bool Grouped = false;
    switch (O->ObjType) {
    case IP_OBJ_LIST_OBJ:
        for (int i = 0; i < IPListObjectLength(O); i++)
            Keep(Object(IPListObjectGet(O, i), 2));
        Grouped = true;
        break;
    case IP_OBJ_CURVE:
        // Several curves in one object become members of a group (2); a lone curve stands for the
        // object itself and takes the caller's Sub. Surfaces and trimmed surfaces follow the same
        // rule.
        for (const CagdCrvStruct *c = O->U.Crvs; c; c = c->Pnext)
            Keep(Curve(c, false, O->U.Crvs->Pnext ? 2 : Sub));
        break;
    case IP_OBJ_SURFACE:
        for (const CagdSrfStruct *s = O->U.Srfs; s; s = s->Pnext)
            Keep(Surface(s, O->U.Srfs->Pnext ? 2 : Sub));
        break;
    case IP_OBJ_TRIMSRF:
        for (const TrimSrfStruct *t = O->U.TrimSrfs; t; t = t->Pnext)
            Keep(Trimmed(t, O->U.TrimSrfs->Pnext ? 2 : Sub));
        break;
    case IP_OBJ_POLY:
        for (const IPPolygonStruct *Pl = O->U.Pl; Pl; Pl = Pl->Pnext)
            Keep(Poly(Pl, O, 2));
        Grouped = true;
        break;
    case IP_OBJ_POINT:
    case IP_OBJ_CTLPT: {
        double P[3];
        if (IP_IS_POINT_OBJ(O))
            std::memcpy(P, O->U.Pt, sizeof(P));
        else
            CagdCoerceToE3(P, O->U.CtlPt.Coords, -1, O->U.CtlPt.PtType);
        xfmt::MapPoint(Mat, P, P);
        Keep(Add(Record{116, 0, {Real(P[0]), Real(P[1]), Real(P[2]), "0"}, Sub, 0}));
        break;
    }
    default:
        VornWarningMsgPrintf("IGES: object \"%s\" of type %d is not written.\n", O->ObjName ? O->ObjName : "",
                             int(O->ObjType));
        return 0;
    }
    if (Parts.empty())
        return 0;
    // Lists and polygon objects get a group even around one part. Other kinds get one only when
    // several parts were written.
    int Ptr = Grouped || Parts.size() > 1 ? Group(Parts, Sub) : Parts[0];
    // Directory number back to index: 5 / 2 is 2, the third record. Name and color go on this top
    // entity, not on its members.
    Record &R = Recs[size_t(Ptr / 2)];
    if (O->ObjName != nullptr)
        R.Label = xfmt::OneLine(std::string(O->ObjName).substr(0, 8));
    int r, g, b;
    if (AttrIDGetObjectRGBColor(O, &r, &g, &b)) {
        // IGES wants color shares in percent, so 255 / 2.55 gives 100. Add() may move the records,
        // which is why the target is looked up again below and R must not be used after this call.
        int c = Add(Record{314, 0, {Real(r / 2.55), Real(g / 2.55), Real(b / 2.55)}, 0, 2});
        Recs[size_t(Ptr / 2)].Color = -c;
    }
    return Ptr;
}

std::string Line(const std::string &Body, char Section, int Seq)
{
    char Buf[100];
    // 72 columns of text, cut or padded, the section letter and a 7 digit sequence number make the
    // fixed 80 columns.
    std::snprintf(Buf, sizeof(Buf), "%-72.72s%c%7d\n", Body.c_str(), Section, Seq);
    return Buf;
}

/* Parameters into lines of Width columns; a token wider than a line     */
/* (a long string) is cut, which readers join again.                     */
std::vector<std::string> Wrap(const std::vector<std::string> &Tokens, size_t Width)
{
    std::vector<std::string> Lines(1);
    for (const std::string &T : Tokens) {
        // Tokens carry their own delimiter and stay whole if they fit: at width 64, a 5 character
        // token after 60 used columns starts a new line. The check for an empty line avoids a
        // blank first line before a token that is too wide.
        if (Lines.back().size() + T.size() > Width && !Lines.back().empty())
            Lines.emplace_back();
        for (size_t i = 0; i < T.size(); i += Width) {
            if (i > 0)
                Lines.emplace_back();
            Lines.back() += T.substr(i, Width);
        }
    }
    return Lines;
}

// Builds the whole file in memory in the order S, G, D, P, T. Directory and parameter lines are
// gathered side by side, because each directory entry needs the position and number of its
// parameter lines.
std::string Writer::Text(const std::string &FileName) const
{
    std::string Out = Line("Tarvex IGES file", 'S', 1);
    char Date[32];
    std::time_t Now = std::time(nullptr);
    std::tm Tm;
    gmtime_r(&Now, &Tm);
    std::strftime(Date, sizeof(Date), "%Y%m%d.%H%M%S", &Tm);
    size_t Slash = FileName.find_last_of('/');
    std::string Base = xfmt::OneLine(Slash == std::string::npos ? FileName : FileName.substr(Slash + 1));
    std::vector<std::string> G = {"1H,",
                                  "1H;",
                                  Hollerith("Tarvex"),
                                  Hollerith(Base.substr(0, 60)),
                                  Hollerith("Tarvex"),
                                  Hollerith("vorn"),
                                  "32",
                                  "38",
                                  "6",
                                  "308",
                                  "15",
                                  Hollerith("Tarvex"),
                                  "1.",
                                  "2",
                                  Hollerith("MM"),
                                  "1",
                                  "1.",
                                  Hollerith(Date),
                                  "1.E-09",
                                  "0.",
                                  "0H",
                                  "0H",
                                  "11",
                                  "0",
                                  Hollerith(Date)};
    // Every parameter ends with the delimiter, and the last one of the section with the record
    // terminator instead.
    for (std::string &t : G)
        t += ",";
    G.back().back() = ';';
    std::vector<std::string> GL = Wrap(G, 72);
    for (size_t i = 0; i < GL.size(); i++)
        Out += Line(GL[i], 'G', int(i + 1));
    std::string D, P;
    int NP = 0;
    for (size_t k = 0; k < Recs.size(); k++) {
        const Record &R = Recs[k];
        std::vector<std::string> T = {std::to_string(R.Type) + ","};
        for (const std::string &p : R.P)
            T.push_back(p + ",");
        T.back().back() = ';';
        std::vector<std::string> PL = Wrap(T, 64);
        // Must match the number Add() returned for this record, as pointers in other entities rely
        // on it.
        int DE = int(2 * k + 1);
        char Buf[100];
        // NP + 1 is the first parameter line of this entity, so this has to come before its lines
        // are counted below. The last four pairs form the 8 digit status number: Sub 1 with Use 5
        // prints 00010500.
        std::snprintf(Buf, sizeof(Buf), "%8d%8d%8d%8d%8d%8d%8d%8d%02d%02d%02d%02d", R.Type, NP + 1, 0, 0, 0, 0, 0, 0, 0,
                      R.Sub, R.Use, 0);
        D += Line(Buf, 'D', DE);
        std::snprintf(Buf, sizeof(Buf), "%8d%8d%8d%8d%8d%8s%8s%8.8s%8d", R.Type, 0, R.Color, int(PL.size()), R.Form, "",
                      "", R.Label.c_str(), 0);
        D += Line(Buf, 'D', DE + 1);
        for (const std::string &l : PL) {
            // Parameter data use 64 columns; the other 8 hold the number of the directory entry
            // they belong to.
            std::snprintf(Buf, sizeof(Buf), "%-64.64s%8d", l.c_str(), DE);
            P += Line(Buf, 'P', ++NP);
        }
    }
    char Buf[100];
    // The closing record repeats the line count of each section. The directory count is twice the
    // number of entities.
    std::snprintf(Buf, sizeof(Buf), "S%7dG%7dD%7dP%7d", 1, int(GL.size()), int(2 * Recs.size()), NP);
    return Out + D + P + Line(Buf, 'T', 1);
}

} // namespace

int IPIgesSaveFile(const IPObjectStruct *PObj, const VrnMatType CrntViewMat, const char *FileName, int Messages)
{
    if (FileName == nullptr) {
        VornFatalError("No file name given.\n");
        return 0;
    }
    Writer W(CrntViewMat);
    // Everything is collected before the file is opened, so an object without writable geometry
    // leaves an existing file of that name untouched.
    if (PObj == nullptr || W.Object(PObj, 0) == 0) {
        /* A file without entities is no IGES file. */
        VornFatalErrorPrintf("No geometry to write to IGES file \"%s\".\n", FileName);
        return 0;
    }
    std::string Data = W.Text(FileName);
    FILE *f = IPOpenReplacement(FileName, "wb");
    // Binary mode keeps the line ends as the single newline that Line() wrote.
    bool Ok = f != nullptr && std::fwrite(Data.data(), 1, Data.size(), f) == Data.size();
    // The close call gets the write result and has the final say, so a failure while finishing the
    // file is reported as well.
    if (f != nullptr)
        Ok = IPCloseReplacement(f, Ok);
    if (!Ok) {
        VornFatalErrorPrintf("Cannot write file \"%s\".\n", FileName);
        return 0;
    }
    if (Messages)
        VornInformationMsgPrintf("Saved IGES file \"%s\".\n", FileName);
    return 1;
}
