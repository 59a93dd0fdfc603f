// SPDX-License-Identifier: GPL-3.0-or-later
#include "lobby/client_avatar_manager.h"

#include <algorithm>

#include "common/panel_animations.h"
#include "common/player_profiles_manager.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/text_catalog.h"

using engine::Log;
using engine::Vec2;

// ------------------------------------------------------------------- ClientAvatarSelection

void ClientAvatarSelection::SetAvatar(const engine::SpriteAsset& picture, AvatarSelectionType type, int32_t index) {
    if (avatarImage) avatarImage->SetSprite(picture);
    // The selected look is the default; the two branches below replace it for locked and
    // unselected cells.
    const char* caption = engine::TrKey("SELECTED");
    const engine::SpriteAsset* background = &greenButtonSprite;
    if (type == AvatarSelectionType::Locked) {
        caption = engine::TrKey("WATCH AD");
        background = &redButtonSprite;
    } else if (type == AvatarSelectionType::Unselected) {
        caption = engine::TrKey("SELECT");
        background = &blueButtonSprite;
    }
    if (selectionBgImage) selectionBgImage->SetSprite(*background);
    if (selectionStatusText) selectionStatusText->SetText(engine::Tr(caption));
    // Remembered even when the widgets are null, since OnAvatarClick passes this index to the
    // manager.
    avatarIndex = index;
}

void ClientAvatarSelection::OnAvatarClick() {
    if (clientAvatarManager) clientAvatarManager->OnAvatarClick(avatarIndex);
}

// ------------------------------------------------------------------- ClientAvatarManager

float ClientAvatarManager::ComputeXGap(float scrollWidth, float cellWidth, int32_t cellsPerLine) {
    // Shares the leftover width among the gaps, one more than there are cells because both edges
    // get one. A width of 700 with three cells of 200 gives (700 - 600) / 4 = 25. Cells too wide
    // for the view give a negative gap, so they overlap.
    return (scrollWidth - cellWidth * static_cast<float>(cellsPerLine)) / static_cast<float>(cellsPerLine + 1);
}

Vec2 ClientAvatarManager::CellSize() const {
    if (clientAvatarSelection && clientAvatarSelection->holderTrans) return clientAvatarSelection->holderTrans->Size();
    return {};
}

Vec2 ClientAvatarManager::GetAvatarPos(int32_t colIndex, int32_t rowIndex) const {
    Vec2 cell = CellSize();
    float a = static_cast<float>(colIndex), b = static_cast<float>(rowIndex);
    return {_xGap * (b + 1) + cell.x * 0.5f + cell.x * b, -(cell.y * 0.5f + cell.y * a)};
}

// Locked wins over selected. An index outside the avatar list counts as unselected, so callers
// check the range themselves.
AvatarSelectionType ClientAvatarManager::GetAvatarSelectionType(int32_t i) const {
    if (std::find(_lockedAvatarIndexes.begin(), _lockedAvatarIndexes.end(), i) != _lockedAvatarIndexes.end())
        return AvatarSelectionType::Locked;
    return i == usingAvatarIndex ? AvatarSelectionType::Selected : AvatarSelectionType::Unselected;
}

void ClientAvatarManager::Start() {
    float width = scrollViewTrans ? scrollViewTrans->Size().x : 0;
    Vec2 cell = CellSize();
    // At least one cell per line, since the line count below divides by this number.
    int32_t perLine = std::max(1, totalRows);
    _xGap = ComputeXGap(width, cell.x, perLine);

    auto count = static_cast<int32_t>(avatarSprites.size());
    usingAvatarIndex = GetEngine().Prefs().GetInt(_usingAvatarKey, 0);
    // A stored index outside the list (a store from a version with more avatars, or
    // edited by hand) would read past the pictures: use the first avatar instead.
    if (usingAvatarIndex < 0 || usingAvatarIndex >= count) usingAvatarIndex = 0;
    SetClientAvatars();

    _lockedAvatarIndexes.clear();
    // Indexes from lockedAvatarsAfterIndexes on are locked: with 4, avatars 0 to 3 are free. The
    // lower bound of 0 keeps a negative setting from adding negative indexes. The list must be
    // complete before the cells are built, as their look depends on it.
    for (int32_t i = std::max(0, lockedAvatarsAfterIndexes); i < count; ++i) _lockedAvatarIndexes.push_back(i);

    // Rounds up so that a partly filled last line gets its height: 10 avatars at 3 per line make
    // (10 + 2) / 3 = 4 lines.
    int32_t lines = (count + perLine - 1) / perLine;
    if (contentTrans) contentTrans->SetSize({width, cell.y * static_cast<float>(lines)});

    _avatarSelections.clear();
    // Without a template or parent no grid is built, but the current avatar and the content size
    // are already set.
    if (!clientAvatarSelection || !clientAvatarSelectionParent) return;
    int32_t i = 0;
    for (int32_t a = 0; a < lines; ++a) {
        for (int32_t b = 0; b < perLine && i < count; ++b, ++i) {
            engine::Element& copy = GetEngine().Instantiate(clientAvatarSelection->GetElement(), *clientAvatarSelectionParent);
            copy.SetName("Avatar" + std::to_string(i));
            copy.SetActive(true);
            auto* selection = copy.GetComponent<ClientAvatarSelection>();
            if (!selection) continue;
            engine::Element* holder = selection->holderTrans ? selection->holderTrans : &copy;
            holder->SetAnchoredPosition(GetAvatarPos(a, b));
            selection->SetAvatar(avatarSprites[static_cast<size_t>(i)], GetAvatarSelectionType(i), i);
            // The cell needs this link to report its clicks; without it OnAvatarClick does
            // nothing.
            selection->clientAvatarManager = this;
            _avatarSelections.push_back(selection);
        }
    }
}

void ClientAvatarManager::TogglePanel(bool isOn) {
    if (PanelAnimations* panels = PanelAnimations::instance.Get(); panels && avatarPanelCg)
        panels->TogglePanel(*avatarPanelCg, isOn, true);
}

// Saves the current index under the profile manager's key, or under a fixed key when there is no
// such manager, then updates both large pictures. An empty avatar list leaves the pictures as they
// are.
void ClientAvatarManager::SetClientAvatars() {
    PlayerProfilesManager* profiles = PlayerProfilesManager::instance.Get();
    GetEngine().Prefs().SetInt(profiles ? profiles->mClientAvatarKey : "ClientAvatarIndex", usingAvatarIndex);
    if (usingAvatarIndex < 0 || static_cast<size_t>(usingAvatarIndex) >= avatarSprites.size()) return;
    const engine::SpriteAsset& picture = avatarSprites[static_cast<size_t>(usingAvatarIndex)];
    if (lobbyAvatarImage) lobbyAvatarImage->SetSprite(picture);
    if (avatarPanelAvatarImage) avatarPanelAvatarImage->SetSprite(picture);
}

void ClientAvatarManager::OnAvatarClick(int32_t avatarIndex) {
    Log::Line("__OnAvatarClick: Avatar index = ", avatarIndex);
    // A locked avatar never becomes the current one: the click ends here.
    if (GetAvatarSelectionType(avatarIndex) == AvatarSelectionType::Locked) {
        Log::Line("__OnAvatarClick: Show ad and unlock avatar");
        return;
    }
    if (avatarIndex < 0 || static_cast<size_t>(avatarIndex) >= avatarSprites.size()) return;
    DeclareUsingAvatar(avatarIndex);
}

void ClientAvatarManager::DeclareUsingAvatar(int32_t i) {
    auto cellOf = [this](int32_t index) -> ClientAvatarSelection* {
        return index >= 0 && static_cast<size_t>(index) < _avatarSelections.size() ? _avatarSelections[static_cast<size_t>(index)]
                                                                                   : nullptr;
    };
    // The old cell is repainted while usingAvatarIndex still points at it. Clicking the current
    // avatar again paints its cell unselected and then selected, so it ends up right.
    if (ClientAvatarSelection* old = cellOf(usingAvatarIndex))
        old->SetAvatar(avatarSprites[static_cast<size_t>(usingAvatarIndex)], AvatarSelectionType::Unselected, usingAvatarIndex);
    usingAvatarIndex = i;
    if (ClientAvatarSelection* now = cellOf(i)) now->SetAvatar(avatarSprites[static_cast<size_t>(i)], AvatarSelectionType::Selected, i);
    SetClientAvatars();
    // This is the key Start reads, so the pick is restored the next time the panel is set up.
    GetEngine().Prefs().SetInt(_usingAvatarKey, i);
    SaveLockedAvatarsList();
}
