#include "VrnDspSaveTarget.h"

#include <cctype>
#include <vector>

#include "VrnDB.h"

namespace {

std::string Lower(std::string s)
{
    for (char &c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

/* The extensions of each entry of a filter list, lower case, in order. */
std::vector<std::vector<std::string>> EntryExtensions(const std::string &Filter)
{
    std::vector<std::string> Fields;
    for (std::size_t At = 0;;) {
        std::size_t Bar = Filter.find('|', At);
        Fields.push_back(Filter.substr(At, Bar == std::string::npos ? std::string::npos : Bar - At));
        if (Bar == std::string::npos)
            break;
        At = Bar + 1;
    }
    std::vector<std::vector<std::string>> Entries;
    for (std::size_t i = 1; i < Fields.size(); i += 2) {
        std::vector<std::string> Exts;
        for (std::size_t At = 0; At <= Fields[i].size();) {
            std::size_t Semi = Fields[i].find(';', At);
            std::string Pattern = Fields[i].substr(At, Semi == std::string::npos ? std::string::npos : Semi - At);
            if (Pattern.rfind("*.", 0) == 0 && Pattern.size() > 2)
                Exts.push_back(Lower(Pattern.substr(1)));
            if (Semi == std::string::npos)
                break;
            At = Semi + 1;
        }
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
    int Chosen = FilterIndex >= 0 && static_cast<std::size_t>(FilterIndex) < Entries.size() ? FilterIndex : 0;
    Target.Type = TypeOfEntry(Chosen);
    if (static_cast<std::size_t>(Chosen) < Entries.size() && !Entries[Chosen].empty()) {
        Target.Path += Entries[Chosen].front();
        Target.Appended = true;
    }
    return Target;
}
