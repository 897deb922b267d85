/* The door to the interpreter: cutting texts into statements, the driver
 * that evaluates pending input and recovers from every error, the start
 * file and the EXIT restart. */
#include <cstring>
#include <string>
#include <vector>

#include <strings.h>

#include "vorn/attribut.h"
#include "vorn/ip_files.h"

#include "inpt_prsr.h"
#include "TarvexInterp.h"
#include "TarvexInterpHost.h"
#include "VrnDspBsLog.h"

namespace {

// A record may have a null Exec; extension and prompt lookups pass over such a record.
struct InterpRecord {
    int Id;
    std::string Name, Prompt, Extension;
    TarvexInterpExecFuncType Exec;
};

// Id 1, the built-in interpreter, is handled in code and needs no record here.
std::vector<InterpRecord> GlblInterps;

int GlblStatementDepth = 0;

} // namespace

// Does not return. Code 2 makes TarvexInterpEvalInput discard all functions and variables as well;
// other codes only abandon the input.
void InptUnwind(int Code)
{
    throw InptUnwindException{Code};
}

bool InptStatementRunning()
{
    return GlblStatementDepth > 0;
}

// Leaves the error codes pending, so that the caller can print them. The tree lives only for this
// call.
bool InptPrsrExecStatement()
{
    // A destructor does the decrement because evaluation can leave by InptUnwind.
    struct DepthGuard {
        DepthGuard() { GlblStatementDepth++; }
        ~DepthGuard() { GlblStatementDepth--; }
    } Guard;
    ParseTree *Tree = InptPrsrParseStatement();
    bool Ok = false;
    if (Tree != nullptr) {
        try {
            if (InptPrsrTypeCheck(Tree, 0) != INPT_ERROR_EXPR) {
                InptPrsrEvalTree(Tree, 0);
                // The evaluator's return value can't be used as the verdict: a colon sequence or a
                // function definition returns null on success too.
                Ok = !InptEvalErrorPending() && !InptParseErrorPending();
            }
        } catch (...) {
            InptPrsrFreeTree(Tree);
            throw;
        }
        InptPrsrFreeTree(Tree);
    }
    if (!Ok)
        InptPrsrFlushInput(true);
    return Ok;
}

// A null Text runs only what is already queued, which is how TarvexInterpRunFile uses it after an
// include. The two object settings are put back on both the normal and the unwound path.
void TarvexInterpEvalInput(const char *Text)
{
    VrnBType OldFlatten = IPSetFlattenObjects(false);
    VrnBType OldCirc = IPSetPolyListCirc(true);
    IPSetFloatFormat(GlblState.FloatFrmt.c_str());
    try {
        if (Text != nullptr)
            InptPrsrQueueLine(Text);
        while (InptPrsrInputPending()) {
            if (!InptPrsrExecStatement()) {
                InptPrsrPrintError();
                /* What the lexer left of a failed input must not run as
                 * part of the next text. */
                InptPrsrDropCurrentLine();
                break;
            }
        }
        VornDBRemoveUndefined();
    } catch (const InptUnwindException &e) {
        // A code left pending would make the next good statement count as failed.
        InptClearErrors();
        InptPrsrFlushInput(false);
        InptPrsrDropCurrentLine();
        if (e.Code == 2) {
            InptEvalFreeAllFuncs();
            VornDBFreeAll();
            InptSetSystemVariables();
        }
        VornDBRemoveUndefined();
    }
    IPSetFlattenObjects(OldFlatten);
    IPSetPolyListCirc(OldCirc);
}

void TarvexInterpRunFile(const char *Path)
{
    InptPrsrFileInclude(Path);
    TarvexInterpEvalInput(nullptr);
}

// Returns 0 when nothing matches. The built-in extension is tested first, so a registered
// interpreter can't take it over.
int TarvexInterpIdByExtension(const char *Extension)
{
    if (Extension == nullptr)
        return 0;
    if (strcasecmp(Extension, ".vrn") == 0)
        return 1;
    for (const InterpRecord &r : GlblInterps)
        if (r.Exec != nullptr && strcasecmp(r.Extension.c_str(), Extension) == 0)
            return r.Id;
    return 0;
}

// The pointer for a registered interpreter refers to storage inside GlblInterps, so use or copy it
// before another registration can move the records.
const char *TarvexInterpGetPrompt(int Id)
{
    if (Id == 1)
        return "Vorn>";
    for (const InterpRecord &r : GlblInterps)
        if (r.Id == Id && r.Exec != nullptr)
            return r.Prompt.c_str();
    return "Unknown>";
}

// An odd number of unescaped quotes before Pos means inside. In a="x;y"; the semicolon at 4 has
// one quote before it and is text, while the one at 7 has two and ends the statement.
bool TarvexIsInsideString(const char *Text, int Pos)
{
    int Len = static_cast<int>(std::strlen(Text));
    if (Pos >= Len)
        return false;
    int Quotes = 0;
    for (int i = 0; i < Pos; i++)
        if (Text[i] == '"' && (i == 0 || Text[i - 1] != '\\'))
            Quotes++;
    return Quotes % 2 == 1;
}

// Start and End come in as positions and leave as a half-open range that includes the semicolon.
// For a=1;b=2; with both at 5, Start backs up to 4 and End moves to 8, giving b=2;.
void TarvexFindStatementBounds(int *Start, const char *Text, int *End)
{
    int Len = static_cast<int>(std::strlen(Text));
    while (*Start > 0 && (Text[*Start - 1] != ';' || TarvexIsInsideString(Text, *Start - 1)))
        (*Start)--;
    while (*Start < Len && (Text[*Start] == '\n' || Text[*Start] == '\r'))
        (*Start)++;
    if (*End < Len) {
        while (*End < Len && (Text[*End] != ';' || TarvexIsInsideString(Text, *End)))
            (*End)++;
        if (*End < Len)
            (*End)++;
    }
}

// For ids other than 1 the outputs are left untouched. A position at or past the end of the text
// gives -1 for both.
void TarvexGetStatementAt(const char *Text, int Pos, int Id, int *Start, int *End)
{
    if (Id != 1)
        return;
    if (Pos >= static_cast<int>(std::strlen(Text))) {
        *Start = *End = -1;
        return;
    }
    *Start = *End = Pos;
    TarvexFindStatementBounds(Start, Text, End);
}

void TarvexInterpExecuteText(const char *Text, int Id)
{
    if (Id != 1) {
        for (const InterpRecord &r : GlblInterps) {
            if (r.Id == Id) {
                if (r.Exec != nullptr)
                    r.Exec(Text);
                return;
            }
        }
        return;
    }
    if (Text == nullptr)
        return;
    std::string Copy = Text;
    int Len = static_cast<int>(Copy.size());
    for (int Pos = 0; Pos < Len;) {
        int Start = Pos, End = Pos;
        TarvexFindStatementBounds(&Start, Copy.c_str(), &End);
        // Trailing line breaks can bring Start up to End, which yields an empty statement.
        std::string Statement = Start < End ? Copy.substr(Start, End - Start) : std::string();
        TarvexLogInterpInfoPrintf("%s %s\n", TarvexInterpGetPrompt(1), Statement.c_str());
        // Each statement gets its own driver call, so a script error in one does not keep the
        // following ones from running.
        TarvexInterpEvalInput(Statement.c_str());
        // End is already past the semicolon, so this skips one character more, and the backward
        // scan recovers it: in a=1;b=2; the next Pos is 5 and Start returns to 4.
        Pos = End + 1;
    }
}

// Duplicate ids are accepted, and the searches take the earliest record that suits them.
void TarvexInterpRegisterInterp(int Id, const char *Name, const char *Prompt, const char *Extension,
                                TarvexInterpExecFuncType Exec)
{
    GlblInterps.push_back({Id, Name != nullptr ? Name : "", Prompt != nullptr ? Prompt : "",
                           Extension != nullptr ? Extension : "", Exec});
}

// System variables and the assignment hook are set up before the start file runs, so its
// statements already work with both.
void TarvexInterpRunStartFile()
{
    InptSetSystemVariables();
    InptPrsrSetEchoSource(1);
    InptEvalSetAssignHook(TarvexInterpAssignHook);
    const char *StartFile = TarvexInterpHostHooks()->StartFileName();
    if (StartFile != nullptr && StartFile[0] != 0) {
        const char *Path = searchpath(StartFile);
        if (Path != nullptr) {
            InptPrsrFileInclude(Path);
            TarvexInterpEvalInput(nullptr);
        }
    }
}

// Never returns normally. Script errors inside the start file are caught by the nested driver
// call, so the final unwind still reaches the outer one.
void VornExit0()
{
    TarvexInterpRunStartFile();
    TarvexLogInterpInfoPrintf("VORN Interpreter underwent a RESTART operation.\n");
    InptUnwind(2);
}

// Nonzero only when the parameter string holds the RETURN marker and the object is not itself
// named Return, in any letter case.
int TarvexInterpAssignHook(IPObjectStruct *PObj)
{
    if (PObj == nullptr)
        return 0;
    if (IP_IS_OLST_OBJ(PObj))
        TarvexInterpHostHooks()->FreeListParamAttrs(PObj);
    /* Attribute 350 holds the modelling function's parameter string; most */
    /* assignments (all of a scalar loop's) carry no attributes at all.    */
    if (PObj->AttrList == nullptr)
        return 0;
    const char *Params = AttrIDGetObjectStrAttrib(PObj, 350);
    return Params != nullptr && std::strstr(Params, "G\"RETURN\";") != nullptr &&
           (PObj->ObjName == nullptr || strcasecmp(PObj->ObjName, "Return") != 0);
}

// Discards whatever input was pending before it parses. The returned tree belongs to the caller;
// on failure it is null, and the parse error is consumed by being reported in ErrorCode.
ParseTree *TarvexInterpParseText(int *ErrorCode, const char *Text)
{
    InptPrsrFlushInput(false);
    InptPrsrQueueLine(Text);
    ParseTree *Tree = nullptr;
    try {
        Tree = InptPrsrParseStatement();
    } catch (const InptUnwindException &) {
        Tree = nullptr;
    }
    *ErrorCode = Tree == nullptr ? InptPrsrParseError(nullptr) : 0;
    if (Tree == nullptr) {
        /* The text was handed over whole: none of it may reach the next. */
        InptPrsrFlushInput(false);
        InptPrsrDropCurrentLine();
    }
    return Tree;
}

// The command is a VornStrdup copy that the caller owns.
void TarvexMakeViewObjCommand(const char *ObjName, char **Cmd)
{
    std::string s = std::string("viewobj(") + ObjName + ");\n";
    *Cmd = VornStrdup(s.c_str());
}

void TarvexMakeAssignCommand(const char *ResultName, const char *Expr, char **Cmd)
{
    std::string s = std::string("\n") + ResultName + " = " + Expr + ";";
    *Cmd = VornStrdup(s.c_str());
}
