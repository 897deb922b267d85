/*****************************************************************************
* The value of a list parameter: a typed array of numbers, points/vectors,  *
* control points, table rows or strings, grown by copying. The list owns    *
* its storage and every string (heap copies; NULL entries allowed). Index   *
* faults and a type without the list bit are reported through the kernel's *
* error hook; the operation then leaves the list unchanged (or, for a bad   *
* type, empty) instead of touching memory outside it.                       *
*****************************************************************************/
#ifndef TARVEX_MDLR_DLL_LIST_VALS_H
#define TARVEX_MDLR_DLL_LIST_VALS_H

#include "VrnMdlrFuncTable.h"
#include "vorn/cagd_types.h"

#define TARVEX_DLL_CLASS __attribute__((visibility("default")))

#define VRN_MDLR_LIST_EXPR 0x80000
#define VRN_MDLR_NUMERIC_LIST_EXPR 0x80002
#define VRN_MDLR_PT_VEC_LIST_EXPR 0x8000C
#define VRN_MDLR_STRING_LIST_EXPR 0x80100
#define VRN_MDLR_CTLPT_LIST_EXPR 0x80400
#define VRN_MDLR_TABLE_LIST_EXPR 0xA0000
/* Type not given: high word 1024, low word 0.                             */
#define VRN_MDLR_TYPE_NOT_GIVEN (((VrnMdlrExprType)1024) << 32)

/* Reports a failed precondition of an inline accessor (returns false).     */
TARVEX_DLL_CLASS bool TarvexMdlrDllListValsFault(const char *Cond);

class TARVEX_DLL_CLASS TarvexMdlrDllListValsClass {
public:
    /* The selected rows: item pointer, count, capacity (room for 5 at      */
    /* construction). Filled by the panel's list grid only.                 */
    struct SelectedStruct {
        int *Items;
        int Count;
        int Capacity;
    };

    TarvexMdlrDllListValsClass(VrnMdlrExprType Type, int Length);
    TarvexMdlrDllListValsClass(const TarvexMdlrDllListValsClass &Src);
    TarvexMdlrDllListValsClass &operator=(const TarvexMdlrDllListValsClass &) = delete;
    ~TarvexMdlrDllListValsClass();

    /* Takes Src's type and elements (strings duplicated); keeps Selected. */
    void Copy(const TarvexMdlrDllListValsClass &Src);
    /* Frees the elements, takes Type unless it is the not-given value, and */
    /* allocates Length zeroed elements (none for 0 or less).               */
    void Reset(int Length, VrnMdlrExprType Type = VRN_MDLR_TYPE_NOT_GIVEN);
    /* Insert before Idx (Length appends), 0 <= Idx <= Length.              */
    void Insert(int Idx, double Value);
    void Insert(int Idx, const double *const Vec);
    void Insert(int Idx, const CagdCtlPtStruct *CtlPt);
    void Insert(int Idx, const char *Str);
    /* Removes element Idx, 0 <= Idx < Length; the storage is not shrunk.   */
    void Delete(int Idx);

    double *GetNumericVals()
    {
        return Check(Type == VRN_MDLR_NUMERIC_LIST_EXPR, "Type == VRN_MDLR_NUMERIC_LIST_EXPR") ? (double *)Vals
                                                                                               : nullptr;
    }
    double (*GetPtVecVals())[3]
    {
        return Check(Type == VRN_MDLR_PT_VEC_LIST_EXPR, "Type == VRN_MDLR_PT_VEC_LIST_EXPR") ? (double(*)[3])Vals
                                                                                             : nullptr;
    }
    CagdCtlPtStruct *GetCtlPtVals()
    {
        return Check(IsCtlPt(), "Type == VRN_MDLR_CTLPT_LIST_EXPR || Type == VRN_MDLR_TABLE_LIST_EXPR")
                   ? (CagdCtlPtStruct *)Vals
                   : nullptr;
    }
    double GetNumeric(int i) const
    {
        return Check(In(i) && Type == VRN_MDLR_NUMERIC_LIST_EXPR,
                     "i >= 0 && i < Length && Type == VRN_MDLR_NUMERIC_LIST_EXPR")
                   ? ((const double *)Vals)[i]
                   : 0.0;
    }
    const double *GetPtVec(int i) const
    {
        return Check(In(i) && Type == VRN_MDLR_PT_VEC_LIST_EXPR,
                     "i >= 0 && i < Length && Type == VRN_MDLR_PT_VEC_LIST_EXPR")
                   ? ((const double *)Vals) + 3 * i
                   : nullptr;
    }
    const CagdCtlPtStruct *GetCtlPt(int i) const
    {
        return Check(In(i) && IsCtlPt(),
                     "i >= 0 && i < Length && (Type == VRN_MDLR_CTLPT_LIST_EXPR || Type == VRN_MDLR_TABLE_LIST_EXPR)")
                   ? ((const CagdCtlPtStruct *)Vals) + i
                   : nullptr;
    }
    const char *GetString(int i) const
    {
        return Check(In(i) && IsString(), "i >= 0 && i < Length") ? ((char *const *)Vals)[i] : nullptr;
    }
    void SetNumeric(int i, double V)
    {
        if (Check(In(i) && Type == VRN_MDLR_NUMERIC_LIST_EXPR,
                  "i >= 0 && i < Length && Type == VRN_MDLR_NUMERIC_LIST_EXPR"))
            ((double *)Vals)[i] = V;
    }
    void SetPtVec(int i, const double *V)
    {
        if (Check(In(i) && Type == VRN_MDLR_PT_VEC_LIST_EXPR && V != nullptr,
                  "i >= 0 && i < Length && Type == VRN_MDLR_PT_VEC_LIST_EXPR"))
            for (int k = 0; k < 3; k++)
                ((double *)Vals)[3 * i + k] = V[k];
    }
    void SetCtlPt(int i, const CagdCtlPtStruct *P)
    {
        if (Check(In(i) && IsCtlPt() && P != nullptr,
                  "i >= 0 && i < Length && (Type == VRN_MDLR_CTLPT_LIST_EXPR || Type == VRN_MDLR_TABLE_LIST_EXPR)"))
            ((CagdCtlPtStruct *)Vals)[i] = *P;
    }
    bool HoldsStrings() const { return IsString(); }
    void CheckStringList() const
    {
        Check(IsString(),
              "(Type & VRN_MDLR_LIST_EXPR) && (Type != VRN_MDLR_NUMERIC_LIST_EXPR) && (Type != "
              "VRN_MDLR_PT_VEC_LIST_EXPR) && (Type != VRN_MDLR_CTLPT_LIST_EXPR) && (Type != VRN_MDLR_TABLE_LIST_EXPR)");
    }

    int Length;
    void *Vals;
    VrnMdlrExprType Type;
    SelectedStruct Selected;

private:
    static bool Check(bool Ok, const char *Cond) { return Ok || TarvexMdlrDllListValsFault(Cond); }
    bool In(int i) const { return i >= 0 && i < Length; }
    bool IsCtlPt() const { return Type == VRN_MDLR_CTLPT_LIST_EXPR || Type == VRN_MDLR_TABLE_LIST_EXPR; }
    bool IsString() const
    {
        return (Type & VRN_MDLR_LIST_EXPR) != 0 && Type != VRN_MDLR_NUMERIC_LIST_EXPR &&
               Type != VRN_MDLR_PT_VEC_LIST_EXPR && !IsCtlPt();
    }
    /* Bytes per element by the low word of Type; 0 without the list bit.  */
    int ElemSize() const;
    void FreeElems();
    void CopyElems(const TarvexMdlrDllListValsClass &Src);
    /* Opens a zeroed gap at Idx; NULL (reported) for a bad Idx or type.    */
    unsigned char *OpenGap(int Idx);
};

/* Frees string i of a string list and stores a heap copy of Str (NULL    */
/* stores NULL); returns the stored string. A bad index or a list without */
/* strings is reported and changes nothing (NULL).                         */
TARVEX_DLL_CLASS char *VrnDspMdlrListValsSetString(int i, TarvexMdlrDllListValsClass *List, const char *Str);

#endif /* TARVEX_MDLR_DLL_LIST_VALS_H */
