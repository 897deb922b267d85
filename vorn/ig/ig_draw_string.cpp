/* Strings drawn as polylines of the kernel's stroke font. */
#include <cstring>

#include "ig/ig_internal.h"
#include "ig/ig_stroke_font.h"
#include "vorn/attribut.h"
#include "vorn/ig_lib.h"
#include "vorn/ip_obj.h"

using namespace vorn_ig;

namespace {

// Turns a string object's text into stroke polylines in the z = 0 plane and draws them as a
// temporary object. The pen position starts at the origin, moves right by one scaled advance per
// character, and returns to X = 0 and drops 1.5 at a newline. Lengths are in cap heights. Each
// stroke is prepended to the list, so the whole list is reversed once before it is drawn.
constexpr VrnRType Unit = 1.0 / StrokeCapHeight;
constexpr VrnRType LineSpacing = 1.5;

/* Polylines of one glyph with its cell's origin at (X, Y), prepended to Plls. */
IPPolygonStruct *GlyphPolylines(const char *Strokes, VrnRType X, VrnRType Y, IPPolygonStruct *Plls)
{
    for (const char *s = Strokes; *s != '\0';) {
        const size_t Len = std::strcspn(s, " ");
        IPVertexStruct *V = NULL;
        // Goes through the character pairs from last to first, since each new vertex is placed
        // before the earlier ones; the stroke then runs in its written order. An odd trailing
        // character is ignored by Len / 2.
        for (size_t k = Len / 2; k-- > 0;) {
            V = IPAllocVertex2(V);
            V->Coord[0] = X + (s[2 * k] - '0') * Unit;
            V->Coord[1] = Y + (s[2 * k + 1] - '0' - StrokeBaseline) * Unit;
            V->Coord[2] = 0.0;
        }
        if (V != NULL)
            Plls = IPAllocPolygon(0, V, Plls);
        s += Len;
        while (*s == ' ')
            s++;
    }
    return Plls;
}

} // namespace

void IGDrawString(IPObjectStruct *PObj)
{
    if (PObj == NULL || PObj->ObjType != IP_OBJ_STRING || PObj->U.Str == NULL ||
        !(IGGlblDrawPolygons || IGGlblDrawSurfacePoly))
        return;
    IPPolygonStruct *Plls = NULL;
    VrnRType X = 0.0, Y = 0.0;
    for (const unsigned char *c = reinterpret_cast<const unsigned char *>(PObj->U.Str); *c != '\0'; c++) {
        if (*c == '\n') {
            X = 0.0;
            Y -= LineSpacing;
            continue;
        }
        const char *Glyph = StrokeGlyph(*c);
        Plls = GlyphPolylines(Glyph != NULL ? Glyph : StrokeGlyph('?'), X, Y, Plls);
        X += StrokeAdvance * Unit;
    }
    if (Plls == NULL)
        return;
    IPObjectStruct *Lines = IPGenPOLYLINEObject(IPReversePlList(Plls));
    IPSetObjectName(Lines, PObj->ObjName);
    Lines->AttrList = AttrCopyAttributes(PObj->AttrList);
    DrawAndFree(Lines);
}
