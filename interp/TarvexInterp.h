/*****************************************************************************
* The script interpreter's entry points for the rest of the program.         *
*                                                                            *
* Everything here runs on the GUI thread. Id 1 is the built-in interpreter   *
* of the kernel's script language; other ids go to the execute functions     *
* registered through TarvexInterpRegisterInterp. Errors inside a statement   *
* never escape: they are printed to the interpreter output and the next      *
* statement of the text still runs.                                          *
*****************************************************************************/
#ifndef TARVEX_INTERP_H
#define TARVEX_INTERP_H

#include <functional>
#include <string>
#include <vector>

#include "vorn/ip_types.h"

struct ParseTree;

/* Runs the text (may be NULL) with interpreter Id. */
void TarvexInterpExecuteText(const char *Text, int Id);
/* Queues Text (when given) and evaluates all pending input. */
void TarvexInterpEvalInput(const char *Text);
/* Runs a script file with the built-in interpreter as INCLUDE reads one: */
/* line by line, comments ending at the end of their line.                */
void TarvexInterpRunFile(const char *Path);
/* The id of the interpreter whose scripts have the extension (".vrn" is   */
/* the built-in one, 1), or 0 when none is registered for it.             */
int TarvexInterpIdByExtension(const char *Extension);
const char *TarvexInterpGetPrompt(int Id);

/* Statement bounds: the statement runs from Start up to and including its ';'. */
void TarvexFindStatementBounds(int *Start, const char *Text, int *End);
bool TarvexIsInsideString(const char *Text, int Pos);
void TarvexGetStatementAt(const char *Text, int Pos, int Id, int *Start, int *End);

/* (Re)initialises the interpreter: system variables, echo of file lines,   */
/* the assignment hook, then the host's start file (when set).              */
void TarvexInterpRunStartFile();

/* Parses one statement of Text without evaluating it; NULL on a parse      */
/* error (*ErrorCode set). The caller frees the tree (InptPrsrFreeTree).    */
ParseTree *TarvexInterpParseText(int *ErrorCode, const char *Text);
void InptPrsrFreeTree(ParseTree *Root);

/* One argument of a call statement: its value (a copy the caller frees, */
/* NULL when it has none) and, for an argument that is itself a "list(…)", */
/* the names its elements stand for (a bare name stands for itself).       */
struct TarvexInterpCallArgStruct {
    IPObjectStruct *Value = nullptr;
    bool IsList = false;
    std::vector<std::string> Names;
};
/* Parses "name = list( args );" and evaluates each argument; false (Args */
/* empty) on a parse error or another form of statement.                  */
bool TarvexInterpEvalCallArgs(const char *Text, std::vector<TarvexInterpCallArgStruct> *Args);

/* MVEXPLICIT: the power-basis multivariate of the explicit polynomial    */
/* Text in the variables A, B, ... of dimension *Dim; NULL after a message */
/* for a text that is no such polynomial.                                   */
IPObjectStruct *InptEvalMVExplicit(const double *Dim, const char *Text);
/* The same as a Bezier multivariate, the text's input dropped afterwards; */
/* the caller frees it.                                                     */
MvarMVStruct *TarvexExplicitToBzrMV(const char *Text, int Dim);

/* Script text builders; heap texts the caller frees with VornFree.        */
void TarvexMakeViewObjCommand(const char *ObjName, char **Cmd);
void TarvexMakeAssignCommand(const char *ResultName, const char *Expr, char **Cmd);
/* "<name> = <name> * rx( .. ) * .. * trans( .. );\n": the non-trivial    */
/* rotations (degrees), scales and translation of Mat in that order, or    */
/* the whole matrix through homomat when its rotation cannot be told.      */
int TarvexMakeTransformCommand(const char *ObjName, const VrnMatType Mat, char **Cmd);

/* Kernel message handlers, installed once at start-up: every kernel
 * library's fatal errors, the kernel's information, warning and fatal
 * messages, and the interpreter's non-fatal error hook. Texts reach the
 * host's status bar without control characters. */
void VrnDspSetKernelErrorHandlers();
void TarvexKernelErrorMsg(const char *Text);
void TarvexKernelInfoMsg(const char *Text);
void TarvexKernelWarningMsg(const char *Text);
void TarvexKernelFatalMsg(const char *Text);
std::string TarvexStripControlChars(const char *Text);

/* Other interpreters (such as the Python plug-in's). */
using TarvexInterpExecFuncType = std::function<void(const char *Text)>;
void TarvexInterpRegisterInterp(int Id, const char *Name, const char *Prompt, const char *Extension,
                                TarvexInterpExecFuncType Exec);

#endif /* TARVEX_INTERP_H */
