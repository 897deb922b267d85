/* A desktop stand-in for the tests: a small window at the top left of the  */
/* screen that, when the left button goes down on it, drags the files named */
/* on its command line the way a file manager does (the X drag and drop     */
/* protocol, through the toolkit), or with "--text T" the text T. Exits     */
/* when the drag ends.                                                       */
#include <cstdio>

#include <wx/app.h>
#include <wx/dnd.h>
#include <wx/frame.h>

namespace {

class SourceFrame : public wxFrame {
public:
    SourceFrame(const wxArrayString &Files)
        : wxFrame(nullptr, wxID_ANY, "drag source", wxPoint(0, 0), wxSize(60, 60), wxBORDER_NONE), Paths(Files)
    {
        Bind(wxEVT_LEFT_DOWN, &SourceFrame::OnDown, this);
    }

private:
    wxArrayString Paths;
    void OnDown(wxMouseEvent &)
    {
        wxFileDataObject Files;
        wxTextDataObject Text(Paths.size() == 2 && Paths[0] == "--text" ? Paths[1] : wxString());
        for (const wxString &P : Paths)
            Files.AddFile(P);
        wxDropSource Source(this);
        if (Text.GetTextLength() > 1)
            Source.SetData(Text);
        else
            Source.SetData(Files);
        wxDragResult R = Source.DoDragDrop(wxDrag_CopyOnly);
        std::printf("drag result %d\n", static_cast<int>(R));
        std::fflush(stdout);
        Close(true);
    }
};

class SourceApp : public wxApp {
public:
    bool OnInit() override
    {
        wxArrayString Files;
        for (int i = 1; i < argc; i++)
            Files.Add(argv[i]);
        auto *F = new SourceFrame(Files);
        F->Show();
        std::printf("ready\n");
        std::fflush(stdout);
        return true;
    }
};

} // namespace

wxIMPLEMENT_APP(SourceApp);
