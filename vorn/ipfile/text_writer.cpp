/* The ".vtd" text encoding of the token stream: every structural record on
 * its own line, indented four blanks per level; attributes stay inline. A
 * record closes on its own line only when something inside it broke a line. */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "ipfile/ipf_tokens.h"

namespace vrn_ipf {

namespace {

inline bool IsBareChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '#' || c == '.' || c == '@' || c == '$' || c == ':' || c == '/';
}

/* A bare word reads back as itself: bare characters only, not a number, */
/* not longer than the reader takes.                                      */
bool WritesBare(const char *w)
{
    if (*w == '\0' || std::strlen(w) > MaxBareLen)
        return false;
    for (const char *p = w; *p != '\0'; p++)
        if (!IsBareChar(*p))
            return false;
    double d;
    const char *e = w + std::strlen(w);
    auto [End, Err] = std::from_chars(*w == '+' ? w + 1 : w, e, d);
    return !(End == e && (Err == std::errc() || Err == std::errc::result_out_of_range));
}

class TextWriter : public TokenWriter {
public:
    TextWriter(ByteSink *Snk, int Indent) : Out(Snk), BaseIndent(Indent < 0 ? 0 : Indent) {}

    void Begin(const char *Word, bool Attr) override
    {
        if (Attr) {
            Blank();
            Out.Put('[');
            if (WritesBare(Word) && KeywordCode(Word) < 0)
                Out.Put(Word, std::strlen(Word));
            else
                Quoted(Word);
            Open.push_back(false);
            Fresh = false;
            return;
        }
        if (!AtLineStart)
            Out.Put('\n');
        if (!Open.empty())
            Open.back() = true;
        Indent();
        Out.Put('[');
        Out.Put(Word, std::strlen(Word));
        Open.push_back(false);
        AtLineStart = false;
        Fresh = *Word == '\0';
    }

    void End() override
    {
        bool Broke = !Open.empty() && Open.back();
        if (!Open.empty())
            Open.pop_back();
        if (Broke) {
            Out.Put('\n');
            Indent();
        }
        Out.Put(']');
        Fresh = false;
        if (Open.empty()) {
            Out.Put('\n');
            AtLineStart = true;
        }
    }

    void Int(long long i) override
    {
        Blank();
        char Buf[32];
        auto r = std::to_chars(Buf, Buf + sizeof(Buf), i);
        Out.Put(Buf, static_cast<std::size_t>(r.ptr - Buf));
    }

    void Real(double r) override { Number(r, false); }
    void RealAttr(double r) override { Number(r, true); }

    void Str(const char *s) override
    {
        Blank();
        Quoted(s);
    }

    void Word(const char *w) override
    {
        Blank();
        Out.Put(w, std::strlen(w));
    }

    void Name(const char *n) override
    {
        Blank();
        if (n != nullptr && WritesBare(n))
            Out.Put(n, std::strlen(n));
        else
            Quoted(n != nullptr ? n : "");
    }

    bool Finish() override { return Out.Flush(); }

private:
    /* The blanks that start a line inside the open records. */
    void Indent()
    {
        constexpr std::size_t Chunk = OutBuffer::Cap / 4;
        for (std::size_t n = static_cast<std::size_t>(BaseIndent) + 4 * Open.size(); n > 0;) {
            std::size_t k = std::min(n, Chunk);
            char *p = Out.Room(k);
            Out.Commit(std::fill_n(p, k, ' '));
            n -= k;
        }
    }

    void Blank()
    {
        if (!Fresh && !AtLineStart)
            Out.Put(' ');
        Fresh = false;
        AtLineStart = false;
    }

    /* Formatted straight into the output: the checked format (width,  */
    /* precision <= 40) fits even %f of 1e308 in MaxReal bytes.         */
    void Number(double r, bool MustLookReal)
    {
        constexpr int MaxReal = 512;
        Blank();
        /* Near the largest double a short format may round past it and */
        /* write a number no reader takes; all digits keep it in range. */
        bool NearMax = std::isfinite(r) && std::fabs(r) > 1.7976931348e308;
        char *s = Out.Room(MaxReal + 2), *e = s + FormatReal(s, MaxReal, r, NearMax);
        if (MustLookReal && std::find_if(s, e, [](char c) { return std::strchr(".eEnN", c) != nullptr; }) == e)
            e = std::copy_n(".0", 2, e);
        Out.Commit(e);
    }

    void Quoted(const char *s)
    {
        static const char HexDigits[] = "0123456789ABCDEF";
        Out.Put('"');
        for (const char *p = s; *p != '\0'; p++) {
            unsigned char c = static_cast<unsigned char>(*p);
            switch (c) {
            case '"': Out.Put("\\\"", 2); break;
            case '\\': Out.Put("\\\\", 2); break;
            case '\n': Out.Put("\\n", 2); break;
            case '\r': Out.Put("\\r", 2); break;
            case '\t': Out.Put("\\t", 2); break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char Esc[4] = {'\\', 'x', HexDigits[c >> 4], HexDigits[c & 15]};
                    Out.Put(Esc, 4);
                } else {
                    Out.Put(static_cast<char>(c));
                }
            }
        }
        Out.Put('"');
    }

    OutBuffer Out;
    int BaseIndent;
    std::vector<char> Open; /* Per open record: a line broke inside it. */
    bool AtLineStart = true;
    bool Fresh = false; /* Just after '[': no blank before the next token. */
};

} // namespace

std::unique_ptr<TokenWriter> NewTextWriter(ByteSink *Snk, int Indent)
{
    return std::make_unique<TextWriter>(Snk, Indent);
}

} // namespace vrn_ipf
