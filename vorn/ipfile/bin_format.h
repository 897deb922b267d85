/* Token tags of the ".vbd" binary encoding. After the header (the magic
 * "VRNB" and a 32-bit version) every token is a tag byte and its payload,
 * all little-endian:
 *   BeginKw   u8 keyword code (ipf_tokens.cpp)
 *   BeginAttr u32 length, name bytes
 *   End       -
 *   Int       i64
 *   Real      f64
 *   Str/Word  u32 length, bytes
 * Internal to the kernel. */
#ifndef VORN_IPFILE_BIN_FORMAT_H
#define VORN_IPFILE_BIN_FORMAT_H

namespace vrn_ipf {

enum BinTag : unsigned char {
    BIN_BEGIN_KW = 1,
    BIN_BEGIN_ATTR = 2,
    BIN_END = 3,
    BIN_INT = 4,
    BIN_REAL = 5,
    BIN_STR = 6,
    BIN_WORD = 7
};

} // namespace vrn_ipf

#endif /* VORN_IPFILE_BIN_FORMAT_H */
