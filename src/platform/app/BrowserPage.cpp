#include "platform/app/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/render/WindowModule.h"
#include "platform/frame/Screen.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/object/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/object/SceneManager.h"
#include "platform/object/Transform.h"
#include "platform/object/World.h"
#include "platform/store/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISelectable.h"

namespace {
Engine* gEngine = nullptr;
bool gReturned = false;

void OnFileWritten() {
    EM_ASM({
        if (Module.ibFileWritten) Module.ibFileWritten();
    });
}
}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void ib_page_hidden(int hidden) {
    if (!gEngine) return;
    gEngine->SetPaused(hidden != 0);
    if (!hidden) gReturned = true;
}

EMSCRIPTEN_KEEPALIVE void ib_page_resized(int width, int height) {
    if (WindowModule* w = WindowModule::Find()) w->SetScreenSize(width, height);
}

// What the page (and the browser test, which clicks as a player would) may ask about an active
// object: a JSON object with its centre as fractions of the canvas from the top left (x, y), its
// world position and rotation in degrees (worldX, worldY, angle), whether it is a control that
// takes presses (interactable) and its text, if it shows one; "" when no active object has that
// name.
EMSCRIPTEN_KEEPALIVE const char* ib_object(const char* name) {
    static std::string out;
    out.clear();
    glm::vec2 at(0.0f);
    if (!gEngine || !ScriptPlayer::ScreenPoint(*gEngine, name, at) || Screen::width() <= 0 || Screen::height() <= 0)
        return out.c_str();
    GameObject* o = gEngine->world().FindByName(name, false);
    nlohmann::json j;
    j["x"] = at.x / Screen::width();
    j["y"] = 1.0 - at.y / Screen::height();
    j["angle"] = o->transform().eulerAngles().z;
    j["worldX"] = o->transform().position().x;
    j["worldY"] = o->transform().position().y;
    const UISelectable* control = o->GetComponent<UISelectable>();
    j["interactable"] = control && control->interactable();
    if (const Text* text = o->GetComponent<Text>()) j["text"] = text->text();
    out = j.dump();
    return out.c_str();
}

// The scene that is playing ("" before the first).
EMSCRIPTEN_KEEPALIVE const char* ib_scene() { return SceneManager::ActiveSceneName().c_str(); }
}

void BrowserPage::Attach(Engine& engine) {
    gEngine = &engine;
    PlayerPrefs::SetWrittenListener(OnFileWritten);
}

void BrowserPage::AfterFrame() {
    static bool first = true;
    if (!first) return;
    first = false;
    EM_ASM({
        if (Module.ibFirstFrame) Module.ibFirstFrame();
    });
}

bool BrowserPage::TakeReturned() {
    const bool r = gReturned;
    gReturned = false;
    return r;
}
#else
void BrowserPage::Attach(Engine&) {}
void BrowserPage::AfterFrame() {}
bool BrowserPage::TakeReturned() { return false; }
#endif
