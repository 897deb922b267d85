/* Buffers, programs and shapes of the OpenGL 3.2 renderer. */
#include <GL/glew.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "GrOgl3Renderer.h"
#include "VrnDspBsLog.h"

namespace gr {

// Owns OpenGL buffers, shader programs and vertex arrays, each deleted together with its record. A
// buffer gets its storage when made and can later be rewritten from its start. A program compiles
// its two shaders, fixes its input and output locations, links, and then ties its uniform blocks
// to binding points. The objects program can take its sources from files, with the built-in text
// behind them, while a shape joins a program, a vertex array and its buffers. Making and deleting
// these objects calls OpenGL at once, so the context must be current both times.
Ogl3Buffer::Ogl3Buffer(unsigned int TargetIn, std::size_t SizeIn, const void *Data, unsigned int UsageIn)
    : Target(TargetIn), Size(SizeIn), Usage(UsageIn)
{
    GLuint n = 0;
    glGenBuffers(1, &n);
    Name = n;
    glBindBuffer(Target, Name);
    glBufferData(Target, static_cast<GLsizeiptr>(Size), Data, Usage);
}

std::unique_ptr<Ogl3Buffer> Ogl3Buffer::Over(unsigned int TargetIn, std::size_t SizeIn, const void *Data,
                                             unsigned int UsageIn)
{
    if (GLEW_AMD_pinned_memory && Data != nullptr && SizeIn > 0) {
        // Older errors are drained first, or the check after the upload would blame them on the
        // pinning. The limit of eight keeps a context that goes on reporting errors from hanging
        // the loop.
        for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; i++) {
        }
        auto B = std::make_unique<Ogl3Buffer>(GL_EXTERNAL_VIRTUAL_MEMORY_BUFFER_AMD, SizeIn, Data, UsageIn);
        glBindBuffer(GL_EXTERNAL_VIRTUAL_MEMORY_BUFFER_AMD, 0);
        if (glGetError() == GL_NO_ERROR) {
            // A buffer name can be bound to other targets than its first, so later binds use the
            // caller's. On an error B is deleted as it leaves scope and the plain copy below is
            // made.
            B->Target = TargetIn;
            B->Pinned = true;
            return B;
        }
    }
    return std::make_unique<Ogl3Buffer>(TargetIn, SizeIn, Data, UsageIn);
}

Ogl3Buffer::~Ogl3Buffer()
{
    GLuint n = Name;
    if (n != 0)
        glDeleteBuffers(1, &n);
}

void Ogl3Buffer::Replace(const void *Data, std::size_t Bytes)
{
    // For an index buffer this bind also changes the vertex array that is bound at the time.
    glBindBuffer(Target, Name);
    // A range past the end makes glBufferSubData fail and write nothing, so the count is cut: with
    // Size 16 and Bytes 32, 16 bytes are written.
    glBufferSubData(Target, 0, static_cast<GLsizeiptr>(Bytes < Size ? Bytes : Size), Data);
}

std::unique_ptr<Ogl3Buffer> Ogl3Buffer::CopyWithUsage(unsigned int UsageIn) const
{
    auto Copy = std::make_unique<Ogl3Buffer>(Target, Size, nullptr, UsageIn);
    // The two copy targets exist for such transfers, so Name need not be bound to a target that
    // drawing uses.
    glBindBuffer(GL_COPY_READ_BUFFER, Name);
    glBindBuffer(GL_COPY_WRITE_BUFFER, Copy->Name);
    glCopyBufferSubData(GL_COPY_READ_BUFFER, GL_COPY_WRITE_BUFFER, 0, 0, static_cast<GLsizeiptr>(Size));
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    glBindBuffer(GL_COPY_WRITE_BUFFER, 0);
    return Copy;
}

void Ogl3Buffer::BindBase(unsigned int Point) const
{
    glBindBufferBase(GL_UNIFORM_BUFFER, Point, Name);
}

namespace {

const GLsizei INFO_LOG_SIZE = 8192;

void LogInfo(const char *What, const char *Title, const char *Log)
{
    std::string Msg = std::string("The ") + Title + " " + What + ":\n" + Log;
    // Msg starts with fixed text, so it is not empty and back() is valid.
    if (Msg.back() != '\n')
        Msg += '\n';
    TarvexLogPutStr(Msg.c_str(), 2);
}

/* A compiled shader, or 0 with the driver's message logged. */
GLuint Compile(GLenum Type, const std::string &Source, const char *Title)
{
    GLuint S = glCreateShader(Type);
    const char *Text = Source.c_str();
    glShaderSource(S, 1, &Text, nullptr);
    glCompileShader(S);
    GLint Ok = GL_FALSE;
    glGetShaderiv(S, GL_COMPILE_STATUS, &Ok);
    if (Ok == GL_TRUE)
        return S;
    // Starts as an empty string, so LogInfo gets terminated text even if the driver writes
    // nothing. Longer messages are cut to 8191 characters.
    char Log[INFO_LOG_SIZE] = "";
    glGetShaderInfoLog(S, INFO_LOG_SIZE, nullptr, Log);
    std::string What = std::string(Type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader does not compile";
    LogInfo(What.c_str(), Title, Log);
    glDeleteShader(S);
    return 0;
}

} /* namespace */

void Ogl3Program::Build(const char *Title, const std::string &VertexSource, const std::string &FragmentSource,
                        const std::vector<Binding> &Attributes, const std::vector<Binding> &Blocks,
                        const std::string &BuiltInVertex, const std::string &BuiltInFragment)
{
    Program = glCreateProgram();
    const std::string *Src[2] = {&VertexSource, &FragmentSource}, *Fallback[2] = {&BuiltInVertex, &BuiltInFragment};
    const GLenum Types[2] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
    for (int i = 0; i < 2; i++) {
        Shaders[i] = Compile(Types[i], *Src[i], Title);
        // Without a fallback text the stage stays 0 and is not attached below.
        if (Shaders[i] == 0 && !Fallback[i]->empty()) {
            std::string Msg = std::string("The ") + Title + " program uses its built-in " +
                              (i == 0 ? "vertex" : "fragment") + " shader instead.\n";
            TarvexLogPutStr(Msg.c_str(), 1);
            Shaders[i] = Compile(Types[i], *Fallback[i], Title);
        }
        if (Shaders[i] != 0)
            glAttachShader(Program, Shaders[i]);
    }
    for (const Binding &A : Attributes)
        glBindAttribLocation(Program, A.Index, A.Name);
    // Like the attribute locations, this takes effect at the next link, so it has to come before
    // glLinkProgram.
    glBindFragDataLocation(Program, 0, "out_color");
    glLinkProgram(Program);
    GLint Ok = GL_FALSE;
    glGetProgramiv(Program, GL_LINK_STATUS, &Ok);
    LinkOk = Ok == GL_TRUE;
    if (!LinkOk) {
        char Log[INFO_LOG_SIZE] = "";
        glGetProgramInfoLog(Program, INFO_LOG_SIZE, nullptr, Log);
        LogInfo("program does not link", Title, Log);
        return;
    }
    for (const Binding &B : Blocks) {
        // Block indices exist once the program is linked. A block the linker dropped as unused
        // gives GL_INVALID_INDEX and is passed over.
        GLuint Index = glGetUniformBlockIndex(Program, B.Name);
        if (Index != GL_INVALID_INDEX)
            glUniformBlockBinding(Program, Index, B.Index);
    }
}

Ogl3Program::~Ogl3Program()
{
    // A shader still attached is just marked here; OpenGL frees it when the program goes.
    for (GLuint S : Shaders)
        if (S != 0)
            glDeleteShader(S);
    if (Program != 0)
        glDeleteProgram(Program);
}

namespace {

/* The source of a shader file; a missing file is written from the built-in */
/* text (whole or not at all: a concurrent start never reads half a file).  */
std::string ShaderFileSource(const std::string &Path, const std::string &BuiltIn)
{
    std::ifstream In(Path, std::ios::binary);
    if (In) {
        std::stringstream Text;
        Text << In.rdbuf();
        return Text.str();
    }
    // The temporary file lies beside the target so that rename stays within one file system, and
    // the process number keeps two starts apart: process 42 writes Path + ".tmp42".
    std::string Temp = Path + ".tmp" + std::to_string(getpid());
    {
        std::ofstream Out(Temp, std::ios::binary | std::ios::trunc);
        Out << BuiltIn;
        // Closing flushes the text, so a full disk shows in the stream's state before the file
        // gets its final name.
        Out.close();
        if (!Out) {
            std::remove(Temp.c_str());
            return BuiltIn;
        }
    }
    if (std::rename(Temp.c_str(), Path.c_str()) != 0)
        std::remove(Temp.c_str());
    return BuiltIn;
}

} /* namespace */

Ogl3ObjectsProgram::Ogl3ObjectsProgram(const std::string &ShadersDir)
{
    std::string Vs = Ogl3ShaderSource(OGL3_OBJECTS, false), Fs = Ogl3ShaderSource(OGL3_OBJECTS, true);
    const Ogl3ProgramLayout &L = Ogl3Layout(OGL3_OBJECTS);
    if (ShadersDir.empty()) {
        Build(L.Title, Vs, Fs, L.Attributes, L.Blocks);
        FromBuiltIn = true;
    } else {
        std::string FileVs = ShaderFileSource(ShadersDir + "/Ogl3ObjectVS.glsl", Vs),
                    FileFs = ShaderFileSource(ShadersDir + "/Ogl3ObjectFS.glsl", Fs);
        Build(L.Title, FileVs, FileFs, L.Attributes, L.Blocks, Vs, Fs);
        // Compares texts, not origins: an unedited file counts as built-in, and one changed byte
        // in either file does not.
        FromBuiltIn = FileVs == Vs && FileFs == Fs;
    }
    // glUniform1i writes to the program in use, hence the bind. The value stays with the program,
    // so texture unit 0 is set once.
    glUseProgram(Id());
    glUniform1i(glGetUniformLocation(Id(), "DiffuseMap"), 0);
    glUseProgram(0);
}

Ogl3Shape::Ogl3Shape(Ogl3ProgramKind Kind) : Program(MakeOgl3Program(Kind))
{
    GLuint a = 0;
    glGenVertexArrays(1, &a);
    VertexArray = a;
}

Ogl3Shape::~Ogl3Shape()
{
    GLuint a = VertexArray;
    if (a != 0)
        glDeleteVertexArrays(1, &a);
}

void Ogl3Shape::SetVertices(std::unique_ptr<Ogl3Buffer> Buffer, int Components, bool WithColor)
{
    Vertices = std::move(Buffer);
    glBindVertexArray(VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, Vertices->Name);
    // Bytes per vertex: 4 position floats make 16, and 4 colour floats more make 32, with the
    // colour starting at byte 16.
    GLsizei Stride = WithColor ? 32 : 16;
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, Components, GL_FLOAT, GL_FALSE, Stride, nullptr);
    if (WithColor) {
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, Stride, reinterpret_cast<const void *>(16));
    }
    // The index buffer binding is stored in the vertex array, so Indices must be made before
    // SetVertices is called, or draws with this array find no indices.
    if (Indices)
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, Indices->Name);
    glBindVertexArray(0);
}

} /* namespace gr */
