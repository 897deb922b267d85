/*****************************************************************************
* Kernel attribute ids the scene layer reads and writes on kernel objects,   *
* polygons and vertices. The kernel's id table gives each its file name.     *
*****************************************************************************/
#ifndef VRN_DSP_ATTR_IDS_H
#define VRN_DSP_ATTR_IDS_H

#include "vorn/ig_lib.h"

enum VrnDspAttrIdType {
    VRN_DSP_ATTR_ANIM_MATRIX = 8, /* Object: animation matrix (matrix object). */
    VRN_DSP_ATTR_MVAR_DISPLAY = 12, /* Object: display object of a multivariate. */
    VRN_DSP_ATTR_NOT_SELECTABLE = 25, /* Int: 1 makes the node unselectable. */
    VRN_DSP_ATTR_STR_DISPLAY = 43, /* Object: display geometry of a string. */
    VRN_DSP_ATTR_GL_TEXTURE = 49, /* Int: OpenGL texture name in use. */
    VRN_DSP_ATTR_TEXTURE_IMAGE = 51, /* Texture image data. */
    VRN_DSP_ATTR_ANIM_PLAYBACK = 65, /* Left by the kernel's playback. */
    VRN_DSP_ATTR_KEEP = 90, /* Int: 1 when another owner keeps the object. */
    /* The display layer's caches, shared so picking sees what is drawn. */
    VRN_DSP_ATTR_POLYGONS = IG_ATTR_ID_DISPLAY_POLYGONS,
    VRN_DSP_ATTR_POLYLINES = IG_ATTR_ID_DISPLAY_POLYLINES,
    VRN_DSP_ATTR_EDIT_RECORD = 128, /* A list-value editor's transformation record. */
    VRN_DSP_ATTR_POLY_ID = 138, /* Int on polygons. */
    VRN_DSP_ATTR_ANIM_CURVES = 183, /* Object: list of animation curves. */
    VRN_DSP_ATTR_ANIM_KEY_FRAMES = 185, /* Object: "AnimKeyFrames" list. */
    VRN_DSP_ATTR_BACK_COLOR = 197, /* String "%d,%d,%d". */
    VRN_DSP_ATTR_TREE_POS = 309, /* Int: position in the scene tree. */
    VRN_DSP_ATTR_TREE_EXPANDED = 310, /* Int: 1 while the node's tree item is expanded. */
    VRN_DSP_ATTR_INVISIBLE = 336, /* Int: 1 while hidden. */
    VRN_DSP_ATTR_DPND_OTHER = 347, /* String: further dependency text. */
    VRN_DSP_ATTR_AUX_PARAMS = 348, /* String: auxiliary parameter. */
    VRN_DSP_ATTR_DEPENDENTS = 349, /* String: quoted dependent names. */
    VRN_DSP_ATTR_PARAM_STRING = 350, /* String: the parameter string. */
    VRN_DSP_ATTR_KF_TRANS_X = 387,
    VRN_DSP_ATTR_KF_TRANS_Y = 388,
    VRN_DSP_ATTR_KF_TRANS_Z = 389,
    VRN_DSP_ATTR_OBJECT_MATRIX = 440, /* Object: "ObjectMatrix". */
    VRN_DSP_ATTR_NODE = 443, /* Reference pointer: the scene node. */
    VRN_DSP_ATTR_ANIM_PROPS = 446, /* Object: "OGL_OBJ_ANIM_PROPS". */
    VRN_DSP_ATTR_PROPS_TEXT = 447, /* String: "OGL_OBJ_PROPS". */
    VRN_DSP_ATTR_BNDRY_PARAM = 456, /* UV on polygons: code, value. */
    VRN_DSP_ATTR_TEXTURE = 482, /* String: texture file. */
    VRN_DSP_ATTR_KF_ROT_X = 505,
    VRN_DSP_ATTR_KF_ROT_Y = 506,
    VRN_DSP_ATTR_KF_ROT_Z = 507,
    VRN_DSP_ATTR_SAVEABLE = 509, /* Int: 0 keeps the object out of files. */
    VRN_DSP_ATTR_KF_SCALE = 514,
    VRN_DSP_ATTR_TRANSP = 573, /* Real: transparency. */
    VRN_DSP_ATTR_UV_VALS = 600 /* UV on vertices. */
};

#endif /* VRN_DSP_ATTR_IDS_H */
