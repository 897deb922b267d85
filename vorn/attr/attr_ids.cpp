/* The id <-> name map: the fixed table (attr_names.cpp) plus names
 * registered at run time. Names compare case-insensitively. Ids outside
 * the table get the name "_Attr<id>" on first request, so every id has a
 * name that maps back to it. Guarded for use from worker threads. */
#include <cctype>
#include <cstdio>
#include <deque>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_map>

#include "attr/attr_internal.h"
#include "attr/attr_names.h"
#include "vorn/attribut.h"

namespace {

std::string Lower(const char *s)
{
    std::string r(s);
    for (char &c : r)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

struct IdMapStruct {
    std::shared_mutex Lock;
    std::unordered_map<std::string, IPAttrNumType> ByName; /* Lower-case keys. */
    std::unordered_map<IPAttrNumType, const char *> ById;
    std::deque<std::string> Dynamic; /* Stable storage of added names. */
    IPAttrNumType NextId = vrn_attr::FirstDynamicId;

    IdMapStruct()
    {
        for (const vrn_attr::AttrNameStruct *e = vrn_attr::AttrNameTable; e->Name != nullptr; e++) {
            ByName.emplace(Lower(e->Name), e->Id);
            ById.emplace(e->Id, e->Name);
        }
    }

    /* Caller holds the lock exclusively. */
    const char *Add(const std::string &Name, IPAttrNumType Id)
    {
        Dynamic.push_back(Name);
        const char *Stored = Dynamic.back().c_str();
        ByName.emplace(Lower(Stored), Id);
        ById.emplace(Id, Stored);
        return Stored;
    }
};

IdMapStruct &Map()
{
    static IdMapStruct TheMap;
    return TheMap;
}

} // namespace

IPAttrNumType AttrIDGetAttribID(const char *Name)
{
    if (Name == nullptr || *Name == '\0')
        return ATTRIB_NAME_UNKNOWN;
    IdMapStruct &m = Map();
    std::string Key = Lower(Name);
    std::shared_lock<std::shared_mutex> Guard(m.Lock);
    auto it = m.ByName.find(Key);
    return it == m.ByName.end() ? ATTRIB_NAME_UNKNOWN : it->second;
}

IPAttrNumType AttrIDGetOrAddAttribID(const char *Name)
{
    IPAttrNumType Id = AttrIDGetAttribID(Name);
    if (Id != ATTRIB_NAME_UNKNOWN || Name == nullptr || *Name == '\0')
        return Id;
    IdMapStruct &m = Map();
    std::unique_lock<std::shared_mutex> Guard(m.Lock);
    auto it = m.ByName.find(Lower(Name)); /* Another thread may have added it meanwhile. */
    if (it != m.ByName.end())
        return it->second;
    while (m.ById.count(m.NextId) != 0)
        m.NextId++;
    Id = m.NextId++;
    m.Add(Name, Id);
    return Id;
}

const char *AttrGetAttribName(IPAttrNumType AttribNum)
{
    IdMapStruct &m = Map();
    {
        std::shared_lock<std::shared_mutex> Guard(m.Lock);
        auto it = m.ById.find(AttribNum);
        if (it != m.ById.end())
            return it->second;
    }
    std::unique_lock<std::shared_mutex> Guard(m.Lock);
    auto it = m.ById.find(AttribNum);
    if (it != m.ById.end())
        return it->second;
    char Buf[32];
    std::snprintf(Buf, sizeof(Buf), "_Attr%d", AttribNum);
    auto Taken = m.ByName.find(Lower(Buf));
    if (Taken != m.ByName.end()) /* A user name of that form: keep it unique. */
        std::snprintf(Buf, sizeof(Buf), "_Attr%d_", AttribNum);
    return m.Add(Buf, AttribNum);
}
