/* The input reader: characters from the current line, refilled from the
 * re-evaluation line queue and then from the innermost include file. Queued
 * texts are owned copies, so an EXEC text may die before it is read. */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "vorn/ip_files.h"

#include "inpt_prsr.h"

namespace {

constexpr int QUEUE_SIZE = 1000;
constexpr std::size_t MAX_LINE_LEN = 100000;
constexpr int MAX_INCLUDE_DEPTH = 10;
/* EXEC runs its statement at once, inside the statement that called it;  */
/* a text that EXECs itself would otherwise recurse until the stack ends. */
constexpr int MAX_EXEC_DEPTH = 100;

struct InptIncludeFileStruct {
    std::string ShortName;
    std::string Dir;
    FILE *f;
    int LineNum = 0;
};

int GlblExecDepth = 0;

struct QueuedLine {
    std::string Text;
    bool Reeval = false;
};

int GlblUnGetChar = 0;
std::string GlblLine;
std::size_t GlblLinePos = 0;
int GlblLineSource = INPT_SRC_NONE;
std::vector<InptIncludeFileStruct> GlblIncludes;
QueuedLine GlblQueue[QUEUE_SIZE];
int GlblQueueWrite = 0, GlblQueueRead = 0;
int GlblEchoSource = 0;
/* Set while a text is parsed alone: its end is the end of all input. */
bool GlblTextAlone = false;

bool QueueEmpty()
{
    return GlblQueueWrite == GlblQueueRead;
}

void CloseIncludes()
{
    while (!GlblIncludes.empty()) {
        std::fclose(GlblIncludes.back().f);
        GlblIncludes.pop_back();
    }
}

/* One raw file line, at most MAX_LINE_LEN characters; the rest of a longer
 * line is dropped. False at end of file with nothing read. */
bool ReadFileLine(FILE *f, std::string &Line)
{
    Line.clear();
    int c;
    bool Any = false;
    while ((c = std::fgetc(f)) != EOF) {
        Any = true;
        if (c == '\n')
            break;
        if (Line.size() < MAX_LINE_LEN)
            Line.push_back(static_cast<char>(c));
    }
    return Any;
}

/* A control character (a line end's carriage return apart) cuts a file   */
/* line short: say so, with the line, rather than lose its rest silently. */
void ReportControlChar(const InptIncludeFileStruct &Inc, const std::string &Raw)
{
    for (std::size_t i = 0; i < Raw.size(); i++) {
        unsigned char c = static_cast<unsigned char>(Raw[i]);
        if (c == '\t' || (c >= 32 && c != 127) || (c == '\r' && i + 1 == Raw.size()))
            continue;
        TarvexInterpPrintf("%s, line %d: control character %d ends the line - rest of line ignored",
                           Inc.ShortName.c_str(), Inc.LineNum, c);
        return;
    }
}

/* Builds the current line from a file line: prompt, tabs expanded to the
 * next multiple of 8, cut at the first control character or DEL. Bytes
 * from 128 up stay: scripts are UTF-8 text. */
void SetFileLine(const std::string &Prompt, const std::string &Raw)
{
    GlblLine = Prompt;
    std::size_t Col = 0;
    for (char ch : Raw) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c == '\t') {
            do {
                GlblLine.push_back(' ');
                Col++;
            } while (Col % 8 != 0);
        } else if (c < 32 || c == 127)
            break;
        else {
            GlblLine.push_back(ch);
            Col++;
        }
        if (GlblLine.size() >= MAX_LINE_LEN)
            break;
    }
    GlblLinePos = Prompt.size();
}

void NextLine()
{
    bool Fresh = GlblLinePos >= GlblLine.size();
    while (GlblLinePos >= GlblLine.size()) {
        if (GlblTextAlone) {
            GlblLine.clear();
            GlblLinePos = 0;
            InptUnwind(1);
        }
        if (!QueueEmpty()) {
            QueuedLine &q = GlblQueue[GlblQueueRead];
            GlblLine.swap(q.Text);
            q.Text.clear();
            GlblLineSource = q.Reeval ? INPT_SRC_REEVAL : INPT_SRC_QUEUE;
            GlblQueueRead = (GlblQueueRead + 1) % QUEUE_SIZE;
            GlblLinePos = 0;
            continue;
        }
        if (GlblIncludes.empty()) {
            GlblLine.clear();
            GlblLinePos = 0;
            InptUnwind(1);
        }
        InptIncludeFileStruct &Inc = GlblIncludes.back();
        std::string Prompt = Inc.ShortName + " > ", Raw;
        GlblLineSource = INPT_SRC_FILE;
        if (!ReadFileLine(Inc.f, Raw)) {
            std::fclose(Inc.f);
            GlblIncludes.pop_back();
            Raw.clear();
        } else {
            Inc.LineNum++;
            ReportControlChar(Inc, Raw);
        }
        SetFileLine(Prompt, Raw);
        if (GlblEchoSource && GlblLinePos < GlblLine.size())
            TarvexInterpPutStr(GlblLine.c_str());
    }
    /* A display server connected with its echo on receives each line. */
    if (Fresh && GlblLinePos < GlblLine.size())
        IPSocEchoLine(GlblLine.c_str() + GlblLinePos);
}

bool HasVrnExtension(const std::string &Name)
{
    return Name.find(".vrn") != std::string::npos || Name.find(".VRN") != std::string::npos;
}

FILE *TryOpen(const std::string &Path)
{
    return std::fopen(Path.c_str(), "r");
}

} // namespace

int InptPrsrGetChar(int InString)
{
    if (GlblUnGetChar != 0) {
        int c = GlblUnGetChar;
        GlblUnGetChar = 0;
        return c;
    }
    NextLine();
    int c = static_cast<unsigned char>(GlblLine[GlblLinePos++]);
    if (c == '#' && !InString) {
        GlblLinePos = GlblLine.size();
        return ' ';
    }
    return c;
}

int InptPrsrUnGetChar(int c)
{
    GlblUnGetChar = c;
    return c;
}

bool InptPrsrInputPending()
{
    return !QueueEmpty() || !GlblIncludes.empty() || GlblLinePos < GlblLine.size() || GlblUnGetChar != 0;
}

int InptPrsrSetEchoSource(int Echo)
{
    int Old = GlblEchoSource;
    GlblEchoSource = Echo;
    return Old;
}

int InptPrsrLineSource()
{
    return GlblLineSource;
}

void InptPrsrFlushInput(bool Skip)
{
    GlblQueueRead = GlblQueueWrite;
    for (QueuedLine &q : GlblQueue)
        q.Text.clear();
    bool HadFiles = !GlblIncludes.empty();
    CloseIncludes();
    if (!HadFiles && Skip && GlblLastToken != INPT_TKN_TOKENEND) {
        /* Skip the rest of the broken statement on the current line only. */
        if (GlblUnGetChar == ';') {
            GlblUnGetChar = 0;
            return;
        }
        GlblUnGetChar = 0;
        while (GlblLinePos < GlblLine.size()) {
            char c = GlblLine[GlblLinePos++];
            if (c == ';')
                break;
        }
    }
}

ParseTree *InptPrsrParseTextAlone(const std::string &Text)
{
    /* The reader's place in the current input, back on every way out. */
    struct Saved {
        std::string Line = GlblLine;
        std::size_t Pos = GlblLinePos;
        int UnGet = GlblUnGetChar, Source = GlblLineSource, LastToken = GlblLastToken;
        bool Alone = GlblTextAlone;
        ~Saved()
        {
            GlblLine = Line;
            GlblLinePos = Pos;
            GlblUnGetChar = UnGet;
            GlblLineSource = Source;
            GlblLastToken = LastToken;
            GlblTextAlone = Alone;
        }
    } Keep;
    GlblLine = Text;
    GlblLinePos = 0;
    GlblUnGetChar = 0;
    GlblLineSource = INPT_SRC_REEVAL;
    GlblTextAlone = true;
    return InptPrsrParseExpression();
}

void InptPrsrDropCurrentLine()
{
    GlblLine.clear();
    GlblLinePos = 0;
    GlblUnGetChar = 0;
}

static void QueueText(const char *Text, bool Reeval)
{
    GlblQueue[GlblQueueWrite].Text = Text != nullptr ? Text : "";
    GlblQueue[GlblQueueWrite].Reeval = Reeval;
    GlblQueueWrite = (GlblQueueWrite + 1) % QUEUE_SIZE;
    if (GlblQueueWrite == GlblQueueRead)
        VornNonFatalError("Reevaluation input line queue is full");
}

void InptPrsrQueueLine(const char *Text)
{
    QueueText(Text, false);
}

void InptPrsrQueueReevalLine(const char *Text)
{
    QueueText(Text, true);
}

void InptPrsrFileInclude(const char *FileName)
{
    if (GlblIncludes.size() >= MAX_INCLUDE_DEPTH) {
        TarvexInterpPutStr("File nesting too deep - ignored");
        return;
    }
    std::string Name = FileName != nullptr ? FileName : "";
    if (!HasVrnExtension(Name))
        Name += ".vrn";

    FILE *f = TryOpen(Name);
    if (f == nullptr && !GlblIncludes.empty() && !GlblIncludes.back().Dir.empty()) {
        std::string Path = GlblIncludes.back().Dir + Name;
        if ((f = TryOpen(Path)) != nullptr)
            Name = Path;
    }
    if (f == nullptr) {
        if (const char *Env = std::getenv("VORN_INCLUDE")) {
            std::string Dirs(Env, strnlen(Env, 511));
            std::size_t Pos = 0;
            while (f == nullptr && Pos <= Dirs.size()) {
                std::size_t Sep = Dirs.find_first_of(";:", Pos);
                if (Sep == std::string::npos)
                    Sep = Dirs.size();
                std::string Dir = Dirs.substr(Pos, Sep - Pos);
                if (!Dir.empty()) {
                    std::string Path = Dir + "/" + Name;
                    if ((f = TryOpen(Path)) != nullptr)
                        Name = Path;
                }
                Pos = Sep + 1;
            }
        }
    }
    if (f == nullptr) {
        TarvexInterpPrintf("Cannt open file %s - ignored", Name.c_str());
        return;
    }

    InptIncludeFileStruct Inc;
    std::size_t Sep = Name.find_last_of('/');
    if (Sep == 0 || Sep == std::string::npos) {
        Inc.ShortName = Name;
        Inc.Dir.clear();
    } else {
        Inc.ShortName = Name.substr(Sep + 1);
        Inc.Dir = Name.substr(0, Sep + 1);
    }
    Inc.ShortName = Inc.ShortName.substr(0, 30);
    std::size_t Ext = Inc.ShortName.find(".vrn");
    std::size_t ExtU = Inc.ShortName.find(".VRN");
    Ext = std::min(Ext, ExtU);
    if (Ext != std::string::npos)
        Inc.ShortName.resize(Ext);
    Inc.f = f;
    GlblIncludes.push_back(std::move(Inc));
}

void VornExecOneLine(const char *Text)
{
    if (GlblExecDepth >= MAX_EXEC_DEPTH) {
        TarvexInterpPutStr("EXEC nesting too deep - ignored");
        return;
    }
    struct DepthGuard {
        DepthGuard() { GlblExecDepth++; }
        ~DepthGuard() { GlblExecDepth--; }
    } Guard;
    InptPrsrQueueLine(Text);
    if (Text == nullptr || std::strchr(Text, ';') == nullptr)
        InptPrsrQueueLine(";");
    if (!InptPrsrExecStatement())
        InptPrsrPrintError();
}
