/* The Python interpreter plug-in as the modeller loads it, with a real
 * embedded Python and the kernel's binding on PYTHONPATH, under the
 * headless modeller host: texts run through the execute function the
 * plug-in registered, and each text the interpreter pane would get is one
 * log line of the host. */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include "TarvexPyTestHost.h"
#include "VrnDspActionValue.h"
#include "VrnDspDbObject.h"

namespace {

TarvexPyTestHostStruct &Py()
{
    return TarvexPyTestHostStruct::Get();
}

/* The texts Text made the plug-in print, in order. */
std::vector<std::string> RunPy(const std::string &Text)
{
    Py().Sink.Texts.clear();
    Py().Exec(Text.c_str());
    std::vector<std::string> Out;
    Out.swap(Py().Sink.Texts);
    return Out;
}

std::string Joined(const std::vector<std::string> &Texts)
{
    std::string All;
    for (const std::string &t : Texts)
        All += "[" + t + "]";
    return All;
}

bool Has(const std::string &Text, const std::string &Part)
{
    return Text.find(Part) != std::string::npos;
}

class PythonPlugin : public testing::Test {
protected:
    void SetUp() override { ASSERT_NE(Py().Exec, nullptr) << Joined(Py().LoadLog); }
};

TEST_F(PythonPlugin, RegistersItsGroupAndInterpreter)
{
    EXPECT_TRUE(Has(Joined(Py().LoadLog), "\tRegistered \"Tarvex Python\".\n")) << Joined(Py().LoadLog);
    const VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_SWITCH_PYTHON_VER");
    ASSERT_NE(F, nullptr);
    EXPECT_STREQ(F->MenuLabel, "Switch Python version");
    EXPECT_EQ(F->Icon, nullptr);
    EXPECT_EQ(F->Flags, 0x1000005u);
    EXPECT_EQ(F->NumParams, 0);
}

/* Each statement's output is one text, printed before the next runs. */
TEST_F(PythonPlugin, EachStatementRunsAndPrintsByItself)
{
    struct Case {
        const char *Text;
        std::vector<std::string> Printed;
    } Cases[] = {
        {"print(1)", {"1\n"}},
        {"print(1)\nprint(2)\n", {"1\n", "2\n"}},
        {"print(1)\r\nprint(2)\r\n", {"1\n", "2\n"}},
        {"for i in range(2):\n\tprint(i)\n# c\nprint('100%')", {"0\n1\n", "100%\n"}},
        {"if 1:\n  print('a')\nelse:\n  print('b')", {"a\n"}},
        {"if 0:\n  print('a')\nelif 1:\n  print('b')\nelse:\n  print('c')", {"b\n"}},
        {"try:\n  1/0\nexcept ZeroDivisionError:\n  print('caught')\nfinally:\n  print('done')", {"caught\ndone\n"}},
        {"else_x = 3\nprint(else_x)", {"3\n"}},
        {"x = (1,\n2)\nprint(x)", {"(1, 2)\n"}},
        {"d = {'a': [1,\n2]}\nprint(d)", {"{'a': [1, 2]}\n"}},
        {"s = \"\"\"a\nb\"\"\"\nprint(len(s))", {"3\n"}},
        {"y = 1 + \\\n2\nprint(y)", {"3\n"}},
        {"def deco(f):\n  return f\n@deco\ndef g():\n  return 5\nprint(g())", {"5\n"}},
        {"class C:\n  a = 1\n\n  def f(self):\n    return 2\nprint(C().f())", {"2\n"}},
        {"# (\nprint(7)", {"7\n"}},
        {"print('#(')\nprint(8)", {"#(\n", "8\n"}},
        {"print('100% %s %d %n')", {"100% %s %d %n\n"}},
        {"x = 1", {}},
        {"", {}},
        {"print('é', end='')", {"é"}},
    };
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(RunPy(c.Text), c.Printed) << Joined(RunPy(c.Text));
    }
}

TEST_F(PythonPlugin, AnErrorPrintsItsTracebackAndTheNextStatementRuns)
{
    std::vector<std::string> Out = RunPy("print('a')\n1/0\nprint('z')\nundefined_name\nprint('y')");
    ASSERT_EQ(Out.size(), 5u) << Joined(Out);
    EXPECT_EQ(Out[0], "a\n");
    EXPECT_TRUE(Has(Out[1], "Traceback (most recent call last):\n")) << Out[1];
    EXPECT_TRUE(Has(Out[1], "ZeroDivisionError: division by zero\n")) << Out[1];
    EXPECT_EQ(Out[2], "z\n");
    EXPECT_TRUE(Has(Out[3], "NameError: name 'undefined_name' is not defined")) << Out[3];
    EXPECT_EQ(Out[4], "y\n");
    /* A statement that does not compile is reported alike. */
    Out = RunPy("print(\n\nprint('after')");
    ASSERT_FALSE(Out.empty());
    EXPECT_TRUE(Has(Out[0], "SyntaxError")) << Joined(Out);
}

TEST_F(PythonPlugin, AnExitEndsTheStatementNotTheProgram)
{
    struct Case {
        const char *Text, *Shown;
    } Cases[] = {
        {"import sys\nsys.exit(3)\nprint(4)", "SystemExit: 3\n"},
        {"raise SystemExit('bye')\nprint(4)", "SystemExit: bye\n"},
        {"import sys\nsys.exit()\nprint(4)", "SystemExit\n"},
        {"class Done(SystemExit):\n  pass\nraise Done(1)\nprint(4)", "Done: 1\n"},
    };
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.Text);
        std::vector<std::string> Out = RunPy(c.Text);
        ASSERT_GE(Out.size(), 2u) << Joined(Out);
        EXPECT_TRUE(Has(Out[Out.size() - 2], c.Shown)) << Joined(Out);
        EXPECT_EQ(Out.back(), "4\n");
    }
    EXPECT_EQ(RunPy("print('still here')"), std::vector<std::string>{"still here\n"});
}

/* The streams Python had before a run are in place after it, whatever    */
/* the script did with them; a capture object kept by a script writes     */
/* nowhere once its run ended.                                             */
TEST_F(PythonPlugin, TheStreamsOfBeforeAreBackAfterEveryRun)
{
    PyObject *Out = PySys_GetObject("stdout"), *Err = PySys_GetObject("stderr");
    ASSERT_NE(Out, nullptr);
    for (const char *Text : {"print(1)", "import sys\nsys.stdout = None\nsys.stderr = None", "1/0",
                             "import sys\nkept = sys.stdout\nprint(type(kept))"}) {
        SCOPED_TRACE(Text);
        RunPy(Text);
        EXPECT_EQ(PySys_GetObject("stdout"), Out);
        EXPECT_EQ(PySys_GetObject("stderr"), Err);
    }
    EXPECT_EQ(RunPy("print(kept is sys.stdout, kept.write('lost'))"), std::vector<std::string>{"False 0\n"});
}

TEST_F(PythonPlugin, TheCaptureTypeWritesFlushesAndCounts)
{
    EXPECT_EQ(RunPy("import sys\nprint(type(sys.stdout), type(sys.stderr) is type(sys.stdout))"),
              std::vector<std::string>{"<class 'stdeo.stdoutType'> True\n"});
    EXPECT_EQ(RunPy("import sys\nn = sys.stdout.write('héllo'); print(n, sys.stdout.flush())"),
              std::vector<std::string>{"héllo5 None\n"});
    EXPECT_EQ(RunPy("import sys, stdeo\nprint(stdeo.Stdout is type(sys.stdout), stdeo.Stdout().write('x'))"),
              std::vector<std::string>{"True 0\n"});
    /* What goes to sys.stderr is printed after what went to sys.stdout.   */
    EXPECT_EQ(RunPy("import sys\nsys.stderr.write('e')\nprint('o')\n"), (std::vector<std::string>{"e", "o\n"}));
    EXPECT_EQ(RunPy("import sys\nsys.stderr.write('e'); print('o')\n"), (std::vector<std::string>{"o\n", "e"}));
    std::vector<std::string> Bad = RunPy("import sys\nsys.stdout.write(5)");
    ASSERT_EQ(Bad.size(), 1u);
    EXPECT_TRUE(Has(Bad[0], "TypeError")) << Bad[0];
}

TEST_F(PythonPlugin, TheKernelsModulesAreImportedAtStart)
{
    EXPECT_EQ(RunPy("print(vorn.point(1, 2, 3).coords, point(4, 5, 6).coords, vorninit.E3 == E3)"),
              std::vector<std::string>{"(1.0, 2.0, 3.0) (4.0, 5.0, 6.0) True\n"});
    /* Python's own list is left alone by the start-up names. */
    EXPECT_EQ(RunPy("print(list((1, 2)))"), std::vector<std::string>{"[1, 2]\n"});
}

/* The scene's geometry nodes, by name. */
std::vector<VrnDspDbObjectClass *> GeometryNodes()
{
    std::vector<VrnDspDbObjectClass *> Nodes;
    VrnDspDbObjectClass *Root = Py().DB.ActiveScene->GeomRoot;
    for (int i = 0; i < Root->NumChildren(); i++)
        Nodes.push_back(Root->Child(i));
    return Nodes;
}

TEST_F(PythonPlugin, ViewObjInsertsACopyUnderTheGlobalsName)
{
    size_t Before = GeometryNodes().size();
    std::vector<std::string> Out =
        RunPy("import sys\np = vorn.point(1, 2, 3)\nsys.stdout.viewobj(p)\nprint(p.coords, repr(p))");
    /* The host's report of the insertion, then the script's print. */
    ASSERT_EQ(Out.size(), 2u) << Joined(Out);
    EXPECT_TRUE(Has(Out[0], "Processed \"p_#")) << Out[0];
    EXPECT_TRUE(Has(Out[1], "(1.0, 2.0, 3.0) <vorn point at 0x")) << Out[1];
    std::vector<VrnDspDbObjectClass *> Nodes = GeometryNodes();
    ASSERT_EQ(Nodes.size(), Before + 1);
    VrnDspDbObjectClass *New = Nodes.back();
    std::string Name = New->GetName(true);
    EXPECT_EQ(Name.rfind("p_#", 0), 0u) << Name;
    /* The scene holds a copy: the script's object is not the scene's. */
    char Address[32];
    std::snprintf(Address, sizeof Address, "%p", static_cast<void *>(New->Obj));
    EXPECT_FALSE(Has(Out[1], Address)) << Out[1] << " " << Address;
    ASSERT_TRUE(IP_IS_POINT_OBJ(New->Obj));
    EXPECT_EQ(New->Obj->U.Pt[2], 3.0);

    /* Shown again under that name, it takes the place of the first, as   */
    /* the script language's viewobj does; held by no global, an object    */
    /* keeps the name it carries.                                          */
    RunPy("p = vorn.point(4, 5, 6)\nsys.stdout.viewobj(p)\nq = vorn.point(0, 0, 0)\nq.name = 'own'\n"
          "sys.stdout.viewobj(vorn.list(q)[0])");
    Nodes = GeometryNodes();
    ASSERT_EQ(Nodes.size(), Before + 2);
    EXPECT_EQ(std::string(Nodes[Before]->GetName(true)), Name);
    ASSERT_TRUE(IP_IS_POINT_OBJ(Nodes[Before]->Obj));
    EXPECT_EQ(Nodes[Before]->Obj->U.Pt[0], 4.0);
    EXPECT_EQ(std::string(Nodes[Before + 1]->GetName(true)).rfind("own", 0), 0u) << Nodes[Before + 1]->GetName(true);
}

TEST_F(PythonPlugin, ViewObjRefusesWhatIsNoKernelObject)
{
    size_t Before = GeometryNodes().size();
    struct Case {
        const char *Text, *Error;
    } Cases[] = {
        {"sys.stdout.viewobj(5)", "AttributeError"},
        {"class Fake:\n  this = 1\nsys.stdout.viewobj(Fake())", "TypeError: viewobj: a kernel object of module vorn"},
        {"class Kind:\n  this = vorn.point(0, 0, 0).this.__class__\nsys.stdout.viewobj(Kind())", "TypeError"},
        {"import datetime\nclass Cap:\n  this = datetime.datetime_CAPI\nsys.stdout.viewobj(Cap())",
         "TypeError: viewobj: a kernel object of module vorn"},
        {"sys.stdout.viewobj()", "TypeError"},
    };
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.Text);
        std::vector<std::string> Out = RunPy(std::string("import sys\n") + c.Text);
        ASSERT_FALSE(Out.empty());
        EXPECT_TRUE(Has(Out.back(), c.Error)) << Joined(Out);
    }
    EXPECT_EQ(GeometryNodes().size(), Before);
}

/* The menu entry reports the flag when asked and toggles it when applied. */
TEST_F(PythonPlugin, SwitchPythonVersionTogglesOnlyWhenApplied)
{
    VrnMdlrFuncTableStruct *F = VrnMdlrClass::FindFuncByStrId("VRN_MDLR_SWITCH_PYTHON_VER");
    ASSERT_NE(F, nullptr);
    auto Call = [F](int Event, VrnDspActionValueStruct *Value) {
        VrnMdlrFuncInfoClass FI(F->FuncId, nullptr);
        FI.CBFunc = Event;
        FI.PendingTrigger = reinterpret_cast<std::intptr_t>(Value);
        F->Func(&FI);
    };
    auto Flag = [&Call] {
        VrnDspActionValueStruct Value{};
        Value.Query = true;
        Call(0, &Value);
        Call(0, &Value);
        return std::string(reinterpret_cast<const char *>(Value.Value));
    };
    EXPECT_EQ(Flag(), "1");
    VrnDspActionValueStruct Applied{};
    Call(0, &Applied);
    EXPECT_EQ(Flag(), "0");
    Call(0, nullptr);
    EXPECT_EQ(Flag(), "1");
    /* The testing procedure's steps: event 1 makes no change, OK applies. */
    Call(1, nullptr);
    EXPECT_EQ(Flag(), "1");
    Call(6, nullptr);
    Call(6, nullptr);
    EXPECT_EQ(Flag(), "1");
}

} // namespace

#undef PY_SSIZE_T_CLEAN
