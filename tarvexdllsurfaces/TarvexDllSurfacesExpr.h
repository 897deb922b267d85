/*****************************************************************************
* The mapping expressions of the surfaces plug-in: a small language of one- *
* letter variables A to Z, numbers, + - * / ^ (all binary operators         *
* associate to the left), unary minus (binding tighter than ^), parentheses *
* and twelve functions of a parenthesised argument (abs, arccos, arcsin,    *
* arctan, cos, exp, ln, log (base 10), sin, sqr (the square), sqrt, tan),   *
* case-insensitive. Texts are parsed into trees by operator precedence;     *
* trees are evaluated with the current variable values, copied, compared,   *
* printed (as text that parses back to the same values), differentiated    *
* and simplified. The variables and the error codes are process-wide: one  *
* thread at a time. Built on the C library alone.                          *
*****************************************************************************/
#ifndef TARVEX_DLL_SURFACES_EXPR_H
#define TARVEX_DLL_SURFACES_EXPR_H

#include <cstddef>

/* Node kinds: the functions in the order above, the binary operators, the */
/* negation, and the leaves (a number's value, a variable's index 0 to 25). */
enum {
    VRN_MDLR_EXPR_ABS = 10,
    VRN_MDLR_EXPR_ARCCOS,
    VRN_MDLR_EXPR_ARCSIN,
    VRN_MDLR_EXPR_ARCTAN,
    VRN_MDLR_EXPR_COS,
    VRN_MDLR_EXPR_EXP,
    VRN_MDLR_EXPR_LN,
    VRN_MDLR_EXPR_LOG,
    VRN_MDLR_EXPR_SIN,
    VRN_MDLR_EXPR_SQR,
    VRN_MDLR_EXPR_SQRT,
    VRN_MDLR_EXPR_TAN,
    VRN_MDLR_EXPR_PLUS = 30,
    VRN_MDLR_EXPR_MINUS,
    VRN_MDLR_EXPR_MULT,
    VRN_MDLR_EXPR_DIV,
    VRN_MDLR_EXPR_POWER,
    VRN_MDLR_EXPR_UNARY_MINUS,
    VRN_MDLR_EXPR_NUMBER = 50,
    VRN_MDLR_EXPR_VARIABLE
};

/* Parse error codes (VrnMdlrSrfExprParseError). */
enum {
    VRN_MDLR_EXPR_ERR_UNKNOWN = 1, /* A character or keyword not of the language. */
    VRN_MDLR_EXPR_ERR_PARENS = 2, /* Unbalanced parentheses. */
    VRN_MDLR_EXPR_ERR_PREMATURE_END = 5, /* The text ends early, an operand missing. */
    VRN_MDLR_EXPR_ERR_STACK_FULL = 6, /* More than 99 pending entries. */
    VRN_MDLR_EXPR_ERR_NO_OPERATOR = 7, /* Two operands without an operator. */
    VRN_MDLR_EXPR_ERR_MISPLACED_OPERATOR = 8, /* An operator out of place between operands. */
    VRN_MDLR_EXPR_ERR_OPERAND_DUE = 9 /* An operator where an operand is due. */
};

/* Derivative error codes (VrnMdlrSrfExprDeriveError). */
enum {
    VRN_MDLR_EXPR_ERR_POWER = 1, /* A power whose exponent holds a variable. */
    VRN_MDLR_EXPR_ERR_ABS = 2 /* An absolute value. */
};

/* One node: the right operand of a binary operator (the operand of a     */
/* function or a negation), the left one of a binary operator (else NULL). */
struct VrnMdlrSrfExprNodeStruct {
    VrnMdlrSrfExprNodeStruct *Right;
    VrnMdlrSrfExprNodeStruct *Left;
    int NodeKind;
    double Value;
};

/* The tree of Text, NULL on any error (its code kept for the query).     */
VrnMdlrSrfExprNodeStruct *VrnMdlrSrfExprParse(const char *Text);
/* The value of the tree with the current variable values (0 for NULL).   */
double VrnMdlrSrfExprEval(const VrnMdlrSrfExprNodeStruct *Tree);
/* Variable Index (0 A ... 25 Z) takes Value; other indices do nothing.   */
void VrnMdlrSrfExprSetVar(double Value, int Index);
void VrnMdlrSrfExprFree(VrnMdlrSrfExprNodeStruct *Tree);
VrnMdlrSrfExprNodeStruct *VrnMdlrSrfExprCopy(const VrnMdlrSrfExprNodeStruct *Tree);
/* The tree as text into Buffer (emptied first; Size bytes with the       */
/* terminating NUL), or onto the standard output when Buffer is NULL.      */
/* False when the text was cut to fit.                                      */
bool VrnMdlrSrfExprPrint(const VrnMdlrSrfExprNodeStruct *Tree, char *Buffer, std::size_t Size);
/* The simplified derivative by variable Index; NULL on an error (its     */
/* code kept for the query).                                               */
VrnMdlrSrfExprNodeStruct *VrnMdlrSrfExprDerive(const VrnMdlrSrfExprNodeStruct *Tree, int Index);
/* One simplification pass: a new tree; *Changed set when a rule          */
/* rewrote something.                                                       */
VrnMdlrSrfExprNodeStruct *VrnMdlrSrfExprSimplify(const VrnMdlrSrfExprNodeStruct *Tree, bool *Changed);
/* Structural equality (+ and * also with their operands exchanged).      */
bool VrnMdlrSrfExprEqual(const VrnMdlrSrfExprNodeStruct *A, const VrnMdlrSrfExprNodeStruct *B);
/* Whether the tree holds variable Index (-1: any variable).              */
bool VrnMdlrSrfExprHasVar(const VrnMdlrSrfExprNodeStruct *Tree, int Index);
/* The last error code (0 none), cleared by the query.                    */
int VrnMdlrSrfExprParseError();
int VrnMdlrSrfExprDeriveError();

#endif /* TARVEX_DLL_SURFACES_EXPR_H */
