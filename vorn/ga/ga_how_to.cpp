/* The usage text of an option string. */
#include "ga/ga_ctrl_string.h"
#include "vorn/getarg.h"

namespace {

const char *KindWord(char Kind)
{
    return Kind == 'd' ? "int" : Kind == 'F' ? "real" : "text";
}

/* "[-x Name Name]": one name per value when the description gives one per
 * value ('|'-separated), else the whole description, else the kinds. */
std::string OptionText(const vorn_ga::ItemStruct &Item)
{
    if (Item.Letter == 0)
        return "[" + Item.Desc + "...]";
    std::string s = std::string("[-") + Item.Letter;
    std::vector<std::string> Names;
    std::size_t Start = 0;
    // Yields one name more than there are bars, so an empty description still gives one empty
    // name. Bars inside quotes split too.
    for (std::size_t Bar; (Bar = Item.Desc.find('|', Start)) != std::string::npos; Start = Bar + 1)
        Names.push_back(Item.Desc.substr(Start, Bar - Start));
    Names.push_back(Item.Desc.substr(Start));
    if (Item.Kinds.empty())
        return s + "]";
    // "Opti|Fine!d!F" has two names for two kinds. The quoted "R,G,B|(bg)" with one kind does not
    // match and is printed whole, quotes included.
    if (Names.size() == Item.Kinds.size() && !Item.Desc.empty()) {
        for (const std::string &n : Names)
            s += " " + n;
    } else if (!Item.Desc.empty()) {
        s += " " + Item.Desc;
    } else {
        for (char Kind : Item.Kinds)
            s += std::string(" ") + KindWord(Kind);
    }
    return s + "]";
}

} // namespace

std::string GAStringHowTo(const char *CtrlStr)
{
    vorn_ga::CtrlStruct Ctrl;
    std::string Why;
    if (!vorn_ga::ParseCtrlString(CtrlStr, Ctrl, Why))
        return "Bad option string: " + Why + ".\n";
    const std::size_t Width = 78;
    std::string Head = "Usage: " + Ctrl.Program;
    // As long as the head, so wrapped items line up under the first one.
    std::string Indent(Head.size(), ' ');
    std::string Text, Line = Head;
    for (const auto &Item : Ctrl.Items) {
        std::string Word = OptionText(Item);
        // Breaks only between items. The second test keeps a line that has no item yet from being
        // broken off, so an item wider than the limit simply runs over.
        if (Line.size() + 1 + Word.size() > Width && Line.size() > Indent.size()) {
            Text += Line + "\n";
            Line = Indent;
        }
        Line += " " + Word;
    }
    return Text + Line + "\n";
}
