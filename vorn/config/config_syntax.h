/* Lexical rules of configuration files shared by the reader and writer. */
#ifndef VORN_CONFIG_SYNTAX_H
#define VORN_CONFIG_SYNTAX_H

#include <string>

namespace vorn_config {

/* A character that may stand in a bare word (keys and unquoted values). */
inline bool IsWordChar(char c)
{
    return c != '"' && c != '#' && c != '{' && c != '}' && c != ' ' && c != '\t' && c != '\r' && c != '\n' &&
           c != '\v' && c != '\f';
}

inline bool IsBareWord(const char *s)
{
    if (s == nullptr || *s == '\0')
        return false;
    for (; *s != '\0'; s++)
        if (!IsWordChar(*s))
            return false;
    return true;
}

/* Text as a quoted string that the reader gives back unchanged. */
std::string QuoteString(const char *s);

} // namespace vorn_config

#endif
