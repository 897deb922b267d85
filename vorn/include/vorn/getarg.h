/*****************************************************************************
* Command-line option parsing driven by an option string.                   *
*                                                                            *
* The option string is the program name followed by blank-separated items    *
* (blanks inside double quotes do not separate):                             *
*   x%-Desc!v!v...  option -x with zero or more values; v is d (int),        *
*                   F (double) or s (text); Desc names the values for the    *
*                   usage text ('|' separates one name per value)            *
*   Name!*s         the list of the remaining, non-option arguments          *
* Outputs are typed pointers, one sequence per item in string order: the     *
* item's flag (int *), then one pointer per value (int *, double *,          *
* std::string *) and, for the list, a std::vector<std::string> *. The types  *
* are checked against the option string before any argument is read, so a   *
* mismatch is reported (GA_ERR_OUTPUTS) instead of writing through a wrong   *
* pointer.                                                                   *
*                                                                            *
* Argument rules: "-x" names option x. An option without values toggles its  *
* flag each time it is given; an option with values sets its flag to 1 and   *
* takes its values from the following arguments (the first may be attached:  *
* -A3), a later occurrence overriding an earlier one. Values are taken as    *
* they stand, so "-Z -5 5" gives two reals. Options without values may be    *
* grouped (-nic). "--" ends the options; a lone "-" is a plain argument.     *
* Plain arguments go to the list item, or are an error when there is none.   *
* Outputs change only when the whole command line parses.                    *
*****************************************************************************/
#ifndef VRN_GETARG_H
#define VRN_GETARG_H

#include <string>
#include <variant>
#include <vector>

#include "vorn/vrn_base.h"

enum {
    GA_NO_ERROR = 0,
    GA_ERR_UNKNOWN_OPTION,
    GA_ERR_MISSING_VALUE,
    GA_ERR_BAD_INT,
    GA_ERR_BAD_REAL,
    GA_ERR_UNEXPECTED_ARG,
    GA_ERR_CTRL_STRING,
    GA_ERR_OUTPUTS
};

using GAOutputType = std::variant<int *, double *, std::string *, std::vector<std::string> *>;

/* Parses argv[1 .. argc-1] by CtrlStr into Outputs. Returns GA_NO_ERROR or  */
/* an error code whose text GAStringErrMsg gives.                            */
VRN_EXPORT int GAGetArgs(int argc, const char *const *argv, const char *CtrlStr,
                         const std::vector<GAOutputType> &Outputs);

/* The text of the last error GAGetArgs reported in this thread, naming the  */
/* offending argument or option.                                             */
VRN_EXPORT std::string GAStringErrMsg(int Error);

/* The usage text of an option string: "Usage: Prog [-x] [-y Name] ...",     */
/* wrapped to lines of at most 78 characters, ending with "\n".              */
VRN_EXPORT std::string GAStringHowTo(const char *CtrlStr);

#endif /* VRN_GETARG_H */
