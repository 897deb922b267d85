/*****************************************************************************
* Grid planes: the per-pass parameters derived from the grid-and-shadow     *
* record (gr::ComputeGridParams) and the fixed-function grid renderer,      *
* which draws the grid lines of every enabled plane from display lists and  *
* the translucent lit planes, and marks the planes in the stencil buffer.   *
*                                                                            *
* Planes are indexed XY 0, YZ 1, XZ 2. A plane's local (u, v) maps to world *
* as XY (u + cx, v + cy, z), YZ (x, u + cy, v + cz), XZ (u + cx, y, v + cz), *
* Origin holding (cx, cy, z), (x, cy, cz) and (cx, y, cz). A line step that *
* is not positive, or so small that a plane would get more than             *
* OGL_GRID_MAX_LINES lines one way, draws no lines (logged once per build). *
*****************************************************************************/
#ifndef GR_GRID_H
#define GR_GRID_H

#include <functional>
#include <vector>

#include "GrMatrix.h"
#include "VrnDspSettingsRecords.h"

namespace gr {

enum { OGL_GRID_XY = 0, OGL_GRID_YZ = 1, OGL_GRID_XZ = 2, OGL_GRID_MAX_LINES = 20001 };

struct OglGridPlane {
    float Origin[3] = {0, 0, 0};
    float Width = 0.0f, Height = 0.0f; /* Along the plane's u and v axes. */
    bool Enabled = false;
    bool Side = false; /* At the scene's low end, facing the viewer. */
};

struct OglGridParams {
    OglGridPlane Planes[3]; /* XY, YZ, XZ. */
    float LineColor[4] = {0, 0, 0, 1};
    float PlaneColor[3][4] = {}; /* XY, YZ, XZ; alpha 1 - transparency. */
    float LineStep = 0.0f;
    int MajorPeriod = 0;
    bool LightShadows = false;
};

/* The world axis normal to a plane (2, 0, 1) and its (u, v) axes.          */
int GridPlaneAxis(int Plane);
void GridPlaneUV(int Plane, int &U, int &V);

/* The plane's frame: local (u, v, w) to world, w along the plane's axis. */
Matrix4f GridPlaneFrame(int Plane, const OglGridPlane &P);
/* Whether two parameter sets give the same grid lines (sizes, step, period). */
bool SameGridLines(const OglGridParams &a, const OglGridParams &b);
/* "Grid line step ... the grid lines are not drawn." at warning level.   */
void LogUnusableGridStep(float Step);

/* The planes drawn by DrawPlanes translucent (blended, no depth writes, */
/* unculled), and marked in the stencil: 1 where a plane covers the view, */
/* the test left set to pass only there.                                  */
void DrawPlanesBlended(const std::function<void()> &DrawPlanes);
void MarkPlanesInStencil(const std::function<void()> &DrawPlanes);

/* The record may be NULL (no planes). SceneMin/SceneMax: the scene's box,  */
/* or NULL when there is none (then -1..1 is used where the record asks for */
/* the scene's box). Writes the plane rectangles back into Rec.             */
OglGridParams ComputeGridParams(VrnDspGridShadowPropsStruct *Rec, const double *SceneMin, const double *SceneMax,
                                const Matrix4f &View);

/* Lines of one plane in its (u, v) frame as segment end points (u, v)      */
/* pairs, minor first then major; false (nothing) when the step is unusable. */
bool GridLines(const OglGridPlane &Plane, float Step, int Period, std::vector<float> &Minor, std::vector<float> &Major);

class IOglGridRenderer {
public:
    virtual ~IOglGridRenderer() = default;
    virtual void Draw(const OglGridParams &P) = 0;
    virtual void MarkStencil(const OglGridParams &P) = 0;
};

class Ogl1GridRenderer : public IOglGridRenderer {
public:
    unsigned int Lists[3] = {0, 0, 0};
    bool Built = false;
    OglGridParams BuiltFrom;

    Ogl1GridRenderer() = default;
    Ogl1GridRenderer(const Ogl1GridRenderer &) = delete;
    Ogl1GridRenderer &operator=(const Ogl1GridRenderer &) = delete;
    ~Ogl1GridRenderer() override;
    void Draw(const OglGridParams &P) override;
    void MarkStencil(const OglGridParams &P) override;

private:
    void BuildLines(const OglGridParams &P);
    void DrawPlanes(const OglGridParams &P, bool Colored);
};

} /* namespace gr */

#endif /* GR_GRID_H */
