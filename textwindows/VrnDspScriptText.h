/*****************************************************************************
* Queries on a script's text, as the script windows use them: the word and  *
* the number around a position, whole-word search, an object's assignment, *
* matrix and viewobj statements, and the assignment that holds a position.  *
* Positions index the wide text; ranges are half-open. Statements are those *
* of the built-in interpreter (id 1): other interpreters give no ranges.   *
*****************************************************************************/
#ifndef VRN_DSP_SCRIPT_TEXT_H
#define VRN_DSP_SCRIPT_TEXT_H

#include <string>
#include <vector>

std::wstring VrnDspScriptLower(std::wstring Text);
/* Letters, digits and '_'. */
bool VrnDspIsIdentChar(wchar_t c);
/* Digits, '-' and '.'. */
bool VrnDspIsNumberChar(wchar_t c);

/* The identifier at Pos, else at Pos - 1, else at Pos + 1 (not across a   */
/* line break); empty when none. Start (may be NULL) gets its start.       */
std::wstring VrnDspScriptWordAt(const std::wstring &Text, int Pos, int *Start);
/* The number the same way (on a comma, the one after it); the kernel's    */
/* infinity when there is none. Start gets the run's start.               */
double VrnDspScriptNumberAt(const std::wstring &Text, int Pos, int *Start);
/* Case-insensitive search from From; Whole: not inside a longer          */
/* identifier. -1 when none.                                               */
int VrnDspScriptFindWord(const std::wstring &Text, int From, const std::wstring &Word, bool Whole);
/* The first "Name =" (blanks around '=' allowed). Once the name has been */
/* seen in its own case, hits in another case no longer count.            */
int VrnDspScriptFindAssignment(const std::wstring &Text, const std::wstring &Name);
/* The first "Name = Name *" of the same rule: a matrix statement.        */
int VrnDspScriptFindMatrixStatement(const std::wstring &Text, const std::wstring &Name);
/* Every whole-word occurrence under the same case rule. */
std::vector<int> VrnDspScriptOccurrences(const std::wstring &Text, const std::wstring &Name);
/* The "viewobj(Name);" line (case-insensitive, ending at a line break or */
/* the text's end); -1 for other interpreters.                             */
int VrnDspScriptFindViewObj(const std::wstring &Text, const std::wstring &Name, int InterpId);

/* A narrow copy of the same length (characters beyond ASCII become '?'), */
/* for the interpreter's statement scanners, whose positions then match.  */
std::string VrnDspScriptScanCopy(const std::wstring &Text);
/* The statement around Pos (TarvexFindStatementBounds); false for other  */
/* interpreters or a position at or past the end.                          */
bool VrnDspScriptStatementAt(const std::wstring &Text, int Pos, int InterpId, int *Start, int *End);
/* The statement [Start, End) widened by one line break, the one after it */
/* or else the one before it, so the lines around it do not join.         */
void VrnDspScriptWidenToLines(const std::wstring &Text, int *Start, int *End);
/* The assignment statement that holds Pos ("name = ..." up to its ":\n"  */
/* or statement end), and its object's name (set even when the statement */
/* is empty).                                                              */
std::wstring VrnDspScriptAssignmentAt(const std::wstring &Text, int Pos, int InterpId, std::wstring *Name);

#endif /* VRN_DSP_SCRIPT_TEXT_H */
