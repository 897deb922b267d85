/* Shared pieces of the exchange-format readers and writers: whole-file    */
/* and block-wise reading, located warnings, number scanning and the walk */
/* over the poly objects of an object tree.                                */
#ifndef XFMT_INTERNAL_H
#define XFMT_INTERNAL_H

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "vorn/ip_convert.h"
#include "vorn/ip_types.h"

namespace xfmt {

/* The whole file, or false (reported through VornFatalError). */
bool ReadWholeFile(const char *FileName, std::string &Data);

/* A file read in blocks, so a reader's peak memory holds no copy of it.  */
class BlockFile {
public:
    BlockFile() = default;
    BlockFile(const BlockFile &) = delete;
    BlockFile &operator=(const BlockFile &) = delete;
    ~BlockFile();
    /* Opens the file for reading, or false (reported as ReadWholeFile does). */
    bool Open(const char *FileName);
    /* The size of a regular file, -1 for a pipe and the like. */
    long long Size() const { return Bytes; }
    /* Up to n bytes into Buf: fewer only at the end or on an error. */
    size_t Read(void *Buf, size_t n);
    /* A read error happened (reported once, through VornFatalError). */
    bool Failed() const { return Error; }

private:
    FILE *F = nullptr;
    const char *Name = nullptr;
    long long Bytes = -1;
    bool Error = false;
};

/* The lines of a file, read in blocks: each is handed out without its    */
/* '\n' and stays valid until the next call.                             */
class LineReader {
public:
    /* Pre holds the first n bytes of the file, already read from it. */
    explicit LineReader(BlockFile &File, const void *Pre = nullptr, size_t n = 0);
    /* The next line, or false at the end of the file. */
    bool Next(const char *&Begin, const char *&End);
    /* Number of the line Next handed out last (1 for the first). */
    int LineNumber() const { return Line; }

private:
    BlockFile &File;
    std::vector<char> Buf;
    size_t Pos = 0, Filled = 0;
    bool AtEnd = false;
    int Line = 0;
};

/* "FILE:LINE: text" through the warning hook. */
void Warn(const char *FileName, int Line, const char *Fmt, ...) __attribute__((format(printf, 3, 4)));

/* Blanks end words and numbers on a line; '\r' ends a DOS line. */
inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}
inline bool IsSpace(char c)
{
    return IsBlank(c) || c == '\n';
}

/* Skips blanks (not newlines) at *p. */
inline void SkipBlanks(const char *&p, const char *End)
{
    while (p < End && IsBlank(*p))
        p++;
}

/* A real at p (after blanks); advances p; false when none is there. */
bool ScanReal(const char *&p, const char *End, double &R);
/* A whitespace-delimited word at p (after blanks); it points into the text. */
std::string_view ScanWord(const char *&p, const char *End);

/* Calls Fn for every poly object of the tree (lists walked, free forms    */
/* tessellated with IPFFCState, instances skipped).                        */
void ForEachPolyObject(const IPObjectStruct *PObj, const std::function<void(const IPObjectStruct *)> &Fn,
                       const IPFFCStateStruct *State = &IPFFCState);

/* p * Mat (row vector); Mat may be NULL. */
void MapPoint(const double Mat[4][4], const double In[3], double Out[3]);
/* Mat * n for a normal (upper 3x3, renormalised); Mat may be NULL. */
void MapNormal(const double Mat[4][4], const double In[3], double Out[3]);

/* Unit normal of a polygon by Newell's method; false when degenerate. */
bool PolyNormal(const IPPolygonStruct *Pl, double N[3]);

/* Text safe on one line of a file: controls (line breaks) become '_'. */
std::string OneLine(const std::string &Text);

/* The name with its extension (after the last '.' of the file part) cut. */
std::string PathStem(const std::string &FileName);
/* The directory part with its trailing '/', or "". */
std::string PathDir(const std::string &FileName);

/* What a reader hands back: NULL for none, the object itself for one, a */
/* list of them in order for several.                                    */
IPObjectStruct *SingleOrList(const std::vector<IPObjectStruct *> &Objs);

} // namespace xfmt

#endif
