/*
 * Works out the path and file type of a save from the name typed and the dialog's filter list. The
 * filter is split into one extension list per entry, and the position of the matching entry gives
 * the type. A known typed extension wins over the chosen filter; otherwise the chosen entry
 * decides and its first extension is appended.
 */
#include "VrnDspSaveTarget.h"

#include <cctype>
#include <vector>

#include "VrnDB.h"

namespace {

std::string Lower(std::string s)
{
    // The cast matters: tolower is undefined for negative char values.
    for (char &c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::vector<std::string> Split(const std::string &Text, char Mark)
{
    std::vector<std::string> Parts;
    for (std::size_t At = 0;;) {
        std::size_t Next = Text.find(Mark, At);
        Parts.push_back(Text.substr(At, Next == std::string::npos ? std::string::npos : Next - At));
        if (Next == std::string::npos)
            return Parts;
        At = Next + 1;
    }
}

/* The extensions of each entry of a filter list, lower case, in order. */
std::vector<std::vector<std::string>> EntryExtensions(const std::string &Filter)
{
    std::vector<std::string> Fields = Split(Filter, '|');
    std::vector<std::vector<std::string>> Entries;
    // Labels and patterns alternate, so patterns sit at odd places: "A|*.X;*.y|B|*.z" gives {".x",
    // ".y"} and {".z"}.
    for (std::size_t i = 1; i < Fields.size(); i += 2) {
        std::vector<std::string> Exts;
        for (const std::string &Pattern : Split(Fields[i], ';'))
            if (Pattern.rfind("*.", 0) == 0 && Pattern.size() > 2)
                Exts.push_back(Lower(Pattern.substr(1)));
        Entries.push_back(Exts);
    }
    return Entries;
}

int TypeOfEntry(int Entry)
{
    return Entry == 0 ? 2 : Entry == 1 ? 1 : 3;
}

} // namespace

VrnDspSaveTargetStruct VrnDspSaveTargetOf(const std::string &Typed, const std::string &Filter, int FilterIndex)
{
    std::vector<std::vector<std::string>> Entries = EntryExtensions(Filter);
    const std::string Ext = Lower(VrnDspPathExtension(Typed));
    VrnDspSaveTargetStruct Target;
    Target.Path = Typed;
    for (std::size_t i = 0; !Ext.empty() && i < Entries.size(); i++)
        for (const std::string &E : Entries[i])
            if (E == Ext) {
                Target.Type = TypeOfEntry(static_cast<int>(i));
                return Target;
            }
    // An index out of range falls back to the first entry.
    int Chosen = FilterIndex >= 0 && static_cast<std::size_t>(FilterIndex) < Entries.size() ? FilterIndex : 0;
    Target.Type = TypeOfEntry(Chosen);
    if (static_cast<std::size_t>(Chosen) < Entries.size() && !Entries[Chosen].empty()) {
        Target.Path += Entries[Chosen].front();
        Target.Appended = true;
    }
    return Target;
}
