#include "scenes/SelectProfileScene.h"

#include <vector>

#include "scenes/Profiles.h"
#include "uik/Button.h"
#include "uik/Dialog.h"
#include "uik/EditBox.h"
#include "uik/PictureList.h"
#include "uik/UikMessages.h"
#include "util/Log.h"

namespace tb {

SpriteEditBox* SelectProfileScene::MakeEditBox(SpriteDialog* dialog, int id) {
    auto* edit = new SpriteEditBox();
    edit->SetId(id);
    edit->SetNormalPicture(Item("EDITBOX"));
    edit->SetDisabledPicture(Item("EDITBOX"));
    edit->PlaceFromSprites(Item("EDIT_DLG"), Item("EDITBOX"));
    dialog->AddChild(edit);
    return edit;
}

int SelectProfileScene::OnEnter() {
    BeginEnter("data\\SelectProfile.gan");
    noProfileYet = 0;

    listDialog = MakeDialog("LIST_POS", "LIST_DLG");
    list = new PictureList();
    list->SetId(kList);
    list->SetNormalPicture(&m_noFrame);
    list->SetDisabledPicture(&m_noFrame);
    list->SetItemAreaFromSprites(Item("LIST_DLG"), Item("LIST"));
    Rect dialogBounds;
    if (FirstFrameBounds(Item("LIST_DLG"), dialogBounds))
        list->SetSize(static_cast<float>(dialogBounds.Width()), static_cast<float>(dialogBounds.Height()));
    listDialog->AddChild(list);
    const char* const listButtons[7] = {"BTN_ADD", "BTN_EDIT", "BTN_DELETE", "BTN_ACCEPT",
                                        "BTN_CANCEL", "BTN_UP", "BTN_DOWN"};
    for (int i = 0; i < 7; ++i) {
        SpriteButton* b = MakeButton(listDialog, kAdd + i, listButtons[i], "_N", "_H", "_P");
        if (i >= 1 && i <= 3) m_selectionButtons[i - 1] = b;
    }

    addDialog = MakeDialog("EDIT_POS", "EDIT_DLG");
    addEdit = MakeEditBox(addDialog, kAddEdit);
    MakeButton(addDialog, kAddOk, "BTN_OK", "_N", "_H", "_P");
    MakeButton(addDialog, kAddCancel, "BTN_CANCEL_EDIT", "_N", "_H", "_P");

    renameDialog = MakeDialog("EDIT_POS", "EDIT_DLG");
    renameEdit = MakeEditBox(renameDialog, kRenameEdit);
    MakeButton(renameDialog, kRenameOk, "BTN_OK", "_N", "_H", "_P");
    MakeButton(renameDialog, kRenameCancel, "BTN_CANCEL_EDIT", "_N", "_H", "_P");

    confirmDeleteDialog = MakeDialog("CONFIRM_DEL_DLG_POS", "CONFIRM_DEL_DLG");
    MakeButton(confirmDeleteDialog, kDeleteYes, "BUTTON_YES", "_NORMAL", "_OVER", "_CLICK");
    MakeButton(confirmDeleteDialog, kDeleteNo, "BUTTON_NO", "_NORMAL", "_OVER", "_CLICK");

    cantDeleteDialog = MakeDialog("CANT_DEL_DLG_POS", "CANT_DEL_DLG");
    MakeButton(cantDeleteDialog, kCantDeleteOk, "BTN_OK", "_N1", "_H1", "_P1");
    duplicateDialog = MakeDialog("DUP_DLG_POS", "DUP_DLG");
    MakeButton(duplicateDialog, kDuplicateOk, "BTN_OK", "_N1", "_H1", "_P1");

    std::vector<string> names;
    ListProfiles(names);
    for (const string& n : names) list->AddItem(n);
    if (!names.empty()) {
        Show(listDialog);
        GameShareData* share = Share();
        const int current = share ? IndexOf(share->profileName) : -1;
        if (current >= 0) {
            list->SetSelection(current);
            // Keep the selected row on screen: past the visible rows, show the last six.
            if (current >= kVisibleRows) ScrollToEnd();
        }
        if (list->GetSelection() < 0) list->SetSelection(0);
    } else {
        Show(addDialog);
        addEdit->SetCaption("");
        addEdit->SetFocus(1);
        noProfileYet = 1;
    }
    PlayMenuMusic();
    return 1;
}

int SelectProfileScene::OnLeave() {
    listDialog = addDialog = renameDialog = confirmDeleteDialog = cantDeleteDialog = duplicateDialog = nullptr;
    list = nullptr;
    addEdit = renameEdit = nullptr;
    for (SpriteButton*& b : m_selectionButtons) b = nullptr;
    return FrontEndScene::OnLeave();
}

int SelectProfileScene::IndexOf(const string& name) const {
    if (!list) return -1;
    for (size_t i = 0; i < list->ItemCount(); ++i)
        if (list->ItemAt(i) == name) return static_cast<int>(i);
    return -1;
}

int SelectProfileScene::ClashOf(const string& name, int except) const {
    if (!list) return -1;
    // Folder names are matched without regard to case, so "bob" would share "Bob"'s folder.
    const string upper = name.Upper();
    for (size_t i = 0; i < list->ItemCount(); ++i)
        if (static_cast<int>(i) != except && list->ItemAt(i).Upper() == upper) return static_cast<int>(i);
    return -1;
}

void SelectProfileScene::ScrollToEnd() {
    if (!list) return;
    // Rows past the item area's height: scrolling by exactly that brings the last row to the bottom.
    const Rect area = list->GetItemArea();
    const int overflow = static_cast<int>(list->ItemCount()) * list->GetItemHeight() - (area.bottom - area.top);
    list->ResetScroll();
    if (overflow > 0) list->ScrollBy(overflow);
}

void SelectProfileScene::Show(SpriteDialog* dialog) {
    SpriteDialog* all[6] = {listDialog, addDialog, renameDialog, confirmDeleteDialog, cantDeleteDialog, duplicateDialog};
    for (SpriteDialog* d : all)
        if (d) d->SetVisible(d == dialog);
    if (addEdit) addEdit->SetFocus(dialog == addDialog);
    if (renameEdit) renameEdit->SetFocus(dialog == renameDialog);
}

int SelectProfileScene::UpdateActive(float) {
    // Rename, delete and accept act on the selection; they wait for one.
    const int selected = list && list->GetSelection() >= 0;
    for (SpriteButton* b : m_selectionButtons)
        if (b) b->SetEnabled(selected);
    return 1;
}

int SelectProfileScene::OnWindowMessage(int id, int messageId, intptr_t, intptr_t) {
    if (phase != Active) return 1;
    const int kind = id >> 16;
    if (kind < 1 || kind > 6) return 1;
    if (messageId == uikmsg::MouseEnter) {
        if (id != kList && id != kAddEdit && id != kRenameEdit) PlaySfx(Sfx::MouseOver);
    } else if (messageId == uikmsg::ButtonClick) {
        PlaySfx(Sfx::Click);
        OnClick(id);
    } else if (messageId == uikmsg::EditEnter) {
        // Enter in a name box works like its OK button.
        if (id == kAddEdit) OnClick(kAddOk);
        else if (id == kRenameEdit) OnClick(kRenameOk);
    }
    return 1;
}

void SelectProfileScene::OnClick(int id) {
    GameShareData* share = Share();
    switch (id) {
    case kAdd:
        Show(addDialog);
        addEdit->SetCaption("");
        break;
    case kRename:
        if (list->GetSelection() < 0) break;
        Show(renameDialog);
        renameEdit->SetCaption(list->GetItemText(list->GetSelection()));
        renameEdit->CaretToEnd();
        break;
    case kDelete:
        if (list->GetSelection() >= 0) Show(confirmDeleteDialog);
        break;
    case kAccept: {
        const int sel = list->GetSelection();
        if (sel < 0 || !share) break;
        share->profileName = list->GetItemText(sel);
        WriteCurrentProfile(share->profileName);
        SwitchTo("SCENE_MAIN_MENU");
        break;
    }
    case kCancel: SwitchTo("SCENE_MAIN_MENU"); break;
    case kUp: list->ScrollBy(-(list->GetItemHeight() / 2)); break;
    case kDown: list->ScrollBy(list->GetItemHeight() / 2); break;
    case kAddOk: AddProfile(); break;
    case kAddCancel:
        Show(listDialog);
        // A profile is required: with none, the name entry comes straight back.
        if (list->ItemCount() == 0) Show(addDialog);
        break;
    case kRenameOk: RenameSelected(); break;
    case kRenameCancel: Show(listDialog); break;
    case kDeleteYes:
        Show(listDialog);
        DeleteSelected();
        break;
    case kDeleteNo:
    case kCantDeleteOk:
    case kDuplicateOk: Show(listDialog); break;
    default: break;
    }
}

void SelectProfileScene::AddProfile() {
    if (!list || !addEdit) return;
    const string name = addEdit->GetCaption();
    if (name.empty()) return;
    if (ClashOf(name, -1) >= 0) {
        Show(duplicateDialog);
        return;
    }
    // A name the folder rules refuse is not listed: the entry stays open for another name.
    if (!CreateProfile(name)) {
        ReportError(string("Error : Can't create profile in SelectProfileScene::AddProfile:") + name);
        addEdit->CaretToEnd();
        return;
    }
    list->AddItem(name);
    GameShareData* share = Share();
    int selected;
    if (noProfileYet) {
        selected = 0;
    } else {
        selected = static_cast<int>(list->ItemCount()) - 1;
        if (static_cast<int>(list->ItemCount()) > kVisibleRows) ScrollToEnd();
    }
    list->SetSelection(selected);
    if (share) {
        share->profileName = list->GetItemText(selected);
        share->keepLives = share->stageClearFlag = 0;
    }
    addEdit->SetCaption("");
    Show(listDialog);
}

void SelectProfileScene::RenameSelected() {
    if (!list || !renameEdit) return;
    const string name = renameEdit->GetCaption();
    const int sel = list->GetSelection();
    if (name.empty() || sel < 0) return;
    const string old = list->GetItemText(sel);
    if (name == old) {
        Show(listDialog);
        return;
    }
    if (ClashOf(name, sel) >= 0) {
        Show(duplicateDialog);
        return;
    }
    // The list follows the folders: a refused or failed rename leaves both as they were.
    if (!RenameProfile(old, name)) {
        ReportError(string("Error : Can't rename profile in SelectProfileScene::RenameSelected:") + old);
        return;
    }
    list->SetItemText(sel, name);
    // The current player keeps playing under the new name; the old folder no longer exists.
    GameShareData* share = Share();
    if (share && share->profileName == old) {
        share->profileName = name;
        WriteCurrentProfile(name);
    }
    renameEdit->SetCaption("");
    Show(listDialog);
}

void SelectProfileScene::DeleteSelected() {
    if (!list) return;
    const int sel = list->GetSelection();
    if (sel < 0) return;
    if (list->ItemCount() == 1) {
        Show(cantDeleteDialog);
        return;
    }
    if (!DeleteProfile(list->GetItemText(sel))) return;
    list->RemoveItem(sel);
    GameShareData* share = Share();
    if (share) share->profileName = list->GetItemText(0);
    list->SetSelection(0);
}

} // namespace tb
