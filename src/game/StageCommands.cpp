// The play scene's stage commands: the words stage scripts, the console and the editor use to
// build paths, tables and shooter positions and to set the stage's numbers; and the SAVECS writer.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/PlayScene.h"
#include "platform/FileSystem.h"
#include "util/Log.h"
#include "util/TokenStream.h"

namespace tb {
namespace {

// Offset of the token after a number read at k: a negative number takes two tokens.
int After(const TokenStream& t, int k) { return t.TokenAt(k) == "-" ? k + 2 : k + 1; }

// NAME1 = a NAME2 = b starting at k, the second pair placed after the first value.
bool ReadTwoFloats(const TokenStream& t, int k, const char* n1, const char* n2, float& a, float& b) {
    float x = 0.0f, y = 0.0f;
    if (!t.ReadNamedFloat(n1, x, k)) return false;
    // k+2 skips NAME1 and "=", and After steps over the number. For "X = -3 Y = 4" starting at k,
    // the "-" sits at k+2, so Y is read at k+4.
    if (!t.ReadNamedFloat(n2, y, After(t, k + 2))) return false;
    // The outputs are written only after both reads succeed, so a failed command leaves them as
    // they were.
    a = x;
    b = y;
    return true;
}

bool ReadFloatAndInt(const TokenStream& t, int k, const char* n1, const char* n2, float& a, int& b) {
    float x = 0.0f;
    int y = 0;
    if (!t.ReadNamedFloat(n1, x, k)) return false;
    if (!t.ReadNamedInt(n2, y, After(t, k + 2))) return false;
    a = x;
    b = y;
    return true;
}

// A number as the console shows it (seven significant digits) when that reads back as the same
// float, as the command language reads it; otherwise with as many decimals as it takes, so that two
// entries a float apart are not saved as one.
string F(float v) {
    const string text = string::FromFloat(v);
    // Non-finite values, and values whose console text already reads back exactly, are returned as
    // that text.
    if (!std::isfinite(v) || float(std::strtod(text.c_str(), nullptr)) == v) return text;
    char buffer[128];
    // Tries 1 to 60 decimals and stops at the first that reads back as v; if none does, the
    // 60-decimal form is kept.
    for (int decimals = 1; decimals <= 60; ++decimals) {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, double(v));
        if (float(std::strtod(buffer, nullptr)) == v) break;
    }
    return string(buffer);
}
string I(long long v) { return string::FromInt(v); }

} // namespace

void PlayScene::SelectPath(int index) {
    // Any index outside the path list clears the selection to -1.
    m_selected = (index >= 0 && size_t(index) < m_game->PathCount()) ? index : -1;
}

void PlayScene::RebuildSelected() {
    if (m_selected >= 0 && size_t(m_selected) < m_game->PathCount()) m_game->Path(size_t(m_selected)).Rebuild();
}

int PlayScene::BallpathListCommand(TokenStream& t) {
    Gameplay& g = *m_game;
    const string verb = t.UpperTokenAt(1);
    // SAVECS is handled before the other verbs, so it works with no paths. It returns 1 whether or
    // not the file was written.
    if (verb == "SAVECS") {
        SaveStageScript(t.ReadString(2));
        return 1;
    }
    if (verb == "CLEAR") {
        g.ClearPaths();
        m_selected = -1;
        return 1;
    }
    if (verb == "ADD") {
        g.AddPath();
        m_selected = int(g.PathCount()) - 1;
        return 1;
    }
    const string which = t.UpperTokenAt(2);
    if (verb == "DELETE" || verb == "SELECT") {
        const int count = int(g.PathCount());
        // DELETE and SELECT fail on an empty list, so the caller falls through to 0.
        if (count == 0) return 0;
        int index;
        if (which == "FIRST") index = 0;
        else if (which == "LAST") index = count - 1;
        else {
            const string token = t.TokenAt(2);
            // Besides FIRST and LAST, only tokens that start with a digit are accepted, so "-1" or
            // any other word fails.
            if (token.empty() || token[0] < '0' || token[0] > '9') return 0;
            index = t.ReadInt(2);
            if (index < 0 || index >= count) return 0;
        }
        if (verb == "SELECT") {
            SelectPath(index);
            return 1;
        }
        // Keeps the selection on the same path through the deletion: the deleted path clears it,
        // and a later one moves down (selected 3, delete 1, now 2).
        if (m_selected == index) m_selected = -1;
        else if (m_selected > index) m_selected -= 1;
        g.DeletePath(size_t(index));
        // While paths remain, the selection then becomes the first path after DELETE FIRST and the
        // last path otherwise. For example, deleting 1 of 4 selects 2.
        if (g.PathCount() > 0) SelectPath(which == "FIRST" ? 0 : int(g.PathCount()) - 1);
        return 1;
    }
    return 0;
}

int PlayScene::BallpathCommand(TokenStream& t) {
    // Every BALLPATH verb acts on the selected path. Without a valid selection it returns 0, so
    // the command counts as unhandled.
    if (m_selected < 0 || size_t(m_selected) >= m_game->PathCount()) return 0;
    BallPath& path = m_game->Path(size_t(m_selected));
    const string verb = t.UpperTokenAt(1);
    int done = 0;
    float d = 0.0f;
    int n = 0;
    if (verb == "ADD") {
        float x = 0.0f, y = 0.0f;
        if (!ReadTwoFloats(t, 2, "X", "Y", x, y)) return 0;
        path.AddControlPoint(Vec2(x, y));
        done = 1;
    } else if (verb == "REMOVE") {
        path.RemoveLastControlPoint();
        done = 1;
    } else if (verb == "CLEAR") {
        path.ClearControlPoints();
        done = 1;
    } else if (verb == "ADDLAYER") {
        if (!ReadFloatAndInt(t, 2, "DISTANCE", "LAYER", d, n)) return 0;
        path.AddLayer(d, n);
        done = 1;
    } else if (verb == "REMOVELAYER") {
        path.RemoveLayer();
        done = 1;
    } else if (verb == "CLEARLAYER") {
        path.ClearLayers();
        done = 1;
    } else if (verb == "ADDENABLE") {
        if (!ReadFloatAndInt(t, 2, "DISTANCE", "ENABLE", d, n)) return 0;
        path.AddEnable(d, n);
        done = 1;
    } else if (verb == "REMOVEENABLE") {
        path.RemoveEnable();
        done = 1;
    } else if (verb == "CLEARENABLE") {
        path.ClearEnables();
        done = 1;
    }
    // Only a verb that changed the path rebuilds it, so the path's derived state follows the new
    // control points and tables.
    if (done) RebuildSelected();
    return done;
}

int PlayScene::HandleStageCommand(TokenStream& t) {
    Gameplay& g = *m_game;
    const string word = t.UpperTokenAt(0);
    if (word.empty()) return 0;
    if (word == "HELLO") return 1;
    // Ends the stage at once: the creature enters its clear state, the shooter balls are removed,
    // the clear sound plays, and the stage number goes up.
    if (word == "D") {
        g.creatureState = kCreatureStageClear;
        g.creatureTimer = 0.0f;
        g.DeleteShooterBalls();
        g.stageClear = 1;
        PlayEffect(Sfx::StageClear, false);
        g.lockOn.Reset();
        stage += 1;
        return 1;
    }
    string text;
    int n = 0;
    float f = 0.0f;
    // Each named setting returns 1 once its name matches, even when the value is out of range; a
    // rejected value leaves the setting unchanged.
    if (t.ReadNamedString("STAGE_FILENAME", text)) {
        stageFileName = text;
        return 1;
    }
    if (t.ReadNamedInt("BG", n)) {
        if (n >= 0 && size_t(n) < m_bgCollection.Count()) background = n;
        return 1;
    }
    if (t.ReadNamedInt("NUMCOLOR", n)) {
        if (n > 0 && n <= kMaxColors) g.numColor = n;
        return 1;
    }
    if (t.ReadNamedInt("PERCENT_GEN", n)) {
        if (n >= 0 && n <= 100) g.percentGen = n;
        return 1;
    }
    if (t.ReadNamedInt("SCORE_OF_BALL", n)) {
        if (n > 0) g.scoreOfBall = n;
        return 1;
    }
    if (t.ReadNamedFloat("PATH_SPEED_MAX", f)) {
        // Speed and acceleration go to every path that exists now; paths added later do not get
        // them.
        for (size_t i = 0; i < g.PathCount(); ++i) g.Path(i).vMax = f;
        return 1;
    }
    if (t.ReadNamedFloat("PATH_ACCELERATE", f)) {
        for (size_t i = 0; i < g.PathCount(); ++i) g.Path(i).a = f;
        return 1;
    }
    if (t.ReadNamedFloat("START_RATE", f)) {
        g.startRate = f;
        return 1;
    }
    if (word == "SHOOTPOS") {
        // Needs at least an x token. The y is read after x, and After steps over the extra token
        // of a negative x.
        if (t.TokenAt(1).empty()) return 0;
        const float x = t.ReadFloat(1);
        const float y = t.ReadFloat(After(t, 1));
        g.SetShooterPosition(Vec2(x, y));
        return 1;
    }
    if (word == "SHOOTPOS_NEXT") {
        g.ShootPosNext();
        return 1;
    }
    if (word == "SHOOTPOS_BACK") {
        g.ShootPosBack();
        return 1;
    }
    if (word == "ROTATETRUE" || word == "ROTATEFALSE" || word == "ROTATETOGGLE") {
        rotate = word == "ROTATETRUE" ? 1 : word == "ROTATEFALSE" ? 0 : !rotate;
        return 1;
    }
    // Accepts a quoted value or a bare word after "=". Names are matched in upper case against the
    // editor's mode names, and an unknown name still returns 1 without changing the mode.
    if (t.ReadNamedString("STATE", text) || (t.UpperTokenAt(0) == "STATE" && t.TokenAt(1) == "=")) {
        if (text.empty()) text = t.TokenAt(2);
        const int mode = StageEditor::ModeOf(text.Upper());
        if (mode >= 0) g.editorMode = mode;
        return 1;
    }
    // The && lets a failed path command fall through to the final 0.
    if (word == "BALLPATHLIST" && BallpathListCommand(t)) return 1;
    if (word == "BALLPATH" && BallpathCommand(t)) return 1;
    // Positions are added only while a path is selected; otherwise the command falls through to 0.
    if (word == "BALLPOS" && t.UpperTokenAt(1) == "ADD" && m_selected >= 0) {
        float x = 0.0f, y = 0.0f;
        if (ReadTwoFloats(t, 2, "X", "Y", x, y)) {
            g.shooterPositions.push_back(Vec2(x, y));
            return 1;
        }
    }
    return 0;
}

string PlayScene::BuildStageScript() const {
    const Gameplay& g = *m_game;
    // Starts by clearing the path list, so running the script replaces the stage's paths rather
    // than adding to them.
    string s = "\nBallPathList Clear\r\n";
    // Without a shooter position list the current position stands in for the first entry.
    const Vec2 first = g.shooterPositions.empty() ? g.shooterPosition : g.shooterPositions[0];
    s = s + "SHOOTPOS " + F(first.x) + " " + F(first.y) + ";\r\n";
    s = s + "NUMCOLOR = " + I(g.numColor) + ";\r\n";
    s = s + "BG = " + I(background) + ";\r\n";
    s = s + "SCORE_OF_BALL = " + I(g.scoreOfBall) + ";\r\n";
    s = s + "PERCENT_GEN = " + I(g.percentGen) + ";\r\n";
    s = s + "START_RATE = " + F(g.startRate) + ";\r\n";
    for (size_t i = 0; i < g.PathCount(); ++i) {
        const BallPath& p = g.Path(i);
        // Each path is added and then selected, so the BallPath lines that follow apply to it.
        s = s + "\r\n\r\nBallPathList Add;\r\n" + "BallPathList Select Last\r\n\r\n";
        const auto& cps = p.ControlPoints();
        for (size_t c = 1; c < cps.size(); ++c)
            s = s + "BallPath Add x=" + F(cps[c].x) + " y=" + F(cps[c].y) + ";\r\n";
        for (const DistanceEntry& e : p.Layers())
            s = s + "BallPath ADDLAYER DISTANCE=" + F(e.distance) + " LAYER=" + I(e.value) + ";\r\n";
        for (const DistanceEntry& e : p.Enables())
            s = s + "BallPath ADDENABLE DISTANCE=" + F(e.distance) + " ENABLE=" + I(e.value) + ";\r\n";
    }
    s = s + "\r\n";
    for (const Vec2& p : g.shooterPositions) s = s + "BallPos Add x=" + F(p.x) + " y=" + F(p.y) + ";\r\n";
    // Speed and acceleration come from path 0, or 40 when there are no paths. They are written
    // last so that, on reload, they reach every path the script created.
    const float vMax = g.PathCount() ? g.Path(0).vMax : 40.0f;
    const float a = g.PathCount() ? g.Path(0).a : 40.0f;
    s = s + "PATH_SPEED_MAX = " + F(vMax) + ";\r\n" + "PATH_ACCELERATE = " + F(a) + ";\r\n";
    return s;
}

int PlayScene::SaveStageScript(const string& name) {
    // The name stays inside the "Stage" folder.
    if (name.empty() || name == "." || std::strstr(name.c_str(), "..")) return 0;
    for (size_t i = 0; i < name.length(); ++i)
        if (name[i] == '\\' || name[i] == '/' || name[i] == ':' || static_cast<unsigned char>(name[i]) < 32) return 0;
    const string path = string("Stage\\") + name;
    const string text = BuildStageScript();
    // The folder is created first so the write does not fail on a fresh install; a failed write is
    // reported with the full path.
    fs::MakeDirectory("Stage");
    if (!fs::WriteFileAtomic(path.c_str(), text.c_str(), text.length())) {
        ReportError(string("Error : Can't write file in PlayScene::SaveCS : ") + path);
        return 0;
    }
    return 1;
}

} // namespace tb
