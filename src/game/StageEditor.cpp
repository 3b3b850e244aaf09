/*
 * Builds and drives the play scene's editor panels. Create loads a font definition and attaches
 * dialog pages to consecutive panels of the scene: one holds a button per editor mode, and the
 * others hold the path list, the layer table, the enable table and the shooter positions. Most
 * button and list messages become command lines run through the scene, so the edits follow the
 * same path as stage scripts. Mode changes and shooter-position edits write to the gameplay model
 * directly. Refresh rebuilds the lists, disables the current mode's button, and attaches the
 * selected path to the field only in the two path modes. Forget clears every widget pointer and
 * detaches that display.
 */
#include "game/StageEditor.h"

#include <cstdlib>

#include "gfx/Gf2D.h"
#include "gfx/RenderNode.h"
#include "script/ConsoleScene.h"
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

// A mode's number is its position here (for example, "EDIT_POS" is 3). ModeName, ModeOf, the mode
// buttons and the STATE command all rely on this order.
const char* const kModeNames[StageEditor::kModeCount] = {"NOTHING",  "EDIT_PATH",            "EDIT_PATH_LAYER",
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
    // Both branches require the whole text to be consumed, so "12abc" fails, and "1.5" fails when
    // wholeOnly is set.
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

// Out-of-range modes get an empty name.
const char* StageEditor::ModeName(int mode) { return mode >= 0 && mode < kModeCount ? kModeNames[mode] : ""; }

int StageEditor::ModeOf(const string& upperName) {
    for (int mode = 0; mode < kModeCount; ++mode)
        if (upperName == kModeNames[mode]) return mode;
    // -1 for an unknown name; the STATE command then leaves the mode unchanged.
    return -1;
}

// selectedPath refers to the scene's own selection, so selections made through commands are seen
// here without copying.
StageEditor::StageEditor(ConsoleScene& scene, Gameplay& game, RenderGroup& field, const int& selectedPath)
    : m_scene(scene), m_game(game), m_field(field), m_selected(selectedPath) {}

StageEditor::~StageEditor() = default;

void StageEditor::Create() {
    m_fonts = std::make_unique<FontDefine>();
    m_fonts->Load("data\\FontTest.txt");
    for (int page = 0; page < kPageCount; ++page) {
        auto* container = new Dialog();
        container->SetSize(220.0f, 240.0f);
        m_page[page] = container;
        // Page k goes to panel kFirstPanel + k, and the scene holds it from then on.
        m_scene.AttachToPanel(kFirstPanel + page, container);
    }
    for (int mode = 0; mode < kModeCount; ++mode)
        m_modeButtons[mode] = MakeButton(m_page[0], kModeButtonId + mode, kModeNames[mode], 10.0f, 10.0f + 32.0f * float(mode));
    MakeCaption(m_page[1], "Layer Edit");
    MakeButton(m_page[1], kAddLayerId, "Add Layer", 10.0f, 40.0f);
    MakeButton(m_page[1], kDeleteLayerId, "Delete Layer", 10.0f, 70.0f);
    MakeButton(m_page[1], kClearNewId, "Clear New", 10.0f, 100.0f);
    m_pathList = MakeList(m_page[1], kPathListId, 130.0f);
    MakeCaption(m_page[2], "Layer Path Edit");
    MakeButton(m_page[2], kLayerAddId, "Add", 10.0f, 40.0f);
    MakeButton(m_page[2], kLayerDeleteId, "Delete", 10.0f, 70.0f);
    m_layerFloat = MakeEdit(m_page[2], kLayerFloatId, "Float Data", 100.0f);
    m_layerNumber = MakeEdit(m_page[2], kLayerNumberId, "Layer Number", 130.0f);
    MakeCaption(m_page[3], "Enable Path Edit");
    MakeButton(m_page[3], kEnableAddId, "Add", 10.0f, 40.0f);
    MakeButton(m_page[3], kEnableDeleteId, "Delete", 10.0f, 70.0f);
    m_enableFloat = MakeEdit(m_page[3], kEnableFloatId, "Float Data", 100.0f);
    m_enableNumber = MakeEdit(m_page[3], kEnableNumberId, "Enable Number", 130.0f);
    MakeCaption(m_page[4], "Position Edit");
    MakeButton(m_page[4], kAddPosId, "Add Pos", 10.0f, 40.0f);
    MakeButton(m_page[4], kDeletePosId, "Delete Pos", 10.0f, 70.0f);
    m_posList = MakeList(m_page[4], kPosListId, 100.0f);
    Refresh();
}

void StageEditor::Forget() {
    for (auto& page : m_page) page = nullptr;
    for (auto& b : m_modeButtons) b = nullptr;
    // After Forget, the widget checks in Refresh, AddTableRow, DeleteShooterPosition and
    // DrawLabels find null pointers and skip those widgets.
    m_pathList = m_posList = nullptr;
    m_layerFloat = m_layerNumber = m_enableFloat = m_enableNumber = nullptr;
    m_pathNode.DetachFromParent();
    m_pathNode.SetPath(nullptr);
    m_fonts.reset();
}

EditBox* StageEditor::Box(int id) const {
    switch (id) {
    case kLayerFloatId: return m_layerFloat;
    case kLayerNumberId: return m_layerNumber;
    case kEnableFloatId: return m_enableFloat;
    case kEnableNumberId: return m_enableNumber;
    default: return nullptr;
    }
}

void StageEditor::Refresh() {
    const Gameplay& g = m_game;
    if (m_pathList) {
        m_pathList->ClearItems();
        for (size_t i = 0; i < g.PathCount(); ++i) m_pathList->AddItem(string("Layer ") + string::FromInt(long(i)));
        // The list selection mirrors the scene's selected path, which is -1 when none is selected.
        m_pathList->SetSelection(m_selected);
    }
    if (m_posList) {
        m_posList->ClearItems();
        for (const Vec2& p : g.shooterPositions)
            m_posList->AddItem(string::FromInt(long(p.x)) + " , " + string::FromInt(long(p.y)));
        // Highlights the shooter's current position entry only when the list has entries.
        m_posList->SetSelection(g.shooterPositions.empty() ? -1 : g.shooterIndex);
    }
    for (int mode = 0; mode < kModeCount; ++mode)
        if (m_modeButtons[mode]) m_modeButtons[mode]->SetEnabled(mode != g.editorMode);
    // The path is shown only in EDIT_PATH or EDIT_PATH_LAYER with a valid selection. Otherwise the
    // node is detached and its path cleared, so it keeps no pointer into the model.
    const bool show = (g.editorMode == kEditPath || g.editorMode == kEditPathLayer) && m_selected >= 0 &&
                      size_t(m_selected) < g.PathCount();
    if (show) {
        m_pathNode.SetPath(&g.Path(size_t(m_selected)));
        m_field.Attach(&m_pathNode);
    } else {
        m_pathNode.DetachFromParent();
        m_pathNode.SetPath(nullptr);
    }
}

void StageEditor::AddTableRow(EditBox* floatBox, EditBox* numberBox, const char* command, const char* key) {
    double d = 0.0, n = 0.0;
    // Nothing runs unless both boxes hold numbers, and the second must be a whole number. For
    // example, "12.5" and "3" run "BallPath ADDLAYER DISTANCE=12.5 LAYER=3".
    if (!floatBox || !numberBox || !ParseNumber(floatBox->GetCaption(), false, d) ||
        !ParseNumber(numberBox->GetCaption(), true, n))
        return;
    m_scene.ExecuteLine((string("BallPath ") + command + " DISTANCE=" + string::FromFloat(d) + " " + key + "=" +
                         string::FromInt((long long)n))
                            .c_str());
}

void StageEditor::DeleteShooterPosition() {
    Gameplay& g = m_game;
    const int sel = m_posList ? m_posList->GetSelection() : -1;
    // At least one position is always kept, so a list of one never shrinks.
    if (sel < 0 || size_t(sel) >= g.shooterPositions.size() || g.shooterPositions.size() < 2) return;
    g.shooterPositions.erase(size_t(sel));
    // An index that now points past the end resets to 0, and the shooter and the loaded ball move
    // there. For example, with 3 positions and index 2, any deletion resets the index to 0.
    if (size_t(g.shooterIndex) >= g.shooterPositions.size()) g.shooterIndex = 0;
    g.SetShooterPosition(g.shooterPositions[size_t(g.shooterIndex)]);
    if (g.current) g.current->position = g.shooterPosition;
}

int StageEditor::OnMessage(int id, int messageId) {
    Gameplay& g = m_game;
    // The mode buttons report every message as handled, but only a click changes the mode.
    if (id >= kModeButtonId && id < kModeButtonId + kModeCount) {
        if (messageId == uikmsg::ButtonClick) {
            g.editorMode = id - kModeButtonId;
            Refresh();
        }
        return 1;
    }
    if (id == kPathListId || id == kPosListId) {
        if (messageId != uikmsg::ListSelect) return 1;
        ListBox* list = id == kPathListId ? m_pathList : m_posList;
        const int sel = list ? list->GetSelection() : -1;
        if (sel < 0) return 1;
        if (id == kPathListId) {
            // Goes through the command so the scene's selection changes; this editor reads it
            // through m_selected.
            m_scene.ExecuteLine((string("Ballpathlist Select ") + string::FromInt(sel)).c_str());
        } else if (size_t(sel) < g.shooterPositions.size()) {
            g.shooterIndex = sel;
            g.SetShooterPosition(g.shooterPositions[size_t(sel)]);
            if (g.current) g.current->position = g.shooterPosition;
        }
        return 1;
    }
    if (messageId != uikmsg::ButtonClick) {
        // Non-click messages from this editor's own controls report 1; ids that belong to none of
        // them report 0.
        return id == kAddLayerId || id == kDeleteLayerId || id == kClearNewId ||
               (id >= kLayerAddId && id <= kLayerNumberId) || (id >= kEnableAddId && id <= kEnableNumberId) ||
               (id >= kAddPosId && id <= kPosListId);
    }
    switch (id) {
    case kAddLayerId: m_scene.ExecuteLine("Ballpathlist Add"); break;
    case kDeleteLayerId: {
        const int sel = m_pathList ? m_pathList->GetSelection() : -1;
        if (sel >= 0) m_scene.ExecuteLine((string("Ballpathlist Delete ") + string::FromInt(sel)).c_str());
        break;
    }
    case kClearNewId:
        // Leaves exactly one empty path, selected.
        m_scene.ExecuteLine("Ballpathlist Clear");
        m_scene.ExecuteLine("Ballpathlist Add");
        m_scene.ExecuteLine("Ballpathlist Select 0");
        break;
    case kLayerAddId: AddTableRow(m_layerFloat, m_layerNumber, "ADDLAYER", "LAYER"); break;
    case kLayerDeleteId: m_scene.ExecuteLine("BallPath REMOVELAYER"); break;
    case kEnableAddId: AddTableRow(m_enableFloat, m_enableNumber, "ADDENABLE", "ENABLE"); break;
    case kEnableDeleteId: m_scene.ExecuteLine("BallPath REMOVEENABLE"); break;
    case kAddPosId:
        // Appends the shooter's current position, which EditShooterPosition moves with the mouse
        // in the same mode.
        if (g.editorMode == kEditPos) g.shooterPositions.push_back(g.shooterPosition);
        break;
    case kDeletePosId: DeleteShooterPosition(); break;
    default: return 0;
    }
    // Every handled click ends with Refresh, so the lists and mode buttons match the model.
    Refresh();
    return 1;
}

void StageEditor::EditTrack(const FrameInput& in) {
    if (m_game.editorMode != kEditPath) return;
    if (in.leftPressed) {
        // Each left press adds a control point at the mouse, and a right press removes the last
        // one; both run as commands, so the path rebuilds.
        m_scene.ExecuteLine(
            (string("BallPath Add x=") + string::FromFloat(in.mouse.x) + " y=" + string::FromFloat(in.mouse.y)).c_str());
    }
    if (in.rightPressed) m_scene.ExecuteLine("BallPath Remove");
}

void StageEditor::EditShooterPosition(const FrameInput& in) {
    Gameplay& g = m_game;
    // While the left button is held in EDIT_POS, the shooter follows the mouse. The loaded ball is
    // deleted and inFlight cleared, so no ball remains at the old place.
    if (g.editorMode != kEditPos || !in.leftHeld) return;
    g.SetShooterPosition(in.mouse);
    if (g.current) {
        delete g.current;
        g.current = nullptr;
        g.inFlight = 0;
    }
}

void StageEditor::DropDeletedTrack() {
    const BallPath* shown = m_pathNode.GetPath();
    if (!shown) return;
    // The node keeps its path only while that path's address is still one of the model's paths.
    for (size_t i = 0; i < m_game.PathCount(); ++i)
        if (&m_game.Path(i) == shown) return;
    m_pathNode.DetachFromParent();
    m_pathNode.SetPath(nullptr);
}

void StageEditor::DrawLabels(Gf2D& d) const {
    const Gameplay& g = m_game;
    if (g.editorMode != kEditPathLayer || m_selected < 0 || size_t(m_selected) >= g.PathCount()) return;
    const BallPath& path = g.Path(size_t(m_selected));
    // Centred in a w x h box, in a style of the scene's font definition when it has one.
    auto label = [&](Vec2 at, const string& text, int w, int h, const char* style = "DEFAULT") {
        // The box is centred on the point. For example, at (100,50) with w and h of 20, the box is
        // (90,40)-(110,60).
        const Rect r{int(at.x) - w / 2, int(at.y) - h / 2, int(at.x) + w / 2, int(at.y) + h / 2};
        FontCombination* font = m_fonts ? m_fonts->Resolve(style, "NORMAL") : nullptr;
        // Without a font definition, or when neither of the font's layers is loaded, the scene's
        // built-in text is drawn in the same box.
        if (!font || (!font->fgFont && !font->bgFont)) {
            m_scene.DrawTextBuiltin(d, 0, text.c_str(), 15, &r);
            return;
        }
        const int tw = font->GetTextWidth(text.c_str()), th = font->GetTextHeight(text.c_str());
        font->Draw(d, float(int(at.x) - tw / 2), float(int(at.y) - th / 2), text.c_str());
    };
    double v = 0.0;
    // Marks the distances typed in the boxes before a row is added, so the point can be checked
    // first.
    if (m_layerFloat && ParseNumber(m_layerFloat->GetCaption(), false, v)) label(path.PositionAt(float(v)), "<o>", 20, 20);
    if (m_enableFloat && ParseNumber(m_enableFloat->GetCaption(), false, v)) label(path.PositionAt(float(v)), "(o)", 20, 20);
    const auto& layers = path.Layers();
    // Only rows between the first and the last get a label; a table of two or fewer rows shows
    // none.
    for (size_t i = 1; i + 1 < layers.size(); ++i)
        label(path.PositionAt(layers[i].distance), string("<") + string::FromInt(layers[i].value) + ">", 200, 40,
              "HILIGHT");
    const auto& enables = path.Enables();
    for (size_t i = 1; i + 1 < enables.size(); ++i)
        label(path.PositionAt(enables[i].distance), enables[i].value ? "(1)" : "(0)", 200, 40);
}

} // namespace tb
