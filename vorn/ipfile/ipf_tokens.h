/* The token layer shared by the text and binary encodings. Both encodings
 * carry the same token sequence (see obj_reader.cpp for the grammar), so
 * the object reader and writer are written once over these interfaces.
 * Internal to the kernel. */
#ifndef VORN_IPFILE_IPF_TOKENS_H
#define VORN_IPFILE_IPF_TOKENS_H

#include <cstdint>
#include <memory>
#include <string>

#include "ipfile/ipf_io.h"

namespace vrn_ipf {

/* The longest quoted text either reader takes from a file. */
constexpr std::size_t MaxStrLen = std::size_t(1) << 28;

enum class TokKind { Begin, End, Int, Real, Str, Word, Eof };

/* Codes of the structural keywords (the index in Keywords[]). */
enum KwCode {
    KW_ANON,
    KW_OBJECT,
    KW_UNDEF,
    KW_NUMBER,
    KW_POINT,
    KW_VECTOR,
    KW_PLANE,
    KW_MATRIX,
    KW_STRING,
    KW_CTLPT,
    KW_INSTANCE,
    KW_POLYGONS,
    KW_POLYLINES,
    KW_POINTLIST,
    KW_POLYSTRIPS,
    KW_POLY,
    KW_V,
    KW_CURVE,
    KW_SURFACE,
    KW_DIR,
    KW_KV,
    KW_TRIMSRF,
    KW_TRIMCRV,
    KW_TRIMSEG,
    KW_TRIVAR,
    KW_TRISRF,
    KW_MULTIVAR,
    KW_MODEL,
    KW_MSEG,
    KW_MSRF,
    KW_LOOP,
    KW_SEGREF,
    KW_VMODEL,
    KW_VOLUME,
    KW_NONE,
};

struct Token {
    TokKind Kind = TokKind::Eof;
    int Code = -1; /* Begin: keyword code, -1 for an attribute name. */
    std::string Text; /* Begin: the word after '['; Str: the text; Word: the word. */
    bool QuotedBegin = false; /* Begin whose word was quoted: always an attribute name. */
    long long I = 0; /* Int. */
    double R = 0.0; /* Real, and Int converted. */
};

/* Thrown inside the readers and caught at the public entry, which reports */
/* the message through VornFatalError and releases what was read.          */
struct ParseError {
    std::string Msg;
};

class TokenReader {
public:
    explicit TokenReader(const std::string &FileName) : FileName(FileName) {}
    virtual ~TokenReader() = default;
    virtual void Next() = 0; /* Advances Tok. */
    virtual std::string Where() const = 0; /* "line 12" or "byte offset 300". */
    virtual bool AtEndOfInput() = 0; /* Nothing but blanks left (no token consumed). */
    /* Up to n numbers from Tok on, taken in one call where the encoding    */
    /* allows; Tok then stands after the last one taken. Returns the count */
    /* taken (0 when Tok is no number); the caller reads the rest.          */
    virtual int TakeReals(double *r, int n) { return 0; }
    /* Tok is the Begin of a vertex record: when the rest is plain (three  */
    /* or six reals, no attribute or flag) takes it into c and advances Tok */
    /* past its End, returning the count; else 0, having taken nothing.    */
    virtual int TakePlainVertex(double c[6]) { return 0; }

    [[noreturn]] void Fail(const char *Fmt, ...) VRN_PRINTF_FMT(2, 3);

    Token Tok;
    std::string FileName;
};

class TokenWriter {
public:
    virtual ~TokenWriter() = default;
    /* A record: Word is a structural keyword, an attribute name (Attr) or ""  */
    /* for an anonymous record (control points).                              */
    virtual void Begin(const char *Word, bool Attr) = 0;
    virtual void End() = 0;
    virtual void Int(long long i) = 0;
    virtual void Real(double r) = 0;
    virtual void RealAttr(double r) = 0; /* A real that must read back as real, not int. */
    virtual void Str(const char *s) = 0;
    virtual void Word(const char *w) = 0;
    virtual void Name(const char *Name) = 0; /* An object name; NULL for none. */
    virtual bool Finish() = 0; /* Flushes; false when the output failed. */
};

/* Readers over a buffered source: text starts at the first byte, binary   */
/* checks its header first.                                                */
/* The longest bare word or number the text reader takes; longer words  */
/* are written quoted.                                                   */
constexpr std::size_t MaxBareLen = 4096;

std::unique_ptr<TokenReader> NewTextReader(InBuffer *In, const std::string &FileName);
std::unique_ptr<TokenReader> NewBinReader(InBuffer *In, const std::string &FileName);

/* Writers over a sink; Indent is the blank count of the outermost level.  */
/* The binary writer emits its header when Header is set.                  */
std::unique_ptr<TokenWriter> NewTextWriter(ByteSink *Snk, int Indent);
std::unique_ptr<TokenWriter> NewBinWriter(ByteSink *Snk, bool Header);

/* The binary header: magic and version. */
constexpr char BinMagic[4] = {'V', 'R', 'N', 'B'};
constexpr uint32_t BinVersion = 1;
bool StartsWithBinMagic(InBuffer *In);

/* Structural keywords, in the order of their binary codes. A Begin word   */
/* that is one of them (case-insensitively) is structure; anything else is */
/* an attribute name.                                                      */
extern const char *const Keywords[];
extern const int NumKeywords;
int KeywordCode(const char *Word); /* -1 when not a keyword. */
int KeywordCode(const char *Word, std::size_t Len);

/* Writes r into Buf (Size bytes, Size >= 2) as snprintf writes it with  */
/* the text writer's real format (as IPSetFloatFormat checked it), or    */
/* with "%.17lg" when AllDigits, without leading and trailing blanks (of */
/* the field width or the ' ' flag); the text is cut to fit and its      */
/* length returned.                                                      */
int FormatReal(char *Buf, int Size, double r, bool AllDigits);

} // namespace vrn_ipf

#endif /* VORN_IPFILE_IPF_TOKENS_H */
