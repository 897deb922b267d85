/* List values of list parameters. */
#include "TarvexMdlrDllListVals.h"

#include <cstdlib>
#include <cstring>

#include "vorn/vrn_base.h"

// Keeps a typed list in one heap block, Vals, with Type deciding the element size and whether the
// elements are owned strings. Resets and copies release the old block through FreeElems and
// allocate a zeroed one, while the four inserts share OpenGap, which moves the elements into a
// block one longer. Rejected indexes and types end in this function, whose false result lets Check
// in the header hand it straight back.
bool TarvexMdlrDllListValsFault(const char *Cond)
{
    VornFatalErrorPrintf("tarvexdllextensions: %s", Cond);
    return false;
}

namespace {

char *Dup(const char *s)
{
    return s != nullptr ? strdup(s) : nullptr;
}

} // namespace

int TarvexMdlrDllListValsClass::ElemSize() const
{
    unsigned int Low = (unsigned int)(Type & 0xFFFFFFFFu);
    if ((Low & VRN_MDLR_LIST_EXPR) == 0)
        return 0;
    switch (Low) {
    case VRN_MDLR_NUMERIC_LIST_EXPR: return sizeof(double);
    case VRN_MDLR_PT_VEC_LIST_EXPR: return 3 * sizeof(double);
    case VRN_MDLR_CTLPT_LIST_EXPR:
    case VRN_MDLR_TABLE_LIST_EXPR: return sizeof(CagdCtlPtStruct);
    // Other types with the list bit hold string pointers; IsString in the header excludes the same
    // four types.
    default: return sizeof(char *);
    }
}

TarvexMdlrDllListValsClass::TarvexMdlrDllListValsClass(VrnMdlrExprType T, int Len)
    : Length(0), Vals(nullptr), Type(T), Selected{(int *)std::malloc(5 * sizeof(int)), 0, 5}
{
    if (Len > 0)
        Reset(Len);
}

TarvexMdlrDllListValsClass::TarvexMdlrDllListValsClass(const TarvexMdlrDllListValsClass &Src)
    : Length(0), Vals(nullptr), Type(Src.Type), Selected{(int *)std::malloc(5 * sizeof(int)), 0, 5}
{
    // Selected starts empty in the new list: the rows selected in Src are not taken over.
    CopyElems(Src);
}

TarvexMdlrDllListValsClass::~TarvexMdlrDllListValsClass()
{
    FreeElems();
    std::free(Selected.Items);
}

void TarvexMdlrDllListValsClass::FreeElems()
{
    // IsString reads the current Type, so the elements must be freed before Type changes;
    // otherwise strings would leak or numbers would be freed as pointers.
    if (Vals != nullptr && IsString())
        for (int i = 0; i < Length; i++)
            std::free(((char **)Vals)[i]);
    std::free(Vals);
    Vals = nullptr;
    Length = 0;
}

/* Takes Src's type and a copy of its elements into an empty list.         */
void TarvexMdlrDllListValsClass::CopyElems(const TarvexMdlrDllListValsClass &Src)
{
    Type = Src.Type;
    Reset(Src.Length);
    // NULL after Reset means an empty source, a type without the list bit or a failed allocation;
    // Length is 0 in each case.
    if (Vals == nullptr)
        return;
    if (IsString())
        for (int i = 0; i < Length; i++)
            ((char **)Vals)[i] = Dup(((char *const *)Src.Vals)[i]);
    else
        std::memcpy(Vals, Src.Vals, (size_t)Length * (size_t)ElemSize());
}

void TarvexMdlrDllListValsClass::Copy(const TarvexMdlrDllListValsClass &Src)
{
    // Without this test FreeElems would destroy the source's elements before they are read.
    if (&Src == this)
        return;
    FreeElems();
    CopyElems(Src);
}

void TarvexMdlrDllListValsClass::Reset(int Len, VrnMdlrExprType T)
{
    FreeElems();
    if (T != VRN_MDLR_TYPE_NOT_GIVEN)
        Type = T;
    if (Len <= 0)
        return;
    int Size = ElemSize();
    if (Size == 0) {
        TarvexMdlrDllListValsFault("0");
        return;
    }
    // Zeroing matters for strings: an unset slot is NULL, which free accepts. Four points take 4 *
    // 24 = 96 bytes.
    Vals = std::calloc((size_t)Len, (size_t)Size);
    Length = Vals != nullptr ? Len : 0;
}

unsigned char *TarvexMdlrDllListValsClass::OpenGap(int Idx)
{
    int Size = ElemSize();
    if (Size == 0) {
        TarvexMdlrDllListValsFault("0");
        return nullptr;
    }
    if (Idx < 0 || Idx > Length) {
        TarvexMdlrDllListValsFault("Idx >= 0 && Idx <= Length");
        return nullptr;
    }
    // The new block is made before the old one is released, so a failed allocation leaves the list
    // as it was.
    unsigned char *New = (unsigned char *)std::calloc((size_t)Length + 1, (size_t)Size);
    if (New == nullptr)
        return nullptr;
    const unsigned char *Old = (const unsigned char *)Vals;
    if (Old != nullptr) {
        std::memcpy(New, Old, (size_t)Idx * Size);
        // With Length 3, Idx 1 and Size 8, the first 8 bytes keep their place and 16 bytes go from
        // offset 8 to 16, leaving bytes 8 to 15 as the gap.
        std::memcpy(New + (size_t)(Idx + 1) * Size, Old + (size_t)Idx * Size, (size_t)(Length - Idx) * Size);
    }
    // Pointers taken from Vals earlier are invalid from here on. The strings themselves stay where
    // they are, as only their pointers were copied.
    std::free(Vals);
    Vals = New;
    Length++;
    return New + (size_t)Idx * Size;
}

void TarvexMdlrDllListValsClass::Insert(int Idx, double Value)
{
    if (unsigned char *p = OpenGap(Idx))
        std::memcpy(p, &Value, sizeof Value);
}

void TarvexMdlrDllListValsClass::Insert(int Idx, const double *const Vec)
{
    // A NULL Vec still adds an element, the zero vector.
    if (unsigned char *p = OpenGap(Idx))
        if (Vec != nullptr)
            std::memcpy(p, Vec, 3 * sizeof(double));
}

void TarvexMdlrDllListValsClass::Insert(int Idx, const CagdCtlPtStruct *CtlPt)
{
    if (unsigned char *p = OpenGap(Idx))
        if (CtlPt != nullptr)
            std::memcpy(p, CtlPt, sizeof *CtlPt);
}

void TarvexMdlrDllListValsClass::Insert(int Idx, const char *Str)
{
    if (unsigned char *p = OpenGap(Idx)) {
        // Duplicated only once the gap exists, so a rejected Idx allocates no string.
        char *Copy = Dup(Str);
        std::memcpy(p, &Copy, sizeof Copy);
    }
}

void TarvexMdlrDllListValsClass::Delete(int Idx)
{
    if (Idx < 0 || Idx >= Length) {
        TarvexMdlrDllListValsFault("Idx >= 0 && Idx < Length");
        return;
    }
    size_t Size = (size_t)ElemSize();
    unsigned char *p = (unsigned char *)Vals;
    if (IsString())
        std::free(((char **)Vals)[Idx]);
    // With Length 3, Idx 1 and Size 8, 8 bytes move from offset 16 to 8. For strings the last
    // pointer also remains behind the new end, where FreeElems does not reach, so it is freed
    // once.
    std::memmove(p + Idx * Size, p + (Idx + 1) * Size, (size_t)(Length - Idx - 1) * Size);
    Length--;
}

char *VrnDspMdlrListValsSetString(int i, TarvexMdlrDllListValsClass *List, const char *Str)
{
    if (List == nullptr || i < 0 || i >= List->Length || !List->HoldsStrings()) {
        TarvexMdlrDllListValsFault("i >= 0 && i < Length && the list holds strings");
        return nullptr;
    }
    char **Slot = &((char **)List->Vals)[i];
    std::free(*Slot);
    *Slot = Dup(Str);
    // The list still owns the returned string, which lasts until the slot is replaced or deleted
    // or the list is reset.
    return *Slot;
}
