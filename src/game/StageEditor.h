// The stage editor inside the play scene: five console pages (modes, paths, layer table, enable
// table, shooter positions) whose widgets issue the stage commands, and the editor modes' work on
// the play field. The scene owns one, creates its pages on entering and forwards the widgets'
// notifications, the frame's two editor hooks and the drawing of the labels.
#pragma once

#include <memory>

#include "game/BallPathDebugDraw.h"
#include "game/Gameplay.h"
#include "util/String.h"

namespace tb {

class Button;
class ConsoleScene;
class EditBox;
class FontDefine;
class Gf2D;
class ListBox;
class RenderGroup;
class WindowContainerCS;

class StageEditor {
public:
    static constexpr int kModeCount = 6;
    static constexpr int kModeButtonId = 0x110001; // + mode
    static constexpr int kAddLayerId = 1;
    static constexpr int kDeleteLayerId = 2;
    static constexpr int kClearNewId = 3;
    static constexpr int kPathListId = 4;
    static constexpr int kLayerAddId = 0x140001;
    static constexpr int kLayerDeleteId = 0x140002;
    static constexpr int kLayerFloatId = 0x140003;
    static constexpr int kLayerNumberId = 0x140004;
    static constexpr int kEnableAddId = 0x150001;
    static constexpr int kEnableDeleteId = 0x150002;
    static constexpr int kEnableFloatId = 0x150003;
    static constexpr int kEnableNumberId = 0x150004;
    static constexpr int kAddPosId = 0x160001;
    static constexpr int kDeletePosId = 0x160002;
    static constexpr int kPosListId = 0x160003;
    // The console panels that hold the five pages ("Output Show 0" .. "4").
    static constexpr int kFirstPanel = 0;
    static constexpr int kPageCount = 5;

    // A mode's name as the mode buttons and the STATE command spell it ("NOTHING" .. "PLAYGAME");
    // "" outside the modes.
    static const char* ModeName(int mode);
    // The mode an upper-case name gives, or -1.
    static int ModeOf(const string& upperName);

    // scene: the console whose panels hold the pages and whose command language the widgets use;
    // selectedPath: the scene's selected path, which those commands change.
    StageEditor(ConsoleScene& scene, Gameplay& game, RenderGroup& field, const int& selectedPath);
    ~StageEditor();
    StageEditor(const StageEditor&) = delete;
    StageEditor& operator=(const StageEditor&) = delete;

    // Builds the pages into their console panels and loads the labels' fonts (on entering).
    void Create();
    // The console has deleted the pages (on leaving): the track leaves the field, the fonts go.
    void Forget();
    // Lists and mode buttons brought up to date with the stage; the selected path's track is shown
    // while a path is edited.
    void Refresh();
    // The widgets' notifications; 0 when the sender is not one of them.
    int OnMessage(int senderId, int messageId);
    // EDIT_PATH: a left click adds a point to the selected path, a right click takes the last away.
    void EditTrack(const FrameInput& in);
    // EDIT_POS: the shooter follows the held left button; the held ball goes.
    void EditShooterPosition(const FrameInput& in);
    // The shown track leaves the field when a command deleted its path (before drawing).
    void DropDeletedTrack();
    // EDIT_PATH_LAYER: the boxes' distances and the layer and enable tables along the selected path.
    void DrawLabels(Gf2D& device) const;

    WindowContainerCS* Page(int page) const { return page >= 0 && page < kPageCount ? m_page[page] : nullptr; }
    ListBox* PathList() const { return m_pathList; }
    ListBox* PositionList() const { return m_posList; }
    EditBox* Box(int id) const;
    Button* ModeButton(int mode) const { return mode >= 0 && mode < kModeCount ? m_modeButtons[mode] : nullptr; }

private:
    // A table row from a float box and a number box ("BallPath ADDLAYER DISTANCE=.. LAYER=..").
    void AddTableRow(EditBox* floatBox, EditBox* numberBox, const char* command, const char* key);
    void DeleteShooterPosition();

    ConsoleScene& m_scene;
    Gameplay& m_game;
    RenderGroup& m_field;
    const int& m_selected;
    WindowContainerCS* m_page[kPageCount] = {};
    Button* m_modeButtons[kModeCount] = {};
    ListBox* m_pathList = nullptr;
    ListBox* m_posList = nullptr;
    EditBox* m_layerFloat = nullptr;
    EditBox* m_layerNumber = nullptr;
    EditBox* m_enableFloat = nullptr;
    EditBox* m_enableNumber = nullptr;
    BallPathNode m_pathNode;
    std::unique_ptr<FontDefine> m_fonts; // "data\FontTest.txt", while the pages exist
};

} // namespace tb
