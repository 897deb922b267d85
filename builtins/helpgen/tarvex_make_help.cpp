/* Writes the interpreter's help file from the built-in tables: a
 * "Commands" section naming every built-in, a "Constants" section, and one
 * section per built-in with its call form, its parameter and result types
 * and, where the meanings file gives one, what it does.
 *
 * Usage: tarvex_make_help MEANINGS OUTPUT
 *
 * The file's form is the one HELP reads: a section starts at a line that
 * begins with its topic, its text lines start with a blank (dropped when
 * printed), and a line starting with '$' ends it. */
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "TarvexBuiltins.h"
#include "inpt_prsr.h"

namespace {

const char *const TypeNames[] = {"POLY",   "NUMERIC",  "POINT",  "VECTOR", "PLANE",    "MATRIX",
                                 "CURVE",  "SURFACE",  "STRING", "LIST",   "CTLPT",    "TRIMSRF",
                                 "TRIVAR", "INSTANCE", "TRISRF", "MODEL",  "MULTIVAR", "VMODEL"};

std::string MaskText(int Mask)
{
    if ((Mask & INPT_ANY_EXPR) == INPT_ANY_EXPR)
        return "any";
    std::string s;
    for (int t = 0; t < 18; t++)
        if (Mask & (1 << t))
            s += (s.empty() ? "" : "/") + std::string(TypeNames[t]);
    return s.empty() ? "any" : s;
}

/* Meanings: a line holding only a name starts its text, which runs to the */
/* next blank line. Lines starting with '#' are comments.                   */
std::map<std::string, std::vector<std::string>> ReadMeanings(const char *Path, bool *Ok)
{
    std::map<std::string, std::vector<std::string>> m;
    std::ifstream f(Path);
    *Ok = f.good();
    std::string Line, Name;
    while (std::getline(f, Line)) {
        if (!Line.empty() && Line[0] == '#')
            continue;
        if (Line.empty())
            Name.clear();
        else if (Name.empty())
            Name = Line;
        else
            m[Name].push_back(Line);
    }
    return m;
}

struct Entry {
    std::string Name, Kind;
    const InptBuiltinFuncStruct *Row;
};

std::string CallForm(const Entry &e)
{
    const InptBuiltinFuncStruct &r = *e.Row;
    std::string s = e.Name + "(";
    if (r.NumParams == INPT_ANY_PARAMS)
        s += "...";
    for (int i = 0; r.NumParams != INPT_ANY_PARAMS && i < r.NumParams && i < INPT_MAX_FUNC_PARAMS; i++)
        s += (i == 0 ? "" : ", ") + MaskText(r.ParamMasks[i]);
    s += ")";
    if (e.Kind != "procedure")
        s += " -> " + (e.Kind == "numeric function" ? std::string("NUMERIC") : MaskText(r.ResultMask));
    return s;
}

/* Text wrapped to lines of at most 72 characters, each with the leading */
/* blank HELP drops.                                                      */
void PutWrapped(std::ostream &Out, const std::vector<std::string> &Words)
{
    std::string Line;
    for (const std::string &w : Words) {
        if (!Line.empty() && Line.size() + 1 + w.size() > 72) {
            Out << " " << Line << "\n";
            Line.clear();
        }
        Line += (Line.empty() ? "" : " ") + w;
    }
    if (!Line.empty())
        Out << " " << Line << "\n";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Usage: %s MEANINGS OUTPUT\n", argv[0]);
        return 2;
    }
    bool Ok = false;
    auto Meanings = ReadMeanings(argv[1], &Ok);
    if (!Ok) {
        std::fprintf(stderr, "%s: cannot read \"%s\"\n", argv[0], argv[1]);
        return 1;
    }
    TarvexBuiltinsRegister();

    std::vector<Entry> Entries;
    const struct {
        const InptBuiltinFuncStruct *Table;
        int Size;
        const char *Kind;
    } Tables[] = {{NumFuncTable, NumFuncTableSize, "numeric function"},
                  {ObjFuncTable, ObjFuncTableSize, "object function"},
                  {ProcFuncTable, ProcFuncTableSize, "procedure"}};
    for (const auto &t : Tables)
        for (int i = 0; i < t.Size; i++)
            if (t.Table[i].Name[0] != 0)
                Entries.push_back({t.Table[i].Name, t.Kind, &t.Table[i]});
    /* Sorted, a name precedes every longer name it begins, so the prefix  */
    /* match of HELP finds the exact one.                                   */
    std::sort(Entries.begin(), Entries.end(), [](const Entry &a, const Entry &b) { return a.Name < b.Name; });
    for (const auto &m : Meanings)
        if (std::none_of(Entries.begin(), Entries.end(), [&m](const Entry &e) { return e.Name == m.first; })) {
            std::fprintf(stderr, "%s: \"%s\" in the meanings is no built-in\n", argv[0], m.first.c_str());
            return 1;
        }

    std::ostringstream Out;
    Out << "Commands\n Built-in functions and procedures (HELP(\"NAME\") describes one):\n";
    std::string Line;
    for (const Entry &e : Entries) {
        std::string Cell = e.Name + std::string(e.Name.size() < 12 ? 12 - e.Name.size() : 1, ' ');
        if (Line.size() + Cell.size() > 72) {
            Out << " " << Line << "\n";
            Line.clear();
        }
        Line += Cell;
    }
    Out << " " << Line << "\n$\n";
    Out << "Constants\n Named constants and their values:\n";
    for (int i = 0; i < ConstantTableSize; i++) {
        char Text[80];
        std::snprintf(Text, sizeof(Text), "   %-16s %.15g", ConstantTable[i].Name, ConstantTable[i].Value);
        Out << " " << Text << "\n";
    }
    Out << "$\n";
    for (const Entry &e : Entries) {
        Out << e.Name << "\n " << CallForm(e) << "\n";
        Out << (e.Kind[0] == 'o' ? " An " : " A ") << e.Kind;
        if (e.Row->NumParams == INPT_ANY_PARAMS)
            Out << " of any number of parameters";
        Out << ".\n";
        auto m = Meanings.find(e.Name);
        if (m != Meanings.end()) {
            Out << " \n";
            std::vector<std::string> Words;
            for (const std::string &l : m->second) {
                std::istringstream ws(l);
                for (std::string w; ws >> w;)
                    Words.push_back(w);
            }
            PutWrapped(Out, Words);
        }
        Out << "$\n";
    }
    std::ofstream f(argv[2], std::ios::binary | std::ios::trunc);
    f << Out.str();
    f.close();
    if (!f) {
        std::fprintf(stderr, "%s: cannot write \"%s\"\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
