/* Keywords and error reporting shared by both token encodings. */
#include <cstdarg>
#include <cstring>
#include <strings.h>

#include "ipfile/ipf_tokens.h"

namespace vrn_ipf {

/* Binary code = index; never reorder, only append. */
const char *const Keywords[] = {
    "",        "OBJECT",   "UNDEF",    "NUMBER",    "POINT",     "VECTOR",     "PLANE",  "MATRIX", "STRING",
    "CTLPT",   "INSTANCE", "POLYGONS", "POLYLINES", "POINTLIST", "POLYSTRIPS", "POLY",   "V",      "CURVE",
    "SURFACE", "DIR",      "KV",       "TRIMSRF",   "TRIMCRV",   "TRIMSEG",    "TRIVAR", "TRISRF", "MULTIVAR",
    "MODEL",   "MSEG",     "MSRF",     "LOOP",      "SEGREF",    "VMODEL",     "VOLUME", "NONE",
};
// Taken from the table itself, so an appended keyword is searched without further change.
const int NumKeywords = sizeof(Keywords) / sizeof(Keywords[0]);

int KeywordCode(const char *Word)
{
    return KeywordCode(Word, std::strlen(Word));
}

/* Every Begin of the text lexer asks this: compare lengths before letters. */
int KeywordCode(const char *Word, std::size_t Len)
{
    // The length of "POLYSTRIPS", the longest keyword; a longer one needs this raised or it is
    // never found.
    static const std::size_t MaxKwLen = 10;
    static std::size_t Lens[64];
    // Fills Lens once, on the first call; the language makes that initialization thread-safe.
    static const bool Init = [] {
        for (int i = 0; i < NumKeywords; i++)
            Lens[i] = std::strlen(Keywords[i]);
        return true;
    }();
    (void)Init;
    if (Len > MaxKwLen)
        return -1;
    for (int i = 0; i < NumKeywords; i++)
        if (Lens[i] == Len && strncasecmp(Word, Keywords[i], Len) == 0)
            return i;
    return -1;
}

void TokenReader::Fail(const char *Fmt, ...)
{
    va_list Args, Copy;
    va_start(Args, Fmt);
    // The first vsnprintf only measures and uses up its argument list, so the second needs its
    // own.
    va_copy(Copy, Args);
    int n = std::vsnprintf(nullptr, 0, Fmt, Copy);
    va_end(Copy);
    std::string Msg(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
    if (n > 0)
        std::vsnprintf(Msg.data(), Msg.size() + 1, Fmt, Args);
    va_end(Args);
    throw ParseError{"Data file \"" + FileName + "\", " + Where() + ": " + Msg + "\n"};
}

// Only peeks: Pos stays on the magic for the reader chosen next. Input shorter than the magic
// gives false.
bool StartsWithBinMagic(InBuffer *In)
{
    return In->Ensure(sizeof(BinMagic)) >= sizeof(BinMagic) && std::memcmp(In->Pos, BinMagic, sizeof(BinMagic)) == 0;
}

} // namespace vrn_ipf
