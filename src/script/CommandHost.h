// The receiver of command text: executes lines, script files and functions, and holds the language's built-ins.
#pragma once

#include <cstddef>

#include "script/FunctionTable.h"
#include "script/SearchPathList.h"
#include "util/NameSet.h"
#include "util/String.h"
#include "util/TokenStream.h"

namespace tb {

// Every token position of a text is offered to HandleCommand, which recognises a command word at
// the cursor (reading its arguments at fixed offsets) or not. A derived class (the console scene,
// and scenes derived from it) tests its own words first and, when none matches, returns the result
// of the base HandleCommand.
//
// The base recognises the language's own words, in this order:
//   COMPILE / SCOMPILE  "file" | CLEAR     collect function definitions (scene / static table)
//   PATH / STATICPATH / SPATH  = "dir" | CLEAR   search paths (scene / static list)
//   CALL name (args)                       function call (CALL followed by anything but "=")
//   call = "file"                          runs a script file (any letter case)
//   name (args)                            a defined function, tried last
// Built-ins leave the cursor where they found it; a function call moves it past its arguments.
class CommandHost {
public:
    // Longest text a function call may expand to; a longer expansion is not executed.
    static constexpr size_t kMaxExpandedBody = size_t(1) << 20;
    // Deepest nesting of file runs and function calls (each distinct name could otherwise add a
    // level and exhaust the stack).
    static constexpr int kMaxNesting = 64;
    // Most file runs and function calls, and most expanded function text, within one outermost
    // execution (calls that each call several others multiply without end otherwise).
    static constexpr size_t kMaxRunsPerExecution = 65536;
    static constexpr size_t kMaxTextPerExecution = size_t(64) << 20;

    CommandHost();
    virtual ~CommandHost();
    CommandHost(const CommandHost&) = delete;
    CommandHost& operator=(const CommandHost&) = delete;

    // True when the tokens at the cursor formed a command that was executed.
    virtual int HandleCommand(TokenStream& tokens);
    // Tokenizes text and offers every position to HandleCommand (at least once, even for an empty
    // text). True when any position was handled.
    virtual int ExecuteLine(const char* text);

    // Offers every position of an already tokenized stream, from 0, to HandleCommand.
    int ExecuteTokens(TokenStream& tokens);
    // call = "name": found as written, then through the scene's and the static search paths. 0 when
    // no file was found, the file is already running, or nothing in it was handled.
    int RunFile(const char* name);
    // COMPILE / SCOMPILE of a file: 1 when found (also when skipped as already being compiled).
    int CompileFile(const char* name, bool intoStatic);
    // Collects the function definitions of a text (and its "# INCLUDE" / "# SINCLUDE" files).
    int CompileText(const char* text, bool intoStatic);
    // The function call at the cursor (CALL name, name (args), or bare name). Moves the cursor to the
    // last token of the call. 0 when no such function exists or nothing of its body was handled.
    int CallFunction(TokenStream& tokens);

    SearchPathList& SearchPaths() { return m_searchPaths; }
    FunctionTable& Functions() { return m_functions; }

    // Shared by every host for the whole run.
    static SearchPathList& StaticSearchPaths();
    static FunctionTable& StaticFunctions();
    // Names being run, upper-cased: files run by call, files being compiled, scene and static
    // functions being called.
    static NameSet& RunningFiles();
    static NameSet& CompilingFiles();
    static NameSet& RunningSceneFunctions();
    static NameSet& RunningStaticFunctions();

    // Builds the text of a function body from its tokens [first, last) as definitions store it.
    static string BuildFunctionBody(const TokenStream& tokens, int first, int last);
    // Replaces "$" + parameter by the matching argument in one pass (inserted text is not searched
    // again; the first parameter in order that matches wins). 0 when the result would exceed
    // kMaxExpandedBody.
    static int ExpandBody(const string& body, const string& parameters, const GrowArray<string>& arguments,
                          string& out);

protected:
    // The language's own words (no function lookup); HandleCommand adds the function call.
    int HandleLanguageCommand(TokenStream& tokens);

private:
    int HandlePathCommand(TokenStream& tokens, SearchPathList& list);
    int HandleCompileCommand(TokenStream& tokens, bool intoStatic);
    int ReadDefinition(TokenStream& tokens, bool intoStatic);

    SearchPathList m_searchPaths;
    FunctionTable m_functions;
};

} // namespace tb
