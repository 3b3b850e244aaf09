#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "util/TokenStream.h"

namespace tb {
namespace {

std::vector<std::string> Tokens(const char* text) {
    TokenStream ts;
    ts.Tokenize(text);
    std::vector<std::string> out;
    for (int i = 0; i < ts.Count(); ++i) out.push_back(ts.Token(i).std());
    return out;
}

TEST(TokenStreamTest, TokenKinds) {
    struct Case {
        const char* text;
        std::vector<std::string> tokens;
    };
    const Case cases[] = {
        {"x=-3", {"x", "=", "-", "3"}},
        {"a==b", {"a", "==", "b"}},
        {"a=!b", {"a", "=", "!", "b"}},
        {"1.2.3", {"1.2.3"}},
        {"12.x", {"12.", "x"}},
        {"1..2", {"1.", ".", "2"}},
        {".5", {".", "5"}},
        {"_a1_b 9z", {"_a1_b", "9", "z"}},
        {"a+=b++c--d&&e||f&g", {"a", "+=", "b", "++", "c", "--", "d", "&&", "e", "||", "f", "&", "g"}},
        {">>>=<<<=<>", {">>", ">=", "<<", "<=", "<", ">"}},
        {"*/ *= * ^= %= != / /= [] [ ]", {"*/", "*=", "*", "^=", "%=", "!=", "/", "/=", "[]", "[", "]"}},
        {"#$(){},;.:\\", {"#", "$", "(", ")", "{", "}", ",", ";", ".", ":", "\\"}},
        {"\xE0\xE1x", {"\xE0", "\xE1", "x"}},
        // Line comments: the text ends at LF or CR LF; a lone CR belongs to it.
        {"x //", {"x", "//"}},
        {"x //\n", {"x", "//", ""}},
        {"x //\r\ny", {"x", "//", "", "y"}},
        {"//EXIT\r\nA", {"//", "EXIT", "A"}},
        {"// a\rb\nc", {"//", " a\rb", "c"}},
        {"// open", {"//", " open"}},
        {"/* x */y", {"/*", " x ", "*/", "y"}},
        {"/**/", {"/*", "", "*/"}},
        {"/* open", {"/*", " open"}},
        {"/*", {"/*"}},
        // Strings: quote token, text, quote token; escapes; an unclosed string ends the text.
        {"call = \"AutoExec.cs\"", {"call", "=", "\"", "AutoExec.cs", "\""}},
        {"\"\"", {"\"", "", "\""}},
        {"\"a\\\\b\\\"c\\nd\\re\\qf\"", {"\"", "a\\b\"c\nd\re" "qf", "\""}},
        {"\"two words\r\nline\"", {"\"", "two words\r\nline", "\""}},
        {"\"open", {"\"", "open"}},
        {"", {}},
        {" \t\r\n", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Tokens(c.text), c.tokens) << "text: " << c.text;
}

TEST(TokenStreamTest, LongTokenIsCutAtLimit) {
    const std::string word(20000, 'a');
    const std::string quoted = "\"" + std::string(20000, 'b') + "\" next";
    auto t1 = Tokens((word + " x").c_str());
    ASSERT_EQ(t1.size(), 2u);
    EXPECT_EQ(t1[0].size(), 16383u);
    EXPECT_EQ(t1[1], "x");
    auto t2 = Tokens(quoted.c_str());
    ASSERT_EQ(t2.size(), 4u);
    EXPECT_EQ(t2[1], std::string(16383, 'b'));
    EXPECT_EQ(t2[3], "next");
}

TEST(TokenStreamTest, Readers) {
    TokenStream ts;
    ts.Tokenize("x=-3 y = 3.5 z = 12a w = 1.5 \"ab\" ; \"cd\"\"ef\" v = 3.5.2");
    int i = 99;
    float f = 0;
    EXPECT_TRUE(ts.ReadNamedInt("X", i, 0));
    EXPECT_EQ(i, -3);
    ts.Seek(4, 0); // y
    EXPECT_TRUE(ts.ReadNamedInt("y", i));
    EXPECT_EQ(i, 0);
    EXPECT_TRUE(ts.ReadNamedFloat("Y", f));
    EXPECT_FLOAT_EQ(f, 3.5f);
    EXPECT_EQ(ts.Cursor(), 4); // readers never move the cursor
    // 12a is the two tokens 12 and a; 1.5 is not a plain integer.
    EXPECT_TRUE(ts.ReadNamedInt("z", i, 3));
    EXPECT_EQ(i, 12);
    EXPECT_TRUE(ts.ReadNamedInt("w", i, 7));
    EXPECT_EQ(i, 0);
    EXPECT_FLOAT_EQ(ts.ReadFloat(9), 1.5f);
    // Exact case refuses a name in other case and leaves out unchanged.
    i = 7;
    EXPECT_FALSE(ts.ReadNamedInt("Y", i, 0, true));
    EXPECT_EQ(i, 7);
    EXPECT_FALSE(ts.ReadNamedInt("q", i));
    EXPECT_EQ(i, 7);
    // Adjacent quoted strings read as one; a non-quote gives "".
    EXPECT_STREQ(ts.ReadString(10).c_str(), "ab");
    EXPECT_STREQ(ts.ReadString(14).c_str(), "cdef");
    EXPECT_STREQ(ts.ReadString(9).c_str(), "");
    // strtod prefix: the one token 3.5.2 reads as 3.5.
    EXPECT_TRUE(ts.ReadNamedFloat("v", f, 20));
    EXPECT_FLOAT_EQ(f, 3.5f);
}

// Floats written as text (stage scripts, editor commands) read back through the command language:
// a value that is a decimal of at most seven significant digits comes back exactly, any other as
// the float of its seven-digit decimal.
TEST(TokenStreamTest, FloatTextReadsBack) {
    const float exact[] = {1e-5f, 1.2e7f, -2.5e-6f, 123.4567f, 1e-30f, -1234567.0f, 1.401298e-45f, 0.1f, 479.5f, 0.0f};
    auto readBack = [](const string& text) {
        TokenStream t;
        t.Tokenize(("DISTANCE=" + text).c_str());
        float out = -999.0f;
        EXPECT_TRUE(t.ReadNamedFloat("DISTANCE", out, 0)) << text.c_str();
        return out;
    };
    for (float v : exact) {
        const string text = string::FromFloat(v);
        EXPECT_EQ(readBack(text), v) << text.c_str();
    }
    // Any float: no exponent, and the float of the written decimal, within seven digits of the value.
    uint32_t seed = 12345u;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int i = 0; i < 2000; ++i) {
        // Sign, an exponent field of 0 to 254 (every finite size, denormals included), a mantissa.
        const uint32_t sign = next() & 0x80000000u, exponentField = (next() >> 8) % 255u;
        const uint32_t bits = sign | exponentField << 23 | (next() >> 9);
        float v;
        std::memcpy(&v, &bits, sizeof v);
        const string text = string::FromFloat(v);
        ASSERT_EQ(text.std().find_first_of("eE"), std::string::npos) << text.c_str();
        const float back = readBack(text);
        EXPECT_EQ(back, float(std::strtod(text.c_str(), nullptr))) << text.c_str();
        EXPECT_LE(std::fabs(double(back) - double(v)), 6e-7 * std::fabs(double(v)) + 1.5e-45) << text.c_str();
    }
}

TEST(TokenStreamTest, IntegerEdges) {
    TokenStream ts;
    ts.Tokenize("99999999999 - 7 abc");
    EXPECT_EQ(ts.ReadInt(0), 2147483647);
    EXPECT_EQ(ts.ReadInt(1), -7);
    EXPECT_EQ(ts.ReadInt(3), 0);
    EXPECT_FLOAT_EQ(ts.ReadFloat(3), 0.0f);
    EXPECT_EQ(ts.ReadInt(40), 0);
    // Words strtod would read (inf, nan) are not numbers; a number beyond the float range is cut.
    ts.Tokenize((std::string("inf nan INFINITY 1.5.7 ") + std::string(400, '9')).c_str());
    EXPECT_FLOAT_EQ(ts.ReadFloat(0), 0.0f);
    EXPECT_FLOAT_EQ(ts.ReadFloat(1), 0.0f);
    EXPECT_FLOAT_EQ(ts.ReadFloat(2), 0.0f);
    EXPECT_FLOAT_EQ(ts.ReadFloat(3), 1.5f);
    EXPECT_FLOAT_EQ(ts.ReadFloat(4), FLT_MAX);
}

TEST(TokenStreamTest, SeekAndTokenAt) {
    TokenStream ts;
    ts.Tokenize("a b c d");
    EXPECT_FALSE(ts.Seek(2, 0));
    EXPECT_STREQ(ts.TokenAt(0).c_str(), "c");
    EXPECT_STREQ(ts.TokenAt(-2).c_str(), "a");
    EXPECT_STREQ(ts.TokenAt(2).c_str(), "");
    EXPECT_STREQ(ts.TokenAt(-3).c_str(), "");
    EXPECT_TRUE(ts.Seek(2, 1));
    EXPECT_EQ(ts.Cursor(), 4);
    EXPECT_FALSE(ts.Seek(0, -1));
    EXPECT_EQ(ts.Cursor(), 3);
    EXPECT_FALSE(ts.Seek(-10, 1));
    EXPECT_EQ(ts.Cursor(), 0);
    EXPECT_TRUE(ts.Seek(10, 0));
    EXPECT_EQ(ts.Cursor(), 4);
    ts.Seek(0, 0);
    EXPECT_STREQ(ts.Next().c_str(), "a");
    EXPECT_STREQ(ts.UpperTokenAt(0).c_str(), "B");
}

} // namespace
} // namespace tb
