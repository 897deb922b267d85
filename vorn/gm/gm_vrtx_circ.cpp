/* Circular and linear forms of polygons' vertex lists. */
#include "vorn/geom_lib.h"
#include "vorn/ip_obj.h"

// The last vertex is found in either form, so repeating a conversion changes nothing. The first
// vertex stays first, and polygons without vertices are skipped.
void GMVrtxListToCircOrLin(IPPolygonStruct *Pls, VrnBType DoCirc)
{
    for (IPPolygonStruct *Pl = Pls; Pl != NULL; Pl = Pl->Pnext) {
        IPVertexStruct *First = Pl->PVertex;
        if (First == NULL)
            continue;
        IPVertexStruct *Last = First;
        while (Last->Pnext != NULL && Last->Pnext != First)
            Last = Last->Pnext;
        Last->Pnext = DoCirc ? First : NULL;
    }
}
