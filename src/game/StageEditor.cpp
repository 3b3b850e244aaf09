// The stage editor inside the play scene: a panel of pages (modes, paths, layer table, enable
// table, shooter positions) whose widgets issue the stage commands, and the editor modes' work
// on the play field.
#include <cstdlib>
#include <cstring>

#include "app/ShareData.h"
#include "game/PlayScene.h"
#include "uik/Button.h"
#include "uik/CheckBox.h"
#include "uik/Dialog.h"
#include "uik/EditBox.h"
#include "uik/FontDefine.h"
#include "uik/FontDefineCombination.h"
#include "uik/ListBox.h"
#include "uik/UikMessages.h"

namespace tb {
namespace {

const char* const kModeNames[6] = {"NOTHING", "EDIT_PATH", "EDIT_PATH_LAYER",
                                   "EDIT_POS", "EDIT_PROPERTIES_PATH", "PLAYGAME"};

Button* MakeButton(WindowContainerCS* page, int id, const char* caption, float x, float y) {
    auto* b = new Button();
    b->SetId(id);
    b->SetCaption(caption);
    b->SetPosition(x, y);
    b->SetSize(200.0f, 30.0f);
    page->AddChild(b);
    return b;
}

// The page's title: a label, which draws its caption (a plain window would not).
void MakeCaption(WindowContainerCS* page, const char* caption) {
    auto* w = new Label();
    w->SetCaption(caption);
    w->SetPosition(10.0f, 10.0f);
    w->SetSize(200.0f, 24.0f);
    w->SetAlignment(15);
    page->AddChild(w);
}

// The box starts with its name as its text ("Float Data", ...), which the player types over.
EditBox* MakeEdit(WindowContainerCS* page, int id, const char* text, float y) {
    auto* e = new EditBox();
    e->SetId(id);
    e->SetCaption(text);
    e->SetPosition(10.0f, y);
    e->SetSize(200.0f, 24.0f);
    page->AddChild(e);
    return e;
}

ListBox* MakeList(WindowContainerCS* page, int id, float y) {
    auto* l = new ListBox();
    l->SetId(id);
    l->SetPosition(10.0f, y);
    l->SetSize(200.0f, 100.0f);
    page->AddChild(l);
    return l;
}

// The whole text is a number: a float ("12.5", "-3") or, with wholeOnly, an integer.
bool ParseNumber(const string& text, bool wholeOnly, double& out) {
    const char* s = text.c_str();
    if (!*s) return false;
    char* end = nullptr;
    if (wholeOnly) {
        const long v = std::strtol(s, &end, 10);
        if (*end || end == s) return false;
        out = double(v);
        return true;
    }
    const double v = std::strtod(s, &end);
    if (*end || end == s) return false;
    out = v;
    return true;
}

} // namespace

void PlayScene::CreateEditorPanel() {
    for (int page = 0; page < kEditorPageCount; ++page) {
        auto* container = new Dialog();
        container->SetSize(220.0f, 240.0f);
        m_editorPage[page] = container;
        AttachToPanel(kEditorFirstPanel + page, container);
    }
    for (int mode = 0; mode < 6; ++mode)
        m_modeButtons[mode] = MakeButton(m_editorPage[0], kModeButtonId + mode, kModeNames[mode], 10.0f, 10.0f + 32.0f * float(mode));
    MakeCaption(m_editorPage[1], "Layer Edit");
    MakeButton(m_editorPage[1], kAddLayerId, "Add Layer", 10.0f, 40.0f);
    MakeButton(m_editorPage[1], kDeleteLayerId, "Delete Layer", 10.0f, 70.0f);
    MakeButton(m_editorPage[1], kClearNewId, "Clear New", 10.0f, 100.0f);
    m_pathList = MakeList(m_editorPage[1], kPathListId, 130.0f);
    MakeCaption(m_editorPage[2], "Layer Path Edit");
    MakeButton(m_editorPage[2], kLayerAddId, "Add", 10.0f, 40.0f);
    MakeButton(m_editorPage[2], kLayerDeleteId, "Delete", 10.0f, 70.0f);
    m_layerFloat = MakeEdit(m_editorPage[2], kLayerFloatId, "Float Data", 100.0f);
    m_layerNumber = MakeEdit(m_editorPage[2], kLayerNumberId, "Layer Number", 130.0f);
    MakeCaption(m_editorPage[3], "Enable Path Edit");
    MakeButton(m_editorPage[3], kEnableAddId, "Add", 10.0f, 40.0f);
    MakeButton(m_editorPage[3], kEnableDeleteId, "Delete", 10.0f, 70.0f);
    m_enableFloat = MakeEdit(m_editorPage[3], kEnableFloatId, "Float Data", 100.0f);
    m_enableNumber = MakeEdit(m_editorPage[3], kEnableNumberId, "Enable Number", 130.0f);
    MakeCaption(m_editorPage[4], "Position Edit");
    MakeButton(m_editorPage[4], kAddPosId, "Add Pos", 10.0f, 40.0f);
    MakeButton(m_editorPage[4], kDeletePosId, "Delete Pos", 10.0f, 70.0f);
    m_posList = MakeList(m_editorPage[4], kPosListId, 100.0f);
    RefreshEditorPanel();
}

void PlayScene::ForgetEditorPanel() {
    for (auto& page : m_editorPage) page = nullptr;
    for (auto& b : m_modeButtons) b = nullptr;
    m_pathList = m_posList = nullptr;
    m_layerFloat = m_layerNumber = m_enableFloat = m_enableNumber = nullptr;
    m_pathNode.DetachFromParent();
    m_pathNode.SetPath(nullptr);
}

EditBox* PlayScene::EditorBox(int id) const {
    switch (id) {
    case kLayerFloatId: return m_layerFloat;
    case kLayerNumberId: return m_layerNumber;
    case kEnableFloatId: return m_enableFloat;
    case kEnableNumberId: return m_enableNumber;
    default: return nullptr;
    }
}

void PlayScene::RefreshEditorPanel() {
    const Gameplay& g = *m_game;
    if (m_pathList) {
        m_pathList->ClearItems();
        for (size_t i = 0; i < g.PathCount(); ++i) m_pathList->AddItem(string("Layer ") + string::FromInt(long(i)));
        m_pathList->SetSelection(m_selected);
    }
    if (m_posList) {
        m_posList->ClearItems();
        for (const Vec2& p : g.shooterPositions)
            m_posList->AddItem(string::FromInt(long(p.x)) + " , " + string::FromInt(long(p.y)));
        m_posList->SetSelection(g.shooterPositions.empty() ? -1 : g.shooterIndex);
    }
    for (int mode = 0; mode < 6; ++mode)
        if (m_modeButtons[mode]) m_modeButtons[mode]->SetEnabled(mode != g.editorMode);
    // The selected path shows its track while a path is being edited.
    const bool show = (g.editorMode == kEditPath || g.editorMode == kEditPathLayer) && m_selected >= 0 &&
                      size_t(m_selected) < g.PathCount();
    if (show) {
        m_pathNode.SetPath(&g.Path(size_t(m_selected)));
        m_objects.Attach(&m_pathNode);
    } else {
        m_pathNode.DetachFromParent();
        m_pathNode.SetPath(nullptr);
    }
}

int PlayScene::OnEditorMessage(int id, int messageId) {
    Gameplay& g = *m_game;
    if (id >= kModeButtonId && id < kModeButtonId + 6) {
        if (messageId == uikmsg::ButtonClick) {
            g.editorMode = id - kModeButtonId;
            RefreshEditorPanel();
        }
        return 1;
    }
    if (id == kPathListId || id == kPosListId) {
        if (messageId != uikmsg::ListSelect) return 1;
        ListBox* list = id == kPathListId ? m_pathList : m_posList;
        const int sel = list ? list->GetSelection() : -1;
        if (sel < 0) return 1;
        if (id == kPathListId) {
            ExecuteLine((string("Ballpathlist Select ") + string::FromInt(sel)).c_str());
        } else if (size_t(sel) < g.shooterPositions.size()) {
            g.shooterIndex = sel;
            g.SetShooterPosition(g.shooterPositions[size_t(sel)]);
            if (g.current) g.current->position = g.shooterPosition;
        }
        return 1;
    }
    if (messageId != uikmsg::ButtonClick) {
        return id == kAddLayerId || id == kDeleteLayerId || id == kClearNewId ||
               (id >= kLayerAddId && id <= kLayerNumberId) || (id >= kEnableAddId && id <= kEnableNumberId) ||
               (id >= kAddPosId && id <= kPosListId);
    }
    auto tableAdd = [&](EditBox* floatBox, EditBox* numberBox, const char* command, const char* key) {
        double d = 0.0, n = 0.0;
        if (!floatBox || !numberBox || !ParseNumber(floatBox->GetCaption(), false, d) ||
            !ParseNumber(numberBox->GetCaption(), true, n))
            return;
        ExecuteLine((string("BallPath ") + command + " DISTANCE=" + string::FromFloat(d) + " " + key + "=" +
                     string::FromInt((long long)n))
                        .c_str());
    };
    switch (id) {
    case kAddLayerId: ExecuteLine("Ballpathlist Add"); break;
    case kDeleteLayerId: {
        const int sel = m_pathList ? m_pathList->GetSelection() : -1;
        if (sel >= 0) ExecuteLine((string("Ballpathlist Delete ") + string::FromInt(sel)).c_str());
        break;
    }
    case kClearNewId:
        ExecuteLine("Ballpathlist Clear");
        ExecuteLine("Ballpathlist Add");
        ExecuteLine("Ballpathlist Select 0");
        break;
    case kLayerAddId: tableAdd(m_layerFloat, m_layerNumber, "ADDLAYER", "LAYER"); break;
    case kLayerDeleteId: ExecuteLine("BallPath REMOVELAYER"); break;
    case kEnableAddId: tableAdd(m_enableFloat, m_enableNumber, "ADDENABLE", "ENABLE"); break;
    case kEnableDeleteId: ExecuteLine("BallPath REMOVEENABLE"); break;
    case kAddPosId:
        if (g.editorMode == kEditPos) g.shooterPositions.push_back(g.shooterPosition);
        break;
    case kDeletePosId: {
        const int sel = m_posList ? m_posList->GetSelection() : -1;
        if (sel < 0 || size_t(sel) >= g.shooterPositions.size() || g.shooterPositions.size() < 2) break;
        g.shooterPositions.erase(size_t(sel));
        if (size_t(g.shooterIndex) >= g.shooterPositions.size()) g.shooterIndex = 0;
        g.SetShooterPosition(g.shooterPositions[size_t(g.shooterIndex)]);
        if (g.current) g.current->position = g.shooterPosition;
        break;
    }
    default: return 0;
    }
    RefreshEditorPanel();
    return 1;
}

void PlayScene::EditorPathWork() {
    Gameplay& g = *m_game;
    if (g.editorMode != kEditPath) return;
    if (msgLDown) {
        ExecuteLine((string("BallPath Add x=") + string::FromFloat(mousePosition.x) + " y=" +
                     string::FromFloat(mousePosition.y))
                        .c_str());
    }
    if (msgRDown) ExecuteLine("BallPath Remove");
}

void PlayScene::EditorPositionWork() {
    Gameplay& g = *m_game;
    if (g.editorMode != kEditPos || !isLDown) return;
    g.SetShooterPosition(mousePosition);
    if (g.current) {
        delete g.current;
        g.current = nullptr;
        g.inFlight = 0;
    }
}

void PlayScene::DrawEditorLabels() {
    const Gameplay& g = *m_game;
    if (g.editorMode != kEditPathLayer || !owner || m_selected < 0 || size_t(m_selected) >= g.PathCount()) return;
    Gf2D& d = owner->display;
    const BallPath& path = g.Path(size_t(m_selected));
    // Centred in a w x h box, in a style of the scene's font definition when it has one.
    auto label = [&](Vec2 at, const string& text, int w, int h, const char* style = "DEFAULT") {
        const Rect r{int(at.x) - w / 2, int(at.y) - h / 2, int(at.x) + w / 2, int(at.y) + h / 2};
        FontCombination* font = m_fonts ? m_fonts->Resolve(style, "NORMAL") : nullptr;
        if (!font || (!font->fgFont && !font->bgFont)) {
            DrawTextBuiltin(d, 0, text.c_str(), 15, &r);
            return;
        }
        const int tw = font->GetTextWidth(text.c_str()), th = font->GetTextHeight(text.c_str());
        font->Draw(d, float(int(at.x) - tw / 2), float(int(at.y) - th / 2), text.c_str());
    };
    double v = 0.0;
    if (m_layerFloat && ParseNumber(m_layerFloat->GetCaption(), false, v)) label(path.PositionAt(float(v)), "<o>", 20, 20);
    if (m_enableFloat && ParseNumber(m_enableFloat->GetCaption(), false, v)) label(path.PositionAt(float(v)), "(o)", 20, 20);
    const auto& layers = path.Layers();
    for (size_t i = 1; i + 1 < layers.size(); ++i)
        label(path.PositionAt(layers[i].distance), string("<") + string::FromInt(layers[i].value) + ">", 200, 40,
              "HILIGHT");
    const auto& enables = path.Enables();
    for (size_t i = 1; i + 1 < enables.size(); ++i)
        label(path.PositionAt(enables[i].distance), enables[i].value ? "(1)" : "(0)", 200, 40);
}

} // namespace tb
