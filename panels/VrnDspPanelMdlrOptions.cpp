/*
 * Pulls settings out of a compact option string by finding a letter and parsing the text right
 * after it. The number and text readers share one letter search and fall back to the caller's
 * default when the string is null or the letter is missing.
 */
#include "VrnDspPanelMdlrOptions.h"

#include <cstdio>
#include <cstring>

namespace {

const char *After(const char *Options, char Letter)
{
    const char *At = Options != nullptr ? std::strchr(Options, Letter) : nullptr;
    return At != nullptr ? At + 1 : nullptr;
}

} // namespace

int VrnDspOptionInt(const char *Options, char Letter, int Default)
{
    const char *At = After(Options, Letter);
    int v;
    return At != nullptr && std::sscanf(At, "%d", &v) == 1 ? v : Default;
}

double VrnDspOptionReal(const char *Options, char Letter, double Default)
{
    const char *At = After(Options, Letter);
    double v;
    return At != nullptr && std::sscanf(At, "%lf", &v) == 1 ? v : Default;
}

bool VrnDspOptionFlag(const char *Options, const char *Word)
{
    return Options != nullptr && std::strstr(Options, Word) != nullptr;
}

std::string VrnDspOptionText(const char *Options, char Letter, const char *Default)
{
    const char *At = After(Options, Letter);
    if (At == nullptr)
        return Default != nullptr ? Default : "";
    // A letter directly followed by a comma gives an empty string, not the default.
    std::string s(At, std::strcspn(At, ","));
    return s.substr(0, 31);
}

std::string VrnDspCutParamLabel(const std::string &Label)
{
    std::string Out;
    size_t InLine = 0, Limit = 11;
    for (char c : Label) {
        // Newlines are tested before the limit, so a full 11-character first line still continues
        // below.
        if (c == '\n') {
            Out += c;
            InLine = 0;
            Limit = 10;
            continue;
        }
        if (InLine == Limit)
            break;
        Out += c;
        InLine++;
    }
    return Out;
}
