#include "script/CommandHost.h"

#include <vector>

#include "util/FileReader.h"
#include "util/Log.h"

namespace tb {
namespace {

// Nesting of file runs, compiles and function calls across all hosts (the program is single-threaded),
// and the work done since the outermost of them started.
int g_nesting = 0;
size_t g_runsInExecution = 0;
size_t g_bytesInExecution = 0;

// One level of file run, compile or function call. Refused beyond the nesting limit, and once the
// outermost execution has run too many calls or too much expanded text: functions that each call
// the next several times would otherwise multiply into work without end.
class NestingLevel {
public:
    explicit NestingLevel(size_t textBytes = 0) {
        if (g_nesting == 0) {
            g_runsInExecution = 0;
            g_bytesInExecution = 0;
        }
        m_ok = g_nesting < CommandHost::kMaxNesting && g_runsInExecution < CommandHost::kMaxRunsPerExecution &&
               g_bytesInExecution + textBytes <= CommandHost::kMaxTextPerExecution;
        if (m_ok) {
            ++g_nesting;
            ++g_runsInExecution;
            g_bytesInExecution += textBytes;
        }
    }
    ~NestingLevel() { if (m_ok) --g_nesting; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
    bool Ok() const { return m_ok; }

private:
    bool m_ok;
};

// Files being run by call, by their identity (alongside the names as written).
NameSet& RunningFileIdentities() {
    static NameSet set;
    return set;
}

// Quoted-string text written back so the tokenizer reads the same bytes again.
string EscapeForQuotes(const string& text) {
    string out;
    for (size_t i = 0; i < text.length(); ++i) {
        const char c = text[i];
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out;
}

// The candidate paths of a script file: as written, then the scene's search paths from the last
// entry to the first, then the static ones.
template <typename TryPath>
bool FindScriptFile(const string& name, const SearchPathList& scenePaths, const SearchPathList& staticPaths,
                    TryPath tryPath) {
    if (tryPath(name)) return true;
    for (size_t i = scenePaths.Count(); i-- > 0;)
        if (tryPath(scenePaths.Directory(i) + name)) return true;
    for (size_t i = staticPaths.Count(); i-- > 0;)
        if (tryPath(staticPaths.Directory(i) + name)) return true;
    return false;
}

} // namespace

CommandHost::CommandHost() = default;
CommandHost::~CommandHost() = default;

SearchPathList& CommandHost::StaticSearchPaths() {
    static SearchPathList list;
    return list;
}

FunctionTable& CommandHost::StaticFunctions() {
    static FunctionTable table;
    return table;
}

NameSet& CommandHost::RunningFiles() {
    static NameSet set;
    return set;
}

NameSet& CommandHost::CompilingFiles() {
    static NameSet set;
    return set;
}

NameSet& CommandHost::RunningSceneFunctions() {
    static NameSet set;
    return set;
}

NameSet& CommandHost::RunningStaticFunctions() {
    static NameSet set;
    return set;
}

int CommandHost::ExecuteLine(const char* text) {
    TokenStream tokens;
    tokens.Tokenize(text ? text : "");
    return ExecuteTokens(tokens);
}

int CommandHost::ExecuteTokens(TokenStream& tokens) {
    tokens.Seek(0, 0);
    int handled = 0;
    do {
        if (HandleCommand(tokens)) handled = 1;
    } while (!tokens.Seek(1, 1));
    return handled;
}

int CommandHost::HandleCommand(TokenStream& tokens) {
    if (HandleLanguageCommand(tokens)) return 1;
    // A bare word is tried as a function only after every built-in word failed.
    const string word = tokens.UpperTokenAt(0);
    if (word.empty()) return 0;
    if (m_functions.Contains(word) || StaticFunctions().Contains(word)) return CallFunction(tokens);
    return 0;
}

int CommandHost::HandleLanguageCommand(TokenStream& tokens) {
    const string word = tokens.UpperTokenAt(0);
    if (word == "COMPILE") return HandleCompileCommand(tokens, false);
    if (word == "SCOMPILE") return HandleCompileCommand(tokens, true);
    if (word == "PATH") return HandlePathCommand(tokens, m_searchPaths);
    if (word == "STATICPATH" || word == "SPATH") return HandlePathCommand(tokens, StaticSearchPaths());
    if (word == "CALL") {
        if (tokens.TokenAt(1) != "=") return CallFunction(tokens);
        string file;
        tokens.ReadNamedString("CALL", file, 0);
        return RunFile(file.c_str());
    }
    return 0;
}

int CommandHost::HandlePathCommand(TokenStream& tokens, SearchPathList& list) {
    if (tokens.UpperTokenAt(1) == "CLEAR") {
        list.Clear();
        return 1;
    }
    const string directory = tokens.ReadString(2);
    return list.Add(directory.c_str());
}

int CommandHost::HandleCompileCommand(TokenStream& tokens, bool intoStatic) {
    if (tokens.UpperTokenAt(1) == "CLEAR") {
        (intoStatic ? StaticFunctions() : m_functions).Clear();
        return 1;
    }
    if (tokens.TokenAt(1) != TokenStream::QuoteToken()) return 0;
    const string name = tokens.ReadString(1);
    return CompileFile(name.c_str(), intoStatic);
}

int CommandHost::RunFile(const char* name) {
    const string fileName(name);
    if (fileName.empty()) return 0;
    TokenStream tokens;
    string opened;
    const bool found = FindScriptFile(fileName, m_searchPaths, StaticSearchPaths(), [&](const string& path) {
        if (!tokens.LoadFile(path.c_str())) return false;
        opened = path;
        return true;
    });
    if (!found) return 0;

    // A file never runs inside itself, under its name as written nor under another spelling.
    const string key = fileName.Upper();
    const string identity = FileIdentity(opened);
    if (RunningFiles().Contains(key) || RunningFileIdentities().Contains(identity)) return 0;
    NestingLevel level;
    if (!level.Ok()) {
        ReportError(string("Error : Script nesting too deep or too long in CommandHost::RunFile: ") + fileName);
        return 0;
    }
    NameSetEntry nameEntry(RunningFiles(), key);
    NameSetEntry identityEntry(RunningFileIdentities(), identity);
    return ExecuteTokens(tokens);
}

int CommandHost::CompileFile(const char* name, bool intoStatic) {
    const string fileName(name);
    if (fileName.empty()) return 0;
    FileReader reader;
    string opened;
    // An empty file is passed over like a missing one, so it cannot hide a file of the same name
    // further along the search paths (a file run does the same).
    const bool found = FindScriptFile(fileName, m_searchPaths, StaticSearchPaths(), [&](const string& path) {
        if (!reader.OpenPlain(path.c_str()) || reader.Size() == 0) return false;
        opened = path;
        return true;
    });
    if (!found) return 0;

    const string identity = FileIdentity(opened);
    if (CompilingFiles().Contains(identity)) return 1;
    NestingLevel level;
    if (!level.Ok()) {
        ReportError(string("Error : Script nesting too deep or too long in CommandHost::CompileFile: ") + fileName);
        return 1;
    }
    NameSetEntry entry(CompilingFiles(), identity);
    std::vector<char> text(reader.Size() + 1, '\0');
    if (reader.Size() > 0) reader.Read(text.data(), reader.Size());
    CompileText(text.data(), intoStatic);
    return 1;
}

int CommandHost::CompileText(const char* text, bool intoStatic) {
    TokenStream tokens;
    tokens.Tokenize(text ? text : "");
    while (!tokens.AtEnd()) {
        const string word = tokens.UpperTokenAt(0);
        if (word == "#") {
            const string next = tokens.UpperTokenAt(1);
            if (next == "INCLUDE" || next == "SINCLUDE") {
                const bool toStatic = next == "SINCLUDE" || intoStatic;
                const string line = string(toStatic ? "SCOMPILE" : "COMPILE") + " \"" +
                                    EscapeForQuotes(tokens.UpperTokenAt(3)) + "\";";
                ExecuteLine(line.c_str());
            }
            tokens.Seek(1, 1);
        } else if (word == "FUNCTION") {
            ReadDefinition(tokens, intoStatic);
        } else {
            tokens.Seek(1, 1);
        }
    }
    return 1;
}

int CommandHost::ReadDefinition(TokenStream& tokens, bool intoStatic) {
    const int count = tokens.Count();
    const string name = tokens.UpperTokenAt(1);
    int i = tokens.Cursor() + 2;
    string parameters;
    if (i < count && tokens.Token(i) == "(") {
        bool first = true;
        for (++i; i < count && tokens.Token(i) != ")"; ++i) {
            if (tokens.Token(i) == ",") continue;
            if (!first) parameters += ' ';
            parameters += tokens.Token(i).Upper();
            first = false;
        }
    }
    while (i < count && tokens.Token(i) != "{") ++i;
    if (i >= count) {
        tokens.Seek(count, 0);
        return 0;
    }
    const int bodyStart = i + 1;
    int bodyEnd = bodyStart;
    while (bodyEnd < count && tokens.Token(bodyEnd) != "}") ++bodyEnd;
    int defined = 0;
    if (!name.empty()) {
        FunctionTable& table = intoStatic ? StaticFunctions() : m_functions;
        defined = table.Define(name, parameters, BuildFunctionBody(tokens, bodyStart, bodyEnd));
    }
    tokens.Seek(bodyEnd + 1, 0);
    return defined;
}

string CommandHost::BuildFunctionBody(const TokenStream& tokens, int first, int last) {
    string body;
    if (last > tokens.Count()) last = tokens.Count();
    for (int i = first; i < last; ++i) {
        const string& token = tokens.Token(i);
        if (token == "$" && i + 1 < last) {
            body += "$";
            body += tokens.Token(i + 1).Upper();
            body += ' ';
            ++i;
        } else if (token == TokenStream::QuoteToken()) {
            // Quote, the text, quote and a blank; the token after the closing quote is dropped.
            body += '"';
            if (i + 1 < last) body += EscapeForQuotes(tokens.Token(i + 1));
            body += "\" ";
            i += 3;
        } else if (token == ";") {
            body += ";\r\n";
        } else {
            body += token;
            body += ' ';
        }
    }
    return body;
}

int CommandHost::ExpandBody(const string& body, const string& parameters, const GrowArray<string>& arguments,
                            string& out) {
    // Parameter names in order (split at single blanks), bucketed by first byte for the scan.
    std::vector<std::string> names;
    {
        const std::string& p = parameters.std();
        size_t start = 0;
        for (;;) {
            const size_t blank = p.find(' ', start);
            names.push_back(p.substr(start, blank == std::string::npos ? std::string::npos : blank - start));
            if (blank == std::string::npos) break;
            start = blank + 1;
        }
        if (p.empty()) names.clear();
    }
    std::vector<std::vector<size_t>> buckets(256);
    for (size_t n = 0; n < names.size(); ++n)
        if (!names[n].empty()) buckets[uint8_t(names[n][0])].push_back(n);

    const std::string& text = body.std();
    std::string result;
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        if (text[i] == '$' && i + 1 < text.size()) {
            for (size_t n : buckets[uint8_t(text[i + 1])]) {
                if (text.compare(i + 1, names[n].size(), names[n]) != 0) continue;
                if (n < arguments.size()) result += arguments[n].std();
                i += 1 + names[n].size();
                replaced = true;
                break;
            }
        }
        if (!replaced) result += text[i++];
        if (result.size() > kMaxExpandedBody) return 0;
    }
    out = string(result);
    return 1;
}

int CommandHost::CallFunction(TokenStream& tokens) {
    int nameOffset = 0;
    if (tokens.UpperTokenAt(0) == "CALL") {
        if (tokens.Cursor() + 1 >= tokens.Count()) return 1; // a CALL with nothing after it
        nameOffset = 1;
    }
    const string name = tokens.UpperTokenAt(nameOffset);
    string parameters, body;
    bool isStatic = false;
    if (!m_functions.Find(name, &parameters, &body)) {
        if (!StaticFunctions().Find(name, &parameters, &body)) return 0;
        isStatic = true;
    }

    // Arguments: upper-cased tokens joined without separators, "," between arguments.
    GrowArray<string> arguments;
    int after = nameOffset + 1;
    if (tokens.TokenAt(after) == "(") {
        arguments.push_back(string());
        int k = after + 1;
        const int last = tokens.Count() - tokens.Cursor();
        for (; k < last && tokens.TokenAt(k) != ")"; ++k) {
            if (tokens.TokenAt(k) == ",") arguments.push_back(string());
            else arguments.back() += tokens.UpperTokenAt(k);
        }
        after = k + 1;
    }
    // The caller's cursor moves to the token after the call; the executor's own advance then
    // steps over it.
    tokens.Seek(after, 1);

    NameSet& running = isStatic ? RunningStaticFunctions() : RunningSceneFunctions();
    if (running.Contains(name)) return 0;
    string expanded;
    if (!ExpandBody(body, parameters, arguments, expanded)) {
        ReportError(string("Error : Function body over 1 MiB in CommandHost::CallFunction: ") + name);
        return 0;
    }
    NestingLevel level(expanded.length());
    if (!level.Ok()) {
        ReportError(string("Error : Script nesting too deep or too long in CommandHost::CallFunction: ") + name);
        return 0;
    }
    NameSetEntry entry(running, name);
    TokenStream bodyTokens;
    bodyTokens.Tokenize(expanded.c_str());
    return ExecuteTokens(bodyTokens);
}

} // namespace tb
