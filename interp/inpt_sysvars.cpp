/* The predefined global variables, created at start-up and on every reset. */
#include "vorn/attribut.h"
#include "vorn/mat_lib.h"

#include "inpt_prsr.h"

namespace {

// Builds the predefined variables and puts them into the object database. InptSetSystemVariables
// creates each value and hands it to Define, which names the object and then inserts it. The AXES
// figure comes from GenAxes, which turns the constant coordinate and colour table into a list of
// coloured polylines.
struct AxisPolyline {
    int NumVertices;
    double Coords[6][3];
    int Red, Green, Blue;
    bool FirstWhite;
};

const AxisPolyline AxesFigure[4] = {
    {3, {{0, 0, 0}, {1, 0, 0}, {1, 0.1, 0.1}}, 255, 64, 64, true},
    {2, {{1, 0.1, 0}, {1, 0, 0.1}}, 255, 64, 64, false},
    {6, {{0, 0, 0}, {0, 1, 0}, {0, 1, 0.06}, {0.04, 1, 0.1}, {0, 1, 0.06}, {-0.04, 1, 0.1}}, 64, 255, 64, true},
    {5, {{0, 0, 0}, {0, 0, 1}, {0.1, 0, 1}, {0, 0.1, 1}, {0.1, 0.1, 1}}, 64, 64, 255, true},
};

IPObjectStruct *GenAxes()
{
    IPPolygonStruct *Pls = nullptr;
    // Both loops run backwards because each new node is given the list built so far as its tail;
    // the finished lists are then in table order.
    for (int p = 3; p >= 0; p--) {
        const AxisPolyline &a = AxesFigure[p];
        IPVertexStruct *V = nullptr;
        for (int v = a.NumVertices - 1; v >= 0; v--) {
            V = IPAllocVertex2(V);
            for (int k = 0; k < 3; k++)
                V->Coord[k] = a.Coords[v][k];
            // Index 0 is the polyline's start, the origin in the three rows that set FirstWhite.
            if (v == 0 && a.FirstWhite)
                AttrIDSetRGBColor(&V->Attr, 255, 255, 255);
            else
                AttrIDSetRGBColor(&V->Attr, a.Red, a.Green, a.Blue);
        }
        Pls = IPAllocPolygon(0, V, Pls);
    }
    return IPGenPOLYLINEObject(Pls);
}

void Define(const char *Name, IPObjectStruct *PObj)
{
    // A value that could not be made leaves its variable undefined instead of stopping the others.
    if (PObj == nullptr)
        return;
    IPSetObjectName(PObj, Name);
    VornDBInsertObject(PObj);
}

} // namespace

void InptSetSystemVariables()
{
    VrnMatType RotZ, RotX, Mat;
    MatGenMatRotZ1(3.9269908169872414, RotZ);
    MatGenMatRotX1(-0.9553164380546082, RotX);
    MatMultTwo4by4(Mat, RotZ, RotX);
    Define("VIEW_MAT", IPGenMATObject(Mat));

    // Mat still holds the view product, so it is reset before the perspective terms are set.
    MatGenUnitMat(Mat);
    Mat[2][2] = 0.1;
    Mat[2][3] = -0.35;
    Mat[3][2] = 0.35;
    Define("PRSP_MAT", IPGenMATObject(Mat));

    Define("RESOLUTION", IPGenNUMValObject(20));
    Define("DRAWCTLPT", IPGenNUMValObject(0));
    Define("FLAT4PLY", IPGenNUMValObject(0));
    Define("POLY_APPROX_OPT", IPGenNUMValObject(0));
    Define("POLY_APPROX_UV", IPGenNUMValObject(0));
    Define("POLY_APPROX_TRI", IPGenNUMValObject(0));
    Define("POLY_MERGE_COPLANAR", IPGenNUMValObject(1));
    // 12 equals the constant LINUX, so scripts can compare the two.
    Define("MACHINE", IPGenNUMValObject(12));
    Define("AXES", GenAxes());
    Define("USR_FN_LIST", IPGenLISTObject(nullptr));
}
