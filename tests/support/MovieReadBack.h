/* Movies read back through OpenCV's FFmpeg reader, a demuxer and decoder  */
/* written independently of ours.                                           */
#ifndef MOVIE_READ_BACK_H
#define MOVIE_READ_BACK_H

#include <string>
#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/videoio.hpp>

struct MovieReadBack {
    bool Opened = false;
    double FramesReported = 0, Fps = 0;
    int Width = 0, Height = 0;
    std::vector<cv::Mat> Frames; /* Top row first, blue-green-red. */

    explicit MovieReadBack(const std::string &Path)
    {
        cv::VideoCapture Cap(Path, cv::CAP_FFMPEG);
        Opened = Cap.isOpened();
        if (!Opened)
            return;
        FramesReported = Cap.get(cv::CAP_PROP_FRAME_COUNT);
        Fps = Cap.get(cv::CAP_PROP_FPS);
        Width = static_cast<int>(Cap.get(cv::CAP_PROP_FRAME_WIDTH));
        Height = static_cast<int>(Cap.get(cv::CAP_PROP_FRAME_HEIGHT));
        cv::Mat F;
        while (Cap.read(F))
            Frames.push_back(F.clone());
    }
    /* "r,g,b" of a pixel, row 0 at the top.                                */
    std::string Rgb(size_t Frame, int Col, int Row) const
    {
        const cv::Vec3b &p = Frames[Frame].at<cv::Vec3b>(Row, Col);
        return std::to_string(p[2]) + "," + std::to_string(p[1]) + "," + std::to_string(p[0]);
    }
};

#endif /* MOVIE_READ_BACK_H */
