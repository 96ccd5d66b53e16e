#include "memo/memo_manager.hpp"

#include "platform/files.hpp"
#include "platform/grey_png.hpp"
#include "state/game_data_manager.hpp"
#include <cassert>

#include <algorithm>
#include <cmath>
#include <limits>

namespace terminus {

namespace {

// No content makes a sheet this big; the cap keeps a broken rectangle from asking for gigabytes.
constexpr float kMaxSheetSide = 8192;

// Stamps whose brush lies wholly off the sheet paint nothing; this narrows a long stroke to the steps
// i (0 <= i < count) whose stamp can touch [0, size) along one axis: start + i * dir within
// (-brush, size + brush).
void narrowToSheet(float start, float dir, float size, float brush, double& first, double& last) {
    double lo = -double(brush), hi = double(size) + double(brush);
    if (dir == 0) {
        if (!(start > lo && start < hi)) last = -1;
        return;
    }
    double a = (lo - start) / dir, b = (hi - start) / dir;
    if (a > b) std::swap(a, b);
    first = std::max(first, std::floor(a));
    last = std::min(last, std::ceil(b));
}

} // namespace

void MemoManager::registerOperations(Operations& ops) {
    ops.add("MemoManager.ClearTexture", [this] { ClearTexture(); });
}

void MemoManager::wire(Wiring& w) {
    w.object("MemoManager", "m_image", "Memo_surface", m_image);
    w.value("MemoManager", "m_width", m_width);
    w.value("MemoManager", "m_height", m_height);
    w.value("MemoManager", "m_clickTime", m_clickTime);
    w.value("MemoManager", "m_preClickTime", m_preClickTime);
    w.value("MemoManager", "isMemoAction", isMemoAction);
}

void MemoManager::Start() {
    CreateSheet();
    LoadKeptSheet();
    engine_.onPointer([this](const Engine::PointerEvent& e) { OnPointer(e); });
}

void MemoManager::CreateSheet() {
    if (!m_image) return;
    Vec2 rect = m_image->size();
    int width = int(std::clamp(rect.x, 0.0f, kMaxSheetSide));
    int height = int(std::clamp(rect.y, 0.0f, kMaxSheetSide));
    m_texture = std::make_unique<Texture>(width, height);
    WhiteTexture(width, height);
}

// The sheet was just made at this size; one fill paints it white, not a call per pixel.
void MemoManager::WhiteTexture([[maybe_unused]] int width, [[maybe_unused]] int height) {
    assert(m_texture->width() == width && m_texture->height() == height);
    m_texture->fill(kSheetWhite);
    m_texture->apply();
}

void MemoManager::ClearTexture() {
    CreateSheet();
    WipeKeptSheet();
    if (isMemoAction) askForInterstitial(10);
}

// The draw for the interstitial belongs to the item controller and is reached by its operation name:
// until the adverts have registered it, a wipe says so in the log and the pad goes on.
void MemoManager::askForInterstitial(int percent) {
    if (auto error = engine_.operations().call("ItemController.Percent_Interstitial", percent))
        engine_.log().error("The memo pad cannot ask for the interstitial: " + *error + ".");
}

void MemoManager::OnPointer(const Engine::PointerEvent& e) {
    switch (e.kind) {
    case Engine::Pointer::Press:
        // As with any UI element, the surface hears a gesture only when the press lands on it, and then
        // hears all of it, even where the finger leaves the sheet.
        following_ = m_image && m_texture && engine_.scene().hitTest(e.position, engine_.screen()) == m_image;
        if (following_) OnTap(e);
        break;
    case Engine::Pointer::Drag:
        if (following_) OnDrag(e);
        break;
    case Engine::Pointer::Release: following_ = false; break;
    }
}

Vec2 MemoManager::GetTouchPosition(const Engine::PointerEvent& e) const {
    constexpr float kNoPosition = std::numeric_limits<float>::quiet_NaN();
    const ScreenMapping& mapping = engine_.screen();
    Vec2 centre = Scene::screenCentre(*m_image, mapping), onScreen = Scene::screenSize(*m_image, mapping);
    Vec2 rect = m_image->size();
    if (!(onScreen.x > 0 && onScreen.y > 0 && rect.x > 0 && rect.y > 0)) return {kNoPosition, kNoPosition};
    // Screen pixels (y down) to the rectangle's own units (y up, origin at its pivot, the centre).
    float lx = (e.position.x - centre.x) * (rect.x / onScreen.x);
    float ly = (centre.y - e.position.y) * (rect.y / onScreen.y);
    constexpr float pivotX = 0.5f, pivotY = 0.5f;
    float sheetW = float(m_texture->width()), sheetH = float(m_texture->height());
    return {(lx + rect.x * pivotX) * (sheetW / rect.x), (ly + rect.y * pivotY) * (sheetH / rect.y)};
}

void MemoManager::Stamp(Vec2 at) {
    const int width = m_texture->width(), height = m_texture->height();
    for (int r = 0; r < m_height; ++r) {
        float fy = at.y - float(m_height) * 0.5f + float(r);
        // Truncation toward zero lands on a row of the sheet exactly when fy is in (-1, height).
        if (!(fy > -1.0f && fy < float(height))) continue;
        int y = int(fy);
        for (int c = 0; c < m_width; ++c) {
            float fx = at.x - float(m_width) * 0.5f + float(c);
            if (!(fx > -1.0f && fx < float(width))) continue;
            m_texture->setPixel(int(fx), y, kInkBlack);
        }
    }
}

void MemoManager::OnTap(const Engine::PointerEvent& e) {
    Vec2 p = GetTouchPosition(e);
    m_TouchPos = p;
    Stamp(p);
    m_texture->apply();
    // The press is where the stroke begins: its first move joins this dot, and a new press starts a
    // new stroke here, never joined to the last one.
    m_prePos = p;
    m_preClickTime = float(e.pressTime);
}

void MemoManager::OnDrag(const Engine::PointerEvent& e) {
    Vec2 p = GetTouchPosition(e);
    m_TouchPos = p;
    m_clickTime = float(e.pressTime);
    // A press more than a hundredth of a second after the one seen last begins a new gesture: it is
    // never joined to the old stroke, whose end may be anywhere on the sheet.
    float sincePrevious = m_clickTime - m_preClickTime;
    Vec2 v{0, 0};
    if (!(double(sincePrevious) > 0.01)) v = {m_prePos.x - p.x, m_prePos.y - p.y};
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    // Steps one sheet pixel apart from the new point back toward the previous one, which the previous
    // event has already stamped.
    double count = len >= 1 ? std::floor(double(len)) : 0;
    if (len > 0.00001f)
        v = {v.x / len, v.y / len};
    else
        v = {0, 0};
    double first = 0, last = count - 1;
    narrowToSheet(p.x, v.x, float(m_texture->width()), float(m_width), first, last);
    narrowToSheet(p.y, v.y, float(m_texture->height()), float(m_height), first, last);
    for (double i = first; i <= last; ++i) Stamp({p.x + float(i) * v.x, p.y + float(i) * v.y});
    m_texture->apply();
    // A move of less than a pixel keeps the last stamped point, so that a slow finger's small moves add
    // up to a line instead of each being lost.
    const bool newGesture = double(sincePrevious) > 0.01;
    if (newGesture || count >= 1) m_prePos = m_TouchPos;
    m_preClickTime = m_clickTime;
}

// --- The sheet kept beside the save

std::string MemoManager::sheetPath() const {
    return engine_.services().dataDirectory + "/" + kSheetFile;
}

void MemoManager::KeepSheet(bool durable) {
    // A pad without files (a bare test) keeps its sheet in memory only.
    if (!m_texture || m_texture->uploads() == keptUploads_ || !engine_.services().files) return;
    if (sheetUnread_) {
        // A white pad with new ink on it would take the place of the ink the file still holds.
        if (!LoadKeptSheet()) return;
    }
    GreyImage grey{m_texture->width(), m_texture->height(), {}};
    grey.pixels.reserve(m_texture->pixels().size());
    for (std::uint32_t p : m_texture->pixels()) grey.pixels.push_back(p == kInkBlack ? 0 : 255);
    Services& s = engine_.services();
    std::string warning;
    FileResult r = replaceFile(*s.files, s.dataDirectory, kSheetFile, encodeGreyPng(grey),
                               {durable, true, !durable}, &warning);
    if (!r) {
        engine_.log().error("Could not keep the memo sheet in " + sheetPath() + ": " + r.error + ".");
        return;
    }
    keptUploads_ = m_texture->uploads();
}

bool MemoManager::LoadKeptSheet() {
    if (!m_texture) return true;
    const bool retry = sheetUnread_;
    if (!retry) keptUploads_ = m_texture->uploads();
    if (!engine_.services().files) return true;
    FileSystem& files = *engine_.services().files;
    const std::string path = sheetPath();
    sheetUnread_ = false;
    if (!files.exists(path)) return true;
    std::string bytes, problem;
    GreyImage grey;
    FileResult read = files.readFile(path, bytes, 16u << 20);
    if (!read && read.kind == FileResult::Kind::Failed) read = files.readFile(path, bytes, 16u << 20);
    if (!read && read.kind == FileResult::Kind::Failed) {
        // Not damage: the sheet is still in the file. It is left as it is and not written over; the
        // pad's ink of this run joins it once the file reads again.
        sheetUnread_ = true;
        if (!retry)
            engine_.log().warning("Memo sheet " + path + " cannot be read (" + read.error +
                                  "); it is left as it is and not written over while it cannot be read.");
        return false;
    }
    if (!read)
        problem = read.error;
    else
        problem = decodeGreyPng(bytes, grey);
    if (problem.empty() && (grey.width != m_texture->width() || grey.height != m_texture->height()))
        problem = "it is " + std::to_string(grey.width) + "x" + std::to_string(grey.height) + ", the sheet " +
                  std::to_string(m_texture->width()) + "x" + std::to_string(m_texture->height());
    if (!problem.empty()) {
        // Kept for a look; the pad starts white.
        std::string error;
        const std::string kept =
            keepAside(files, engine_.services().dataDirectory, kSheetFile, utcTimeStamp(), error);
        engine_.log().warning("Memo sheet " + path + " cannot be read (" + problem + "); " +
                              (kept.empty() ? "left as it is" : "kept aside as " + kept) +
                              "; the pad starts white.");
        return true;
    }
    for (int y = 0; y < grey.height; ++y)
        for (int x = 0; x < grey.width; ++x)
            if (grey.pixels[std::size_t(y) * std::size_t(grey.width) + std::size_t(x)] < 128)
                m_texture->setPixel(x, y, kInkBlack);
    m_texture->apply();
    // Read late, it joins the ink drawn meanwhile, which is still to be kept.
    if (!retry) keptUploads_ = m_texture->uploads();
    return true;
}

void MemoManager::WipeKeptSheet() {
    if (m_texture) keptUploads_ = m_texture->uploads();
    sheetUnread_ = false;
    if (!engine_.services().files) return;
    FileSystem& files = *engine_.services().files;
    if (files.exists(sheetPath())) {
        if (FileResult r = files.remove(sheetPath()); !r)
            engine_.log().error("Could not wipe the kept memo sheet: " + r.error + ".");
    }
}

} // namespace terminus
