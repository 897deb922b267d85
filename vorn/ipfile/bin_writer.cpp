/* The ".vbd" binary encoding of the token stream (tags in bin_format.h). */
#include <cstring>

#include "ipfile/bin_format.h"
#include "ipfile/ipf_tokens.h"

namespace vrn_ipf {

namespace {

class BinWriter : public TokenWriter {
public:
    BinWriter(ByteSink *Snk, bool Header) : Out(Snk)
    {
        if (Header) {
            Out.Put(BinMagic, sizeof(BinMagic));
            U32(BinVersion);
        }
    }

    void Begin(const char *Word, bool Attr) override
    {
        // Attributes skip the keyword lookup, so one named like a keyword still reads back as an
        // attribute. A word without a code is written by name as well.
        int Code = Attr ? -1 : KeywordCode(Word);
        if (Code >= 0) {
            Out.Put(static_cast<char>(BIN_BEGIN_KW));
            Out.Put(static_cast<char>(Code));
        } else {
            Bytes(BIN_BEGIN_ATTR, Word);
        }
    }
    void End() override { Out.Put(static_cast<char>(BIN_END)); }
    void Int(long long i) override
    {
        Out.Put(static_cast<char>(BIN_INT));
        // Negative values go out in two's complement, and the reader casts them back.
        U64(static_cast<uint64_t>(i));
    }
    void Real(double r) override
    {
        uint64_t u;
        // The bit pattern is stored as it is, so -0.0 and NaN survive the round trip.
        std::memcpy(&u, &r, sizeof(u));
        Out.Put(static_cast<char>(BIN_REAL));
        U64(u);
    }
    void RealAttr(double r) override { Real(r); }
    void Str(const char *s) override { Bytes(BIN_STR, s); }
    void Word(const char *w) override { Bytes(BIN_WORD, w); }
    // A missing name becomes an empty string. Str and Word have no such guard and need a non-null
    // text.
    void Name(const char *n) override { Bytes(BIN_STR, n != nullptr ? n : ""); }
    // Output may still sit in the buffer until this flush, whose result tells whether it
    // succeeded.
    bool Finish() override { return Out.Flush(); }

private:
    void U32(uint32_t v)
    {
        char b[4];
        for (int i = 0; i < 4; i++)
            b[i] = static_cast<char>(v >> (8 * i));
        Out.Put(b, 4);
    }
    void U64(uint64_t v)
    {
        char b[8];
        for (int i = 0; i < 8; i++)
            b[i] = static_cast<char>(v >> (8 * i));
        Out.Put(b, 8);
    }
    void Bytes(BinTag Tag, const char *s)
    {
        std::size_t n = std::strlen(s);
        Out.Put(static_cast<char>(Tag));
        U32(static_cast<uint32_t>(n));
        Out.Put(s, n);
    }

    OutBuffer Out;
};

} // namespace

std::unique_ptr<TokenWriter> NewBinWriter(ByteSink *Snk, bool Header)
{
    return std::make_unique<BinWriter>(Snk, Header);
}

} // namespace vrn_ipf
