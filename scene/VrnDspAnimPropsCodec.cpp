/*
 * Converts a property table to text plus a list of curves, and back. Writing walks the table once,
 * adding each value to the text and copying each curve into the list. Reading first drops the old
 * curves, then applies the text entry by entry, then the list, so where both name a property the
 * list is applied last. Both directions switch on the property's Type to choose the concrete class
 * to cast to, so Type must match the real class of the object.
 */
#include "VrnDspAnimPropsCodec.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "VrnDspBsLog.h"
#include "VrnDspListMembers.h"
#include "vorn/ip_obj.h"

namespace {

// Returns the first match in table order. An empty or null name finds nothing, which also covers
// list members without a name.
VrnDspAnimatableObjectClass *FindNoCase(VrnDspAnimatableObjectClass *const *Table, const char *Name)
{
    if (Name == nullptr || *Name == 0)
        return nullptr;
    for (; *Table != nullptr; Table++)
        if (strcasecmp((*Table)->Name, Name) == 0)
            return *Table;
    return nullptr;
}

bool ParseInt(const std::string &s, int *Out)
{
    const char *p = s.c_str();
    char *End;
    errno = 0;
    long v = std::strtol(p, &End, 10);
    // The whole string must be one number: no digits, trailing characters or a value outside int
    // are refused. strtol skips leading blanks, so " 5" is read but "5 " is not. errno is cleared
    // beforehand because strtol sets it only on overflow.
    if (End == p || *End != 0 || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return false;
    *Out = static_cast<int>(v);
    return true;
}

bool ParseReal(const std::string &s, double *Out)
{
    const char *p = s.c_str();
    char *End;
    double v = std::strtod(p, &End);
    // An overflowing number comes back from strtod as infinity, so the finite test refuses it
    // along with a written "inf" or "nan".
    if (End == p || *End != 0 || !std::isfinite(v))
        return false;
    *Out = v;
    return true;
}

void AppendValue(std::string &Text, const VrnDspAnimatableObjectClass *P)
{
    char Buf[64];
    switch (P->Type) {
    case VRN_DSP_ANIM_BOOL:
        std::snprintf(Buf, sizeof(Buf), "%d;", static_cast<const VrnDspAnimatableBoolClass *>(P)->Value);
        break;
    case VRN_DSP_ANIM_ENUM:
        std::snprintf(Buf, sizeof(Buf), "%d;", static_cast<const VrnDspAnimatableEnumClass *>(P)->Value);
        break;
    case VRN_DSP_ANIM_INT:
        std::snprintf(Buf, sizeof(Buf), "%d;", static_cast<const VrnDspAnimatableIntClass *>(P)->Value);
        break;
    case VRN_DSP_ANIM_REAL:
        // %g keeps six significant digits, so 0.12345678 is written as 0.123457.
        std::snprintf(Buf, sizeof(Buf), "%g;", static_cast<const VrnDspAnimatableRealClass *>(P)->Value);
        break;
    case VRN_DSP_ANIM_RGBA: {
        const VrnDspRGBAColourStruct &c = static_cast<const VrnDspAnimatableRGBAClass *>(P)->Value;
        std::snprintf(Buf, sizeof(Buf), "%d,%d,%d;", c.Red, c.Green, c.Blue);
        break;
    }
    // Returning before the name is appended means an unsupported type leaves no half entry in the
    // text.
    default: return;
    }
    Text += P->Name;
    Text += ' ';
    Text += Buf;
}

void ReadValue(VrnDspAnimatableObjectClass *P, const std::string &Value)
{
    int i;
    double r;
    switch (P->Type) {
    case VRN_DSP_ANIM_BOOL:
        // Any nonzero integer counts as true, so "2" is stored as true.
        if (ParseInt(Value, &i))
            static_cast<VrnDspAnimatableBoolClass *>(P)->Value = i != 0;
        break;
    case VRN_DSP_ANIM_ENUM: {
        auto *e = static_cast<VrnDspAnimatableEnumClass *>(P);
        // The range is inclusive at both ends, and a value outside it is ignored rather than
        // clamped.
        if (ParseInt(Value, &i) && i >= e->Min && i <= e->Max)
            e->Value = i;
        break;
    }
    case VRN_DSP_ANIM_INT:
        if (ParseInt(Value, &i))
            static_cast<VrnDspAnimatableIntClass *>(P)->Value = i;
        break;
    case VRN_DSP_ANIM_REAL:
        if (ParseReal(Value, &r))
            static_cast<VrnDspAnimatableRealClass *>(P)->Value = r;
        break;
    case VRN_DSP_ANIM_RGBA: {
        int c[3];
        std::size_t p1 = Value.find(','), p2 = p1 == std::string::npos ? p1 : Value.find(',', p1 + 1);
        // All three parts must parse before anything is stored, so a bad colour never changes just
        // one channel. A fourth part fails too: in "1,2,3,4" the last piece is "3,4", which is not
        // a number.
        if (p2 == std::string::npos || !ParseInt(Value.substr(0, p1), &c[0]) ||
            !ParseInt(Value.substr(p1 + 1, p2 - p1 - 1), &c[1]) || !ParseInt(Value.substr(p2 + 1), &c[2]))
            break;
        // Only the low byte of each channel is kept: 300 becomes 44 and -1 becomes 255. The text
        // carries three channels, so the last two fields get the fixed values 0 and 1.
        static_cast<VrnDspAnimatableRGBAClass *>(P)->Value =
            VrnDspRGBAColourStruct{static_cast<unsigned char>(c[0] & 0xff), static_cast<unsigned char>(c[1] & 0xff),
                                   static_cast<unsigned char>(c[2] & 0xff), 0, 1};
        break;
    }
    default: break;
    }
}

void ReadAnimElement(VrnDspAnimatableObjectClass *P, const IPObjectStruct *Elem)
{
    switch (P->Type) {
    case VRN_DSP_ANIM_BOOL: static_cast<VrnDspAnimatableBoolClass *>(P)->SetFromObject(Elem); break;
    case VRN_DSP_ANIM_ENUM: static_cast<VrnDspAnimatableEnumClass *>(P)->SetFromObject(Elem); break;
    case VRN_DSP_ANIM_INT: static_cast<VrnDspAnimatableIntClass *>(P)->SetFromObject(Elem); break;
    case VRN_DSP_ANIM_REAL: static_cast<VrnDspAnimatableRealClass *>(P)->SetFromObject(Elem); break;
    case VRN_DSP_ANIM_RGBA: static_cast<VrnDspAnimatableRGBAClass *>(P)->SetFromObject(Elem); break;
    default: break;
    }
}

} // namespace

IPObjectStruct *VrnDspAnimPropsToObject(VrnDspAnimatableObjectClass *const *Table, std::string &Text)
{
    Text.clear();
    IPObjectStruct *List = IPGenListObject("AnimProp", nullptr, nullptr);
    for (; *Table != nullptr; Table++) {
        AppendValue(Text, *Table);
        // The list gets its own copy of the curve, so freeing the list leaves the property's curve
        // intact.
        if ((*Table)->AnimCrv != nullptr && List != nullptr)
            IPListObjectAppend(List, IPCopyObject(nullptr, (*Table)->AnimCrv, true));
    }
    // An empty list is freed here, so a caller sees either null or a list with at least one curve.
    if (List != nullptr && IPListObjectLength(List) == 0) {
        IPFreeObject(List);
        return nullptr;
    }
    return List;
}

void VrnDspAnimPropsFromObject(VrnDspAnimatableObjectClass *const *Table, const char *Text,
                               const IPObjectStruct *AnimProps)
{
    // Curves go first, so a property missing from the list ends up without one. The range test
    // relies on the supported types lying between BOOL and RGBA in the enumeration.
    for (VrnDspAnimatableObjectClass *const *p = Table; *p != nullptr; p++)
        if ((*p)->Type >= VRN_DSP_ANIM_BOOL && (*p)->Type <= VRN_DSP_ANIM_RGBA)
            (*p)->SetCurve(nullptr);
    if (Text != nullptr) {
        std::string Rest(Text);
        while (!Rest.empty()) {
            std::size_t Semi = Rest.find(';');
            std::string Entry = Rest.substr(0, Semi);
            // A last entry without ';' is still read, and the loop then ends because Rest is
            // empty.
            Rest = Semi == std::string::npos ? std::string() : Rest.substr(Semi + 1);
            std::size_t Lead = Entry.find_first_not_of(" \t\r\n");
            if (Lead == std::string::npos)
                continue;
            Entry = Entry.substr(Lead);
            std::size_t Blank = Entry.find(' ');
            std::string Name = Entry.substr(0, Blank);
            // The name ends at the first blank. An entry with no blank has an empty value, which
            // every parser refuses, so the property keeps its value.
            std::string Value = Blank == std::string::npos ? std::string() : Entry.substr(Blank + 1);
            VrnDspAnimatableObjectClass *P = FindNoCase(Table, Name.c_str());
            if (P == nullptr) {
                TarvexLogErrPrintf("Unknown property \"%s\" found and ignored.\n", Name.c_str());
                continue;
            }
            ReadValue(P, Value);
        }
    }
    // Anything other than a list object is ignored. Members whose name is not in the table are
    // skipped without a log entry, unlike unknown names in the text.
    if (AnimProps != nullptr && AnimProps->ObjType == IP_OBJ_LIST_OBJ) {
        for (const IPObjectStruct *Elem : VrnDspListMembers(AnimProps)) {
            VrnDspAnimatableObjectClass *P = FindNoCase(Table, Elem->ObjName);
            if (P != nullptr)
                ReadAnimElement(P, Elem);
        }
    }
}
