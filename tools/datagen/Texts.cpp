// Text files: the start-up scripts, the font definition files and the credits.
#include "datagen/Context.h"

namespace tb::datagen {

namespace {

// Text files use CR LF line ends.
std::string Crlf(const std::string& text) {
    // Each '\n' becomes "\r\n", and every other character, including an existing '\r', is copied
    // as is. So "a\nb" gives "a\r\nb", while "a\r\nb" would give "a\r\r\nb".
    std::string out;
    for (char c : text) {
        if (c == '\n') out += "\r\n";
        else out += c;
    }
    return out;
}

// Builds one layer entry, for example BG { RTX = 1 RTY = 1 FONTFILE = "Ui16.pgf" IMGFILE =
// "Ui16B.gif" }. File names are inserted without any escaping, so they must not contain quotes.
std::string FontLayer(const char* which, int rtx, int rty, const std::string& pgf, const std::string& gif) {
    return std::string(which) + " { RTX = " + std::to_string(rtx) + " RTY = " + std::to_string(rty) + " FONTFILE = \"" + pgf +
           "\" IMGFILE = \"" + gif + "\" }";
}

// Gives one indented line per situation, ending in a bare '\n' that Crlf later turns into CR LF.
std::string Situation(const std::string& name, const std::string& body) {
    return "    SITUATION \"" + name + "\" { " + body + " }\n";
}

} // namespace

// Each text is assembled in memory, converted with Crlf and handed to ctx.out.WriteText. The files
// do not depend on one another, so their order does not matter.
void GenerateTexts(Context& ctx) {
    ctx.out.WriteText("StaticExec.cs", Crlf("// static start-up script: the stage scripts live in the Stage folder\n"
                                            "SPATH = \"Stage\"\n"));
    ctx.out.WriteText("AutoExec.cs", Crlf("// start-up script run by every console scene\n"
                                          "PATH = \"Stage\"\n"));

    // GUI fonts: bare file names, resolved in the definition file's own folder.
    std::string def = "// font sets of the GUI: widget captions and the console panels\n";
    def += "FONTSET \"DEFAULT\" {\n";
    // Every situation of this set pairs the same Ui16B layer at 1,1 with a coloured Ui16
    // foreground at 0,0; only the foreground image differs.
    def += Situation("NORMAL", FontLayer("BG", 1, 1, "Ui16.pgf", "Ui16B.gif") + " " + FontLayer("FG", 0, 0, "Ui16.pgf", "Ui16W.gif"));
    def += Situation("HILIGHT", FontLayer("BG", 1, 1, "Ui16.pgf", "Ui16B.gif") + " " + FontLayer("FG", 0, 0, "Ui16.pgf", "Ui16Gold.gif"));
    // Every situation has the shadow, so grey and blue captions stay legible on mid-tone art.
    def += Situation("DISABLE", FontLayer("BG", 1, 1, "Ui16.pgf", "Ui16B.gif") + " " + FontLayer("FG", 0, 0, "Ui16.pgf", "Ui16Grey.gif"));
    def += Situation("SELECTED", FontLayer("BG", 1, 1, "Ui16.pgf", "Ui16B.gif") + " " + FontLayer("FG", 0, 0, "Ui16.pgf", "Ui16Blue.gif"));
    def += "}\n";
    def += "FONTSET \"TestFont\" {\n";
    // TestFont has no BG layer, only the Con13 foreground in four colours.
    def += Situation("NORMAL", FontLayer("FG", 0, 0, "Con13.pgf", "Con13W.gif"));
    def += Situation("HILIGHT", FontLayer("FG", 0, 0, "Con13.pgf", "Con13Gold.gif"));
    def += Situation("DISABLE", FontLayer("FG", 0, 0, "Con13.pgf", "Con13Grey.gif"));
    def += Situation("SELECTED", FontLayer("FG", 0, 0, "Con13.pgf", "Con13Blue.gif"));
    def += "}\n";
    // The font names above are bare, so this file has to sit in the same folder as Ui16.pgf and
    // Con13.pgf.
    ctx.out.WriteText("UIK\\Data\\Font\\FontDefine.txt", Crlf(def));

    // Scene fonts. The first set's first situation is the description font, so the file also reads
    // right as a single combination.
    std::string scene = "// scene fonts: mode descriptions and the stage editor labels\n";
    // Both strings are reused below, so the NORMAL and HILIGHT layers stay identical across all
    // three sets of this file.
    std::string normal = FontLayer("BG", 1, 1, "Desc.pgf", "DescShadow.gif") + " " + FontLayer("FG", 0, 0, "Desc.pgf", "DescW.gif");
    std::string hilight = FontLayer("BG", 1, 1, "Desc.pgf", "DescShadow.gif") + " " + FontLayer("FG", 0, 0, "Desc.pgf", "DescGold.gif");
    scene += "FONTSET \"DEFAULT\" {\n";
    scene += Situation("NORMAL", normal);
    scene += Situation("HILIGHT", hilight);
    scene += Situation("DEFAULT", normal);
    // Unlike the other situations here, DISABLE and SELECTED have only a foreground layer.
    scene += Situation("DISABLE", FontLayer("FG", 0, 0, "Desc.pgf", "DescGrey.gif"));
    scene += Situation("SELECTED", FontLayer("FG", 0, 0, "Desc.pgf", "DescBlue.gif"));
    scene += "}\n";
    scene += "FONTSET \"HILIGHT\" {\n";
    // In this set NORMAL already uses the gold hilight layers, while DEFAULT keeps the plain ones.
    scene += Situation("NORMAL", hilight);
    scene += Situation("HILIGHT", hilight);
    scene += Situation("DEFAULT", normal);
    scene += "}\n";
    scene += "FONTSET \"TestFont\" {\n";
    scene += Situation("NORMAL", normal);
    scene += Situation("HILIGHT", hilight);
    scene += "}\n";
    ctx.out.WriteText("data\\FontTest.txt", Crlf(scene));

    std::string credit = "// credit lines\nFONTSET \"DEFAULT\" {\n";
    // Credit body lines have only a foreground layer, in the plain and gold images.
    credit += Situation("NORMAL", FontLayer("FG", 0, 0, "CreditBody.pgf", "CreditBody.gif"));
    credit += Situation("HILIGHT", FontLayer("FG", 0, 0, "CreditBody.pgf", "CreditBodyGold.gif"));
    credit += "}\n";
    ctx.out.WriteText("UIK\\Data\\Font\\Varsen\\Credit.txt", Crlf(credit));
    std::string heading = "// credit headings with a drop shadow\nFONTSET \"DEFAULT\" {\n";
    // The shadow layer is offset 2,2 here, compared with 1,1 for the GUI and scene shadows.
    heading += Situation("NORMAL", FontLayer("BG", 2, 2, "CreditHead.pgf", "CreditHeadShadow.gif") + " " +
                                      FontLayer("FG", 0, 0, "CreditHead.pgf", "CreditHeadFace.gif"));
    heading += "}\n";
    ctx.out.WriteText("UIK\\Data\\Font\\Varsen\\Credit_Shadow.txt", Crlf(heading));

    // Credits: plain text, one line each, headings start with ">", the last line ends with a line feed.
    ctx.out.WriteText("Data\\Credits.txt",
                      ">TOBBLE\n"
                      "Guardian of the Lagoon Shrines\n"
                      "\n"
                      ">GAME DESIGN\n"
                      "The Tobble Team\n"
                      "\n"
                      ">PROGRAMMING\n"
                      "The Tobble Team\n"
                      "Engine, tracks and marbles\n"
                      "Console and stage editor\n"
                      "\n"
                      ">ART\n"
                      "Drawn by the Tobble data generator\n"
                      "Six lagoon worlds, thirty stages\n"
                      "\n"
                      ">MUSIC AND SOUND\n"
                      "Synthesised by the Tobble team\n"
                      "\n"
                      ">FONTS\n"
                      "DejaVu typefaces\n"
                      "\n"
                      ">STORY\n"
                      "Tobble, a young water dragon,\n"
                      "and the keepers of the shrines\n"
                      "\n"
                      ">TESTING\n"
                      "Everyone who played a stage twice\n"
                      "\n"
                      ">THANKS FOR PLAYING\n"
                      "\n");
}

} // namespace tb::datagen
