// Profile selection ("SCENE_SELECT_PROFILE"): pick, add, rename and delete player profiles in a
// list dialog and five small dialogs, one shown at a time; always returns to the main menu.
#pragma once

#include "scenes/FrontEndScene.h"

namespace tb {

class Label;
class PictureList;
class SpriteButton;
class SpriteEditBox;

class SelectProfileScene : public FrontEndScene {
public:
    enum : int {
        kList = 0x10001, kAdd, kRename, kDelete, kAccept, kCancel, kUp, kDown,
        kRenameEdit = 0x20001, kRenameOk, kRenameCancel,
        kDeleteYes = 0x30001, kDeleteNo,
        kCantDeleteOk = 0x40001,
        kAddEdit = 0x50001, kAddOk, kAddCancel,
        kDuplicateOk = 0x60001,
        kNameOk = 0x70001,
    };
    static constexpr int kVisibleRows = 6;

    int OnEnter() override;
    int OnLeave() override;
    int OnWindowMessage(int senderId, int messageId, intptr_t param1, intptr_t param2) override;

    // The actions behind the dialogs' OK buttons (also reached by Enter in the edit boxes).
    void AddProfile();
    void RenameSelected();
    void DeleteSelected();

    SpriteDialog* listDialog = nullptr;
    SpriteDialog* addDialog = nullptr;
    SpriteDialog* renameDialog = nullptr;
    SpriteDialog* confirmDeleteDialog = nullptr;
    SpriteDialog* cantDeleteDialog = nullptr;
    SpriteDialog* duplicateDialog = nullptr;
    // Tells the player why a typed name was not taken; OK returns to the name entry.
    SpriteDialog* nameDialog = nullptr;
    Label* nameReason = nullptr;
    PictureList* list = nullptr;
    SpriteEditBox* addEdit = nullptr;
    SpriteEditBox* renameEdit = nullptr;
    int noProfileYet = 0;

protected:
    int UpdateActive(float dt) override;
    // Under a small dialog opened from the list, the list's panel stays in view, greyed.
    int DrawScene() override;

private:
    void Show(SpriteDialog* dialog);
    void OnClick(int id);
    int IndexOf(const string& name) const;
    // The row whose name equals name apart from letter case (row except skipped), or -1.
    int ClashOf(const string& name, int except) const;
    void ScrollToEnd();
    SpriteEditBox* MakeEditBox(SpriteDialog* dialog, int id);
    // The typed name, trimmed; empty (and the reason shown) when it cannot be a profile.
    string AcceptableName(SpriteEditBox* edit, SpriteDialog* backTo);
    void ShowNameProblem(const char* reason, SpriteDialog* backTo);

    // Add, rename, delete, play and cancel: enabled while a row is selected.
    SpriteButton* m_selectionButtons[5] = {};
    // The name entry the name dialog's OK returns to.
    SpriteDialog* m_nameBackTo = nullptr;
    // An empty sprite: the list draws no frame of its own over the dialog art.
    Sprite m_noFrame;
};

} // namespace tb
