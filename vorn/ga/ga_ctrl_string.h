/* The parsed form of an option string, shared by the parser and the usage
 * text. */
#ifndef VORN_GA_CTRL_STRING_H
#define VORN_GA_CTRL_STRING_H

#include <string>
#include <vector>

namespace vorn_ga {

struct ItemStruct {
    char Letter = 0; /* The option letter; 0 for the list item. */
    std::string Desc; /* Value names as written, or the list's name. */
    std::string Kinds; /* One of 'd', 'F', 's' per value; "*" for the list. */
};

struct CtrlStruct {
    std::string Program;
    std::vector<ItemStruct> Items;
};

/* False with Why set when the string does not follow the grammar. */
bool ParseCtrlString(const char *CtrlStr, CtrlStruct &Ctrl, std::string &Why);

} // namespace vorn_ga

#endif
