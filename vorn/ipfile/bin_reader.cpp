/* Tokens of the ".vbd" binary encoding (tags in bin_format.h). Lengths are
 * checked before use and long texts are taken in pieces as the bytes
 * arrive, so a forged length cannot make the reader allocate ahead of the
 * input. Fixed-size tokens wholly in the buffer are decoded in place; the
 * checked path handles the rest. */
#include <bit>
#include <cstring>

#include "ipfile/bin_format.h"
#include "ipfile/ipf_tokens.h"

namespace vrn_ipf {

namespace {

// Applies to Word tokens only; attribute names and strings are held to MaxStrLen.
constexpr uint32_t MaxNameLen = 4096;

// Keeps one current token in Tok, which Next replaces. TakeReals and TakePlainVertex are shortcuts
// for runs of reals that read straight from the buffer and then call Next, so Tok again holds the
// first token not yet used.
class BinReader : public TokenReader {
public:
    BinReader(InBuffer *In, const std::string &FileName) : TokenReader(FileName), In(In) {}

    void Next() override
    {
        // NextInPlace consumes nothing when it declines, so NextChecked can start over at the same
        // byte. The last few bytes of the input always go the checked way, as fewer than
        // MaxFixedToken remain.
        if (!(HeaderRead && In->End - In->Pos >= MaxFixedToken && NextInPlace()))
            NextChecked();
    }
    int TakeReals(double *r, int n) override;
    int TakePlainVertex(double c[6]) override;
    std::string Where() const override { return "byte offset " + std::to_string(TokOffset); }
    bool AtEndOfInput() override
    {
        // The header is read first, so an input with a header and nothing after it counts as being
        // at its end.
        if (!HeaderRead)
            ReadHeader();
        return In->AtEnd();
    }

private:
    static constexpr std::ptrdiff_t MaxFixedToken = 9; /* Tag and a 64-bit payload. */

    bool NextInPlace();
    void NextChecked();
    void ReadHeader();
    const char *Take(std::size_t n); /* n bytes in one piece, or Fail. */
    uint32_t U32();
    uint64_t U64();
    void Bytes(std::string &Out, uint32_t Max);

    // Not owned; the buffer has to outlive the reader.
    InBuffer *In;
    std::size_t TokOffset = 0;
    bool HeaderRead = false;
};

const char *BinReader::Take(std::size_t n)
{
    // A short count means either a failed read or the end of the input inside a token. The code
    // after each Fail relies on it not returning.
    if (In->Ensure(n) < n)
        Fail(In->ReadError() ? "read error" : "truncated input");
    const char *p = In->Pos;
    In->Pos += n;
    return p;
}

/* Little-endian 64 bits at p. */
inline uint64_t Load64(const char *p)
{
    uint64_t v;
    // The payload follows a one-byte tag and may lie at any alignment, hence the memcpy.
    std::memcpy(&v, p, sizeof(v));
    if constexpr (std::endian::native == std::endian::big)
        v = __builtin_bswap64(v);
    return v;
}

uint32_t BinReader::U32()
{
    // Unsigned bytes keep values above 127 from being sign-extended. Bytes 1, 2, 0, 0 give 513.
    const unsigned char *p = reinterpret_cast<const unsigned char *>(Take(4));
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint64_t BinReader::U64()
{
    return Load64(Take(8));
}

void BinReader::Bytes(std::string &Out, uint32_t Max)
{
    uint32_t n = U32();
    if (n > Max)
        Fail("text length %u exceeds %u", n, Max);
    Out.clear();
    while (Out.size() < n) {
        // A length of 100000 is taken as 65536 and then 34464 bytes, so the string grows only as
        // far as data has really arrived.
        std::size_t Piece = std::min<std::size_t>(n - Out.size(), 1 << 16);
        Out.append(Take(Piece), Piece);
    }
    // The writer measures texts with strlen and so cannot produce an embedded NUL.
    if (std::memchr(Out.data(), '\0', Out.size()) != nullptr)
        Fail("text holds a NUL byte");
}

void BinReader::ReadHeader()
{
    HeaderRead = true;
    TokOffset = In->Offset();
    if (!StartsWithBinMagic(In))
        Fail("not a binary data file (bad magic)");
    // The magic was only looked at so far; this steps over it to the version.
    In->Pos += sizeof(BinMagic);
    uint32_t Version = U32();
    if (Version != BinVersion)
        Fail("binary data version %u is not supported (expected %u)", Version, BinVersion);
}

/* A structural token with its payload in the buffer (at least */
/* MaxFixedToken bytes); false, consuming nothing, for any other. */
bool BinReader::NextInPlace()
{
    const char *p = In->Pos;
    TokOffset = In->Offset();
    switch (static_cast<unsigned char>(*p)) {
    case BIN_REAL: {
        uint64_t u = Load64(p + 1);
        std::memcpy(&Tok.R, &u, sizeof(u));
        Tok.Kind = TokKind::Real;
        In->Pos = p + 9;
        break;
    }
    case BIN_END:
        Tok.Kind = TokKind::End;
        In->Pos = p + 1;
        break;
    case BIN_BEGIN_KW: {
        unsigned char Code = static_cast<unsigned char>(p[1]);
        // The byte is left unread so that NextChecked meets the same code and reports it.
        if (Code >= NumKeywords)
            return false;
        Tok.Kind = TokKind::Begin;
        Tok.Text.clear(); /* Describe names a keyword by its code. */
        Tok.Code = Code;
        Tok.QuotedBegin = false;
        In->Pos = p + 2;
        break;
    }
    case BIN_INT:
        Tok.Kind = TokKind::Int;
        Tok.I = static_cast<long long>(Load64(p + 1));
        Tok.R = static_cast<double>(Tok.I);
        In->Pos = p + 9;
        break;
    // Tokens of variable length and unknown tags are left to NextChecked.
    default: return false;
    }
    return true;
}

// Stores the current number and the reals directly after it, up to n, and returns how many. It may
// stop early at an integer or at the end of the buffered bytes, so the caller has to ask again:
// with n = 5 and Real, Real, Int ahead it returns 2 and leaves the Int in Tok.
int BinReader::TakeReals(double *r, int n)
{
    if (n <= 0 || (Tok.Kind != TokKind::Real && Tok.Kind != TokKind::Int))
        return 0;
    r[0] = Tok.R;
    int i = 1;
    for (; i < n && In->End - In->Pos >= MaxFixedToken && static_cast<unsigned char>(*In->Pos) == BIN_REAL; i++) {
        uint64_t u = Load64(In->Pos + 1);
        std::memcpy(&r[i], &u, sizeof(u));
        In->Pos += 9;
    }
    Next();
    return i;
}

int BinReader::TakePlainVertex(double c[6])
{
    // Six reals and the End tag take 55 bytes. Having them all buffered means the tag test after
    // the sixth real still reads valid data.
    if (In->End - In->Pos < 6 * MaxFixedToken + 1)
        return 0;
    const char *p = In->Pos;
    int n = 0;
    for (; n < 6 && static_cast<unsigned char>(*p) == BIN_REAL; n++, p += 9) {
        uint64_t u = Load64(p + 1);
        std::memcpy(&c[n], &u, sizeof(u));
    }
    // Only three or six reals closed by End qualify. On 0 neither the position nor Tok has moved,
    // though c may have been partly written.
    if ((n != 3 && n != 6) || static_cast<unsigned char>(*p) != BIN_END)
        return 0;
    In->Pos = p + 1;
    Next();
    return n;
}

void BinReader::NextChecked()
{
    if (!HeaderRead)
        ReadHeader();
    TokOffset = In->Offset();
    // Running out is a normal end only here, between tokens; inside one, Take fails.
    if (In->AtEnd()) {
        if (In->ReadError())
            Fail("read error");
        Tok.Kind = TokKind::Eof;
        return;
    }
    unsigned char Tag = static_cast<unsigned char>(*Take(1));
    switch (Tag) {
    case BIN_BEGIN_KW: {
        unsigned char Code = static_cast<unsigned char>(*Take(1));
        if (Code >= NumKeywords)
            Fail("unknown keyword code %u", Code);
        Tok.Kind = TokKind::Begin;
        Tok.Text.clear();
        Tok.Code = Code;
        Tok.QuotedBegin = false;
        return;
    }
    case BIN_BEGIN_ATTR:
        /* Attribute names are any text the writer was given. */
        Bytes(Tok.Text, MaxStrLen);
        Tok.Kind = TokKind::Begin;
        // No keyword code applies; the name is in Text.
        Tok.Code = -1;
        Tok.QuotedBegin = true;
        return;
    case BIN_END: Tok.Kind = TokKind::End; return;
    case BIN_INT:
        Tok.Kind = TokKind::Int;
        Tok.I = static_cast<long long>(U64());
        Tok.R = static_cast<double>(Tok.I);
        return;
    case BIN_REAL: {
        uint64_t u = U64();
        std::memcpy(&Tok.R, &u, sizeof(u));
        Tok.Kind = TokKind::Real;
        return;
    }
    case BIN_STR:
        Bytes(Tok.Text, MaxStrLen);
        Tok.Kind = TokKind::Str;
        return;
    case BIN_WORD:
        Bytes(Tok.Text, MaxNameLen);
        Tok.Kind = TokKind::Word;
        return;
    default: Fail("unknown token tag 0x%02x", Tag);
    }
}

} // namespace

std::unique_ptr<TokenReader> NewBinReader(InBuffer *In, const std::string &FileName)
{
    return std::make_unique<BinReader>(In, FileName);
}

} // namespace vrn_ipf
