/* Cutting a Python text into the statements the interpreter runs one by
 * one. A statement ends before a line that starts at column 0 with code of
 * its own; what Python reads as part of the statement before it stays with
 * it, so that compound statements, bracketed expressions, strings over
 * several lines and decorated definitions run whole. */
#include "TarvexDllPython.h"

#include <cstring>
#include <initializer_list>

namespace {

/* A line starting with this continues the statement before it: indented, */
/* a comment, or blank.                                                    */
bool TarvexPySplitContinues(char c)
{
    return c == ' ' || c == '\t' || c == '#' || c == '\n' || c == '\r';
}

/* Whether the line at At opens a clause of the statement before it. */
bool TarvexPySplitOpensClause(const char *Text, long Length, long At)
{
    for (const char *Word : {"else", "elif", "except", "finally"}) {
        long n = static_cast<long>(std::strlen(Word));
        if (At + n > Length || std::strncmp(Text + At, Word, static_cast<size_t>(n)) != 0)
            continue;
        char Next = At + n < Length ? Text[At + n] : '\0';
        bool Ident = (Next >= 'a' && Next <= 'z') || (Next >= 'A' && Next <= 'Z') || (Next >= '0' && Next <= '9') ||
                     Next == '_' || static_cast<unsigned char>(Next) >= 0x80;
        if (!Ident)
            return true;
    }
    return false;
}

} // namespace

void TarvexPySplitStatement(const char *Text, long Length, long Pos, long *Start, long *End)
{
    if (Pos >= Length || Pos < 0) {
        *Start = *End = -1;
        return;
    }
    /* Back to the start of the statement Pos is in: step first, then test, */
    /* so that the text's first character belongs to its first statement.   */
    long s = Pos;
    do
        s--;
    while (s >= 1 && !(Text[s] == '\n' && !TarvexPySplitContinues(Text[s + 1])));
    *Start = s + 1;

    int Depth = 0;
    char Quote = 0;
    bool Triple = false, Comment = false;
    bool Decorator = Text[*Start] == '@';
    for (long i = *Start; i < Length; i++) {
        char c = Text[i];
        if (Comment) {
            Comment = c != '\n';
            if (Comment)
                continue;
        } else if (Quote != 0) {
            if (c == '\\') {
                i++;
                continue;
            }
            if (c == Quote && (!Triple || (i + 2 < Length && Text[i + 1] == Quote && Text[i + 2] == Quote))) {
                i += Triple ? 2 : 0;
                Quote = 0;
                continue;
            }
            /* A one-line string ends with its line, closed or not.         */
            if (c != '\n' || Triple)
                continue;
            Quote = 0;
        } else if (c == '#') {
            Comment = true;
            continue;
        } else if (c == '\'' || c == '"') {
            Quote = c;
            Triple = i + 2 < Length && Text[i + 1] == c && Text[i + 2] == c;
            i += Triple ? 2 : 0;
            continue;
        } else if (c == '(' || c == '[' || c == '{') {
            Depth++;
            continue;
        } else if (c == ')' || c == ']' || c == '}') {
            Depth -= Depth > 0 ? 1 : 0;
            continue;
        } else if (c == '\\') {
            /* A backslash at the end of a line joins the next to it.       */
            if (i + 1 < Length && Text[i + 1] == '\n')
                i += 1;
            else if (i + 2 < Length && Text[i + 1] == '\r' && Text[i + 2] == '\n')
                i += 2;
            continue;
        }
        if (c != '\n')
            continue;
        long Next = i + 1;
        if (Next >= Length)
            break;
        if (Depth > 0 || TarvexPySplitContinues(Text[Next]))
            continue;
        if (Decorator || TarvexPySplitOpensClause(Text, Length, Next)) {
            Decorator = Text[Next] == '@';
            continue;
        }
        if (Next > Pos) {
            *End = Next;
            return;
        }
    }
    *End = Length;
}
