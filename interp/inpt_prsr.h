/*****************************************************************************
* Internals shared by the interpreter's parts: tokens, parse trees, the      *
* built-in tables, the object data base, errors and the unwind to the        *
* driver. Everything is GUI-thread state; nothing here is reentrant except   *
* where the driver says so (EXEC, EXIT).                                     *
*****************************************************************************/
#ifndef INPT_PRSR_H
#define INPT_PRSR_H

#include <cmath>
#include <initializer_list>
#include <string>

#include "vorn/ip_obj.h"

/* Token codes, also the kinds of parse-tree nodes. */
enum InptTokenType {
    INPT_TKN_NONE = 0,
    INPT_TKN_USER_FUNC_DEF = 90,
    INPT_TKN_USER_PROC_DEF = 91,
    INPT_TKN_USER_FUNC_CALL = 92,
    INPT_TKN_NUM_FUNC_BASE = 100,
    INPT_TKN_OBJ_FUNC_BASE = 200,
    INPT_TKN_PROC_BASE = 800,
    INPT_TKN_PLUS = 1000,
    INPT_TKN_MINUS = 1001,
    INPT_TKN_MULT = 1002,
    INPT_TKN_DIV = 1003,
    INPT_TKN_POWER = 1004,
    INPT_TKN_UNARMINUS = 1005,
    INPT_TKN_EQUAL = 1006,
    INPT_TKN_COMMA = 1007,
    INPT_TKN_COLON = 1008,
    INPT_TKN_SEMICOLON_TXT = 1009,
    INPT_TKN_CMP_EQUAL = 1010,
    INPT_TKN_CMP_NOTEQUAL = 1011,
    INPT_TKN_CMP_LSEQUAL = 1012,
    INPT_TKN_CMP_GTEQUAL = 1013,
    INPT_TKN_CMP_LESS = 1014,
    INPT_TKN_CMP_GREAT = 1015,
    INPT_TKN_AND = 1016,
    INPT_TKN_OR = 1017,
    INPT_TKN_NOT = 1018,
    INPT_TKN_OPENPARA = 1019,
    INPT_TKN_CLOSPARA = 1020,
    INPT_TKN_NUMBER = 1021,
    INPT_TKN_PARAMETER = 1022,
    INPT_TKN_STRING = 1023,
    INPT_TKN_TOKENSTART = 1024,
    INPT_TKN_TOKENEND = 1025,
    INPT_TKN_FINISHED = 1200
};

/* Object functions and procedures the evaluator treats specially. */
enum {
    INPT_TKN_POINT = 200,
    INPT_TKN_CTLPT = 203,
    INPT_TKN_LIST = 233,
    INPT_TKN_LOAD = 234,
    INPT_TKN_NTH = 272,
    INPT_TKN_NIL = 379,
    INPT_TKN_COORD = 380,
    INPT_TKN_COMPOSE = 381,
    INPT_TKN_CONTOUR = 433,
    INPT_TKN_VORNSTATE = 546,
    INPT_TKN_EXIT = 800,
    INPT_TKN_RESET = 801,
    INPT_TKN_VIEWOBJ = 802,
    INPT_TKN_FREE = 807,
    INPT_TKN_IF = 814,
    INPT_TKN_FOR = 815,
    INPT_TKN_WHILE = 816,
    INPT_TKN_SAVE = 829
};

/* Type masks: type t has the bit 1 << (t - 1). */
enum InptParamTypeMask {
    INPT_POLY_EXPR = 0x1,
    INPT_NUMERIC_EXPR = 0x2,
    INPT_POINT_EXPR = 0x4,
    INPT_VECTOR_EXPR = 0x8,
    INPT_PLANE_EXPR = 0x10,
    INPT_MATRIX_EXPR = 0x20,
    INPT_CURVE_EXPR = 0x40,
    INPT_SURFACE_EXPR = 0x80,
    INPT_STRING_EXPR = 0x100,
    INPT_OLST_EXPR = 0x200,
    INPT_CTLPT_EXPR = 0x400,
    INPT_TRIMSRF_EXPR = 0x800,
    INPT_TRIVAR_EXPR = 0x1000,
    INPT_INSTANCE_EXPR = 0x2000,
    INPT_TRISRF_EXPR = 0x4000,
    INPT_MODEL_EXPR = 0x8000,
    INPT_MULTIVAR_EXPR = 0x10000,
    INPT_VMODEL_EXPR = 0x20000,
    INPT_ANY_EXPR = 0x3ffff,
    INPT_NO_EXPR = 0x10000000,
    INPT_ERROR_EXPR = 0x20000000
};

#define INPT_OBJ_MASK(Type) (1 << ((int)(Type)-1))
#define INPT_ANY_PARAMS 127
#define INPT_MAX_FUNC_PARAMS 12
#define INPT_STATEMENT_DEPTH 1024
#define INPT_DEPTH_MASK 0x3ff
#define INPT_MAX_DB_LEVELS 100

struct InptUserFuncStruct;

struct ParseTree {
    ParseTree *Right;
    ParseTree *Left;
    int Kind;
    IPObjectStruct *Object;
    InptUserFuncStruct *UserFunction;
};

/* Implementing function of a built-in. Arguments are pointer-sized values */
/* chosen by the parameter masks (see the calling convention).             */
typedef IPObjectStruct *(*InptObjFuncType)(void **Args);
typedef double (*InptNumFuncType)(void **Args);
typedef void (*InptProcFuncType)(void **Args);

struct InptBuiltinFuncStruct {
    char Name[32];
    int Token;
    const char *CName;
    void *CFunc; /* NULL: not built yet, reports so. */
    int NumParams;
    int ParamMasks[INPT_MAX_FUNC_PARAMS];
    int ResultMask;
};

struct InptBuiltinConstStruct {
    char Name[32];
    double Value;
};

struct InptUserFuncStruct {
    InptUserFuncStruct *Next;
    char Name[31];
    int IsFunction;
    int NumParams;
    IPObjectStruct *Params; /* Pnext chain, in order. */
    IPObjectStruct *Locals; /* Pnext chain, RETURN last. */
    ParseTree *Body;
};

/* Unwinding to the driver: code 1 drops the statement, 2 restarts. */
struct InptUnwindException {
    int Code;
};
[[noreturn]] void InptUnwind(int Code);

/* Reference counting of objects held by trees, levels and lists. */
inline IPObjectStruct *InptRef(IPObjectStruct *PObj)
{
    if (PObj != nullptr)
        PObj->RefCount++;
    return PObj;
}
void InptUnref(IPObjectStruct *PObj);
void InptReleaseListMembers(IPObjectStruct *PObj);
/* Counts the hold of each list (recursively) on the fresh members the   */
/* kernel put in it uncounted, as when it copied the list.                */
void InptHoldListMembers(IPObjectStruct *PObj);
/* Rounds half away from zero. */
int InptRound(double r);

/* The arithmetic operators on two numbers: a Op b in *v, false for a    */
/* division by zero.                                                      */
inline bool InptNumericOper(int Op, double a, double b, double *v)
{
    switch (Op) {
    case INPT_TKN_PLUS: *v = a + b; return true;
    case INPT_TKN_MINUS: *v = a - b; return true;
    case INPT_TKN_MULT: *v = a * b; return true;
    case INPT_TKN_DIV:
        if (b == 0.0)
            return false;
        *v = a / b;
        return true;
    default: *v = std::pow(a, b); return true;
    }
}

/* Leaves the number r as Node's result. Loops evaluate the same nodes   */
/* over and over: the node's own number object takes the value when      */
/* nothing else holds it. NULL when no object could be made.             */
inline ParseTree *InptSetNumResult(ParseTree *Node, double r)
{
    IPObjectStruct *Old = Node->Object;
    if (Old != nullptr && Old->RefCount == 1 && IP_IS_NUM_OBJ(Old) && Old->AttrList == nullptr &&
        Old->ObjName == nullptr) {
        Old->U.R = r;
        return Node;
    }
    Node->Object = InptRef(IPGenNUMValObject(r));
    InptUnref(Old);
    return Node->Object != nullptr ? Node : nullptr;
}

/* Input reader. */
enum { INPT_SRC_NONE = 0, INPT_SRC_FILE = 1, INPT_SRC_QUEUE = 2, INPT_SRC_REEVAL = 3 };
int InptPrsrGetChar(int InString);
int InptPrsrUnGetChar(int c);
bool InptPrsrInputPending();
int InptPrsrSetEchoSource(int Echo);
void InptPrsrFlushInput(bool Skip);
void InptPrsrQueueLine(const char *Text);
void InptPrsrQueueReevalLine(const char *Text);
int InptPrsrLineSource();
void InptPrsrFileInclude(const char *FileName);
void VornExecOneLine(const char *Text);
void InptPrsrDropCurrentLine();
/* Parses the first statement of Text and nothing else: the reader reads   */
/* Text alone (its end ends the input, InptUnwind (1)), and afterwards     */
/* goes on where it stood; the rest of Text is dropped. Text is read as an */
/* expression: it may begin with a minus.                                  */
ParseTree *InptPrsrParseTextAlone(const std::string &Text);

/* Lexer. */
int InptPrsrGetToken(double *Value);
int InptPrsrLookupIdentifier(const std::string &Name, double *Value);
const char *InptPrsrTokenName(int Kind, const ParseTree *Node);
extern std::string GlblTokenBuf;
extern int GlblLastToken;
extern InptUserFuncStruct *GlblLexUserFunc;
/* The name of the constant the last number token was written as ("" for */
/* a number written as digits).                                           */
extern std::string GlblLexConstantName;

/* Parser and trees. */
ParseTree *InptPrsrParseStatement();
/* The same for an expression, which may begin with a negation. */
ParseTree *InptPrsrParseExpression();
/* The name of the constant a number node of the statement last parsed was */
/* written as, or NULL.                                                     */
const char *InptPrsrConstantName(const ParseTree *Node);
ParseTree *InptPrsrAllocNode();
ParseTree *InptPrsrCopyTree(const ParseTree *Root);
void InptPrsrFreeTree(ParseTree *Root);
void LocalPrintTree(const ParseTree *Root, int Level, std::string &Buf, std::size_t Size);
void InptPrsrPrintTree(std::string *Buf, const ParseTree *Root, std::size_t Size);
void InptPrsrMarkToBeAssigned(ParseTree *Root);
int RebindVariable(ParseTree *Root, IPObjectStruct *PObj);
int InptPrsrCountArgs(const ParseTree *Chain);
ParseTree *InptPrsrNthArgument(ParseTree *Chain, int Index, int Count);
bool InptIsFuncKind(int Kind);
bool InptIsBinOpKind(int Kind);

/* Built-in tables and type checking. */
extern const InptBuiltinFuncStruct *const NumFuncTable;
extern const InptBuiltinFuncStruct *const ObjFuncTable;
extern const InptBuiltinFuncStruct *const ProcFuncTable;
extern const InptBuiltinConstStruct *const ConstantTable;
extern const int NumFuncTableSize, ObjFuncTableSize, ProcFuncTableSize, ConstantTableSize;
const InptBuiltinFuncStruct *InptFindBuiltin(int Token);
/* Installs the implementing function and signature of the built-in of     */
/* Token (its name stays); false for a token without a row. Call at start  */
/* up, before any text is parsed.                                          */
bool InptRegisterBuiltin(int Token, const char *CName, void *CFunc, int NumParams, std::initializer_list<int> Masks,
                         int ResultMask);
int InptPrsrTypeCheck(ParseTree *Root, int Depth);
int InptPrsrBindFunction(ParseTree *Root);
int InptMaskToObjType(int Mask);
void VornQuery(double *n);

/* Operator overloading. */
bool OverLoadTypeCheck(int Mask1, int Mask2, int Operator, int *ResultMask);
bool InptOverLoadTypeCheckMasks(int Operator, int Mask1, int Mask2, int *ResultMask);
ParseTree *OverLoadEvalOper(ParseTree *Root, ParseTree *TLeft, ParseTree *TRight);
/* The merge of curves, control points and points into one curve behind */
/* '+', given the operands in script order: a new curve object, or NULL  */
/* after its own report. The geometry built-ins install it; without one  */
/* '+' of such operands reports "not implemented". Returns the old one.  */
typedef IPObjectStruct *(*InptCrvMergeFuncType)(const IPObjectStruct *First, const IPObjectStruct *Second);
InptCrvMergeFuncType InptSetCrvMergeFunc(InptCrvMergeFuncType Func);
/* The polygons of a surface, trimmed or triangular surface or instance,  */
/* kept on the object, for the polygonal Booleans; NULL after its own     */
/* report. The geometry built-ins install it; without one such operands  */
/* report "not implemented". Returns the old one.                         */
typedef IPObjectStruct *(*InptPolygonsFuncType)(IPObjectStruct *PObj);
InptPolygonsFuncType InptSetPolygonsFunc(InptPolygonsFuncType Func);
/* Whether the operators combine the object through the polygonal Booleans. */
bool InptIsBooleanOperand(const IPObjectStruct *PObj);
/* The polygonal Boolean of the operator Node (+ union, - difference,     */
/* * intersection, / cut, ^ merge) of its operands in script order; NULL  */
/* with error 25 when the kernel gives none.                              */
IPObjectStruct *InptPolyBoolean(ParseTree *Node, ParseTree *TLeft, ParseTree *TRight);
/* Whether the operand takes part in model Booleans with a model. */
bool InptIsModelOperand(const IPObjectStruct *PObj);
/* The model Boolean of the operator Node (+ union, - difference, *      */
/* intersection, / cut, ^ merge with its report of the result's          */
/* closedness) of a model with a surface, trimmed surface or model, in   */
/* script order; a surface or trimmed surface takes part as its model    */
/* form, kept on the object. NULL with error 25 when the kernel gives    */
/* none.                                                                  */
IPObjectStruct *InptModelBoolean(ParseTree *Node, ParseTree *TLeft, ParseTree *TRight);
/* Error 25 for the operator Node, unless an error is pending. */
void InptBooleanFailed(ParseTree *Node, ParseTree *TLeft, ParseTree *TRight);
/* The Boolean library's fatal-error hook: its description printed, the */
/* input flushed; the operation returns to its caller without a result.  */
void InptBoolFatalError(int ErrCode);

/* Evaluator and the object data base. */
ParseTree *InptPrsrEvalTree(ParseTree *Root, int Depth);
void InptEvalIfCondition(ParseTree *Cond, ParseTree *Then, ParseTree *Else);
void InptEvalWhileLoop(ParseTree *Cond, ParseTree *Body);
void InptEvalForLoop(ParseTree *Start, ParseTree *Inc, ParseTree *End, ParseTree *Body);
int InptEvalCompareObjects(const IPObjectStruct *a, const IPObjectStruct *b, bool *EqualOnly, double Eps);
IPObjectStruct *InptEvalCtlPtFromParams(ParseTree *Chain);
IPObjectStruct *InptEvalGenObjectList(ParseTree *Chain);
void InptPrintObject(IPObjectStruct *PObj);
void VornReset();
IPObjectStruct *VornDBGetObjByName(const char *Name);
/* Changes whenever an object enters or leaves a level or a level is pushed */
/* or popped: while it stays, every name finds the object it found.         */
unsigned long VornDBGeneration();
void VornDBInsertObject(IPObjectStruct *PObj);
void VornDBRemoveObject(IPObjectStruct *PObj, bool Free);
bool VornDBPushLevel(IPObjectStruct *List);
int VornDBPopLevel(bool Free);
void VornDBFreeAll();
IPObjectStruct *VornDBGetLevelList(int Level);
int VornDBGetDepth();
void VornDBRemoveUndefined();
void VornDBInsertListNames(IPObjectStruct *List, bool Keep);
void VornDBPrintAllObjs(double *n);
void InptSetSystemVariables();
typedef int (*InptAssignHookType)(IPObjectStruct *PObj);
InptAssignHookType InptEvalSetAssignHook(InptAssignHookType Hook);
int TarvexInterpAssignHook(IPObjectStruct *PObj);

/* Errors and output. */
enum {
    IP_ERR_WRONG_SYNTAX = 1,
    IP_ERR_PARAM_EXPECT = 2,
    IP_ERR_ONE_OPERAND = 3,
    IP_ERR_TWO_OPERAND = 4,
    IP_ERR_TOO_DEEP = 5,
    IP_ERR_PARAM_MATCH = 6,
    IP_ERR_UNDEF_TOKEN = 7,
    IP_ERR_UNDEF_FUNC = 8,
    IP_ERR_NO_PARAM_FUNC = 9,
    IP_ERR_PARAM_FUNC = 10,
    IP_ERR_STR_TOO_LONG = 11,
    IP_ERR_BAD_UTF8 = 14,
    IE_ERR_FATAL_ERROR = 12,
    IE_ERR_DIV_BY_ZERO = 13,
    IE_ERR_TYPE_MISMATCH = 15,
    IE_ERR_ASSIGN_LEFT_OP = 16,
    IE_ERR_UNDEF_OBJECT = 18,
    IE_ERR_NUM_PRM_MISMATCH = 21,
    IE_ERR_MAT_POWER = 22,
    IE_ERR_FREE_SIMPLE = 23,
    IE_ERR_MODIF_ITER_VAR = 24,
    IE_ERR_BOOLEAN_ERR = 25,
    IE_ERR_IP_USERDEFINED = 27,
    IE_ERR_NO_RETURN_VAL = 28,
    IE_ERR_INCOMPARABLE = 29,
    IE_ERR_ONLYEQUALITY = 30,
    IE_ERR_IF_HAS_NO_COND = 31,
    IE_ERR_DUPLICATE_VAR = 32,
    IE_ERR_TOO_MANY_PARAMS = 33,
    IE_ERR_UNDEF_INSTANCE = 34
};
void InptSetParseError(int Code, const std::string &Detail);
void InptSetEvalError(int Code, const std::string &Detail);
int InptPrsrParseError(std::string *Detail);
int InptEvalError(std::string *Detail);
bool InptParseErrorPending();
bool InptEvalErrorPending();
void InptClearErrors();
void InptPrsrPrintError();
void InptPrsrReportOperandError(const char *Prefix, int Token, const ParseTree *Node, const ParseTree *Left = nullptr,
                                const ParseTree *Right = nullptr);
void VornNonFatalError(const char *Fmt, ...) VRN_PRINTF_FMT(1, 2);
void VornNonFatalErrorStr(const char *Msg);
/* Whether the n values are finite numbers; otherwise the function Name is */
/* reported through VornNonFatalError and false returned.                   */
bool InptAllFinite(const char *Name, std::initializer_list<double> Values);
/* The hook that shows non-fatal errors; without one they unwind (code 1). */
typedef void (*InptNonFatalErrorHookType)(const char *Msg);
InptNonFatalErrorHookType InptSetNonFatalErrorHook();
void TarvexInterpNonFatalErrorHook(const char *Msg);
void TarvexInterpPrintf(const char *Fmt, ...) VRN_PRINTF_FMT(1, 2);
void TarvexInterpPutStr(const char *Str);
/* Writes the text unchanged to the interpreter's log file while logging is on. */
void InptLogFilePutStr(const char *Str);
void VornLogPrintSetup(IPObjectStruct *PObj);
void InptNotImplemented(const char *Name);

/* User functions. */
extern InptUserFuncStruct *GlblUserFunctions;
void InptEvalDefineUserFunc(ParseTree *Root);
ParseTree *InptEvalCallUserFunc(ParseTree *Root, ParseTree **Args);
void InptEvalRemoveUserFunc(InptUserFuncStruct *UserFunc, bool Unlink);
void InptEvalFreeAllFuncs();
void InptEvalFreeFunc(const char *Name);
bool InptIsUserFuncDef(const ParseTree *Root);

/* Dependencies. */
void InptPrsrUpdateDependencies(IPObjectStruct *PObj, const ParseTree *Root);

/* State switches. */
struct InptStateStruct {
    int BoolCrvMerge = 0;
    double BoolFreeform[3] = {0.01, 1e-08, 0.01};
    double CmpObjEps = 1e-14;
    int CursorKeep = 0;
    int DebugFunc = 0;
    int Dependency = 0;
    int DoGraphics = 1;
    int DumpLevel = 1;
    int FlatLoad = 0;
    std::string FloatFrmt = "%-16.14lg";
    int HierarchyVisible = 0;
    int PropagateNames = 0;
};
extern InptStateStruct GlblState;
IPObjectStruct *VornSetVornState(const char *Name, IPObjectStruct *Value);
double InptSetCmpObjEps(double Eps);
int InptSetDebugFuncLevel(int Level);

/* EXIT: runs the start file, then unwinds with code 2. */
[[noreturn]] void VornExit0();

/* Executing one statement; false when it failed. */
bool InptPrsrExecStatement();
/* Whether a statement is being executed (EXEC nests them). */
bool InptStatementRunning();

#endif /* INPT_PRSR_H */
