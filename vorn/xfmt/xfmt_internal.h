/* Shared pieces of the exchange-format readers and writers: whole-file    */
/* reading, located warnings, number scanning and the walk over the poly  */
/* objects of an object tree.                                              */
#ifndef XFMT_INTERNAL_H
#define XFMT_INTERNAL_H

#include <functional>
#include <string>
#include <vector>

#include "vorn/ip_convert.h"
#include "vorn/ip_types.h"

namespace xfmt {

/* The whole file, or false (reported through VornFatalError). */
bool ReadWholeFile(const char *FileName, std::string &Data);

/* "FILE:LINE: text" through the warning hook. */
void Warn(const char *FileName, int Line, const char *Fmt, ...) __attribute__((format(printf, 3, 4)));

/* Skips blanks (not newlines) at *p. */
inline void SkipBlanks(const char *&p, const char *End)
{
    while (p < End && (*p == ' ' || *p == '\t' || *p == '\r'))
        p++;
}

/* A real at p (after blanks); advances p; false when none is there. */
bool ScanReal(const char *&p, const char *End, double &R);
/* A whitespace-delimited word at p (after blanks). */
std::string ScanWord(const char *&p, const char *End);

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
