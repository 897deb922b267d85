/* Splitting an option string into its items. */
#include <cctype>
#include <cstring>

#include "ga/ga_ctrl_string.h"

namespace vorn_ga {

namespace {

// Cuts s at white space outside double quotes and leaves the quotes in the words, because the
// parser needs them to see where a description ends. An unclosed quote runs to the end of the
// string. s must not be null.
std::vector<std::string> SplitItems(const char *s)
{
    std::vector<std::string> Words;
    std::string Cur;
    bool Quoted = false;
    for (; *s != '\0'; s++) {
        if (*s == '"')
            Quoted = !Quoted;
        if (!Quoted && std::isspace(static_cast<unsigned char>(*s))) {
            if (!Cur.empty())
                Words.push_back(Cur);
            Cur.clear();
        } else {
            Cur += *s;
        }
    }
    // The last word has no space after it to trigger the push in the loop.
    if (!Cur.empty())
        Words.push_back(Cur);
    return Words;
}

/* Reads "!v!v..." from Text; false when anything else follows. */
bool ReadKinds(const std::string &Text, std::string &Kinds)
{
    // Steps in pairs: "!d!F" adds "dF", while a lone "!" or an unlisted kind fails, with the
    // earlier letters already in Kinds.
    for (std::size_t i = 0; i < Text.size(); i += 2) {
        if (Text[i] != '!' || i + 1 >= Text.size() || std::strchr("dFs", Text[i + 1]) == nullptr)
            return false;
        Kinds += Text[i + 1];
    }
    return true;
}

} // namespace

bool ParseCtrlString(const char *CtrlStr, CtrlStruct &Ctrl, std::string &Why)
{
    // Drops the result of an earlier parse. After a failure Ctrl may still hold the items read up
    // to that point.
    Ctrl = CtrlStruct();
    if (CtrlStr == nullptr) {
        Why = "no option string";
        return false;
    }
    std::vector<std::string> Words = SplitItems(CtrlStr);
    if (Words.empty()) {
        Why = "the option string names no program";
        return false;
    }
    Ctrl.Program = Words[0];
    for (std::size_t w = 1; w < Words.size(); w++) {
        const std::string &Word = Words[w];
        ItemStruct Item;
        if (Word.size() >= 3 && Word[1] == '%' && Word[2] == '-') {
            Item.Letter = Word[0];
            std::size_t Bang = Word.find('!', 3);
            // '!' inside a quoted description is part of it.
            std::size_t Quote = Word.find('"', 3);
            if (Quote != std::string::npos && (Bang == std::string::npos || Quote < Bang)) {
                std::size_t Close = Word.find('"', Quote + 1);
                // The kinds can start only after the closing quote; without one, the rest of the
                // word is description.
                Bang = Close == std::string::npos ? std::string::npos : Word.find('!', Close);
            }
            // In "Z%-ZMin|ZMax!F!F" the '!' is at 12, so the 9 characters from 3 on are the
            // description and Kinds becomes "FF".
            Item.Desc = Word.substr(3, Bang == std::string::npos ? std::string::npos : Bang - 3);
            if (Bang != std::string::npos && !ReadKinds(Word.substr(Bang), Item.Kinds)) {
                Why = "bad value kinds in \"" + Word + "\"";
                return false;
            }
            if (Item.Letter == '-' || Item.Letter == '!' || Item.Letter == '"') {
                Why = "bad option letter in \"" + Word + "\"";
                return false;
            }
            // Lookup by letter stops at the first match, so a second item with the same letter
            // could not be reached.
            for (const ItemStruct &Other : Ctrl.Items)
                if (Other.Letter == Item.Letter) {
                    Why = std::string("option -") + Item.Letter + " given twice";
                    return false;
                }
        } else {
            // In "Files!*s" the mark is at 5, and 5 + 3 equals the size 8. An empty name or text
            // after the mark is refused.
            std::size_t Bang = Word.find("!*s");
            if (Bang == std::string::npos || Bang == 0 || Bang + 3 != Word.size()) {
                Why = "\"" + Word + "\" is neither an option nor a list";
                return false;
            }
            for (const ItemStruct &Other : Ctrl.Items)
                if (Other.Letter == 0) {
                    Why = "more than one argument list";
                    return false;
                }
            Item.Desc = Word.substr(0, Bang);
            Item.Kinds.push_back('*');
        }
        Ctrl.Items.push_back(Item);
    }
    return true;
}

} // namespace vorn_ga
