#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine.hpp"
#include "platform/wiring.hpp"

namespace terminus {

class ItemController;

// The memo pad: a white sheet the player scribbles on with a finger. The drawing lives in memory only
// and is gone at the next start. The pad's panel (`PanelManager.Paint_RawImage`) is opened and closed by
// zoom buttons 157 and 158; this controller only paints on the surface inside it.
class MemoManager {
public:
    // Texture pixels are 0xRRGGBBAA.
    static constexpr std::uint32_t kSheetWhite = 0xffffffffu;
    static constexpr std::uint32_t kInkBlack = 0x000000ffu;

    explicit MemoManager(Engine& engine) : engine_(engine) {}

    // --- Fields, in the game's declaration order
    SceneObject* m_image = nullptr; // the drawing surface; its rectangle gives the sheet's size
    // The sheet, pixel (0, 0) at the bottom left; front ends draw it in m_image's rectangle.
    std::unique_ptr<Texture> m_texture;
    int m_width = 4; // brush size in sheet pixels
    int m_height = 4;
    Vec2 m_prePos{};                          // sheet position of the previous drag event
    Vec2 m_TouchPos{};                        // sheet position of the current event
    float m_clickTime = 0;                    // press time of the gesture that sent the current drag event
    float m_preClickTime = 0;                 // press time seen at the previous drag event
    ItemController* itemController = nullptr; // owner of the interstitial chance
    bool isMemoAction = false;                // while the pad is open, wiping it may bring an interstitial

    void registerOperations(Operations& ops);
    void wire(Wiring& w);
    // Makes the white sheet and starts following the finger on the surface.
    void Start();

    void OnTap(const Engine::PointerEvent& e);
    void OnDrag(const Engine::PointerEvent& e);
    void ClearTexture();

    Vec2 GetTouchPosition(const Engine::PointerEvent& e) const;
    void WhiteTexture(int width, int height);

    // The sheet outlives a restart as memo.png beside the save (8-bit grey), written when the pad closes
    // and when the app is paused, as safely as the save; a wipe and a new game remove it.
    static constexpr const char* kSheetFile = "memo.png";
    void KeepSheet(bool durable);
    // False when the file is there but the system would not read it; the pad then starts white, and the
    // file is neither kept aside nor written over until it reads.
    bool LoadKeptSheet();
    // A new game: a white sheet, and nothing kept.
    void WipeKeptSheet();

private:
    void CreateSheet();
    void Stamp(Vec2 at);
    void OnPointer(const Engine::PointerEvent& e);
    void askForInterstitial(int percent);

    std::string sheetPath() const;

    Engine& engine_;
    bool following_ = false;        // the current gesture began on the surface
    std::uint64_t keptUploads_ = 0; // the sheet's uploads when it was last kept or loaded
    bool sheetUnread_ = false;      // memo.png is there but could not be read: it is not written over
};

} // namespace terminus
