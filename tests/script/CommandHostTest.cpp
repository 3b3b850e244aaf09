/*
 * Tests CommandHost's script handling through a subclass that records its own command words and
 * passes every other word to the base class. The tests cover scanning a line position by position,
 * CALL on script files with the search over scene paths and static paths, COMPILE of functions and
 * includes, parameter substitution, and the caps on expanded text, nesting depth and runs per
 * execution. Script files are written into a ScratchFolder with backslash paths. Static functions
 * and static search paths are shared by every host, so the fixture clears them after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/CommandHost.h"
#include "script/ScratchFolder.h"

namespace tb {
namespace {

using test::ScratchFolder;

// Records its own words (HIT, MISS, NEXT, AFTER, and SAY with its argument) before the base words.
class RecordingHost : public CommandHost {
public:
    // Returns 1 for the recorded words; any other word goes to CommandHost::HandleCommand, which
    // the tests show handling CALL, PATH, SPATH, COMPILE and calls to compiled functions.
    int HandleCommand(TokenStream& ts) override {
        ++calls;
        const string w = ts.UpperTokenAt(0);
        if (w == "HIT" || w == "MISS" || w == "NEXT" || w == "AFTER") {
            log.push_back(w.std());
            return 1;
        }
        if (w == "SAY") {
            // A quote mark is its own token, so when token 1 is a quote the argument is read as
            // the quoted text; otherwise it is the bare next token.
            const string arg = ts.TokenAt(1) == "\"" ? ts.ReadString(1) : ts.TokenAt(1);
            log.push_back("SAY " + arg.std());
            return 1;
        }
        return CommandHost::HandleCommand(ts);
    }
    std::vector<std::string> log;
    // Counts every call of HandleCommand, including those for tokens no word matches, so a test
    // can tell how many positions were tried.
    int calls = 0;
};

// Static tables and paths outlive a test; every test leaves them empty.
class CommandHostTest : public ::testing::Test {
protected:
    // Both tables are static and outlive the hosts, so without this a later test would see earlier
    // functions and paths.
    void TearDown() override {
        CommandHost::StaticFunctions().Clear();
        CommandHost::StaticSearchPaths().Clear();
    }
    ScratchFolder folder;
};

using Log = std::vector<std::string>;

TEST_F(CommandHostTest, EveryPositionIsTriedAtLeastOnce) {
    RecordingHost host;
    // Even an empty line gets one try, and nothing matched gives 0.
    EXPECT_EQ(host.ExecuteLine(""), 0);
    EXPECT_EQ(host.calls, 1);
    host.calls = 0;
    EXPECT_EQ(host.ExecuteLine("x HIT ; \"hit\" y"), 1);
    // The line splits into seven tokens (x, HIT, ;, quote, hit, quote, y), and each position gets
    // a call; the result is 1 because at least one matched.
    EXPECT_EQ(host.calls, 7);
    // A quoted argument whose text is a command word matches too.
    EXPECT_EQ(host.log, (Log{"HIT", "HIT"}));
    EXPECT_EQ(host.ExecuteLine("nothing here"), 0);
}

TEST_F(CommandHostTest, CallRunsFilesInAnyCase) {
    ScratchFolder::Write("run.cs", "HIT");
    struct Case {
        const char* line;
        int result;
    };
    // Without "=" the call fails, as do a missing or empty name; the name split into two adjacent
    // quoted parts still reaches run.cs.
    const Case cases[] = {
        {"call = \"run.cs\"", 1},  {"CALL = \"run.cs\"", 1}, {"Call=\"RUN.CS\"", 1},
        {"call \"run.cs\"", 0},    {"call = \"none.cs\"", 0}, {"call = \"\"", 0},
        {"call = \"ru\" \"n.cs\"", 1},
    };
    for (const Case& c : cases) {
        RecordingHost host;
        EXPECT_EQ(host.ExecuteLine(c.line), c.result) << c.line;
        // On success the file ran exactly once, so its HIT appears once.
        EXPECT_EQ(host.log, c.result ? Log{"HIT"} : Log{}) << c.line;
    }
}

TEST_F(CommandHostTest, CallSearchesPathsFromLastToFirst) {
    ScratchFolder::Write("P1\\x.cs", "SAY p1");
    ScratchFolder::Write("P2\\x.cs", "SAY p2");
    ScratchFolder::Write("S1\\y.cs", "SAY s1");
    ScratchFolder::Write("S2\\y.cs", "SAY s2");
    ScratchFolder::Write("P1\\y.cs", "SAY p1y");
    ScratchFolder::Write("S1\\z.cs", "SAY s1z");
    RecordingHost host;
    // Both scene paths are added to one list and S1 and S2 to the static list through the two
    // spellings.
    EXPECT_EQ(host.ExecuteLine("PATH = \"P2\" PATH = \"p1\" SPATH = \"S1\" STATICPATH = \"S2\""), 1);
    // x.cs lies in both P1 and P2, and P2 wins although it was added first; y.cs lies in P1, S1
    // and S2, and the scene path P1 wins; z.cs lies only in S1.
    host.ExecuteLine("call = \"x.cs\" call = \"y.cs\" call = \"z.cs\"");
    // Scene paths before static paths; within a list the greatest key first.
    EXPECT_EQ(host.log, (Log{"SAY p2", "SAY p1y", "SAY s1z"}));
}

// An empty file counts as not found: the search goes on past it, for runs and compiles alike.
TEST_F(CommandHostTest, EmptyFileIsPassedOverInTheSearch) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> files;
        const char* line;
        int result;
        Log log;
    };
    const char* compileAndCall = "COMPILE \"x.cs\" X";
    // Each case gives the files to write, the line to run, and the expected result and log.
    const Case cases[] = {
        {"run: empty as written, found on the path", {{"x.cs", ""}, {"P1\\x.cs", "SAY p1"}}, "call = \"x.cs\"", 1,
         {"SAY p1"}},
        {"compile: empty as written, found on the path",
         {{"x.cs", ""}, {"P1\\x.cs", "FUNCTION X { SAY p1 }"}}, compileAndCall, 1, {"SAY p1"}},
        {"compile: empty on the scene path, found on the static path",
         {{"P1\\x.cs", ""}, {"S1\\x.cs", "FUNCTION X { SAY s1 }"}}, compileAndCall, 1, {"SAY s1"}},
        {"static compile: the same search", {{"x.cs", ""}, {"S1\\x.cs", "FUNCTION X { SAY s1 }"}},
         "SCOMPILE \"x.cs\" X", 1, {"SAY s1"}},
        {"compile: every candidate empty", {{"x.cs", ""}, {"P1\\x.cs", ""}, {"S1\\x.cs", ""}}, "COMPILE \"x.cs\"",
         0, {}},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch;
        for (const auto& f : c.files) ScratchFolder::Write(f.first, f.second);
        RecordingHost host;
        // Every case searches P1 as the scene path and S1 as the static path.
        host.ExecuteLine("PATH = \"P1\" SPATH = \"S1\"");
        EXPECT_EQ(host.ExecuteLine(c.line), c.result) << c.what;
        EXPECT_EQ(host.log, c.log) << c.what;
        // Cleared per case because static compiles and paths from one case would otherwise reach
        // the next; TearDown runs only once the whole test ends.
        CommandHost::StaticFunctions().Clear();
        CommandHost::StaticSearchPaths().Clear();
    }
}

TEST_F(CommandHostTest, FileNeverRunsInsideItself) {
    // The second call names the same file with another case and a ".\" prefix and must still count
    // as the same file; other.cs then tries to call self.cs while it is running.
    ScratchFolder::Write("self.cs", "HIT call = \"self.cs\" call = \".\\\\SELF.CS\" call = \"other.cs\"");
    ScratchFolder::Write("other.cs", "MISS call = \"self.cs\"");
    RecordingHost host;
    EXPECT_EQ(host.ExecuteLine("call = \"self.cs\""), 1);
    // Only one HIT and one MISS: each attempt to run self.cs from inside itself is skipped.
    EXPECT_EQ(host.log, (Log{"HIT", "MISS"}));
}

TEST_F(CommandHostTest, PathList) {
    RecordingHost host;
    EXPECT_EQ(host.ExecuteLine("PATH = \"Stage\""), 1);
    ASSERT_EQ(host.SearchPaths().Count(), 1u);
    // The stored directory gains a trailing backslash.
    EXPECT_STREQ(host.SearchPaths().Directory(0).c_str(), "Stage\\");
    EXPECT_EQ(host.ExecuteLine("PATH = \"STAGE\\\\\""), 0); // the same directory in other case
    // An empty directory is refused.
    EXPECT_EQ(host.ExecuteLine("PATH = \"\""), 0);
    EXPECT_EQ(host.ExecuteLine("path = \"Data\\\\\""), 1);
    EXPECT_STREQ(host.SearchPaths().Directory(0).c_str(), "Data\\");
    EXPECT_EQ(host.ExecuteLine("PATH CLEAR"), 1);
    EXPECT_EQ(host.SearchPaths().Count(), 0u);
    // Both words fill the same static list, and "A" repeats "a" in another case, so the list still
    // holds one entry; the line returns 1 because the first addition succeeded.
    EXPECT_EQ(host.ExecuteLine("SPATH = \"a\" STATICPATH = \"A\""), 1);
    EXPECT_EQ(CommandHost::StaticSearchPaths().Count(), 1u);
}

// F and f differ only in case; G takes two parameters, one a prefix of the other; R calls itself;
// W and P check quoted strings and the escaped backslash.
const char* kFunctions =
    "FUNCTION F { HIT }\r\n"
    "FUNCTION f { MISS }\r\n"
    "FUNCTION G ( A , AB ) { SAY $AB SAY $A }\r\n"
    "FUNCTION R { HIT R CALL R }\r\n"
    "FUNCTION W { SAY \"quoted\" ; NEXT }\r\n"
    "FUNCTION P { SAY \"Stage\\\\a.cs\" ; }\r\n";

TEST_F(CommandHostTest, FunctionsFirstDefinitionWinsAndCompileClear) {
    ScratchFolder::Write("f.cs", kFunctions);
    ScratchFolder::Write("f2.cs", "FUNCTION F { MISS }");
    RecordingHost host;
    EXPECT_EQ(host.ExecuteLine("COMPILE \"f.cs\""), 1);
    // F runs its HIT body; the later f with MISS does not replace it.
    EXPECT_EQ(host.ExecuteLine("F"), 1);
    EXPECT_EQ(host.log, Log{"HIT"});
    host.log.clear();
    // A second definition of F from another file also loses to the first.
    EXPECT_EQ(host.ExecuteLine("COMPILE \"f2.cs\" F"), 1);
    EXPECT_EQ(host.log, Log{"HIT"});
    host.log.clear();
    // After COMPILE CLEAR empties the table, f2's F is the first definition and runs.
    EXPECT_EQ(host.ExecuteLine("COMPILE CLEAR COMPILE \"f2.cs\" F"), 1);
    EXPECT_EQ(host.log, Log{"MISS"});
    EXPECT_EQ(host.ExecuteLine("COMPILE \"missing.cs\""), 0);
    // COMPILE needs a quoted file name; a bare word gives 0.
    EXPECT_EQ(host.ExecuteLine("COMPILE something"), 0);
}

TEST_F(CommandHostTest, FunctionCalls) {
    ScratchFolder::Write("f.cs", kFunctions);
    struct Case {
        const char* line;
        Log log;
        int result;
    };
    // Arguments come out upper-cased: x becomes X, so $AB with x gives XB; with no arguments $A is
    // empty, giving "SAY B" and "SAY ".
    const Case cases[] = {
        // Parameters are replaced without word boundaries: $AB is the first argument and B.
        {"G ( x , y )", {"SAY XB", "SAY X"}, 1},
        {"CALL g(one, \"-\" 5)", {"SAY ONEB", "SAY ONE"}, 1},
        {"G", {"SAY B", "SAY "}, 1},
        // The token after a call is skipped unless something stands between.
        {"F AFTER", {"HIT"}, 1},
        {"F ; AFTER", {"HIT", "AFTER"}, 1},
        {"CALL F AFTER NEXT", {"HIT", "NEXT"}, 1},
        {"G(a,b) AFTER NEXT", {"SAY AB", "SAY A", "NEXT"}, 1},
        // A recursive call does nothing.
        {"R", {"HIT"}, 1},
        // A quoted string drops the token after its closing quote (here the ";").
        {"W", {"SAY quoted", "NEXT"}, 1},
        {"P", {"SAY Stage\\a.cs"}, 1},
        {"CALL", {}, 1},
        {"CALL nothing", {}, 0},
        {"nothing", {}, 0},
    };
    // Each case uses a new host with a fresh compile, so logs and function tables do not carry
    // over.
    for (const Case& c : cases) {
        RecordingHost host;
        host.ExecuteLine("COMPILE \"f.cs\"");
        EXPECT_EQ(host.ExecuteLine(c.line), c.result) << c.line;
        EXPECT_EQ(host.log, c.log) << c.line;
    }
}

TEST_F(CommandHostTest, BodyTextRebuild) {
    TokenStream ts;
    ts.Tokenize("say \"q\" ; next $a x ;");
    // The quote marks around q are kept, the ";" right after the closing quote is dropped, $a
    // becomes $A, the other words keep their case, and the body ends with CR LF.
    EXPECT_STREQ(CommandHost::BuildFunctionBody(ts, 0, ts.Count()).c_str(), "say \"q\" next $A x ;\r\n");
}

TEST_F(CommandHostTest, StaticFunctionsAreShared) {
    ScratchFolder::Write("lib\\s.cs", "FUNCTION S { HIT }");
    // SINCLUDE compiles lib\s.cs into the shared static table rather than host a's own.
    ScratchFolder::Write("main.cs", "# SINCLUDE \"lib\\\\s.cs\"");
    RecordingHost a;
    EXPECT_EQ(a.ExecuteLine("COMPILE \"main.cs\""), 1);
    RecordingHost b;
    // Host b never compiled anything, yet S runs from the static table.
    EXPECT_EQ(b.ExecuteLine("S"), 1);
    EXPECT_EQ(b.log, Log{"HIT"});
    EXPECT_FALSE(b.Functions().Contains("S"));
    // SCOMPILE CLEAR empties the static table, so S is no longer found.
    EXPECT_EQ(b.ExecuteLine("SCOMPILE CLEAR"), 1);
    EXPECT_EQ(b.ExecuteLine("S"), 0);
}

TEST_F(CommandHostTest, IncludesAndCycles) {
    ScratchFolder::Write("a.cs", "# INCLUDE \"b.cs\" FUNCTION FA { SAY a }");
    // a.cs and b.cs include each other; the lowercase include still brings in c.cs.
    ScratchFolder::Write("b.cs", "# INCLUDE \"a.cs\" # include \"c.cs\" FUNCTION FB { SAY b }");
    ScratchFolder::Write("c.cs", "FUNCTION FC { SAY c }");
    RecordingHost host;
    EXPECT_EQ(host.ExecuteLine("COMPILE \"a.cs\""), 1);
    host.ExecuteLine("FA ; FB ; FC");
    EXPECT_EQ(host.log, (Log{"SAY a", "SAY b", "SAY c"}));
    // All three functions were defined despite the cycle, and the set of files being compiled is
    // empty once compiling ends.
    EXPECT_TRUE(CommandHost::CompilingFiles().Count() == 0);
}

TEST_F(CommandHostTest, ExpansionOverOneMebibyteIsRefused) {
    std::string body = "FUNCTION BIG ( A ) { HIT ";
    for (int i = 0; i < 2000; ++i) body += "$A ";
    body += "}";
    ScratchFolder::Write("big.cs", body);
    RecordingHost host;
    host.ExecuteLine("COMPILE \"big.cs\"");
    // Expanding with a short argument stays within the cap and runs normally.
    EXPECT_EQ(host.ExecuteLine("BIG ( short )"), 1);
    EXPECT_EQ(host.log, Log{"HIT"});
    host.log.clear();
    // 2000 copies of a 600-byte argument: 1.2 MB of text.
    const std::string line = "BIG ( " + std::string(600, 'x') + " )";
    // 2000 × 600 bytes is 1,200,000, above the 1,048,576 bytes of a mebibyte, so the call gives 0
    // and not even the HIT before the parameters runs.
    EXPECT_EQ(host.ExecuteLine(line.c_str()), 0);
    EXPECT_TRUE(host.log.empty());
}

TEST_F(CommandHostTest, DeepChainsOfFunctionsStop) {
    // F0 calls F1 calls F2 ...: every name is new, so only the nesting limit ends the chain.
    std::string text;
    // Each function records one HIT and then calls the next one.
    for (int i = 0; i < 500; ++i)
        text += "FUNCTION F" + std::to_string(i) + " { HIT F" + std::to_string(i + 1) + " }\r\n";
    ScratchFolder::Write("deep.cs", text);
    RecordingHost host;
    host.ExecuteLine("COMPILE \"deep.cs\"");
    EXPECT_EQ(host.ExecuteLine("F0"), 1);
    // One HIT per level reached, so the log length equals the nesting limit.
    EXPECT_EQ(host.log.size(), size_t(CommandHost::kMaxNesting));
}

} // namespace
} // namespace tb

namespace tb {
namespace {

TEST_F(CommandHostTest, FanOutOfCallsIsBounded) {
    // Each function calls the next one twice: 2^40 calls unless the work per execution is capped.
    std::string text;
    // Each function records one HIT and calls the next one twice.
    for (int i = 0; i < 40; ++i)
        text += "FUNCTION F" + std::to_string(i) + " { HIT F" + std::to_string(i + 1) + " ; F" +
                std::to_string(i + 1) + " }\r\n";
    ScratchFolder::Write("fan.cs", text);
    RecordingHost host;
    host.ExecuteLine("COMPILE \"fan.cs\"");
    EXPECT_EQ(host.ExecuteLine("F0"), 1);
    // The log stops at the per-execution cap, far below 2^40.
    EXPECT_EQ(host.log.size(), CommandHost::kMaxRunsPerExecution);
    // The next execution has its own budget.
    host.log.clear();
    // F39 calls F40, which is never defined, so the whole log is a single HIT, run under a fresh
    // budget.
    EXPECT_EQ(host.ExecuteLine("F39"), 1);
    EXPECT_EQ(host.log, Log{"HIT"});
}

} // namespace
} // namespace tb
