/* The decimation tree: the welded mesh and its collapse sequence. */
#ifndef HDS_INTERNAL_H
#define HDS_INTERNAL_H

#include <array>
#include <vector>

#include "vorn/hds_lib.h"

struct HDSCollapseStruct {
    int Keep, Gone; /* Gone merges into Keep, which moves to Pos. */
    std::array<double, 3> Pos;
    double Error; /* Running maximum along the sequence. */
    int TrisLeft; /* Triangles after this collapse. */
};

struct HDSTreeStruct {
    std::vector<std::array<double, 3>> Verts;
    std::vector<std::array<int, 3>> Tris;
    std::vector<HDSCollapseStruct> Collapses;
};

#endif /* HDS_INTERNAL_H */
