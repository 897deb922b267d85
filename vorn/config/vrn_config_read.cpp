/* Reading configuration tables. The whole file is parsed statement by
 * statement; a statement that cannot be read is reported and skipped so
 * the rest of the file still applies. */
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <limits.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include "config/config_syntax.h"
#include "vorn/vrn_config.h"

namespace {

/* Files larger than this are not configuration files. */
constexpr std::size_t MaxConfigFileSize = 16u << 20;

// A newline is a token of its own because it ends a statement outside a list.
enum TokenKind { TOK_WORD, TOK_STRING, TOK_LBRACE, TOK_RBRACE, TOK_EOL, TOK_EOF, TOK_BAD };

struct TokenStruct {
    TokenKind Kind;
    // The decoded content of a word or string; for TOK_BAD it is the reason to report.
    std::string Text;
    int Line;
};

// Splits the text into tokens in one forward pass. It keeps a reference to the caller's string,
// which must outlive it. Line is advanced only where Next consumes a newline, so the other methods
// must stop in front of one.
class LexerClass {
public:
    explicit LexerClass(const std::string &Text) : Text(Text) {}

    TokenStruct Next()
    {
        SkipBlanks();
        // The line is taken before a newline is consumed, so an end-of-line token carries the
        // number of the line it ends. At the end of the text, repeated calls keep returning
        // TOK_EOF.
        TokenStruct t{TOK_EOF, "", Line};
        if (Pos >= Text.size())
            return t;
        char c = Text[Pos];
        if (c == '\n') {
            Pos++;
            Line++;
            t.Kind = TOK_EOL;
        } else if (c == '{' || c == '}') {
            Pos++;
            t.Kind = c == '{' ? TOK_LBRACE : TOK_RBRACE;
        } else if (c == '"') {
            ReadQuoted(t);
        } else {
            t.Kind = TOK_WORD;
            // This always takes at least one character, because everything IsWordChar refuses was
            // handled above. A character refused there but not handled here would give empty words
            // without end. A brace ends a word without a blank: "Items{a}" gives four tokens.
            while (Pos < Text.size() && vorn_config::IsWordChar(Text[Pos]))
                t.Text += Text[Pos++];
        }
        return t;
    }

    /* Drops the rest of the current line (its newline stays). */
    void SkipLine()
    {
        while (Pos < Text.size() && Text[Pos] != '\n')
            Pos++;
    }

private:
    // Carriage returns count as blanks, so files with CRLF line ends read the same. A newline is
    // left for Next to return.
    void SkipBlanks()
    {
        while (Pos < Text.size()) {
            char c = Text[Pos];
            if (c == '#')
                SkipLine();
            else if (c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f')
                Pos++;
            else
                break;
        }
    }

    // Stops at a newline without taking it, so a missing quote spoils one line and not the rest of
    // the file.
    void ReadQuoted(TokenStruct &t)
    {
        Pos++;
        while (Pos < Text.size() && Text[Pos] != '"' && Text[Pos] != '\n') {
            char c = Text[Pos++];
            if (c == '\\' && Pos < Text.size()) {
                char e = Text[Pos];
                // The two strings run in parallel: the position of the letter in From picks the
                // character in To. QuoteString writes the same five escapes, so they must change
                // together.
                const char *From = "\"\\ntr", *To = "\"\\\n\t\r";
                const char *k = std::strchr(From, e);
                // strchr also finds the terminator, so without the first test a backslash before a
                // zero byte would count as an escape. An unknown escape such as \d falls through
                // and keeps its backslash.
                if (e != '\0' && k != nullptr) {
                    t.Text += To[k - From];
                    Pos++;
                    continue;
                }
            }
            t.Text += c;
        }
        if (Pos < Text.size() && Text[Pos] == '"') {
            Pos++;
            t.Kind = TOK_STRING;
        } else {
            t.Kind = TOK_BAD;
            t.Text = "unterminated quoted string";
        }
    }

    const std::string &Text;
    std::size_t Pos = 0;
    int Line = 1;
};

/* One statement: the key and its value tokens (words and strings); a list
 * value is marked by IsList. */
struct StatementStruct {
    std::string Key;
    int Line = 0;
    bool IsList = false;
    std::vector<TokenStruct> Values;
    // Empty when the statement is usable; otherwise the reason, and the other fields may be
    // incomplete.
    std::string Error;
};

bool IsValue(const TokenStruct &t)
{
    return t.Kind == TOK_WORD || t.Kind == TOK_STRING;
}

/* Reads the next statement; false at the end of the text. */
bool NextStatement(LexerClass &Lex, StatementStruct &s)
{
    TokenStruct t = Lex.Next();
    // Blank lines and lines with only a comment arrive as bare end-of-line tokens.
    while (t.Kind == TOK_EOL)
        t = Lex.Next();
    if (t.Kind == TOK_EOF)
        return false;
    // The caller reuses one object, so the values and error of the previous statement must be
    // cleared.
    s = StatementStruct();
    s.Line = t.Line;
    // Returns true because a bad statement is still a statement: the caller reports it and goes
    // on, whereas false would end the loop. The rest of the line is dropped so that it is not read
    // as a new statement.
    auto Fail = [&](const std::string &Why) {
        s.Error = Why;
        Lex.SkipLine();
        return true;
    };
    if (t.Kind == TOK_BAD)
        return Fail(t.Text);
    if (t.Kind != TOK_WORD)
        return Fail("a line must start with a key");
    s.Key = t.Text;

    t = Lex.Next();
    if (t.Kind == TOK_LBRACE) {
        s.IsList = true;
        // Newlines are passed over here, which lets a list run across lines.
        for (t = Lex.Next(); t.Kind != TOK_RBRACE; t = Lex.Next()) {
            // Without this test an open list would loop forever, since Next goes on returning
            // TOK_EOF.
            if (t.Kind == TOK_EOF)
                return Fail("list not closed with '}'");
            if (t.Kind == TOK_BAD)
                return Fail(t.Text);
            if (t.Kind == TOK_LBRACE)
                return Fail("'{' inside a list");
            if (IsValue(t))
                s.Values.push_back(t);
        }
        t = Lex.Next();
    } else {
        // No value or several are accepted at this point; ApplyValue rejects a wrong number once
        // the type is known.
        for (; IsValue(t); t = Lex.Next())
            s.Values.push_back(t);
    }
    if (t.Kind == TOK_BAD)
        return Fail(t.Text);
    if (t.Kind != TOK_EOL && t.Kind != TOK_EOF)
        return Fail("unexpected text after the value");
    return true;
}

// Case is ignored, and Out is written only on success.
bool ParseBool(const std::string &w, int &Out)
{
    static const char *const True[] = {"1", "TRUE", "YES", "ON"};
    static const char *const False[] = {"0", "FALSE", "NO", "OFF"};
    for (const char *s : True)
        if (strcasecmp(w.c_str(), s) == 0)
            return Out = 1, true;
    for (const char *s : False)
        if (strcasecmp(w.c_str(), s) == 0)
            return Out = 0, true;
    return false;
}

bool ParseInt(const std::string &w, int &Out)
{
    if (w.empty())
        return false;
    // strtol sets errno on overflow but does not clear it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    char *End = nullptr;
    long v = std::strtol(w.c_str(), &End, 10);
    // The end test rejects "12x", "1.5" and words without digits. Where long has 64 bits,
    // 99999999999 converts without an error and is caught by the comparison with INT_MAX.
    if (*End != '\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX)
        return false;
    Out = static_cast<int>(v);
    return true;
}

bool ParseReal(const std::string &w, double &Out)
{
    if (w.empty())
        return false;
    char *End = nullptr;
    double v = std::strtod(w.c_str(), &End);
    // strtod accepts "nan" and "inf" and turns 1e999 into infinity; the finite test refuses all
    // three.
    if (*End != '\0' || !std::isfinite(v))
        return false;
    Out = v;
    return true;
}

const char *TypeWord(int Type)
{
    switch (Type) {
    case VORN_CFG_BOOLEAN: return "a boolean (TRUE or FALSE)";
    case VORN_CFG_INTEGER: return "an integer";
    case VORN_CFG_REAL: return "a real number";
    case VORN_CFG_STRING: return "a string";
    default: return "a list { ... }";
    }
}

char **NewStrList(const std::vector<TokenStruct> &Values)
{
    // The extra slot holds the terminator, so an empty list is a one-slot array and not null.
    // VornConfigFreeStrList releases the result.
    char **List = static_cast<char **>(VornMalloc((Values.size() + 1) * sizeof(char *)));
    for (std::size_t i = 0; i < Values.size(); i++)
        List[i] = VornStrdup(Values[i].Text.c_str());
    List[Values.size()] = nullptr;
    return List;
}

/* Stores the statement's value into the entry; false with Why set when the
 * value does not fit its type. Owned flags which heap values this read made,
 * so a repeated key frees its earlier value. */
bool ApplyValue(const VornConfigStruct &e, const StatementStruct &s, bool &Owned, std::string &Why)
{
    bool Single = !s.IsList && s.Values.size() == 1;
    // Filled in ahead for every failing branch; the caller reads it only when the result is false.
    Why = std::string("expected ") + TypeWord(e.VarType);
    switch (e.VarType) {
    case VORN_CFG_BOOLEAN:
    case VORN_CFG_INTEGER: {
        int v = 0;
        // A number or boolean must be a bare word: "12" in quotes is refused.
        if (!Single || s.Values[0].Kind != TOK_WORD ||
            !(e.VarType == VORN_CFG_BOOLEAN ? ParseBool(s.Values[0].Text, v) : ParseInt(s.Values[0].Text, v)))
            return false;
        *static_cast<int *>(e.VarData) = v;
        return true;
    }
    case VORN_CFG_REAL: {
        double v = 0;
        if (!Single || s.Values[0].Kind != TOK_WORD || !ParseReal(s.Values[0].Text, v))
            return false;
        *static_cast<double *>(e.VarData) = v;
        return true;
    }
    case VORN_CFG_STRING: {
        if (!Single)
            return false;
        char **Var = static_cast<char **>(e.VarData);
        // On the first store the pointer may be a default that is not on the heap, so it is
        // overwritten without being freed. With "Name a" and then "Name b", only the copy of "a"
        // is freed here, and the caller is left to free "b".
        if (Owned)
            VornFree(*Var);
        *Var = VornStrdup(s.Values[0].Text.c_str());
        Owned = true;
        return true;
    }
    case VORN_CFG_STR_LIST: {
        if (!s.IsList)
            return false;
        char ***Var = static_cast<char ***>(e.VarData);
        if (Owned)
            VornConfigFreeStrList(*Var);
        *Var = NewStrList(s.Values);
        Owned = true;
        return true;
    }
    default: Why = "the table gives this key an unknown type"; return false;
    }
}

// Gives an empty string when the path cannot be read. readlink adds no terminator, so the returned
// length bounds the string.
std::string ProgramDir()
{
    std::vector<char> Buf(PATH_MAX + 1);
    ssize_t n = readlink("/proc/self/exe", Buf.data(), Buf.size() - 1);
    if (n <= 0)
        return "";
    std::string Exe(Buf.data(), static_cast<std::size_t>(n));
    std::size_t Slash = Exe.rfind('/');
    return Slash == std::string::npos ? "" : Exe.substr(0, Slash);
}

std::string ConfigFileName(const std::string &Name)
{
    std::size_t Slash = Name.rfind('/');
    std::size_t Dot = Name.rfind('.');
    // A dot in a directory name is no extension, nor is one right after the slash. In "/a.b/prog"
    // the dot is at 2 and the slash at 4, so ".cfg" is added.
    bool HasExt = Dot != std::string::npos && (Slash == std::string::npos || Dot > Slash + 1);
    if (!HasExt)
        return Name + ".cfg";
    if (strcasecmp(Name.c_str() + Dot, ".exe") == 0)
        return Name.substr(0, Dot) + ".cfg";
    return Name;
}

bool IsRegularFile(const std::string &Path)
{
    struct stat St;
    return stat(Path.c_str(), &St) == 0 && S_ISREG(St.st_mode);
}

std::string FindConfigFile(const std::string &FileName)
{
    if (IsRegularFile(FileName))
        return FileName;
    // The current directory was tried first; an absolute name gets no second search.
    if (!FileName.empty() && FileName[0] != '/') {
        std::string Dir = ProgramDir();
        if (!Dir.empty() && IsRegularFile(Dir + "/" + FileName))
            return Dir + "/" + FileName;
    }
    return "";
}

bool ReadWholeFile(const std::string &Path, std::string &Text)
{
    std::ifstream In(Path, std::ios::binary);
    if (!In)
        return false;
    std::ostringstream Buf;
    // An empty file inserts nothing and sets the fail state of Buf, not a bad state on In, so it
    // still loads as empty text.
    Buf << In.rdbuf();
    Text = Buf.str();
    if (Text.size() > MaxConfigFileSize) {
        VornWarningMsgPrintf("%s: %zu bytes is too large for a configuration file; not read.\n", Path.c_str(),
                             Text.size());
        return false;
    }
    if (Text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        Text.erase(0, 3);
    return !In.bad();
}

} // namespace

const char *VornConfig(const char *PrgmName, VornConfigStruct *SetUp, int NumVar)
{
    // The returned pointer refers to this string, so it holds until the next successful load on
    // the same thread.
    thread_local std::string LoadedPath;
    if (PrgmName == nullptr || PrgmName[0] == '\0' || NumVar < 0 || (SetUp == nullptr && NumVar > 0)) {
        VornWarningMsg("VornConfig: no configuration name or no table given.\n");
        return nullptr;
    }
    std::string Path = FindConfigFile(ConfigFileName(PrgmName));
    std::string Text;
    if (Path.empty() || !ReadWholeFile(Path, Text))
        return nullptr;
    // realpath allocates with malloc here, hence std::free. If it fails, the path as found is
    // used.
    if (char *Real = realpath(Path.c_str(), nullptr)) {
        Path = Real;
        std::free(Real);
    }

    // One flag per entry, kept for this call only. A second call on the same table does not free
    // the values of the first; that is up to the caller.
    std::vector<bool> Owned(static_cast<std::size_t>(NumVar), false);
    LexerClass Lex(Text);
    StatementStruct s;
    while (NextStatement(Lex, s)) {
        if (!s.Error.empty()) {
            VornWarningMsgPrintf("%s:%d: %s; line skipped.\n", Path.c_str(), s.Line, s.Error.c_str());
            continue;
        }
        int Idx = -1;
        // Keys match with case, and the first of several equal names in the table wins.
        for (int i = 0; i < NumVar && Idx < 0; i++)
            if (SetUp[i].VarName != nullptr && s.Key == SetUp[i].VarName)
                Idx = i;
        if (Idx < 0) {
            VornWarningMsgPrintf("%s:%d: unknown key \"%s\"; line skipped.\n", Path.c_str(), s.Line, s.Key.c_str());
            continue;
        }
        // An entry without a variable makes its key known, so it is passed over without a warning.
        if (SetUp[Idx].VarData == nullptr)
            continue;
        // An element of vector<bool> cannot bind to bool&, so the flag is copied out and written
        // back.
        bool IsOwned = Owned[static_cast<std::size_t>(Idx)];
        std::string Why;
        if (!ApplyValue(SetUp[Idx], s, IsOwned, Why))
            VornWarningMsgPrintf("%s:%d: bad value for \"%s\" (%s); line skipped.\n", Path.c_str(), s.Line,
                                 s.Key.c_str(), Why.c_str());
        Owned[static_cast<std::size_t>(Idx)] = IsOwned;
    }
    LoadedPath = Path;
    return LoadedPath.c_str();
}
