/*****************************************************************************
* The 5-byte colour entry of settings records, colour properties, colour     *
* lists and colour maps: red, green, blue, alpha and a set flag, one byte    *
* each, no padding (it sits at odd offsets inside file records).             *
*****************************************************************************/
#ifndef VRN_DSP_RGBA_H
#define VRN_DSP_RGBA_H

struct VrnDspRGBAStruct {
    unsigned char R = 255, G = 255, B = 255, A = 0, Set = 1;
};

static_assert(sizeof(VrnDspRGBAStruct) == 5 && alignof(VrnDspRGBAStruct) == 1,
              "colour entries are packed 5-byte records");

#endif /* VRN_DSP_RGBA_H */
