/*
 * Reads, builds and shifts the IDs carried in object names. Parsing looks at the first "_#", and
 * VrnDspMakeUniqueName swaps the digits behind it while keeping base and tail; the tree and text
 * shifters both go through that pair, so names and quoted references change alike. New IDs come
 * from one unlocked counter. Renumbering a loaded list takes the ID range first, then shifts names
 * and references by one offset, and sets the counter last.
 */
#include "VrnDspUniqueNames.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>

#include "VrnDspAttrIds.h"
#include "VrnDspListMembers.h"
#include "vorn/attribut.h"
#include "vorn/ip_obj.h"

namespace {

int UniqueIdCounter = 0;

const char *FindSeparator(const char *Name)
{
    return Name == nullptr ? nullptr : std::strstr(Name, "_#");
}

std::string FormatUniqueName(const std::string &Base, int Id, const char *Tail)
{
    char Digits[16];
    std::snprintf(Digits, sizeof(Digits), "%06d", Id);
    return Base + "_#" + Digits + (Tail != nullptr ? Tail : "");
}

/* Removes "_" + six digits wherever they follow a '_' past the first character. */
std::string StripNumberSuffixes(std::string S)
{
    auto SixDigitsAt = [&S](std::size_t p) {
        // When p + 6 equals the size, the last character read is S[size], the null that ends a
        // std::string, and the digit test rejects it.
        if (p + 6 >= S.size() + 1)
            return false;
        for (std::size_t k = 1; k <= 6; k++)
            if (!std::isdigit(static_cast<unsigned char>(S[p + k])))
                return false;
        return true;
    };
    // The search starts at index 1, so a leading '_' is never removed and the base keeps at least
    // one character: Ball_000012 becomes Ball.
    std::size_t Pos = S.size() > 1 ? S.find('_', 1) : std::string::npos;
    while (Pos != std::string::npos) {
        if (SixDigitsAt(Pos)) {
            S.erase(Pos, 7);
            if (Pos >= S.size())
                break;
        }
        Pos = S.find('_', Pos + 1);
    }
    return S;
}

void ShiftNameOfObject(IPObjectStruct *PObj, int Offset)
{
    int Id = VrnDspParseUniqueId(PObj->ObjName);
    if (Id <= 0)
        return;
    // The new name is made from the old string, so that string is freed last. Id + Offset must not
    // fall below 0, or the call would draw a fresh ID from the counter instead.
    std::string NewName = VrnDspMakeUniqueName(PObj->ObjName, Id + Offset);
    char *Old = PObj->ObjName;
    PObj->ObjName = VornStrdup(NewName.c_str());
    VornFree(Old);
}

// Visits a list object before its members. An object should occur once in the tree, since a second
// visit would shift its name again.
template <typename F> void ForEachInTree(IPObjectStruct *PObj, F &&Func)
{
    if (PObj == nullptr)
        return;
    Func(PObj);
    if (PObj->ObjType == IP_OBJ_LIST_OBJ)
        for (IPObjectStruct *Member : VrnDspListMembers(PObj))
            ForEachInTree(Member, Func);
}

} // namespace

int VrnDspNextUniqueId()
{
    return ++UniqueIdCounter;
}

int VrnDspSetUniqueIdCounter(int Value)
{
    if (Value > 0)
        UniqueIdCounter = Value;
    return UniqueIdCounter;
}

int VrnDspParseIdAfterSeparator(const char *Sep, const char **Tail)
{
    /* Sep[0] is '_', Sep[1] is '#'; the ID text runs to the next '_'. */
    const char *End = std::strchr(Sep + 1, '_');
    if (End == nullptr)
        End = Sep + std::strlen(Sep);
    if (Tail != nullptr)
        *Tail = End;
    // "_#12345" has the shortest accepted length; "_#1234" is refused. Tail is already set at this
    // point, even when -1 is returned.
    if (End - Sep <= 6)
        return -1;
    for (const char *p = Sep + 1; p < End; p++)
        if (*p != '#' && !std::isdigit(static_cast<unsigned char>(*p)))
            return -1;
    const char *Digits = Sep + 2;
    if (Digits >= End || !std::isdigit(static_cast<unsigned char>(*Digits)))
        return -1;
    long long Value = 0;
    // Reading stops at a later '#', so "_#12#45" gives 12. The check after each digit keeps the
    // 64-bit sum far from overflow.
    for (const char *p = Digits; p < End && std::isdigit(static_cast<unsigned char>(*p)); p++) {
        Value = Value * 10 + (*p - '0');
        if (Value > INT_MAX)
            return -1;
    }
    return static_cast<int>(Value);
}

int VrnDspParseUniqueId(const char *Name)
{
    const char *Sep = FindSeparator(Name);
    return Sep == nullptr ? -1 : VrnDspParseIdAfterSeparator(Sep, nullptr);
}

std::string VrnDspMakeUniqueName(const char *Name, int Id)
{
    if (Name == nullptr || *Name == 0)
        Name = "None";
    if (Id < 0)
        Id = VrnDspNextUniqueId();
    const char *Sep = FindSeparator(Name);
    const char *Tail = nullptr;
    // An ID of 0 counts as valid here, so Crv_#000000_copy has its digits replaced and gets no
    // second suffix.
    if (Sep != nullptr && VrnDspParseIdAfterSeparator(Sep, &Tail) >= 0)
        return FormatUniqueName(std::string(Name, Sep - Name), Id, Tail);
    return FormatUniqueName(StripNumberSuffixes(Name), Id, nullptr);
}

char *VrnDspMakeUniqueNameDup(const char *Name, int Id)
{
    return VornStrdup(VrnDspMakeUniqueName(Name, Id).c_str());
}

void VrnDspFindIdRange(const IPObjectStruct *PObj, int *Min, int *Max)
{
    *Min = 2147483647;
    *Max = -2147483647;
    ForEachInTree(const_cast<IPObjectStruct *>(PObj), [&](IPObjectStruct *O) {
        int Id = VrnDspParseUniqueId(O->ObjName);
        if (Id > 0) {
            if (Id < *Min)
                *Min = Id;
            if (Id > *Max)
                *Max = Id;
        }
    });
}

void VrnDspShiftIdsInNames(IPObjectStruct *PObj, int Offset)
{
    ForEachInTree(PObj, [Offset](IPObjectStruct *O) { ShiftNameOfObject(O, Offset); });
}

std::string VrnDspShiftIdsInText(const char *Text, int Offset)
{
    if (Text == nullptr)
        return std::string();
    std::string Result;
    const char *p = Text;
    while (*p) {
        if (*p != '"') {
            Result += *p++;
            continue;
        }
        const char *Close = std::strchr(p + 1, '"');
        if (Close == nullptr)
            return std::string(Text);
        std::string Name(p + 1, Close - p - 1);
        int Id = VrnDspParseUniqueId(Name.c_str());
        // A name without a positive ID is copied as it is, because VrnDspMakeUniqueName would add
        // an ID to a name that has none.
        if (Id > 0)
            Name = VrnDspMakeUniqueName(Name.c_str(), Id + Offset);
        Result += '"';
        Result += Name;
        Result += '"';
        p = Close + 1;
    }
    return Result;
}

void VrnDspShiftIdsInDependencies(IPObjectStruct *PObj, int Offset)
{
    static const int DpndIds[] = {VRN_DSP_ATTR_PARAM_STRING, VRN_DSP_ATTR_AUX_PARAMS, VRN_DSP_ATTR_DEPENDENTS};
    ForEachInTree(PObj, [Offset](IPObjectStruct *O) {
        for (int Id : DpndIds) {
            const char *Text = AttrIDGetObjectStrAttrib(O, Id);
            if (Text == nullptr)
                continue;
            std::string Shifted = VrnDspShiftIdsInText(Text, Offset);
            AttrIDSetObjectStrAttrib(O, Id, Shifted.c_str());
        }
    });
}

int VrnDspRenumberLoadedIds(IPObjectStruct *GeomList)
{
    int Min, Max;
    VrnDspFindIdRange(GeomList, &Min, &Max);
    if (Min > Max)
        return 0;
    int Counter = VrnDspSetUniqueIdCounter(0);
    // With the counter at 100 and loaded IDs 5 to 8, Offset is 96, the IDs become 101 to 104 and
    // the counter ends at 105. Offset is also 0 when the smallest ID already is counter + 1.
    int Offset = Counter - Min + 1;
    VrnDspShiftIdsInNames(GeomList, Offset);
    VrnDspShiftIdsInDependencies(GeomList, Offset);
    VrnDspSetUniqueIdCounter(Counter + (Max - Min) + 2);
    return Offset;
}

std::string VrnDspSanitizedName(const char *Name)
{
    std::string Clean(Name != nullptr ? Name : "");
    for (char &c : Clean)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '#' && c != '_' && c != '-')
            c = '_';
    return Clean;
}

const char *VrnDspSetObjName(IPObjectStruct *PObj, const char *Name)
{
    if (PObj == nullptr)
        return "";
    std::string Clean = VrnDspSanitizedName(Name);
    IPSetObjectName(PObj, Clean.empty() ? nullptr : Clean.c_str());
    // The pointer is the object's own string, so it dangles once VrnDspShiftIdsInNames replaces
    // that name.
    return PObj->ObjName != nullptr ? PObj->ObjName : "";
}
