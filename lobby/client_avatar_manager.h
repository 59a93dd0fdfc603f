// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The avatar panel: a grid of every avatar the player can pick; the first ones are
// free, later ones locked. Picking a free one makes it the player's avatar at once.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/element.h"
#include "engine/core/widgets.h"

class ClientAvatarManager;

enum class AvatarSelectionType : int32_t { Selected = 0, Unselected = 1, Locked = 2 };

class ClientAvatarSelection : public engine::Component {
public:
    ClientAvatarManager* clientAvatarManager = nullptr;
    engine::Element* holderTrans = nullptr;
    engine::Image* avatarImage = nullptr;
    engine::Image* selectionBgImage = nullptr;
    engine::SpriteAsset greenButtonSprite{"button_green"};
    engine::SpriteAsset blueButtonSprite{"button_blue"};
    engine::SpriteAsset redButtonSprite{"button_red"};
    engine::TextLabel* selectionStatusText = nullptr;
    int32_t avatarIndex = 0;

    void SetAvatar(const engine::SpriteAsset& picture, AvatarSelectionType type, int32_t index);
    void OnAvatarClick();

    const char* TypeName() const override { return "ClientAvatarSelection"; }
};

class ClientAvatarManager : public engine::Component {
public:
    std::vector<engine::SpriteAsset> avatarSprites;
    std::vector<ClientAvatarSelection*> _avatarSelections;
    std::vector<int32_t> _lockedAvatarIndexes;
    engine::Element* contentTrans = nullptr;
    engine::Element* scrollViewTrans = nullptr;
    engine::Element* clientAvatarSelectionParent = nullptr;
    ClientAvatarSelection* clientAvatarSelection = nullptr;  // the template cell
    engine::FadeGroup* avatarPanelCg = nullptr;
    engine::Image* lobbyAvatarImage = nullptr;
    engine::Image* avatarPanelAvatarImage = nullptr;
    std::string _usingAvatarKey = "VLUBDHFP7Q868Q8KY0604EU1NO769V";
    std::string _lockedAvatarKey = "TOQOQ9BCO04A0J8R47E2AWT5EMD14R";
    int32_t usingAvatarIndex = 0;
    int32_t lockedAvatarsAfterIndexes = 4;
    int32_t totalRows = 3;
    float _xGap = 0;

    void Start() override;

    void TogglePanel(bool isOn);
    void OnAvatarClick(int32_t avatarIndex);
    void SetClientAvatars();

    // Public for tests: the anchored position of a cell (line downwards, place across).
    engine::Vec2 GetAvatarPos(int32_t colIndex, int32_t rowIndex) const;
    AvatarSelectionType GetAvatarSelectionType(int32_t avatarIndex) const;
    // Width of the scroll view, cells per line and the cell width give the gap.
    static float ComputeXGap(float scrollWidth, float cellWidth, int32_t cellsPerLine);

    const char* TypeName() const override { return "ClientAvatarManager"; }

private:
    void DeclareUsingAvatar(int32_t avatarIndex);
    void SaveLockedAvatarsList() {}
    engine::Vec2 CellSize() const;
};
