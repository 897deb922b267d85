/*****************************************************************************
* Binary images of the two display-property sets, as the GUI configuration  *
* stores them in hex: one block per property in set order, a 36-byte       *
* header (type code at 8, NUL-padded name of 14 bytes at 12; the class,     *
* animation and owner words written as zero) and the value part. Real      *
* blocks start at offsets divisible by 8, all others by 4. Images carry no  *
* animations. The window set gives 792 bytes, the object set 3696.         *
*                                                                            *
* Reading takes a block only when its type code and name are those of the  *
* property at that place; a real value that is not finite, or an Enum       *
* value outside its range, leaves the property as it was. Every property   *
* keeps its animation and owner.                                            *
*****************************************************************************/
#ifndef VRN_DSP_PROP_IMAGES_H
#define VRN_DSP_PROP_IMAGES_H

#include <cstddef>
#include <vector>

#include "VrnDspOglProps.h"

#define VRN_DSP_WIN_PROPS_IMAGE_SIZE 792
#define VRN_DSP_OBJ_PROPS_IMAGE_SIZE 3696

std::vector<unsigned char> VrnDspWinPropsImage(const VrnDspOglWinPropsStruct &Props);
std::vector<unsigned char> VrnDspObjPropsImage(const VrnDspOglObjPropsStruct &Props);
/* False, with nothing changed, when Size is not the set's image size.     */
bool VrnDspWinPropsFromImage(const unsigned char *Image, std::size_t Size, VrnDspOglWinPropsStruct &Props);
bool VrnDspObjPropsFromImage(const unsigned char *Image, std::size_t Size, VrnDspOglObjPropsStruct &Props);

#endif /* VRN_DSP_PROP_IMAGES_H */
