/* Text form of one attribute's value. In data-file form texts are quoted
 * with '"' and '\' escaped, reals keep full precision, and the kinds that
 * are never saved (pointers) give NULL. */
#include <cstdio>
#include <string>

#include "vorn/attribut.h"

namespace {

std::string Real(VrnRType r, bool Exact)
{
    char Buf[64];
    std::snprintf(Buf, sizeof(Buf), Exact ? "%.17g" : "%g", r);
    return Buf;
}

std::string Quoted(const char *s)
{
    std::string r = "\"";
    for (; *s != '\0'; s++) {
        if (*s == '"' || *s == '\\')
            r += '\\';
        r += *s;
    }
    return r + "\"";
}

} // namespace

char *Attr2String(const IPAttributeStruct *Attr, VrnBType DataFileFormat)
{
    if (Attr == nullptr)
        return nullptr;
    std::string s;
    char Buf[64];
    switch (Attr->Type) {
    case IP_ATTR_INT:
        std::snprintf(Buf, sizeof(Buf), "%d", Attr->U.I);
        s = Buf;
        break;
    case IP_ATTR_REAL: s = Real(Attr->U.R, DataFileFormat); break;
    case IP_ATTR_UV: s = Real(Attr->U.UV[0], DataFileFormat) + " " + Real(Attr->U.UV[1], DataFileFormat); break;
    case IP_ATTR_STR: s = DataFileFormat ? Quoted(Attr->U.Str) : std::string(Attr->U.Str); break;
    case IP_ATTR_OBJ:
        s = std::string("object \"") +
            (Attr->U.PObj != nullptr && Attr->U.PObj->ObjName != nullptr ? Attr->U.PObj->ObjName : "") + "\"";
        break;
    case IP_ATTR_PTR:
    case IP_ATTR_REFPTR:
        if (DataFileFormat)
            return nullptr;
        std::snprintf(Buf, sizeof(Buf), "%p", Attr->Type == IP_ATTR_PTR ? Attr->U.Ptr : Attr->U.RefPtr);
        s = Buf;
        break;
    default: return nullptr;
    }
    return VornStrdup(s.c_str());
}
