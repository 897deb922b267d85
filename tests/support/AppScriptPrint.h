/* Script text that prints what a script made, for the tests that run it */
/* through the program and read its log.                                 */
#ifndef APP_SCRIPT_PRINT_H
#define APP_SCRIPT_PRINT_H

#include <string>

namespace tarvex_app {

/* Prints "KEY k x y z" for every vertex of polygon k of the poly Expr, */
/* after "KEYN n" of its count of polygons (a poly of one polygon is     */
/* indexed by its vertices).                                             */
inline std::string PrintPoly(const std::string &Key, const std::string &Expr)
{
    const std::string Vertex = "printf(\"" + Key +
                               " %d %.17g %.17g %.17g\\\\n\", list(ppk, coord(pv, 0), coord(pv, 1), "
                               "coord(pv, 2)))";
    return "pp = " + Expr + ";\nppn = cpoly(pp);\nprintf(\"" + Key + "N %d\\\\n\", list(ppn));\nppk = 0;\n" +
           "if (ppn == 1, for (ppi = 0, 1, sizeof(pp) - 1, pv = coord(pp, ppi): " + Vertex + "));\n" +
           "if (ppn > 1, for (ppk = 0, 1, ppn - 1, pq = coord(pp, ppk): for (ppi = 0, 1, sizeof(pq) - 1, pv = "
           "coord(pq, ppi): " +
           Vertex + ")));\n";
}

} // namespace tarvex_app

#endif /* APP_SCRIPT_PRINT_H */
