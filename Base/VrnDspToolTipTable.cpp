/* The tooltip table and its application to windows.                      */
#include "VrnDspToolTips.h"

#include <wx/strconv.h>
#include <wx/tooltip.h>

/* Grouped by the window that owns the widgets: the panel buttons, then    */
/* the animation, axes, camera, configuration, grid and shadow and light  */
/* panels, the function panel's options, the mouse-sensitivity, object    */
/* display and OpenGL-window panels, and the transformation panel.         */
const VrnDspToolTipRowStruct VrnDspToolTipTable[] = {
    {5100, "Commit and close the panel"},
    {5102, "Commit and leave the panel open"},
    {5101, "Cancel the operation and close the panel"},
    {9501, "The current animation time."},
    {9502, "Slider to set the current animation time"},
    {9503, "Click to jump to animation start time."},
    {9504, "Click to fast rewind the animation."},
    {9505, "Click to play the animation at normal speed."},
    {9506, "Click to pause the animation."},
    {9507, "Click to playback the animation at -normal speed."},
    {9508, "Click to fast forward the animation."},
    {9509, "Click to jump to end of animation."},
    {9510, "Sets the starting time of the animation."},
    {9511, "Sets the termination time of the animation."},
    {9512, "Sets the normal time step to use in animation."},
    {9513, "Check to run the animation back and forth.\nUnckeck to run the animation forward only."},
    {9514, "Check to continuously repeat the animation."},
    {9515, "Controls the animation's mode of operation:\nUniform for uniform speed;\nReal Time for real timing of the "
           "animation;\nSingle Step to expecute one step at a time."},
    {9516, "Controls what will be saved in each step of the animation:\nNo Save to save nothing;\nMovie to save an AVI "
           "movie of the graphics window;\nImages to save camputed graphics window as images;\nGeometry to save VTD "
           "file of each frame's rendered geometry."},
    {9517, "If data is saved, the saved file name will be shown here."},
    {9518, "If data is saved the index of the first file saved can be set here."},
    {9519, "Close the animation panel."},
    {10001, "Allows one to select different axes types."},
    {10002, "Check to show the axis, uncheck to hide them."},
    {10003, "Set axis scaling factor."},
    {10501, "Sets the X eye location of the camera."},
    {10502, "Sets the Y eye location of the camera."},
    {10503, "Sets the Z eye location of the camera."},
    {10504, "Sets the X eye looking at vector of the camera."},
    {10505, "Sets the Y eye looking at vector of the camera."},
    {10506, "Sets the Z eye looking at vector of the camera."},
    {10507, "Sets the X up vector of the camera."},
    {10508, "Sets the Y up vector of the camera."},
    {10509, "Sets the Z up vector of the camera."},
    {10510, "Selects between perspective and orthographic projections."},
    {10511, "Sets the near clipping plane of this camera."},
    {10512, "Sets the far clipping plane of this camera."},
    {10513, "The field of view of the camera in degrees."},
    {10514, "Amount to displace the camera's position along the camera's line of sight.\nThis value is used only for "
            "camera's display purposes."},
    {10515, "Controls the displayed size of the camera."},
    {13001, "Check to enable automatic highlighting of\nobject underneath a (static) mouse."},
    {13002, "Check to enable highlighting of selected objects."},
    {13003, "Check to enable selection of hidden objects."},
    {13004, "Check to automatically expand the hierarchy tree on selection, so selected object is visible."},
    {13005, "Check to allow graphics selection of point type."},
    {13006, "Check to allow graphics selection of vector type."},
    {13007, "Check to allow graphics selection of control point type."},
    {13008, "Check to allow graphics selection of plane type."},
    {13009, "Check to allow graphics selection of polygon/line type."},
    {13010, "Check to allow graphics selection of curve type."},
    {13011, "Check to allow graphics selection of surface type."},
    {13012, "Check to allow graphics selection of trimmed surface type."},
    {13013, "Check to allow graphics selection of triangular surface type."},
    {13014, "Check to allow graphics selection of trivariate volume type."},
    {13015, "Check to allow graphics selection of multivariate type."},
    {13016, "Check to allow graphics selection of string type."},
    {13017, "Check to allow graphics selection of model type."},
    {13018, "Check to allow graphics selection of vmodel type."},
    {13019,
     "Check to allow graphics selection of all Vorn Geometry types.\nUncheck to clear all Vorn types selections."},
    {13020, "Check to allow graphics selection of general geometry."},
    {13021, "Check to allow graphics selection of cameras."},
    {13022, "Check to allow graphics selection of light sources."},
    {13023, "Check to allow graphics selection of the axes."},
    {13024, "Check to allow graphics selection of grid."},
    {13025, "Check to allow graphics selection of Transformation controller."},
    {13026,
     "Check to allow graphics selection of all Tarvex Geometry types.\nUncheck to clear all Tarvex types selections."},
    {13027, "Highlight 1 - used to identify mouse on object."},
    {13028, "Highlight 2 - secondary highlight color."},
    {13029, "Highlight 3 - ternary highlight color."},
    {13030, "Selection 1 - used to identify selected object"},
    {13031, "Selection 2 - secondary selections in modeling ops."},
    {13032, "Selection 3 - ternary selections in modeling ops."},
    {13033, "Check to enable dependency tree support\nUncheck to disable dependency propagation."},
    {13034, "Check to move object in hierarchy tree while dragging it\nUncheck to copy it."},
    {13042, "Sets the object selection distance, on screen, in ratio of screen size."},
    {13035, "Selects the shape of the desired transformation controller.\nWill take effect only next time a "
            "transformation controller is created."},
    {13036, "Sets the minimal size of the transformation controllers,\nfor small or zero size (i.e. points) "
            "objects.\nWill take effect only next time a transformation controller is created."},
    {13037, "Sets the tessellation level of the transformation controller.\nA relative tessellation value.\nWill take "
            "effect only next time a transformation controller is created."},
    {13038, "Sets the transparency factor of the transformation controllers.\nSet to zero to render transformation "
            "controllers opaque."},
    {13039, "Check to force the transformation controller to be along main axes.\nUncheck to allow it to align along "
            "main axes of object."},
    {13040, "Check to hide the transformation controller once a transformation operation has began.\nUncheck to leave "
            "the transformation controller visible throughout the transformation operation."},
    {13041, "Check to make transformation update dependencies immediately.\nUncheck to to make transformation update "
            "dependencies only when transform is complete."},
    {13043, "Sets the format in which floating point numbers are printed in (C printf style)."},
    {13044, "Sets the number of steps to animate the motion from the current view to the selected view.\nSet to zero "
            "to simply jump to the selected camera view."},
    {13045, "Sets the number of children, n, of a newly inserted object into\nthe hierarchy, so it will be inserted "
            "collapsed, if >= n."},
    {13047, "Subdivision tolerance, usually around 0.01 to 0.001."},
    {13048, "Numeric tolerance, usually much smaller than subdivision\ntolerance - typically lower than 1e-6."},
    {13049, "Step size tolerance, usually similar to subdivision tolerance (0.01 to 0.001)."},
    {13054, "Sets the type of interpreter for input window."},
    {13055, "Sets the type of interpreter for input window."},
    {13050, "Check to enable scripting code generation."},
    {13051, "Check to add a new object created by the script's interpreter in an hidden state."},
    {13052, "Check to delete auto-generated code from script on object deletion via GUI."},
    {13053, "Check to automatically save script when saving scene or geometry folder object."},
    {13056, "Check to open a panel while in full screen and leave full screen mode.\nUncheck to stay in full screen "
            "mode and the panel will not open"},
    {13057, "Check to leave full screen mode if an update is made to one of the output log windows while in full "
            "screen mode\nUncheck to stay in full screen mode"},
    {13058, "Sets the display screen index on which to show the full screen graphics window, in full screen mode."},
    {13059, "Sets the font size of text windows, Then save current configuration.\nNote -Change will take effect only "
            "on the next time you start program"},
    {13501, "Check to draw the XY grid/shadow plane.\nUncheck to hide it."},
    {13502, "Check to draw the XZ grid/shadow plane.\nUncheck to hide it."},
    {13503, "Check to draw the YZ grid/shadow plane.\nUncheck to hide it."},
    {13504, "Check to draw all three grid/shadow planes.\nUncheck to hide them."},
    {13505, "Check to place the grid/shadow planes in a relative position to bbox of scene.\nUncheck to place the "
            "grid/shadow planes in absolute positions."},
    {13506,
     "Check to create gird/shadow planes of fixed size.\nUncheck to creat them following the bbox of the scene."},
    {13507, "Controls the relative/absolution position of the XY grid/shadow plane."},
    {13508, "Controls the relative/absolution position of the YZ grid/shadow plane."},
    {13509, "Controls the relative/absolution position of the XZ grid/shadow plane."},
    {13510, "Controls the relative/absolution position of all grid/shadow plane."},
    {13511, "Controls and sets the transparency factor of the grid/shadow planes."},
    {13512, "Sets the plane size."},
    {13513, "Selects the color of the XY grid/shadow plane."},
    {13514, "Selects the color of the YZ grid/shadow plane."},
    {13515, "Selects the color of the XZ grid/shadow plane."},
    {13516, "Selects the color of all grid/shadow planes."},
    {13517, "Selects the projected shadow color on XY grid/shadow plane."},
    {13518, "Selects the projected shadow color on YZ grid/shadow plane."},
    {13519, "Selects the projected shadow color on XZ grid/shadow plane."},
    {13520, "Selects the projected shadow color on all grid/shadow planes."},
    {13522, "Check to force snapping of created/manipulated geometry to snapping specifications."},
    {13523, "Snapping factor for translation, in world coordinates.\nSet to zero to disable translational snapping."},
    {13524, "Snapping factor for rotation, in degrees.\nSet to zero to disable rotational snapping."},
    {13525, "Scale factor to gain after specified number of scaled steps."},
    {13526, "Number of scale steps to use to gain scale factor."},
    {13527, "The size of each scale step; display only."},
    {13528, "Check to enable drawing highlighted lines every n lines."},
    {13529, "Draw highlight lines in the grid every this many lines."},
    {13530, "The grid's line color."},
    {14001, "Check to make this light source active."},
    {14002, "Check to allow ambient color from this light source,"},
    {14003, "Check to allow diffuse color from this light source."},
    {14004, "Check to allow specular color from this light source."},
    {14005, "Sets the ambient color of this light source"},
    {14006, "Sets the diffuse color of this light source"},
    {14007, "Sets the specular color of this light source"},
    {14008, "Sets the X position of this light source."},
    {14009, "Sets the Y position of this light source."},
    {14010, "Sets the Z position of this light source."},
    {14011, "Sets the (homogeneous) W position of this light source."},
    {20501, "Enables continuous display update of\nintermediate constructed geometry"},
    {20502, "Hides all parameters that are geometric,\nupon a successful completion of this function"},
    {20503, "Check to edit W independently or\nuncheck to also affect XYZ so point stays put"},
    {20504, "Negate (flip orientation) to returned object"},
    {20505, "Controls the size of drawn (control) points"},
    {20518, "Press to choose a file name."},
    {20519, "Press to choose a directory."},
    {20520, "Press to choose a font."},
    {20521, "Press to insert a symbol."},
    {20522, "Press to edit the color map."},
    {16501, "Controls the relative general mouse sensitivity."},
    {16502, "Controls the relative wheel mouse sensitivity."},
    {16503, "Controls the relative alternative mouse sensitivity."},
    {16504, "Check to enter alternative sensitivity mode.\n(See also built in MOUSE_SENS_MODE command)."},
    {17001, "Selects the color of the back facing geometry.\nThis color is also used to draw polylines."},
    {17002, "Selects the color of the front facing geometry."},
    {17003, "Selects the color of the bounding box."},
    {17004, "Selects the color of the normals of the vertices."},
    {17005, "Selects the color of the normals of the polygons."},
    {17006, "Selects the color of boundary edges."},
    {17007, "Selects the color of silhouette edges."},
    {17008, "Selects the color of tangent discontinuity edges."},
    {17009, "Selects the color of drawn points."},
    {17010, "Selects the color of polygonal wire-frame edges."},
    {17011, "Selects the color of drawn isoparametric curves.\nThis color is also used in drawing regular curves."},
    {17012, "Selects the color of drawn control meshes/polygons."},
    {17013, "Selects the color of drawn shadows."},
    {17014, "Selects the color of drawn contours."},
    {17015, "Selects the color of drawn isophotes."},
    {17016, "Selects the color of drawn knot lines."},
    {17017, "Selects the transparency level of the object.\nSet to zero to disable."},
    {17080, "Selects the specular power of the object surface."},
    {17081, "Selects the specular intensity of the object surface.\nSet to zero to disable."},
    {17019, "Controls the lengths of the drawn vertex/polygon normals."},
    {17018, "Controls the size of drawn points."},
    {17020, "Controls the line width of all drawn line geometry."},
    {17021, "Controls the number of isoparametric curves drawn for surfaces in the U direction."},
    {17022, "Controls the number of isoparametric curves drawn for surfaces in the V direction."},
    {17023, "Controls the number of isoparametric curves drawn for surfaces in the W direction."},
    {17024, "Controls the fineness of drawn polylines."},
    {17025, "Controls the zoffset of drawn polylines."},
    {17026, "Controls the fineness of drawn polygons."},
    {17027, "Controls the X coordinate of contours' direction."},
    {17028, "Controls the Y coordinate of contours' direction."},
    {17029, "Controls the Z coordinate of contours' direction."},
    {17030, "Controls the number of drawn contours."},
    {17031, "Controls the X coordinate of isophotes' direction."},
    {17032, "Controls the Y coordinate of isophotes' direction."},
    {17033, "Controls the Z coordinate of isophotes' direction."},
    {17034, "Controls the number of drawn isophotes."},
    {17035, "Toggles between uniform and adaptive polyline fineness control use."},
    {17036, "Toggles between uniform and adaptive polygon fineness control use."},
    {17037, "Check to draw the geometry shaded (i.e. solid)."},
    {17038, "Check to draw the geometry as wire-frame."},
    {17039, "controls how objects are shaded: No shading, using background color,\nusing flat shading, and using "
            "Gouraud shading."},
    {17040, "Check to draw back facing geometry\nUncheck to hide it."},
    {17041, "Check to draw front facing geometry\nUncheck to hide it"},
    {17042, "Check to draw vertex normals."},
    {17043, "Check to draw polygons' normals."},
    {17044, "Check to flip normal orientation."},
    {17045, "Check to draw the geometry as points."},
    {17046, "Check to draw the bounding box of the geometry."},
    {17047, "Check to draw the bounding box as wire-frame."},
    {17048, "Check to draw the bounding box shaded (solid)."},
    {17049, "Control the drawing of the bounding box transparently.\nSet to zero to disable."},
    {17050, "Check to draw shadows of the object onto the grid/shadow planes.\nMake sure at least one grid/shadow "
            "plane is enabled (see Grid/Shadow panel)."},
    {17051, "Check to draw reflections of the object onto the grid/shadow planes.\nMake sure at least one grid/shadow "
            "plane is enabled (see Grid/Shadow panel)."},
    {17052, "Check to draw the geometry as polygons."},
    {17053, "Check to draw the boundary curves of the geometry."},
    {17054, "Check to draw the silhouette edges of the geometry."},
    {17061, "Check to draw the contours of the geometry."},
    {17062, "Check to apply subtractive blend in (line) antialiasing."},
    {17060, "Check to draw the isophotes of the geometry."},
    {17055, "Check to draw the tangent discontinuities in the geometry."},
    {17056, "Check to draw interior (hidden) polygonal edges."},
    {17057, "Check to draw knot lines of the geometry."},
    {17058, "Check to draw isoparametric curves of surface geometry."},
    {17059, "Check to draw the control mesh/polygon of freeform geometry."},
    {17063, "Check to clip freeform geometry at poles, location where\nthe shape escapes to infinity."},
    {17064, "Check to show (iso) curves of surface boundary only, for trivariates.  Uncheck to show (iso) curves "
            "interior to trivariates as well."},
    {17065, "Check to enable uniform set to number of isoparametric curves (in order to set number for U, V and W "
            "directions at the same time)."},
    {17066, "Check to orient surface."},
    {17067, "Controls how many polygons are created per flat surface region."},
    {17073, "Check to allow the panel disable of advance attributes."},
    {17074, "Select the name of the attribute to handle.  An attribute\nis a pair of the form (name, data)."},
    {17075, "The type of the attribute's data."},
    {17076, "The value of the attribute."},
    {17077, "Create a whole-new attribute."},
    {17078, "Delete this attribute."},
    {17079, "Update this attribute in object."},
    {17068, "Select a texture image file."},
    {17069, "Set texture image name."},
    {17070, "Set X scaling of the texture image."},
    {17071, "Set Y scaling of the texture image."},
    {17072, "Add the selected texture attribute to the object."},
    {19501, "In gradient mode, selects the background color of graphics window top left position.\n In regular mode "
            "Selects the single background color of this graphics window."},
    {19502, "In gradient mode, selects the background color of this graphics window top right position."},
    {19503, "In gradient mode, selects the background color of this graphics window bottom left position."},
    {19504, "In gradient mode, selects the background color of this graphics window bottom right position."},
    {19505,
     "Check to set gradient background color mode.\nUncheck to set uniform background coloro of graphics window."},
    {19506, "Sets the ambient lighting color of this graphics window."},
    {19507, "Toggles between orthographic and perspective views."},
    {19508, "Controls the perspective's field of view (deformation)."},
    {19509, "Toggles between object- and screen-space transformation."},
    {19510, "Selects between depth cue options: None, exponentials,\na 2nd exponential function, or a linear function "
            "of the depth."},
    {19511, "Sets the depth cue (fog) color."},
    {19512, "Sets the density of the depth cueing."},
    {19513, "Toggles between two lighting and one lighting.\nTwo lighting positions a virtual additional light at "
            "antipodal direction."},
    {19514, "Toggles the use of display lists in the graphics display."},
    {19515, "Sets the near Z clipping plane.  For Perspective, must be positive.\nFor Orthographic projections\ncan be "
            "anything."},
    {19516, "Sets the far Z clipping plane.  Must be greater than near Z."},
    {19517, "Selects how many samples per pixels to use, allowing antialiasing."},
    {20001, "Rotation about the X axis, in degrees."},
    {20002, "Rotation about the Y axis, in degrees."},
    {20003, "Rotation about the Z axis, in degrees."},
    {20004, "Translation along the X axis."},
    {20005, "Translation along the Y axis."},
    {20006, "Translation along the Z axis."},
    {20007, "Scale factor along the X axis."},
    {20008, "Scale factor along the Y axis."},
    {20009, "Scale factor along the Z axis."},
    {20010, "Check to scale uniformly: changing one scale factor sets the other two."},
    {20011, "Select to rotate the selected objects by the angles below."},
    {20012, "Select to translate the selected objects by the amounts below."},
    {20013, "Select to scale the selected objects by the factors below."},
    {20014, "Apply the transformation to the selected objects."},
    {20015, "Reset the transformation matrices of the selected objects."},
    {20017, "Restore the matrices the selected objects had when the panel opened."},
    {20016, "Commit and close the panel"},
    {20019, "The time of the selected key frame."},
    {20024, "Check to interpolate the key frames piecewise linearly."},
    {20025, "Check to interpolate rotations through quaternions."},
};

// The count is derived from the array itself, so adding or removing a row needs no second edit. It
// can be worked out only where the initialiser is visible: the header declares the table without a
// bound, and sizeof on such an array does not compile. With a 4-byte id, 4 bytes of padding and an
// 8-byte pointer a row takes 16 bytes, so ten rows would give 160 / 16 = 10. The cast turns the
// unsigned size into the int that the search loop compares its index with.
const int VrnDspToolTipTableSize = static_cast<int>(sizeof(VrnDspToolTipTable) / sizeof(VrnDspToolTipTable[0]));

// The search is linear from the top and stops at the first match, so a second row with the same id
// would never be reached. The rows are not in ascending order (5102 stands before 5101, 13042
// before 13035, and 16501 follows 20522), so a binary search would miss ids unless the table were
// sorted first. For 9505 the loop passes seven rows and returns the text at index 7. The result
// points at a string literal, which lives as long as the program and must be neither freed nor
// written to.
const char *VrnDspToolTipOfId(int Id)
{
    // Valid indices run from 0 to the count less one, hence the strict comparison. An id without a
    // row costs a full pass over the table, and that happens once for each such widget, which is
    // acceptable while a panel is being set up but would be wasteful in a paint or mouse handler.
    // The ids in the table are all positive, whereas those wxWidgets hands out by itself for
    // wxID_ANY are negative, so widgets created without an explicit id end up here with no match.
    for (int i = 0; i < VrnDspToolTipTableSize; i++)
        if (VrnDspToolTipTable[i].Id == Id)
            return VrnDspToolTipTable[i].Text;
    // Null is the one sign that the id has no row. It cannot be confused with a found row as long
    // as each row carries a real string, as they do now; a row added with a null text would look
    // to callers just like a missing one. The caller that sets tooltips relies on this and tests
    // the pointer before it builds a string from it.
    return nullptr;
}

// Handles a single window and does not look at its children; the recursive walk calls it once per
// window. Since a window that has a tooltip is left alone, running it again over the same window
// changes nothing, and a panel can give a widget a special text simply by setting it beforehand.
// The same rule means that this function cannot refresh a text that is already showing: the old
// tooltip has to be removed first for the table's text to be taken.
void VrnDspSetToolTipFromTable(wxWindow *Window)
{
    // The order of the two tests matters: the null check comes first and || stops there, so
    // GetToolTip is not called through a null pointer. The second test is what lets a text set by
    // a panel's own code win over the table. It also comes before the lookup, so a repeated pass
    // over a finished panel skips the table search for the widgets that were already served.
    if (Window == nullptr || Window->GetToolTip() != nullptr)
        return;
    // Declaring Text in the condition limits it to the branch where it is not null, so no wxString
    // is built from a null pointer and a window without a row keeps having no tooltip.
    // wxConvCurrent is itself a pointer to the conversion in force, hence the dereference. The
    // present texts are plain ASCII and come out the same under the usual locales; a row with
    // accented letters would depend on its bytes matching that conversion. The newline characters
    // inside some texts are passed on and break the tooltip into several lines.
    if (const char *Text = VrnDspToolTipOfId(Window->GetId()))
        Window->SetToolTip(wxString(Text, *wxConvCurrent));
}

// Node is a position in some parent's list of children, not the parent. The function walks depth
// first: each window is served before the windows inside it, and those before its next sibling.
// For a box holding two buttons and followed by a slider, the order is box, first button, second
// button, slider. Siblings are handled by the loop and only nesting by recursion, so the call
// depth follows how deeply the widgets are nested and not how many there are. An iterator that
// points at nothing makes it return at once.
void VrnDspSetToolTipsRecursive(wxWindowList::compatibility_iterator Node)
{
    // The iterator tests false once it has moved past the last sibling, which ends the loop; the
    // same test covers an empty list. Siblings that stand before the starting node are not
    // visited, so a caller that wants the whole row has to pass the first one. The step to the
    // next node is taken after the body has run, so nothing in the body may destroy the current
    // window or move it to another parent, as that would take its node out of the list being
    // walked.
    for (; Node; Node = Node->GetNext()) {
        // The pointer is borrowed from the parent's list: the parent window owns its children and
        // deletes them, so nothing is released here. It must refer to a live window, because the
        // check for children further down goes through it directly, without the null test that the
        // tooltip function makes for itself.
        wxWindow *Window = Node->GetData();
        // No result comes back, and none is needed: whether or not this window received a text,
        // the walk still goes on into its children. That matters for containers. A sizer box or
        // inner panel with an automatic id has no row and stays without a tooltip, yet a button
        // with id 9505 inside it is still reached and gets its text about playing the animation.
        // Turning a skipped window into an early exit would silently leave everything inside it
        // without tooltips.
        VrnDspSetToolTipFromTable(Window);
        // GetChildren refers to the window's own list, so the recursion walks the live children
        // and not a snapshot. The test for an empty list only saves a call for the many plain
        // controls that contain nothing; without it the first node of an empty list would test
        // false and the nested call would end immediately. The nested call starts at the first
        // child and therefore covers that whole level and what lies beneath it.
        if (!Window->GetChildren().empty())
            VrnDspSetToolTipsRecursive(Window->GetChildren().GetFirst());
    }
}

// This is the entry point for a finished panel. It reaches only windows that exist at the time of
// the call, so it belongs after the last widget has been created; if widgets are added later,
// calling it again serves the new ones and leaves the earlier ones as they are. The window passed
// in gets no tooltip itself, even when its own id has a row, because the walk begins one level
// below it. A null window is accepted and does nothing.
void VrnDspSetToolTipsOfWindow(wxWindow *Window)
{
    // The null test protects the GetChildren call. No test for an empty list is needed, since the
    // walk ends at once on an iterator that points at nothing. The first child is passed, and not
    // the window's own place in its parent's list, because the walk continues through later
    // siblings: starting from the window itself would also put tooltips on its neighbours.
    if (Window != nullptr)
        VrnDspSetToolTipsRecursive(Window->GetChildren().GetFirst());
}
