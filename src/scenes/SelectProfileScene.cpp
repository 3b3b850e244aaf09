/*
 * Runs the player selection screen. It shows a scrolling list of profile folders with add, edit,
 * delete, accept, cancel and scroll buttons. It also has dialogs for adding, renaming and
 * confirming a delete, plus three message boxes, and Show keeps one of them visible. OnEnter fills
 * the list from ListProfiles and selects the current player, or opens name entry at once when no
 * profile exists. Clicks go through OnClick to AddProfile, RenameSelected and DeleteSelected.
 * These change the folder through the Profiles functions first, and only then the list and the
 * shared current name, which WriteCurrentProfile stores. A refused name opens the name dialog,
 * which returns through m_nameBackTo to the entry it came from.
 */
#include "scenes/SelectProfileScene.h"

#include <vector>

#include "scenes/Profiles.h"
#include "uik/Button.h"
#include "uik/CheckBox.h"
#include "uik/Dialog.h"
#include "uik/EditBox.h"
#include "uik/PictureList.h"
#include "uik/UikMessages.h"
#include "util/Log.h"

namespace tb {
namespace {

// Space kept between texts and the rims of the list and the name boxes.
constexpr int kTextMargin = 6;

} // namespace

SpriteEditBox* SelectProfileScene::MakeEditBox(SpriteDialog* dialog, int id) {
    auto* edit = new SpriteEditBox();
    edit->SetId(id);
    edit->SetNormalPicture(Item("EDITBOX"));
    edit->SetDisabledPicture(Item("EDITBOX"));
    edit->PlaceFromSprites(Item("EDIT_DLG"), Item("EDITBOX"));
    // Keep the text and the caret off the box's rim.
    Rect area = edit->TextArea();
    area.left += kTextMargin;
    area.right -= kTextMargin;
    edit->SetTextArea(area);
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
    list->SetTextInset(kTextMargin);
    Rect dialogBounds;
    // Without LIST_DLG bounds the list keeps the size it was made with.
    if (FirstFrameBounds(Item("LIST_DLG"), dialogBounds))
        list->SetSize(static_cast<float>(dialogBounds.Width()), static_cast<float>(dialogBounds.Height()));
    listDialog->AddChild(list);
    const char* const listButtons[7] = {"BTN_ADD", "BTN_EDIT", "BTN_DELETE", "BTN_ACCEPT",
                                        "BTN_CANCEL", "BTN_UP", "BTN_DOWN"};
    for (int i = 0; i < 7; ++i) {
        SpriteButton* b = MakeButton(listDialog, kAdd + i, listButtons[i], "_N", "_H", "_P");
        // Only the first five buttons go into m_selectionButtons, which UpdateActive enables only
        // while a row is selected. BTN_UP and BTN_DOWN stay enabled.
        if (i < 5) m_selectionButtons[i] = b;
    }

    addDialog = MakeDialog("EDIT_POS", "EDIT_DLG");
    addEdit = MakeEditBox(addDialog, kAddEdit);
    MakeButton(addDialog, kAddOk, "BTN_OK", "_N", "_H", "_P");
    MakeButton(addDialog, kAddCancel, "BTN_CANCEL_EDIT", "_N", "_H", "_P");

    // The rename dialog reuses the add dialog's position and art; Show keeps at most one of them
    // visible.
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
    nameDialog = MakeDialog("NAME_DLG_POS", "NAME_DLG");
    nameReason = new Label();
    nameReason->FitToSprite(Item("NAME_TEXT"));
    nameDialog->AddChild(nameReason);
    MakeButton(nameDialog, kNameOk, "BTN_OK", "_N1", "_H1", "_P1");

    // Enter answers a dialog with its first choice, Escape with the one that backs out.
    listDialog->SetKeyButtons(kAccept, kCancel);
    addDialog->SetKeyButtons(kAddOk, kAddCancel);
    renameDialog->SetKeyButtons(kRenameOk, kRenameCancel);
    confirmDeleteDialog->SetKeyButtons(kDeleteYes, kDeleteNo);
    cantDeleteDialog->SetKeyButtons(kCantDeleteOk, kCantDeleteOk);
    duplicateDialog->SetKeyButtons(kDuplicateOk, kDuplicateOk);
    nameDialog->SetKeyButtons(kNameOk, kNameOk);

    std::vector<string> names;
    ListProfiles(names);
    for (const string& n : names) list->AddItem(n);
    if (!names.empty()) {
        Show(listDialog);
        GameShareData* share = Share();
        // Without shared data, or with a name not in the list, current is -1 and the first row is
        // selected below.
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
        // AddProfile reads this to put the very first profile at row 0.
        noProfileYet = 1;
    }
    PlayMenuMusic();
    return 1;
}

int SelectProfileScene::OnLeave() {
    listDialog = addDialog = renameDialog = confirmDeleteDialog = cantDeleteDialog = duplicateDialog = nullptr;
    nameDialog = m_nameBackTo = nullptr;
    nameReason = nullptr;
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
    // For example, 10 rows of 20 pixels in a 120-pixel area overflow by 80. After the reset the
    // list scrolls 80 pixels, showing the last six rows.
    const int overflow = static_cast<int>(list->ItemCount()) * list->GetItemHeight() - (area.bottom - area.top);
    // Resetting first makes the scroll absolute, not added to wherever the list already was.
    list->ResetScroll();
    if (overflow > 0) list->ScrollBy(overflow);
}

void SelectProfileScene::Show(SpriteDialog* dialog) {
    SpriteDialog* all[7] = {listDialog,       addDialog,       renameDialog, confirmDeleteDialog,
                            cantDeleteDialog, duplicateDialog, nameDialog};
    for (SpriteDialog* d : all)
        if (d) d->SetVisible(d == dialog);
    // Only the name box of the shown dialog gets focus; the other loses it.
    if (addEdit) addEdit->SetFocus(dialog == addDialog);
    if (renameEdit) renameEdit->SetFocus(dialog == renameDialog);
}

int SelectProfileScene::UpdateActive(float) {
    // The five list buttons wait for a selection; up and down always scroll.
    const int selected = list && list->GetSelection() >= 0;
    for (SpriteButton* b : m_selectionButtons)
        if (b) b->SetEnabled(selected);
    return 1;
}

int SelectProfileScene::OnWindowMessage(int id, int messageId, intptr_t, intptr_t) {
    if (phase != Active) return 1;
    const int kind = id >> 16;
    if (kind < 1 || kind > 7) return 1;
    if (messageId == uikmsg::MouseEnter) {
        // Hovering the list or a name box makes no sound; buttons do.
        if (id != kList && id != kAddEdit && id != kRenameEdit) PlaySfx(Sfx::MouseOver);
    } else if (messageId == uikmsg::ButtonClick) {
        PlaySfx(Sfx::Click);
        OnClick(id);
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
        // The rename box starts with the selected name, caret at its end, ready to edit.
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
    // Each click scrolls half a row.
    case kUp: list->ScrollBy(-0.5f * static_cast<float>(list->GetItemHeight())); break;
    case kDown: list->ScrollBy(0.5f * static_cast<float>(list->GetItemHeight())); break;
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
    case kNameOk:
        // Back to the entry the name came from, with the name still there to correct.
        Show(m_nameBackTo ? m_nameBackTo : listDialog);
        // Only the edit box of the dialog being returned to gets its caret moved. m_nameBackTo
        // stays set until the next problem.
        if (m_nameBackTo == addDialog) addEdit->CaretToEnd();
        if (m_nameBackTo == renameDialog) renameEdit->CaretToEnd();
        break;
    default: break;
    }
}

// Returns the trimmed name when it is acceptable. Otherwise it opens the name dialog with the
// reason and returns an empty string. Callers treat that as a refusal, which cannot be mistaken
// for a real name since empty is never valid.
string SelectProfileScene::AcceptableName(SpriteEditBox* edit, SpriteDialog* backTo) {
    const string name = TrimProfileName(edit->GetCaption());
    switch (CheckNewProfileName(name)) {
    case ProfileNameProblem::None: return name;
    case ProfileNameProblem::Empty: ShowNameProblem("Please type a name.", backTo); break;
    case ProfileNameProblem::TooLong: ShowNameProblem("That name is too long.", backTo); break;
    case ProfileNameProblem::LeadingDot: ShowNameProblem("A name can't start with a dot.", backTo); break;
    case ProfileNameProblem::BadCharacter: ShowNameProblem("A name can't contain \\ / or :", backTo); break;
    }
    return string();
}

void SelectProfileScene::ShowNameProblem(const char* reason, SpriteDialog* backTo) {
    m_nameBackTo = backTo;
    if (nameReason) nameReason->SetCaption(reason);
    Show(nameDialog);
}

void SelectProfileScene::AddProfile() {
    if (!list || !addEdit) return;
    const string name = AcceptableName(addEdit, addDialog);
    if (name.empty()) return;
    // An except of -1 compares every row, so "bob" is refused when "Bob" exists.
    if (ClashOf(name, -1) >= 0) {
        Show(duplicateDialog);
        return;
    }
    if (!CreateProfile(name)) {
        ReportError(string("Error : Can't create profile in SelectProfileScene::AddProfile:") + name);
        ShowNameProblem("The player's folder could not be made.", addDialog);
        return;
    }
    list->AddItem(name);
    GameShareData* share = Share();
    int selected;
    // The first profile goes into an empty list, so it is row 0. Otherwise the new name is taken
    // to be the last row, and the list scrolls once it passes the visible rows.
    if (noProfileYet) {
        selected = 0;
    } else {
        selected = static_cast<int>(list->ItemCount()) - 1;
        if (static_cast<int>(list->ItemCount()) > kVisibleRows) ScrollToEnd();
    }
    list->SetSelection(selected);
    if (share) {
        share->profileName = list->GetItemText(selected);
        // A new player starts with no kept lives and no stage-clear flag.
        share->keepLives = share->stageClearFlag = 0;
    }
    addEdit->SetCaption("");
    Show(listDialog);
}

void SelectProfileScene::RenameSelected() {
    if (!list || !renameEdit) return;
    const int sel = list->GetSelection();
    if (sel < 0) return;
    const string name = AcceptableName(renameEdit, renameDialog);
    if (name.empty()) return;
    const string old = list->GetItemText(sel);
    // Identical text needs no rename. A change of letter case alone is not equal and goes on to
    // the clash check and rename.
    if (name == old) {
        Show(listDialog);
        return;
    }
    // The row being renamed is excluded, so "bob" to "Bob" does not clash with itself.
    if (ClashOf(name, sel) >= 0) {
        Show(duplicateDialog);
        return;
    }
    // The list follows the folders: a refused or failed rename leaves both as they were.
    if (!RenameProfile(old, name)) {
        ReportError(string("Error : Can't rename profile in SelectProfileScene::RenameSelected:") + old);
        ShowNameProblem("The player could not be renamed.", renameDialog);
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
    // The last remaining profile is kept, and the cannot-delete message shows instead.
    if (list->ItemCount() == 1) {
        Show(cantDeleteDialog);
        return;
    }
    const string name = list->GetItemText(sel);
    // A failed removal leaves the list and the current player unchanged, with no message.
    if (!DeleteProfile(name)) return;
    list->RemoveItem(sel);
    // Deleting someone else leaves the current player as they are, so their game and scores stay
    // theirs; only when the current player is the one deleted does the first remaining one take over.
    GameShareData* share = Share();
    // IndexOf runs after the removal, so current is the player's row in the shortened list.
    int current = share ? IndexOf(share->profileName) : -1;
    if (share && (current < 0 || share->profileName == name)) {
        current = 0;
        share->profileName = list->GetItemText(0);
        WriteCurrentProfile(share->profileName);
    }
    list->SetSelection(current < 0 ? 0 : current);
}

int SelectProfileScene::DrawScene() {
    FrontEndScene::DrawScene();
    // While another dialog covers the list, a greyed list picture is drawn at the list's position.
    // This happens only when profiles exist, so the first-time name entry has nothing behind it.
    const int smallDialog = phase == Active && listDialog && !listDialog->OwnVisible() && list && list->ItemCount() > 0;
    if (smallDialog && owner) {
        if (const Sprite* greyed = Item("LIST_DIS")) {
            Rect at;
            if (FirstFrameBounds(Item("LIST_POS"), at))
                greyed->DrawAction(owner->display, 0, Vec2(static_cast<float>(at.left), static_cast<float>(at.top)), 0.0f);
        }
    }
    return 1;
}

} // namespace tb
