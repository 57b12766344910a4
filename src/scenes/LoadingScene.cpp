#include "scenes/LoadingScene.h"

#include "flow/LoadScene.h"
#include "flow/LoadingProgressBar.h"
#include "flow/LoadingScreenFit.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/frame/Color.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/object/SceneManager.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRect.h"
#include "scenes/ContentParts.h"

namespace {
using namespace ContentParts;

// Reference pixels of the 1920 x 1080 canvas, from its centre.
constexpr glm::vec2 kTitleCenter{0.0f, 90.0f};
constexpr glm::vec2 kBarCenter{0.0f, -120.0f};
constexpr glm::vec2 kBarSize{900.0f, 48.0f};

// Anchor and pivot are both the middle, so center is the offset from the parent's centre to the
// rect's own centre. The bar, 48 high at -120, spans -144 to -96, clear of the title's 10 to 170.
void Place(UIRect* rect, const glm::vec2& center, const glm::vec2& size) {
    rect->SetAnchor({0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(center);
}

// The loading scene asks for almost nothing: two small pictures and one line of text, so its
// first frame is up as soon as the window is.
void BuildLoadingScene() {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>()->SetBackgroundColor(Color(0.10f, 0.13f, 0.24f, 1.0f));

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<LoadingScreenFit>();
    Text* title = AddText(canvas, "Title", 120.0f, TextAnchor::MiddleCenter, Color(1.0f, 0.86f, 0.35f, 1.0f));
    title->SetText("Idle Barrage");
    Place(title->rect(), kTitleCenter, {1400.0f, 160.0f});

    Image* back = AddImage(canvas, "ProgressBack", "Textures/UI/Progress/bg");
    Place(back->rect(), kBarCenter, kBarSize);
    // Parented to the back image, so the stretch below follows the bar's size.
    Image* fill = AddImage(&back->gameObject(), "ProgressFill", "Textures/UI/Progress/fill");
    fill->rect()->Stretch(6.0f);
    fill->SetFillMethod(Image::FillMethod::Horizontal);
    // Starts empty; the same image is handed to LoadingProgressBar below.
    fill->SetFillAmount(0.0f);

    GameObject* loader = GameObject::Create("LoadScene");
    auto* load = loader->AddComponent<LoadScene>();
    auto* bar = loader->AddComponent<LoadingProgressBar>();
    bar->loader = load;
    bar->fill = fill;
}
}  // namespace

void RegisterLoadingScene() { SceneManager::Register(kLoadingSceneName, BuildLoadingScene); }
