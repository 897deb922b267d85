/* Reading back what a test made: a file's text, a command's output and  */
/* what an independent tool reads in an STL file.                        */
#ifndef TARVEX_TEST_FILES_H
#define TARVEX_TEST_FILES_H

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

/* A file's whole text ("" when it cannot be read).                      */
inline std::string ReadFile(const std::string &Path)
{
    std::ifstream In(Path);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
}

/* What a shell command prints (standard output), read to its end.       */
inline std::string CommandOutput(const std::string &Cmd)
{
    std::string Out;
    if (FILE *p = popen(Cmd.c_str(), "r")) {
        char Buf[512];
        while (std::fgets(Buf, sizeof(Buf), p) != nullptr)
            Out += Buf;
        pclose(p);
    }
    return Out;
}

/* The facet count admesh reads in an STL file, -1 when it reads none.   */
inline int AdmeshFacets(const std::string &Path)
{
    std::smatch M;
    std::string Text = CommandOutput("admesh '" + Path + "' 2>&1");
    return std::regex_search(Text, M, std::regex("Number of facets\\s*:\\s*(\\d+)")) ? std::stoi(M[1]) : -1;
}

/* ffprobe's frame count, size and rate of a movie's video stream, one   */
/* "key=value" line each; its error when it cannot read the file.        */
inline std::string ProbeMovie(const std::string &Path)
{
    return CommandOutput("ffprobe -v error -count_frames -select_streams v:0 -show_entries "
                         "stream=nb_read_frames,width,height,r_frame_rate -of default=noprint_wrappers=1 '" +
                         Path + "' 2>&1");
}

#endif /* TARVEX_TEST_FILES_H */
