/*****************************************************************************
* Hex text of fixed binary records: two upper-case digits per byte, high     *
* nibble first, bytes in memory order.                                       *
*                                                                            *
* Decoding checks before it writes: a text of the wrong length, or one with  *
* a character that is no hex digit, is reported at level 2 with             *
* "Inconsistent decoded configuration data (%s) ignored. %d expected, found  *
* %d\n" and leaves the target untouched. Lower-case digits are accepted.     *
*****************************************************************************/
#ifndef VRN_DSP_HEX_CODEC_H
#define VRN_DSP_HEX_CODEC_H

/* A new heap text of 2 N + 1 bytes (free with delete[]).                   */
char *VrnDspHexEncode(const void *Bytes, int N);

/* Returns true when the N bytes of Target were written.                   */
bool VrnDspHexDecode(const char *Text, const char *RecordName, void *Target, int N);

#endif /* VRN_DSP_HEX_CODEC_H */
