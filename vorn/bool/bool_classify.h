/* On which side of the other operand each piece of an operand lies. */
#ifndef BOOL_CLASSIFY_H
#define BOOL_CLASSIFY_H

#include <vector>

#include "bool/bool_arrange.h"

enum BoolSideType : unsigned char {
    BOOL_OUTSIDE, /* Not in the region the other operand stands for. */
    BOOL_INSIDE,
    BOOL_ON_SAME, /* On a face of the other, both facing the same way. */
    BOOL_ON_OPPOSITE /* On a face of the other, facing each other. */
};

/* The side of every unit (bool_arrange.h) of operand o; faces on the      */
/* other's count as outside it unless Coplanar. 0, or the error code.      */
int BoolClassify(const BoolArrangementStruct &A, int o, bool Coplanar, std::vector<BoolSideType> &Side);

#endif /* BOOL_CLASSIFY_H */
