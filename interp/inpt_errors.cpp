/* Error codes and texts of the parser and evaluator, the non-fatal error
 * report of built-ins, and the interpreter's output with its log file. */
#include <cstdio>
#include <string>

#include "inpt_prsr.h"
#include "vorn/misc_lib.h"
#include "VrnDspBsLog.h"

namespace {

// Zero means no error. The two codes are independent but share one detail text, so the later
// error's detail replaces the earlier one's.
int GlblParseError = 0, GlblEvalError = 0;
std::string GlblErrDetail;

std::string GlblLogFileName;
FILE *GlblLogFile = nullptr;
// Text reaches the file only while this is set and the file is open.
bool GlblLogActive = false;

// Each text may hold at most one conversion, either %s or %d, because Compose fills only the first
// percent sign it finds.
const char *ParseMessage(int Code)
{
    switch (Code) {
    case IP_ERR_WRONG_SYNTAX: return "Wrong syntax\n";
    case IP_ERR_PARAM_EXPECT: return "Parameter Expected - %s\n";
    case IP_ERR_ONE_OPERAND:
    case IP_ERR_TWO_OPERAND: return "Wrong # of operands - %s\n";
    case IP_ERR_TOO_DEEP: return "Expression nested too deeply - %s\n";
    case IP_ERR_PARAM_MATCH: return "Parenthesis mismatch - %s\n";
    case IP_ERR_UNDEF_TOKEN: return "Undefined token - %s\n";
    case IP_ERR_UNDEF_FUNC: return "Undefined function - %s\n";
    case IP_ERR_NO_PARAM_FUNC: return "Parameters expected in func %s\n";
    case IP_ERR_PARAM_FUNC: return "No Parameters expected in func %s\n";
    case IP_ERR_STR_TOO_LONG: return "String too long - %s\n";
    case IP_ERR_BAD_UTF8: return "Not UTF-8 text in string - %s\n";
    default: return "Undefined error %d\n";
    }
}

// Follows the same one-conversion rule. Texts without a final newline get one in
// TarvexInterpPutStr.
const char *EvalMessage(int Code)
{
    switch (Code) {
    case IE_ERR_FATAL_ERROR: return "Fatal error - %s\n";
    case IE_ERR_DIV_BY_ZERO: return "Division by zero - %s\n";
    case IE_ERR_TYPE_MISMATCH: return "Parameter type mismatch - %s\n";
    case IE_ERR_ASSIGN_LEFT_OP: return "Lval is not a parameter - %s\n";
    case IE_ERR_UNDEF_OBJECT: return "No such object defined - %s\n";
    case IE_ERR_NUM_PRM_MISMATCH: return "Number of func. param. mismatch - %s\n";
    case IE_ERR_MAT_POWER: return "Wrong range or not exists, operator - %s\n";
    case IE_ERR_FREE_SIMPLE: return "Free only geometric objects - %s\n";
    case IE_ERR_MODIF_ITER_VAR: return "Iteration var. type modified or freed - %s\n";
    case IE_ERR_BOOLEAN_ERR: return "Geometric Boolean operation error - %s\n";
    // The detail is the whole message here.
    case IE_ERR_IP_USERDEFINED: return "%s";
    case IE_ERR_NO_RETURN_VAL: return "User defined function \"%s\" has no returned value\n";
    case IE_ERR_INCOMPARABLE: return "Incomparable object types found";
    case IE_ERR_ONLYEQUALITY: return "Only equality or non equality test is valid for these objects";
    case IE_ERR_IF_HAS_NO_COND: return "Condition of if clause is illegal";
    case IE_ERR_DUPLICATE_VAR: return "Duplicated variable, %s";
    case IE_ERR_TOO_MANY_PARAMS: return "Too many parameters, %s";
    case IE_ERR_UNDEF_INSTANCE: return "Undefined object reference in instance, %s";
    default: return "Undefined error %d\n";
    }
}

/* Fills the message's single %s with the detail (or %d with the code);
 * the detail is data, never a format. */
std::string Compose(const char *Msg, int Code)
{
    std::string Out, m(Msg);
    // With detail foo, "Undefined token - %s" becomes "Undefined token - foo"; for an unlisted
    // code 77, "Undefined error %d" becomes "Undefined error 77". A text with no percent sign is
    // returned unchanged.
    std::size_t Pos = m.find('%');
    if (Pos == std::string::npos)
        return m;
    Out = m.substr(0, Pos);
    Out += m[Pos + 1] == 'd' ? std::to_string(Code) : GlblErrDetail;
    // Two characters are skipped: the percent sign and its letter.
    Out += m.substr(Pos + 2);
    return Out;
}

// Ends each entry with a newline, so an empty text logs a blank line.
void LogWrite(const std::string &Text)
{
    if (!GlblLogActive || GlblLogFile == nullptr)
        return;
    std::fputs(Text.c_str(), GlblLogFile);
    if (Text.empty() || Text.back() != '\n')
        std::fputc('\n', GlblLogFile);
}

} // namespace

// Writes the text exactly as given, with no newline added, so a line can be built up from several
// calls.
void InptLogFilePutStr(const char *Str)
{
    if (GlblLogActive && GlblLogFile != nullptr && Str != nullptr)
        std::fputs(Str, GlblLogFile);
}

void InptSetParseError(int Code, const std::string &Detail)
{
    GlblParseError = Code;
    GlblErrDetail = Detail;
}

void InptSetEvalError(int Code, const std::string &Detail)
{
    GlblEvalError = Code;
    GlblErrDetail = Detail;
}

// Reading clears the code, so an error is reported once. The detail survives the call, and
// InptPrsrPrintError relies on that: it takes the code first and has Compose read the detail
// afterwards.
int InptPrsrParseError(std::string *Detail)
{
    int Code = GlblParseError;
    GlblParseError = 0;
    if (Detail != nullptr)
        *Detail = GlblErrDetail;
    return Code;
}

int InptEvalError(std::string *Detail)
{
    int Code = GlblEvalError;
    GlblEvalError = 0;
    if (Detail != nullptr)
        *Detail = GlblErrDetail;
    return Code;
}

// Looks at the code without consuming it, so the driver can test for failure and still print the
// error later.
bool InptParseErrorPending()
{
    return GlblParseError != 0;
}

bool InptEvalErrorPending()
{
    return GlblEvalError != 0;
}

// The detail text stays behind, and means something only together with a nonzero code.
void InptClearErrors()
{
    GlblParseError = GlblEvalError = 0;
}

// A parse error takes precedence over an evaluation error. With neither pending nothing is
// printed, which covers failures already reported through VornNonFatalError.
void InptPrsrPrintError()
{
    std::string Text;
    if (int Code = InptPrsrParseError(nullptr))
        Text = "Parsing Error: " + Compose(ParseMessage(Code), Code);
    else if ((Code = InptEvalError(nullptr)) != 0)
        Text = "Eval Error: " + Compose(EvalMessage(Code), Code);
    else
        return;
    TarvexInterpPutStr(Text.c_str());
}

// Fills in only the detail, not a code. A later call to InptSetParseError or InptSetEvalError
// replaces this text with its own.
void InptPrsrReportOperandError(const char *Prefix, int Token, const ParseTree *Node, const ParseTree *Left,
                                const ParseTree *Right)
{
    std::string Expr;
    LocalPrintTree(Node, 0, Expr, 100000);
    std::string Detail = std::string(Prefix) + "\"" + InptPrsrTokenName(Token, nullptr) + "\",\n\tExpression: " + Expr;
    auto Operand = [&](const char *Side, const ParseTree *t) {
        // An operand that never got a value has no type to show and is left out.
        if (t == nullptr || t->Object == nullptr)
            return;
        Detail += std::string("\n\t") + Side + " Operand: \"" + InptPrsrTokenName(t->Kind, t) + "\" (" +
                  IPGetObjectTypeAsString2(t->Object->ObjType) + " type)";
    };
    // Relies on the operator tokens being numbered without a gap from INPT_TKN_PLUS to
    // INPT_TKN_NOT; other tokens get the expression alone.
    if (Token >= INPT_TKN_PLUS && Token <= INPT_TKN_NOT) {
        Operand("Left", Left);
        Operand("Right", Right);
    }
    GlblErrDetail = Detail;
}

static InptNonFatalErrorHookType GlblNonFatalHook = nullptr;

// Takes no argument because it always installs the same hook; the previous one is returned.
InptNonFatalErrorHookType InptSetNonFatalErrorHook()
{
    InptNonFatalErrorHookType Old = GlblNonFatalHook;
    GlblNonFatalHook = TarvexInterpNonFatalErrorHook;
    return Old;
}

// Without a hook this prints and unwinds, so it does not come back. With a hook it returns if the
// hook does, which is why callers in the evaluator still return null or a short count after
// reporting.
void VornNonFatalErrorStr(const char *Msg)
{
    // Input is flushed before anything can throw, so statements queued behind the failing one
    // don't run.
    InptPrsrFlushInput(true);
    if (GlblNonFatalHook == nullptr) {
        TarvexInterpPutStr(Msg);
        InptUnwind(1);
    }
    GlblNonFatalHook(Msg);
}

void VornNonFatalError(const char *Fmt, ...)
{
    va_list Args;
    va_start(Args, Fmt);
    std::string Msg = VornFormatV(Fmt, Args);
    // The argument list must be closed before the report, which may leave by an exception; Msg is
    // then released by its destructor.
    va_end(Args);
    VornNonFatalErrorStr(Msg.c_str());
}

void InptNotImplemented(const char *Name)
{
    VornNonFatalError("%s: not implemented", Name);
}

// A null string counts as empty and prints a blank line. The log gets its copy before the newline
// is added, since LogWrite adds its own.
void TarvexInterpPutStr(const char *Str)
{
    std::string Text = Str != nullptr ? Str : "";
    LogWrite(Text);
    if (Text.empty() || Text.back() != '\n')
        Text.push_back('\n');
    TarvexLogInterpPutStr(Text.c_str());
}

void TarvexInterpPrintf(const char *Fmt, ...)
{
    va_list Args;
    va_start(Args, Fmt);
    std::string Msg = VornFormatV(Fmt, Args);
    va_end(Args);
    TarvexInterpPutStr(Msg.c_str());
}

// A number switches logging and a string names the file: nonzero opens it if it is closed, and
// zero stops the writing.
void VornLogPrintSetup(IPObjectStruct *PObj)
{
    if (PObj == nullptr)
        return;
    if (IP_IS_NUM_OBJ(PObj)) {
        if (InptRound(PObj->U.R) != 0) {
            if (GlblLogFile == nullptr) {
                // Opening in this mode empties an existing file of that name.
                GlblLogFile = std::fopen(GlblLogFileName.c_str(), "w");
                if (GlblLogFile == nullptr) {
                    TarvexInterpPrintf("Failed to open log file \"%s\"", GlblLogFileName.c_str());
                    return;
                }
                GlblLogActive = true;
            }
        } else {
            GlblLogActive = false;
            // Buffered text is pushed out so that the file can be read while logging is off.
            if (GlblLogFile != nullptr)
                std::fflush(GlblLogFile);
        }
    } else if (IP_IS_STR_OBJ(PObj)) {
        // A new name closes the current file and leaves logging off; the new file is opened only
        // by a later nonzero number.
        GlblLogActive = false;
        if (GlblLogFile != nullptr)
            std::fclose(GlblLogFile);
        GlblLogFile = nullptr;
        GlblLogFileName = PObj->U.Str;
    }
}
