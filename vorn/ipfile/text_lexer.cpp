/* Tokens of the ".vtd" text encoding.
 *
 *   '['  followed by a bare word      -> Begin(word)
 *   '['  followed by a quoted text    -> Begin(text), always an attribute name
 *   '['  followed by anything else    -> Begin("") (the next token is left unread)
 *   ']'                               -> End
 *   "…"  with \" \\ \n \r \t \xHH     -> Str
 *   a bare run of anything but blanks, brackets and quotes:
 *        an integer                   -> Int
 *        a real (from_chars general)  -> Real
 *        otherwise                    -> Word
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ipfile/ipf_tokens.h"

namespace vrn_ipf {

namespace {

inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
inline bool IsDelim(char c)
{
    return IsBlank(c) || c == '[' || c == ']' || c == '"';
}

class TextReader : public TokenReader {
public:
    TextReader(InBuffer *In, const std::string &FileName) : TokenReader(FileName), In(In) {}

    void Next() override;
    std::string Where() const override { return "line " + std::to_string(Line); }
    bool AtEndOfInput() override
    {
        SkipBlanks();
        return In->Pos == In->End;
    }

private:
    void SkipBlanks();
    std::size_t BareLength(); /* Length of the bare run at Pos, all in the buffer. */
    void ClassifyBare(const char *s, std::size_t n);
    void ReadQuoted(std::string &Out);
    int Hex(char c);

    InBuffer *In;
    int Line = 1;
};

void TextReader::SkipBlanks()
{
    for (;;) {
        const char *p = In->Pos, *e = In->End;
        while (p < e && IsBlank(*p)) {
            if (*p == '\n')
                Line++;
            p++;
        }
        In->Pos = p;
        if (p < e || In->Ensure(1) == 0)
            return;
    }
}

std::size_t TextReader::BareLength()
{
    std::size_t n = 0;
    for (;;) {
        std::size_t Have = static_cast<std::size_t>(In->End - In->Pos);
        while (n < Have && !IsDelim(In->Pos[n]))
            n++;
        if (n > MaxBareLen)
            Fail("a word or number longer than %zu characters", MaxBareLen);
        if (n < Have)
            return n;
        if (In->Ensure(n + 1) <= n)
            return n; /* Ends with the input. */
    }
}

void TextReader::ClassifyBare(const char *s, std::size_t n)
{
    const char *e = s + n;
    auto [IEnd, IErr] = std::from_chars(s, e, Tok.I);
    if (IErr == std::errc() && IEnd == e) {
        Tok.Kind = TokKind::Int;
        Tok.R = static_cast<double>(Tok.I);
        return;
    }
    /* from_chars takes no leading '+', which %+g writes. */
    const char *r = (n > 1 && *s == '+') ? s + 1 : s;
    auto [REnd, RErr] = std::from_chars(r, e, Tok.R);
    if (REnd == e && (RErr == std::errc() || RErr == std::errc::result_out_of_range) && r < e) {
        if (RErr == std::errc::result_out_of_range) {
            /* Underflow reads as the nearest tiny value or zero; overflow is an error. */
            std::string Copy(s, n);
            Tok.R = std::strtod(Copy.c_str(), nullptr);
            if (std::isinf(Tok.R))
                Fail("number out of range \"%.*s\"", static_cast<int>(std::min<std::size_t>(n, 64)), s);
        }
        Tok.Kind = TokKind::Real;
        return;
    }
    Tok.Kind = TokKind::Word;
    Tok.Text.assign(s, n);
}

int TextReader::Hex(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    Fail("bad hexadecimal escape in a quoted text");
}

void TextReader::ReadQuoted(std::string &Out)
{
    Out.clear();
    In->Pos++; /* The opening quote. */
    for (;;) {
        if (In->Ensure(3) == 0)
            Fail("unterminated quoted text");
        const char *p = In->Pos, *e = In->End;
        const char *q = p;
        while (q < e && *q != '"' && *q != '\\') {
            if (*q == '\n')
                Line++;
            q++;
        }
        Out.append(p, q);
        In->Pos = q;
        if (Out.size() > MaxStrLen)
            Fail("quoted text longer than %zu bytes", MaxStrLen);
        if (q == e)
            continue;
        if (*q == '"') {
            In->Pos = q + 1;
            return;
        }
        /* A backslash: the escape needs up to three more bytes. */
        if (In->Ensure(4) < 2)
            Fail("unterminated quoted text");
        char c = In->Pos[1];
        std::size_t Used = 2;
        switch (c) {
        case 'n': Out.push_back('\n'); break;
        case 'r': Out.push_back('\r'); break;
        case 't': Out.push_back('\t'); break;
        case 'x':
            if (static_cast<std::size_t>(In->End - In->Pos) < 4)
                Fail("unterminated quoted text");
            Out.push_back(static_cast<char>(Hex(In->Pos[2]) * 16 + Hex(In->Pos[3])));
            Used = 4;
            break;
        default:
            if (c == '\n')
                Line++;
            Out.push_back(c);
            break;
        }
        In->Pos += Used;
    }
}

void TextReader::Next()
{
    SkipBlanks();
    if (In->Pos == In->End) {
        if (In->ReadError())
            Fail("read error");
        Tok.Kind = TokKind::Eof;
        return;
    }
    char c = *In->Pos;
    if (c == ']') {
        In->Pos++;
        Tok.Kind = TokKind::End;
        return;
    }
    if (c == '"') {
        ReadQuoted(Tok.Text);
        Tok.Kind = TokKind::Str;
        return;
    }
    if (c == '[') {
        In->Pos++;
        SkipBlanks();
        Tok.Kind = TokKind::Begin;
        Tok.QuotedBegin = false;
        Tok.Code = KW_ANON;
        Tok.Text.clear();
        if (In->Pos == In->End)
            return; /* The missing ']' is reported by the parser. */
        if (*In->Pos == '"') {
            ReadQuoted(Tok.Text);
            Tok.QuotedBegin = true;
            Tok.Code = -1;
            return;
        }
        if (IsDelim(*In->Pos))
            return;
        std::size_t n = BareLength();
        const char *s = In->Pos;
        char c0 = *s;
        bool MayBeNumber = (c0 >= '0' && c0 <= '9') || c0 == '-' || c0 == '+' || c0 == '.' || c0 == 'i' || c0 == 'I' ||
                           c0 == 'n' || c0 == 'N';
        if (MayBeNumber) {
            ClassifyBare(s, n);
            if (Tok.Kind != TokKind::Word) {
                Tok.Kind = TokKind::Begin; /* An anonymous record; the number stays unread. */
                Tok.Code = KW_ANON;
                Tok.Text.clear();
                return;
            }
        }
        Tok.Kind = TokKind::Begin;
        Tok.Text.assign(s, n);
        Tok.Code = KeywordCode(s, n);
        In->Pos += n;
        return;
    }
    std::size_t n = BareLength();
    ClassifyBare(In->Pos, n);
    In->Pos += n;
}

} // namespace

std::unique_ptr<TokenReader> NewTextReader(InBuffer *In, const std::string &FileName)
{
    return std::make_unique<TextReader>(In, FileName);
}

} // namespace vrn_ipf
