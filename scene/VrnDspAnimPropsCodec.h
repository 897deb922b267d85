/*****************************************************************************
* The property text and "AnimProp" object of a property table.              *
*                                                                            *
* Text: for each property of a NULL-terminated by-name table in order, its   *
* name, a blank and its value ended by ';' ("%d;" Bool, Enum, Int; "%g;"     *
* Real; "%d,%d,%d;" RGBA). The "AnimProp" list holds a copy of every curve,  *
* named after its property. Reading matches names without regard to case;   *
* unknown names are logged and skipped, values that do not parse leave the   *
* property alone. Any text is accepted (no fixed buffers).                    *
*****************************************************************************/
#ifndef VRN_DSP_ANIM_PROPS_CODEC_H
#define VRN_DSP_ANIM_PROPS_CODEC_H

#include <string>

#include "VrnDspAnimatable.h"

/* The "AnimProp" list (caller owns it), or NULL when no property has a curve. */
IPObjectStruct *VrnDspAnimPropsToObject(VrnDspAnimatableObjectClass *const *Table, std::string &Text);
/* Drops every animation of the table, then reads Text and AnimProps (either may be NULL). */
void VrnDspAnimPropsFromObject(VrnDspAnimatableObjectClass *const *Table, const char *Text,
                               const IPObjectStruct *AnimProps);

#endif /* VRN_DSP_ANIM_PROPS_CODEC_H */
