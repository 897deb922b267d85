/* Operator overloading: which operand types each operator accepts (one
 * symmetric table per operator) and how the kernel computes the result. */
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "vorn/crv_regions.h"
#include "vorn/geom_lib.h"
#include "vorn/mat_lib.h"
#include "vorn/symb_lib.h"

#include "inpt_prsr.h"

namespace {

// Decides which operand types the operators accept and computes their values. Entry gives the
// result type of a pair; the type checks reach it through bit masks, with no values at hand.
// OverLoadEvalOper does the evaluation: plain numbers first, then polygonal and model Booleans,
// which are passed on, and the remaining pairs through Compute. It does not ask the table
// beforehand, so a new operand pair needs both an Entry case and a Compute branch. Results are
// stored in the node with one reference, while a failure returns null.
constexpr int NUM_TYPES = 18;
constexpr int NOT_ALLOWED = INPT_NO_EXPR;

enum {
    T_POLY = IP_OBJ_POLY,
    T_NUM = IP_OBJ_NUMERIC,
    T_PT = IP_OBJ_POINT,
    T_VEC = IP_OBJ_VECTOR,
    T_PLANE = IP_OBJ_PLANE,
    T_MAT = IP_OBJ_MATRIX,
    T_CRV = IP_OBJ_CURVE,
    T_SRF = IP_OBJ_SURFACE,
    T_STR = IP_OBJ_STRING,
    T_LIST = IP_OBJ_LIST_OBJ,
    T_CTLPT = IP_OBJ_CTLPT,
    T_TRIMSRF = IP_OBJ_TRIMSRF,
    T_TRIVAR = IP_OBJ_TRIVAR,
    T_INST = IP_OBJ_INSTANCE,
    T_TRISRF = IP_OBJ_TRISRF,
    T_MODEL = IP_OBJ_MODEL,
    T_MVAR = IP_OBJ_MULTIVAR,
    T_VMODEL = IP_OBJ_VMODEL
};

bool IsPolyFamily(int t)
{
    return t == T_POLY || t == T_SRF || t == T_TRIMSRF;
}
bool IsPtVec(int t)
{
    return t == T_PT || t == T_VEC;
}
bool IsModelPartner(int t)
{
    return t == T_SRF || t == T_TRIMSRF || t == T_MODEL;
}

/* The result type of a op b with a >= b in type number, or 0. */
int Entry(int Op, int a, int b)
{
    // Ordering the pair makes the table symmetric: number + string and string + number give the
    // same answer.
    if (a < b)
        std::swap(a, b);
    auto Pair = [a, b](int x, int y) { return (a == x && b == y) || (a == y && b == x); };
    bool Model = (a == T_MODEL && IsModelPartner(b)) || (b == T_MODEL && IsModelPartner(a));
    // Tests a alone, which relies on the swap above and on T_VMODEL being numbered above T_TRIVAR.
    bool VModel = (a == T_VMODEL && (b == T_TRIVAR || b == T_VMODEL));
    bool Polys = IsPolyFamily(a) && IsPolyFamily(b);
    switch (Op) {
    case INPT_TKN_PLUS:
        if (Pair(T_NUM, T_NUM))
            return T_NUM;
        if (Pair(T_NUM, T_STR) || Pair(T_STR, T_STR))
            return T_STR;
        // Two points also add up to a vector, not to a point.
        if (IsPtVec(a) && IsPtVec(b))
            return T_VEC;
        if (Pair(T_MAT, T_MAT))
            return T_MAT;
        if (Pair(T_LIST, T_LIST))
            return T_LIST;
        if (Pair(T_CRV, T_PT) || Pair(T_CRV, T_CRV) || Pair(T_CRV, T_CTLPT) || Pair(T_CTLPT, T_CTLPT) ||
            Pair(T_CTLPT, T_PT))
            return T_CRV;
        if (Pair(T_POLY, T_PT) || Polys)
            return T_POLY;
        if (Model)
            return T_MODEL;
        if (VModel)
            return T_VMODEL;
        return 0;
    case INPT_TKN_MINUS:
        if (Pair(T_NUM, T_NUM))
            return T_NUM;
        if (IsPtVec(a) && IsPtVec(b))
            return T_VEC;
        if (Pair(T_MAT, T_MAT))
            return T_MAT;
        if (Pair(T_CRV, T_CRV))
            return T_CRV;
        if (Polys)
            return T_POLY;
        if (Model)
            return T_MODEL;
        if (VModel)
            return T_VMODEL;
        return 0;
    case INPT_TKN_MULT:
        if (Pair(T_NUM, T_NUM))
            return T_NUM;
        if (Pair(T_NUM, T_PT))
            return T_PT;
        if (Pair(T_NUM, T_VEC))
            return T_VEC;
        // Must come before the general matrix case below, which would answer with the other
        // operand's type, here a number, while scaling a matrix gives a matrix.
        if (Pair(T_NUM, T_MAT))
            return T_MAT;
        if (IsPtVec(a) && IsPtVec(b))
            return T_NUM;
        // A transformed object keeps its type, so the answer is whatever stands beside the matrix;
        // strings cannot be transformed.
        if (a == T_MAT || b == T_MAT) {
            int Other = a == T_MAT ? b : a;
            return Other == T_STR ? 0 : Other;
        }
        if (Pair(T_VEC, T_CRV))
            return T_CRV;
        if (Pair(T_VEC, T_SRF))
            return T_SRF;
        if (Pair(T_CRV, T_CRV))
            return T_CRV;
        if (Polys)
            return T_POLY;
        if (Model)
            return T_MODEL;
        if (VModel)
            return T_VMODEL;
        return 0;
    case INPT_TKN_DIV:
        if (Pair(T_NUM, T_NUM))
            return T_NUM;
        if (Pair(T_POLY, T_PT) || Pair(T_PT, T_PT) || Polys)
            return T_POLY;
        if (Model)
            return T_MODEL;
        if (VModel)
            return T_VMODEL;
        return 0;
    case INPT_TKN_POWER:
        if (Pair(T_NUM, T_NUM))
            return T_NUM;
        if (Pair(T_NUM, T_MAT))
            return T_MAT;
        // The same types as for plus; the difference lies in how Compute formats the number.
        if (Pair(T_NUM, T_STR) || Pair(T_STR, T_STR))
            return T_STR;
        if (IsPtVec(a) && IsPtVec(b))
            return T_VEC;
        if (Pair(T_CRV, T_CRV))
            return T_CRV;
        if (Polys)
            return T_POLY;
        if (Model)
            return T_MODEL;
        return 0;
    default: return 0;
    }
}

// Negation keeps the operand's type; 0 marks the types that have none.
int UnaryEntry(int t)
{
    return t == T_TRIVAR || t == T_INST || t == T_TRISRF || t == T_MVAR ? 0 : t;
}

int BitIndex(int Mask)
{
    // Gives the place of the highest set bit: 1 gives 0 and 8 gives 3. An empty mask also gives 0,
    // so the result alone cannot tell it from bit 0.
    int i = 0;
    while (Mask > 1) {
        Mask >>= 1;
        i++;
    }
    return i;
}

int BitCount(int Mask)
{
    int n = 0;
    for (int i = 0; i < NUM_TYPES; i++)
        n += (Mask >> i) & 1;
    return n;
}

/* Operator errors: type mismatch unless another error is pending. */
ParseTree *Mismatch(ParseTree *Node, ParseTree *l, ParseTree *r)
{
    // An error already pending is kept, since it is the earlier cause. Otherwise the operand
    // report is made first, and its text is fetched and stored again under the mismatch code. The
    // null result lets callers return this call directly.
    if (!InptEvalErrorPending()) {
        InptPrsrReportOperandError("Operator ", Node->Kind, Node, l, r);
        std::string Detail;
        InptEvalError(&Detail);
        InptSetEvalError(IE_ERR_TYPE_MISMATCH, Detail);
    }
    return nullptr;
}

std::string PrintedExpr(const ParseTree *Node)
{
    std::string s;
    LocalPrintTree(Node, 0, s, 100000);
    return "Expression \"" + s + "\"";
}

ParseTree *OverloadResult(ParseTree *Node, IPObjectStruct *PObj)
{
    // Null passes straight through, so callers can wrap a computation without testing it.
    if (PObj == nullptr)
        return nullptr;
    // The old pointer is overwritten without being released, so Node->Object must have been
    // cleared before.
    Node->Object = InptRef(PObj);
    return Node;
}

IPObjectStruct *NumAndString(double n, const char *s, bool NumFirst, bool UseFloatFormat)
{
    char Num[128];
    // Plus writes the number as an integer cut toward zero, so 2.9 + "a" gives "2a"; the power
    // operator uses the format held in GlblState.
    if (UseFloatFormat)
        std::snprintf(Num, sizeof(Num), GlblState.FloatFrmt.c_str(), n);
    else
        std::snprintf(Num, sizeof(Num), "%d", static_cast<int>(n));
    // At most 255 characters of the string operand are taken; joining two strings has no such
    // limit.
    std::string Str(s, strnlen(s, 255));
    return IPGenSTRObject((NumFirst ? Num + Str : Str + Num).c_str());
}

IPObjectStruct *PolyWithPoint(const IPObjectStruct *Pl, const IPObjectStruct *Pt, bool PointFirst)
{
    // The vertex is added to a copy of the operand, and only to the first polygon of its list. An
    // object with no polygon gets a new one that holds just this vertex.
    IPObjectStruct *Res = IPCopyObject(nullptr, Pl, false);
    if (Res == nullptr)
        return nullptr;
    IPVertexStruct *V = IPAllocVertex2(nullptr);
    std::memcpy(V->Coord, Pt->U.Pt, sizeof(VrnPtType));
    if (Res->U.Pl == nullptr)
        Res->U.Pl = IPAllocPolygon(0, V, nullptr);
    else if (PointFirst) {
        // The point stood on the left in the script, so it becomes the first vertex.
        V->Pnext = Res->U.Pl->PVertex;
        Res->U.Pl->PVertex = V;
    } else if (Res->U.Pl->PVertex == nullptr)
        Res->U.Pl->PVertex = V;
    else
        IPGetLastVrtx(Res->U.Pl->PVertex)->Pnext = V;
    return Res;
}

IPObjectStruct *MatPower(const VrnMatType M, double n, ParseTree *Node)
{
    double t = std::trunc(n);
    // The exponent must be a whole number within 1e-5 and not below -2: 3.000001 counts as 3,
    // while 2.5 and -3 are errors.
    if (std::fabs(t - n) > 1e-5 || t < -2) {
        InptSetEvalError(IE_ERR_MAT_POWER, PrintedExpr(Node));
        return nullptr;
    }
    VrnMatType R;
    int k = static_cast<int>(t);
    // Two negative exponents have meanings of their own: -1 is the inverse, which fails for a
    // singular matrix, and -2 is the transpose.
    if (k == -1) {
        if (!MatInverseMatrix(M, R)) {
            InptSetEvalError(IE_ERR_MAT_POWER, PrintedExpr(Node));
            return nullptr;
        }
    } else if (k == -2)
        MatTranspMatrix(M, R);
    else {
        // Starting from the unit matrix makes exponent 0 give the unit matrix, and 3 give M
        // multiplied in three times.
        MatGenUnitMat(R);
        for (int i = 0; i < k; i++)
            MatMultTwo4by4(R, R, M);
    }
    return IPGenMATObject(R);
}

IPObjectStruct *TransformByMatrix(const IPObjectStruct *PObj, const VrnMatType M)
{
    // The matrix is applied in the same way whichever side of the operator it stood on; the caller
    // has already sorted out which operand is which.
    if (IP_IS_POINT_OBJ(PObj)) {
        VrnPtType p;
        MatMultPtby4by4(p, PObj->U.Pt, M);
        return IPGenPTObject(p[0], p[1], p[2]);
    }
    if (IP_IS_PLANE_OBJ(PObj)) {
        VrnRType Pl[4];
        MatMultWVecby4by4(Pl, PObj->U.Plane, M);
        return IPGenPLANEObject(Pl[0], Pl[1], Pl[2], Pl[3]);
    }
    return GMTransformObject(PObj, M);
}

// While this is null, curve merging is reported as not implemented.
InptCrvMergeFuncType GlblCrvMerge = nullptr;

IPObjectStruct *NotImplemented(const char *Name)
{
    InptNotImplemented(Name);
    return nullptr;
}

/* The Boolean Op (1 union, 2 intersection, 3 difference) of the regions */
/* two closed curves bound; an empty region gives no value.               */
IPObjectStruct *CrvBoolean(const IPObjectStruct *l, const IPObjectStruct *r, int Op)
{
    // A null here sets no error, and Compute still counts the pair as handled, so an empty region
    // ends as a missing value and not as a type mismatch.
    CagdCrvStruct *R = UserCrvs2DBooleans(l->U.Crvs, r->U.Crvs, Op, GlblState.BoolCrvMerge);
    return R != nullptr ? IPGenCRVObject(R) : nullptr;
}

/* Computes l op r with the operands in script order; NULL with an error
 * (or a not-implemented report) on failure. */
IPObjectStruct *Compute(int Op, ParseTree *Node, const IPObjectStruct *l, const IPObjectStruct *r, bool *Handled)
{
    // Handled starts true and is cleared only when control falls out of the switch. A null result
    // with Handled true therefore means that the pair was known but gave no value, and the caller
    // must not report a mismatch.
    int lt = l->ObjType, rt = r->ObjType;
    *Handled = true;
    // Unlike Pair in Entry this respects the order, since 1 + "a" and "a" + 1 must give different
    // strings.
    auto Is = [lt, rt](int a, int b) { return lt == a && rt == b; };
    bool PtVec = IsPtVec(lt) && IsPtVec(rt);
    // At least one side must be a volumetric model; two trivariates do not qualify.
    bool VModel =
        (lt == T_VMODEL || rt == T_VMODEL) && (lt == T_TRIVAR || lt == T_VMODEL) && (rt == T_TRIVAR || rt == T_VMODEL);
    switch (Op) {
    case INPT_TKN_PLUS:
        if (Is(T_NUM, T_STR))
            return NumAndString(l->U.R, r->U.Str, true, false);
        if (Is(T_STR, T_NUM))
            return NumAndString(r->U.R, l->U.Str, false, false);
        if (Is(T_STR, T_STR))
            return IPGenSTRObject((std::string(l->U.Str) + r->U.Str).c_str());
        if (PtVec)
            return IPGenVECObject(l->U.Pt[0] + r->U.Pt[0], l->U.Pt[1] + r->U.Pt[1], l->U.Pt[2] + r->U.Pt[2]);
        if (Is(T_MAT, T_MAT)) {
            VrnMatType M;
            MatAddTwo4by4(M, *l->U.Mat, *r->U.Mat);
            return IPGenMATObject(M);
        }
        if (Is(T_LIST, T_LIST))
            return IPAppendListObjects(l, r);
        if (Is(T_POLY, T_PT))
            return PolyWithPoint(l, r, false);
        if (Is(T_PT, T_POLY))
            return PolyWithPoint(r, l, true);
        // The table is asked here to cover all the curve-building pairs at once. The operands go
        // on in script order, which decides the order of the merge.
        if (Entry(INPT_TKN_PLUS, lt, rt) == T_CRV)
            return GlblCrvMerge != nullptr ? GlblCrvMerge(l, r) : NotImplemented("MergeCrvCtlPtPt");
        if (VModel)
            return NotImplemented("VMdlVModelBoolOp");
        break;
    case INPT_TKN_MINUS:
        if (PtVec)
            return IPGenVECObject(l->U.Pt[0] - r->U.Pt[0], l->U.Pt[1] - r->U.Pt[1], l->U.Pt[2] - r->U.Pt[2]);
        if (Is(T_MAT, T_MAT)) {
            VrnMatType M;
            MatSubTwo4by4(M, *l->U.Mat, *r->U.Mat);
            return IPGenMATObject(M);
        }
        if (Is(T_CRV, T_CRV))
            return CrvBoolean(l, r, 3);
        if (VModel)
            return NotImplemented("VMdlVModelSubtract");
        break;
    case INPT_TKN_MULT:
        // The dot product: (1,2,3) * (4,5,6) gives 4 + 10 + 18 = 32.
        if (PtVec)
            return IPGenNUMValObject(l->U.Pt[0] * r->U.Pt[0] + l->U.Pt[1] * r->U.Pt[1] + l->U.Pt[2] * r->U.Pt[2]);
        // Scaling keeps the kind of operand, so a point stays a point and a vector stays a vector.
        if ((lt == T_NUM && IsPtVec(rt)) || (rt == T_NUM && IsPtVec(lt))) {
            const IPObjectStruct *n = lt == T_NUM ? l : r, *p = lt == T_NUM ? r : l;
            double s = n->U.R;
            return static_cast<int>(p->ObjType) == T_PT
                       ? IPGenPTObject(p->U.Pt[0] * s, p->U.Pt[1] * s, p->U.Pt[2] * s)
                       : IPGenVECObject(p->U.Pt[0] * s, p->U.Pt[1] * s, p->U.Pt[2] * s);
        }
        if (Is(T_MAT, T_MAT)) {
            VrnMatType M;
            MatMultTwo4by4(M, *l->U.Mat, *r->U.Mat);
            return IPGenMATObject(M);
        }
        // This and the matrix product above must be tested before the general matrix case, which
        // would otherwise try to transform a number or a matrix as if it were geometry.
        if ((lt == T_NUM && rt == T_MAT) || (lt == T_MAT && rt == T_NUM)) {
            VrnMatType M;
            MatScale4by4(M, lt == T_MAT ? *l->U.Mat : *r->U.Mat, lt == T_NUM ? l->U.R : r->U.R);
            return IPGenMATObject(M);
        }
        if (lt == T_MAT || rt == T_MAT)
            return TransformByMatrix(lt == T_MAT ? r : l, lt == T_MAT ? *l->U.Mat : *r->U.Mat);
        if (Is(T_CRV, T_CRV))
            return CrvBoolean(l, r, 2);
        if ((lt == T_VEC && rt == T_CRV) || (lt == T_CRV && rt == T_VEC)) {
            const IPObjectStruct *c = lt == T_CRV ? l : r, *v = lt == T_CRV ? r : l;
            CagdCrvStruct *Dot = SymbCrvVecDotProd(c->U.Crvs, v->U.Vec);
            return Dot != nullptr ? IPGenCRVObject(Dot) : nullptr;
        }
        if ((lt == T_VEC && rt == T_SRF) || (lt == T_SRF && rt == T_VEC)) {
            const IPObjectStruct *s = lt == T_SRF ? l : r, *v = lt == T_SRF ? r : l;
            CagdSrfStruct *Dot = SymbSrfVecDotProd(s->U.Srfs, v->U.Vec);
            return Dot != nullptr ? IPGenSRFObject(Dot) : nullptr;
        }
        if (VModel)
            return NotImplemented("VMdlVModelIntersect");
        break;
    case INPT_TKN_DIV:
        if (Is(T_POLY, T_PT))
            return PolyWithPoint(l, r, false);
        if (Is(T_PT, T_POLY))
            return PolyWithPoint(r, l, true);
        if (Is(T_PT, T_PT)) {
            // V2 is allocated first so that it can be given to V1 as its successor; the polyline
            // then runs from the left point to the right one.
            IPVertexStruct *V2 = IPAllocVertex2(nullptr), *V1 = IPAllocVertex2(V2);
            std::memcpy(V1->Coord, l->U.Pt, sizeof(VrnPtType));
            std::memcpy(V2->Coord, r->U.Pt, sizeof(VrnPtType));
            return IPGenPOLYLINEObject(IPAllocPolygon(0, V1, nullptr));
        }
        break;
    case INPT_TKN_POWER:
        if ((lt == T_MAT && rt == T_NUM) || (lt == T_NUM && rt == T_MAT))
            return MatPower(lt == T_MAT ? *l->U.Mat : *r->U.Mat, lt == T_NUM ? l->U.R : r->U.R, Node);
        if (Is(T_NUM, T_STR))
            return NumAndString(l->U.R, r->U.Str, true, true);
        if (Is(T_STR, T_NUM))
            return NumAndString(r->U.R, l->U.Str, false, true);
        if (Is(T_STR, T_STR))
            return IPGenSTRObject((std::string(l->U.Str) + r->U.Str).c_str());
        if (PtVec) {
            const double *a = l->U.Pt, *b = r->U.Pt;
            // The cross product, so the order matters: (1,0,0) ^ (0,1,0) gives (0,0,1), and
            // swapping the operands flips the sign.
            return IPGenVECObject(a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]);
        }
        // For curves the union is written with the power operator, because plus already merges
        // them.
        if (Is(T_CRV, T_CRV))
            return CrvBoolean(l, r, 1);
        break;
    default: break;
    }
    *Handled = false;
    return nullptr;
}

} // namespace

InptCrvMergeFuncType InptSetCrvMergeFunc(InptCrvMergeFuncType Func)
{
    // The previous function is returned so that a caller can put it back later; passing null
    // removes the hook.
    InptCrvMergeFuncType Old = GlblCrvMerge;
    GlblCrvMerge = Func;
    return Old;
}

bool OverLoadTypeCheck(int Mask1, int Mask2, int Operator, int *ResultMask)
{
    // Each mask must hold a single type: bit 0 stands for type number 1, hence the added 1. For
    // unary minus the second mask is ignored and may be 0.
    int a = BitIndex(Mask1) + 1, b = BitIndex(Mask2) + 1;
    int t;
    switch (Operator) {
    case INPT_TKN_PLUS:
    case INPT_TKN_MINUS:
    case INPT_TKN_MULT:
    case INPT_TKN_DIV:
    case INPT_TKN_POWER: t = Entry(Operator, a, b); break;
    case INPT_TKN_UNARMINUS: t = UnaryEntry(a); break;
    default: VornFatalError("OverLoadTypeCheck: undefined operator"); return false;
    }
    *ResultMask = t != 0 ? INPT_OBJ_MASK(t) : NOT_ALLOWED;
    return t != 0;
}

bool InptOverLoadTypeCheckMasks(int Operator, int Mask1, int Mask2, int *ResultMask)
{
    // Drops the INPT_NO_EXPR mark and anything above it, leaving the candidate types of each
    // operand.
    int Low1 = Mask1 & (INPT_NO_EXPR - 1), Low2 = Mask2 & (INPT_NO_EXPR - 1);
    // A binary operator comes in here only when its right operand has no possible type; it is then
    // refused, whatever was collected in the mask.
    if (Operator == INPT_TKN_UNARMINUS || Low2 == 0) {
        int Out = 0, r;
        for (int i = 0; i < NUM_TYPES; i++)
            if (((Low1 >> i) & 1) && OverLoadTypeCheck(1 << i, 0, INPT_TKN_UNARMINUS, &r))
                Out |= r;
        *ResultMask = Out;
        return Operator == INPT_TKN_UNARMINUS && Out != 0;
    }
    // With one candidate on each side the check is direct, and a refusal leaves NOT_ALLOWED in the
    // result mask, where the loops below would leave 0. BitCount sees only the low NUM_TYPES bits,
    // so the range tests keep out masks with higher ones.
    if (BitCount(Low1) == 1 && BitCount(Low2) == 1 && Low1 < (1 << NUM_TYPES) && Low2 < (1 << NUM_TYPES))
        return OverLoadTypeCheck(Low1, Low2, Operator, ResultMask);
    int Out = 0, r;
    // Collects the result types of all accepted pairs. For plus, a left side that may be a number
    // or a string and a numeric right side give number or string. One accepted pair is enough to
    // succeed.
    for (int i = 0; i < NUM_TYPES; i++)
        for (int j = 0; j < NUM_TYPES; j++)
            if (((Low1 >> i) & 1) && ((Low2 >> j) & 1) && OverLoadTypeCheck(1 << i, 1 << j, Operator, &r))
                Out |= r;
    *ResultMask = Out;
    return Out != 0;
}

ParseTree *OverLoadEvalOper(ParseTree *Node, ParseTree *TLeft, ParseTree *TRight)
{
    int Op = Node->Kind;
    // The range test relies on the operator tokens being numbered without gaps from plus to unary
    // minus.
    if (Op < INPT_TKN_PLUS || Op > INPT_TKN_UNARMINUS) {
        VornFatalError("OverLoadEvalOper: Undefined operator");
        return nullptr;
    }
    IPObjectStruct *l = TLeft != nullptr ? TLeft->Object : nullptr;
    IPObjectStruct *r = TRight != nullptr ? TRight->Object : nullptr;
    // An operand without a value makes the result empty too, and no error is set here.
    if (l == nullptr || (Op != INPT_TKN_UNARMINUS && r == nullptr))
        return nullptr;
    if (Op == INPT_TKN_UNARMINUS && IP_IS_NUM_OBJ(l))
        return InptSetNumResult(Node, -l->U.R);
    double v;
    // The numeric paths run while the node still has its previous object. When InptNumericOper
    // refuses, control goes on to the division by zero error below.
    if (Op != INPT_TKN_UNARMINUS && IP_IS_NUM_OBJ(l) && IP_IS_NUM_OBJ(r) && InptNumericOper(Op, l->U.R, r->U.R, &v))
        return InptSetNumResult(Node, v);
    /* The node's old result goes now: what follows makes a new one. */
    InptUnref(Node->Object);
    // Cleared because several paths below return without a result, and the node must not keep a
    // pointer it no longer holds a reference to.
    Node->Object = nullptr;

    if (Op == INPT_TKN_UNARMINUS) {
        /* Reversal of a point or vector is its negation. */
        if (IP_IS_POINT_OBJ(l))
            return OverloadResult(Node, IPGenPTObject(-l->U.Pt[0], -l->U.Pt[1], -l->U.Pt[2]));
        if (IP_IS_VEC_OBJ(l))
            return OverloadResult(Node, IPGenVECObject(-l->U.Pt[0], -l->U.Pt[1], -l->U.Pt[2]));
        if (UnaryEntry(l->ObjType) != 0)
            return OverloadResult(Node, IPReverseObject(l));
        return Mismatch(Node, TLeft, nullptr);
    }

    /* Two numbers fail only by a division by zero. */
    if (IP_IS_NUM_OBJ(l) && IP_IS_NUM_OBJ(r)) {
        InptSetEvalError(IE_ERR_DIV_BY_ZERO, PrintedExpr(Node));
        return nullptr;
    }
    // Pairs of polygonal operands leave here, so Compute never sees them. A polygon with a point
    // does not match and goes on to Compute, which adds the vertex.
    if (InptIsBooleanOperand(l) && InptIsBooleanOperand(r))
        return OverloadResult(Node, InptPolyBoolean(Node, TLeft, TRight));
    if ((IP_IS_MODEL_OBJ(l) && InptIsModelOperand(r)) || (IP_IS_MODEL_OBJ(r) && InptIsModelOperand(l)))
        return OverloadResult(Node, InptModelBoolean(Node, TLeft, TRight));
    bool Handled = false;
    IPObjectStruct *Res = Compute(Op, Node, l, r, &Handled);
    if (Res != nullptr)
        return OverloadResult(Node, Res);
    // Only a pair that no branch of Compute took is a mismatch; otherwise the null result stands
    // as it is.
    if (!Handled)
        return Mismatch(Node, TLeft, TRight);
    return nullptr;
}
