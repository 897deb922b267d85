/* The lexer: characters of the input reader to tokens. Numbers, identifiers
 * and strings leave their text in the token buffer, bounded like strings. */
#include <cctype>
#include <cstdio>
#include <cstring>

#include "inpt_prsr.h"

// Text of the latest string, number or identifier, or the offending text of an error. Operators
// leave it untouched, so it belongs to the current token only when that token carries text.
std::string GlblTokenBuf;
// The previous token while a new one is being read, which decides how a minus is understood.
// InptPrsrFlushInput also reads it to see whether a statement was left unfinished.
int GlblLastToken = INPT_TKN_TOKENEND;
// Set along with INPT_TKN_USER_FUNC_CALL and not cleared by later tokens, so it has meaning only
// right after that token.
InptUserFuncStruct *GlblLexUserFunc = nullptr;
// Name of the constant behind a number token, empty for other tokens; the buffer itself then holds
// the constant's digits.
std::string GlblLexConstantName;

namespace {

constexpr std::size_t MAX_TOKEN_LEN = 99999;

int LexError(int Code)
{
    // The report takes the buffer as it stands, so callers put the text to be shown there first.
    InptSetParseError(Code, GlblTokenBuf);
    return GlblLastToken = INPT_TKN_NONE;
}

// Returns the first character that is not blank, already consumed. The reader hands a "#" comment
// over as one space, so comments vanish here as well.
int SkipWhiteSpace()
{
    int c;
    while (std::isspace(c = InptPrsrGetChar(0)))
        ;
    return c;
}

bool UnaryMinusContext(int Last)
{
    // Both ranges depend on the order of the token codes. A new operator has to fall inside one of
    // them, or a minus after it is read as a subtraction.
    return Last == 0 || (Last >= INPT_TKN_PLUS && Last <= INPT_TKN_COLON) ||
           (Last >= INPT_TKN_CMP_EQUAL && Last <= INPT_TKN_OPENPARA);
}

/* Stores c unless the buffer is full; a full buffer fails the token. */
bool StoreTokenChar(int c)
{
    if (GlblTokenBuf.size() >= MAX_TOKEN_LEN)
        return false;
    GlblTokenBuf.push_back(static_cast<char>(c));
    return true;
}

/* A string token takes no control characters (nor DEL). */
bool StoreStringChar(int c)
{
    return c >= 32 && c != 127 && StoreTokenChar(c);
}

/* The bytes that follow a UTF-8 lead byte, and the range the first of    */
/* them must lie in (which rules out overlong forms and surrogates); -1   */
/* for a byte that starts no character.                                    */
int Utf8Tail(int Lead, int *Lo, int *Hi)
{
    *Lo = 0x80;
    *Hi = 0xBF;
    // The leads 0xC0 and 0xC1 are left out because they could only begin overlong forms.
    if (Lead >= 0xC2 && Lead <= 0xDF)
        return 1;
    if (Lead >= 0xE0 && Lead <= 0xEF) {
        if (Lead == 0xE0)
            *Lo = 0xA0;
        else if (Lead == 0xED)
            *Hi = 0x9F;
        return 2;
    }
    // After 0xF4 the next byte may go up to 0x8F only, which ends the range at U+10FFFF.
    if (Lead >= 0xF0 && Lead <= 0xF4) {
        if (Lead == 0xF0)
            *Lo = 0x90;
        else if (Lead == 0xF4)
            *Hi = 0x8F;
        return 3;
    }
    return -1;
}

/* Stores the rest of the UTF-8 character that Lead starts; false, with   */
/* the bytes read so far stored, when it is none or the buffer is full.   */
bool StoreUtf8Tail(int Lead, int InString)
{
    int Lo, Hi;
    const int n = Utf8Tail(Lead, &Lo, &Hi);
    if (n < 0)
        return false;
    for (int i = 0; i < n; i++) {
        const int c = InptPrsrGetChar(InString);
        if (c < Lo || c > Hi) {
            // The byte that broke the sequence goes back, as it may be the start of something
            // else.
            InptPrsrUnGetChar(c);
            return false;
        }
        if (!StoreTokenChar(c))
            return false;
        // The narrowed range applies to the first following byte only; the rest may be anything
        // from 0x80 to 0xBF.
        Lo = 0x80;
        Hi = 0xBF;
    }
    return true;
}

/* Strings carry UTF-8 text: a byte from 128 up must start a character    */
/* that its next bytes complete.                                            */
int LexString()
{
    // The opening quote is already consumed, and the closing one is consumed but not stored. A
    // string may run over several file lines; the reader drops the line ends, so the pieces join
    // directly.
    GlblTokenBuf.clear();
    for (;;) {
        // The argument 1 keeps "#" as an ordinary character instead of the start of a comment.
        int c = InptPrsrGetChar(1);
        if (c == '"')
            return INPT_TKN_STRING;
        /* A backslash quotes a double quote or a backslash; before any    */
        /* other character it stays, so that PRINTF sees its escapes.       */
        if (c == '\\') {
            c = InptPrsrGetChar(1);
            if (c != '"' && c != '\\' && !StoreStringChar('\\'))
                return LexError(IP_ERR_STR_TOO_LONG);
        }
        if (c >= 128) {
            const std::size_t Before = GlblTokenBuf.size();
            if (!StoreTokenChar(c))
                return LexError(IP_ERR_STR_TOO_LONG);
            if (!StoreUtf8Tail(c, 1)) {
                /* The report shows the text up to the broken character. */
                const bool Full = GlblTokenBuf.size() >= MAX_TOKEN_LEN;
                // Full has to be worked out before this cut: StoreUtf8Tail fails alike for a full
                // buffer and a broken character, and the shortened buffer no longer tells them
                // apart.
                GlblTokenBuf.resize(Before);
                return LexError(Full ? IP_ERR_STR_TOO_LONG : IP_ERR_BAD_UTF8);
            }
            continue;
        }
        if (!StoreStringChar(c))
            return LexError(IP_ERR_STR_TOO_LONG);
    }
}

int LexNumber(int c, double *Value)
{
    GlblTokenBuf.clear();
    StoreTokenChar(c);
    for (;;) {
        c = InptPrsrGetChar(0);
        if (std::isdigit(c) || c == '.' || c == 'e' || c == 'E') {
            if (!StoreTokenChar(c))
                return LexError(IP_ERR_STR_TOO_LONG);
            if (c == 'e' || c == 'E') {
                // A minus belongs to the number only directly after the e: 2e-3 is one token,
                // while in 2-3 the number ends before the minus.
                int c2 = InptPrsrGetChar(0);
                if (c2 == '-') {
                    StoreTokenChar(c2);
                    while (std::isdigit(c2 = InptPrsrGetChar(0)) || c2 == '.') {
                        if (!StoreTokenChar(c2))
                            return LexError(IP_ERR_STR_TOO_LONG);
                    }
                    InptPrsrUnGetChar(c2);
                    break;
                }
                // Any other character goes back for the main loop to judge. The reader holds just
                // one returned character, and that place is free here.
                InptPrsrUnGetChar(c2);
            }
        } else {
            InptPrsrUnGetChar(c);
            break;
        }
    }
    // The buffer keeps the text as typed and only Value is converted. A lone dot has no digits to
    // convert and gives 0.0.
    if (std::sscanf(GlblTokenBuf.c_str(), "%lf", Value) != 1)
        *Value = 0.0;
    return INPT_TKN_NUMBER;
}

int LexIdentifier(int c, double *Value)
{
    GlblTokenBuf.clear();
    // Identifiers are folded to upper case, which makes names case-insensitive; names they are
    // compared with must be in upper case to match.
    StoreTokenChar(std::toupper(c));
    while (std::isalnum(c = InptPrsrGetChar(0)) || c == '_') {
        if (!StoreTokenChar(std::toupper(c)))
            return LexError(IP_ERR_STR_TOO_LONG);
    }
    InptPrsrUnGetChar(c);
    // The buffer itself is passed by reference, so Name changes inside the lookup if the buffer is
    // rewritten there.
    return InptPrsrLookupIdentifier(GlblTokenBuf, Value);
}

/* Two-character operators: Second follows, else Single (or an error). */
int LexPair(int First, int Second, int Double, int Single)
{
    // "<=" gives Double, while "<3" puts the 3 back and gives Single. Where Single is
    // INPT_TKN_NONE, as for "&", both characters go into the error text and the second stays
    // consumed.
    int c = InptPrsrGetChar(0);
    if (c == Second)
        return Double;
    if (Single != INPT_TKN_NONE) {
        InptPrsrUnGetChar(c);
        return Single;
    }
    GlblTokenBuf.assign(1, static_cast<char>(First));
    GlblTokenBuf.push_back(static_cast<char>(c));
    return LexError(IP_ERR_UNDEF_TOKEN);
}

int LexOne(double *Value)
{
    int c = SkipWhiteSpace();
    if (c == '"')
        return LexString();
    if (std::isalpha(c))
        return LexIdentifier(c, Value);
    if (std::isdigit(c) || c == '.')
        return LexNumber(c, Value);
    switch (c) {
    case '(': return INPT_TKN_OPENPARA;
    case ')': return INPT_TKN_CLOSPARA;
    case '*': return INPT_TKN_MULT;
    case '+': return INPT_TKN_PLUS;
    case ',': return INPT_TKN_COMMA;
    case '/': return INPT_TKN_DIV;
    case ':': return INPT_TKN_COLON;
    case ';': return INPT_TKN_TOKENEND;
    case '^': return INPT_TKN_POWER;
    case '=': return LexPair('=', '=', INPT_TKN_CMP_EQUAL, INPT_TKN_EQUAL);
    case '!': return LexPair('!', '=', INPT_TKN_CMP_NOTEQUAL, INPT_TKN_NOT);
    case '<': return LexPair('<', '=', INPT_TKN_CMP_LSEQUAL, INPT_TKN_CMP_LESS);
    case '>': return LexPair('>', '=', INPT_TKN_CMP_GTEQUAL, INPT_TKN_CMP_GREAT);
    case '&': return LexPair('&', '&', INPT_TKN_AND, INPT_TKN_NONE);
    case '|': return LexPair('|', '|', INPT_TKN_OR, INPT_TKN_NONE);
    // GlblLastToken still holds the token before this one, because InptPrsrGetToken updates it
    // only after LexOne returns.
    case '-': return UnaryMinusContext(GlblLastToken) ? INPT_TKN_UNARMINUS : INPT_TKN_MINUS;
    default:
        /* A character beyond ASCII is named whole; a byte that starts  */
        /* none by its code.                                            */
        GlblTokenBuf.assign(1, static_cast<char>(c));
        if (c >= 128 && !StoreUtf8Tail(c, 0)) {
            // The code replaces the byte and any following bytes already stored, so 0xFF is
            // reported as \xFF.
            char Code[8];
            std::snprintf(Code, sizeof(Code), "\\x%02X", c);
            GlblTokenBuf = Code;
        }
        return LexError(IP_ERR_UNDEF_TOKEN);
    }
}

} // namespace

int InptPrsrGetToken(double *Value)
{
    // Cleared before reading, so that a constant's name does not outlive its own token.
    GlblLexConstantName.clear();
    int Token = LexOne(Value);
    return GlblLastToken = Token;
}

int InptPrsrLookupIdentifier(const std::string &Name, double *Value)
{
    // The order of the tests is the precedence: a called user function hides a built-in of the
    // same name, and a built-in hides a constant.
    if (Name == "COMMENT") {
        // The first character after the word that is not blank is the delimiter, and text is
        // skipped up to its next occurrence. The token after that is returned, so the parser never
        // sees the comment.
        int Delim = SkipWhiteSpace();
        while (InptPrsrGetChar(0) != Delim)
            ;
        return LexOne(Value);
    }
    for (InptUserFuncStruct *UF = GlblUserFunctions; UF != nullptr; UF = UF->Next) {
        if (Name == UF->Name) {
            // The peek passes over blanks to find an opening parenthesis, which stays unread.
            // Without one the name is looked up further, and may still be a built-in, a constant
            // or a parameter.
            int c = SkipWhiteSpace();
            InptPrsrUnGetChar(c);
            if (c == '(') {
                GlblLexUserFunc = UF;
                return INPT_TKN_USER_FUNC_CALL;
            }
            break;
        }
    }
    const InptBuiltinFuncStruct *Tables[3] = {NumFuncTable, ObjFuncTable, ProcFuncTable};
    const int Sizes[3] = {NumFuncTableSize, ObjFuncTableSize, ProcFuncTableSize};
    for (int t = 0; t < 3; t++) {
        for (int i = 0; i < Sizes[t]; i++) {
            // Table rows with an empty name are passed over.
            if (Tables[t][i].Name[0] != 0 && Name == Tables[t][i].Name)
                return Tables[t][i].Token;
        }
    }
    if (Name == "FUNCTION")
        return INPT_TKN_USER_FUNC_DEF;
    if (Name == "PROCEDURE")
        return INPT_TKN_USER_PROC_DEF;
    for (int i = 0; i < ConstantTableSize; i++) {
        if (Name == ConstantTable[i].Name) {
            char Buf[64];
            // The text is rounded to six significant digits, while Value gets the full precision.
            std::snprintf(Buf, sizeof(Buf), "%g", ConstantTable[i].Value);
            /* Name may be the token buffer itself: keep it first. */
            GlblLexConstantName = Name;
            GlblTokenBuf = Buf;
            *Value = ConstantTable[i].Value;
            return INPT_TKN_NUMBER;
        }
    }
    // A name that matches nothing is not an error here; it is taken as a variable.
    return INPT_TKN_PARAMETER;
}

const char *InptPrsrTokenName(int Kind, const ParseTree *Node)
{
    // Backs the results built on the fly, so such a pointer holds only until a later call rebuilds
    // the text. Names taken from Node point into its object and last no longer than that does.
    static std::string Buf;
    // Kinds above INPT_TKN_FINISHED carry it as an offset; taking it off gives the plain token
    // code.
    if (Kind > INPT_TKN_FINISHED)
        Kind -= INPT_TKN_FINISHED;
    if (Kind >= INPT_TKN_USER_FUNC_DEF && Kind <= INPT_TKN_USER_FUNC_CALL)
        return "UserFunc";
    if (const InptBuiltinFuncStruct *Row = InptFindBuiltin(Kind))
        return Row->Name;
    switch (Kind) {
    case INPT_TKN_PLUS: return "+";
    case INPT_TKN_MINUS: return "-";
    case INPT_TKN_MULT: return "*";
    case INPT_TKN_DIV: return "/";
    case INPT_TKN_POWER: return "^";
    case INPT_TKN_UNARMINUS: return "(Unary) -";
    case INPT_TKN_EQUAL: return "=";
    case INPT_TKN_COMMA: return ",";
    case INPT_TKN_COLON: return ":";
    case INPT_TKN_SEMICOLON_TXT: return ";";
    case INPT_TKN_CMP_EQUAL: return "==";
    case INPT_TKN_CMP_NOTEQUAL: return "!=";
    case INPT_TKN_CMP_LSEQUAL: return "<=";
    case INPT_TKN_CMP_GTEQUAL: return ">=";
    case INPT_TKN_CMP_LESS: return "<";
    case INPT_TKN_CMP_GREAT: return ">";
    case INPT_TKN_AND: return "&&";
    case INPT_TKN_OR: return "||";
    case INPT_TKN_NOT: return "!";
    case INPT_TKN_OPENPARA: return "(";
    case INPT_TKN_CLOSPARA: return ")";
    case INPT_TKN_NUMBER:
        if (Node != nullptr && Node->Object != nullptr && IP_IS_NUM_OBJ(Node->Object)) {
            char Num[64];
            std::snprintf(Num, sizeof(Num), "%g", Node->Object->U.R);
            Buf = Num;
            return Buf.c_str();
        }
        return "Numeric";
    case INPT_TKN_PARAMETER:
        if (Node != nullptr && Node->Object != nullptr && Node->Object->ObjName != nullptr &&
            Node->Object->ObjName[0] != 0)
            return Node->Object->ObjName;
        return "Parameter";
    case INPT_TKN_STRING:
        if (Node != nullptr && Node->Object != nullptr && IP_IS_STR_OBJ(Node->Object))
            return Node->Object->U.Str;
        return "String";
    default: {
        char Tok[32];
        std::snprintf(Tok, sizeof(Tok), "Token %d\n", Kind);
        Buf = Tok;
        return Buf.c_str();
    }
    }
}
