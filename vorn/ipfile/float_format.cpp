/* The real format of the text writer. Only one floating conversion of a
 * double is accepted, with no other text: the format reaches snprintf and
 * its output must read back as one number. */
#include <cctype>
#include <mutex>
#include <string>

#include "ipfile/ipf_tokens.h"

namespace {

constexpr const char *DefaultFloatFormat = "%-16.14lg";
constexpr int MaxFieldDigits = 40;

std::mutex GlblFormatLock;
std::string GlblFloatFormat = DefaultFloatFormat;
std::string GlblPrevFormat;

/* Reads up to two digits of a width or precision; false when larger. */
bool ReadField(const char *&p)
{
    int v = 0, n = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        v = v * 10 + (*p++ - '0');
        if (++n > 2)
            return false;
    }
    return v <= MaxFieldDigits;
}

bool IsValidFloatFormat(const char *f)
{
    const char *p = f;
    if (*p++ != '%')
        return false;
    while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0')
        p++;
    if (!ReadField(p))
        return false;
    if (*p == '.') {
        p++;
        if (!ReadField(p))
            return false;
    }
    if (*p == 'l')
        p++;
    if (*p == '\0' || std::string("eEfFgG").find(*p) == std::string::npos)
        return false;
    return *++p == '\0';
}

} // namespace

namespace vrn_ipf {

const char *CurrentFloatFormat()
{
    /* Writers read the format while they run; setters replace it only */
    /* between writes (the kernel's settings are set from one thread).  */
    return GlblFloatFormat.c_str();
}

} // namespace vrn_ipf

const char *IPSetFloatFormat(const char *FloatFormat)
{
    std::lock_guard<std::mutex> Lock(GlblFormatLock);
    GlblPrevFormat = GlblFloatFormat;
    if (FloatFormat == nullptr || !IsValidFloatFormat(FloatFormat)) {
        VornWarningMsgPrintf("Float format \"%s\" rejected: a single floating conversion such as \"%s\" is expected.\n",
                             FloatFormat != nullptr ? FloatFormat : "(null)", DefaultFloatFormat);
        return GlblPrevFormat.c_str();
    }
    GlblFloatFormat = FloatFormat;
    return GlblPrevFormat.c_str();
}
