/* IGES files as records: the sections of a fixed-column ASCII file split  */
/* into the global parameters and one record per directory entry with its */
/* parameters tokenised. Shared by the IGES reader and writer.            */
#ifndef XFMT_IGES_INTERNAL_H
#define XFMT_IGES_INTERNAL_H

#include <string>
#include <vector>

namespace xfmt::iges {

/* One parameter: a Hollerith string, or the raw text of anything else    */
/* (blank-trimmed; empty for a defaulted parameter).                      */
struct Param {
    bool IsString = false;
    std::string Text;
};

struct Entity {
    /* Directory entry, first line. */
    int Type = 0;
    int ParamPtr = 0; /* First parameter line (1-based, P section). */
    int Structure = 0, LineFont = 0, Level = 0, View = 0;
    int XformPtr = 0; /* Directory pointer of a 124, or 0. */
    int LabelDisp = 0;
    int Status[4] = {0, 0, 0, 0}; /* Blank, subordinate, use, hierarchy. */
    /* Second line. */
    int LineWeight = 0, Color = 0, ParamLines = 0, Form = 0;
    std::string Label;
    int Subscript = 0;
    /* Derived. */
    int DLine = 0; /* Sequence number of its first D line (odd). */
    bool Ok = false; /* Parameters read and type checked. */
    std::vector<Param> P; /* Parameters after the entity type. */
};

struct File {
    char PD = ',', RD = ';';
    std::vector<Param> Global;
    std::vector<Entity> Ents; /* Ents[i] has DLine 2 i + 1. */
    int DFirstLine = 0; /* File line of the first directory record. */
};

/* Splits Data into sections and entities. Entity problems (bad parameter  */
/* pointers, wrong types, broken strings) are reported and leave the       */
/* entity with Ok false; false (reported) when the sections themselves    */
/* are unusable.                                                           */
bool ParseFile(const char *FileName, const std::string &Data, File &F);

/* Parameters of Text up to the record delimiter. False (with Err) on a    */
/* Hollerith string whose length runs past the text or is not a number.    */
bool Tokenise(const std::string &Text, char PD, char RD, std::vector<Param> &Out, std::string &Err);

/* Numbers of parameters: "D" exponents accepted, an empty parameter is 0.  */
bool ToReal(const Param &P, double &R);
bool ToInt(const Param &P, long long &I);

/* "nH..." for Text. */
std::string Hollerith(const std::string &Text);

} // namespace xfmt::iges

#endif
