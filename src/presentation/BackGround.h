#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/object/Handle.h"
#include "platform/object/SceneInstance.h"
#include "platform/render/DrawCatchUp.h"

class GameObject;
struct Sprite;
class SpriteRenderer;
class Tank;

// The settings of one parallax layer.
struct BackGroundLayer {
    std::shared_ptr<Sprite> mySprite;
    std::string layerName = "Default";  // the sorting layer of the layer's copies
    int32_t orderInLayer = 0;
    float parallaxSpeedX = 0.0f;  // share of the tank's position the layer follows (1: fixed on screen)
    float parallaxSpeedY = 0.0f;
    float backGroundSpeedX = 0.0f;  // extra drift, world units per second
    float backGroundSpeedY = 0.0f;
};

// The parallax landscape behind the play field: per layer a node placed from the tank's
// position by the layer's factors, a drift node under it, and three copies of the layer's
// picture side by side; a copy more than one and a half widths behind or ahead of the tank
// jumps three widths to the other side, so the three always stand around the tank.
//
// Where everything stands is worked out from the tank's position, the time drifted and the
// view alone, never from where it stood the frame before: so while no frame is drawn
// (headless, a minimised window) nothing is placed at all, and it is placed right before a
// frame is drawn exactly where every frame's placing would have put it.
class BackGround : public SceneInstance<BackGround>, public DrawCatchUp {
public:
    Handle<GameObject> player;  // the object followed: the tank
    bool nineImage = false;     // 3 x 3 copies per layer; must stay off (the landscape change groups by three)
    std::vector<BackGroundLayer> paramBackGround;      // back to front
    // Its own children, made by CreateBackGround and gone only with it: plain pointers.
    std::vector<GameObject*> parallaxBackgroundLayer;  // per layer, the node the parallax rule places
    std::vector<GameObject*> moveBackGroundLayer;      // per layer, the drift node under it
    std::vector<GameObject*> allCreateSprite;          // every copy, layer by layer, three per layer
    std::vector<glm::vec2> bounds;                     // world size of each copy, as allCreateSprite
                                                       // (its width less kSeamOverlap: the step between copies)
    std::vector<glm::vec2> starPositionBackGroundLayer;
    bool haveBackGround = false;
    int32_t countBounds = 0;
    bool isFollowTank = false;

    static constexpr float kSeamOverlap = 0.05f;
    // The longest a landscape change waits for its art in a window, in seconds: the fog covers
    // the view for 0.575 s after the change.
    static constexpr float kLandscapeWait = 0.45f;

    // Builds the layers from paramBackGround (the scene calls it once): the nodes, and three
    // copies per layer at x = -width, 0, +width.
    void CreateBackGround();
    // Follows the tank from now on.
    void SetTank(Tank* tank);
    // Another landscape on the copies: sprites by layer (at least four; the clouds, layers 3
    // and 4, are every landscape's and stay, and layer 5 takes picture 3), and picture 4 on the
    // `ground` pieces. Called while the fog covers the view. In a window the textures of the
    // landscape that leaves are released at once and its renderers draw nothing until the new
    // art is made; then (at most kLandscapeWait later) all show the new pictures together.
    void ShowLandscape(const std::vector<std::shared_ptr<Sprite>>& sprites,
                       const std::vector<SpriteRenderer*>& ground = {});
    // True while a landscape change waits for its art.
    bool switching() const { return !switching_.empty(); }

    // The wrap of one copy: where a copy standing at x goes with the tank at px and copies
    // `width` wide (a jump of three widths once it is more than one and a half away).
    static float WrapX(float x, float px, float width);
    // The same rule from where a copy would stand unwrapped, however far off that is: what it
    // moves by (whole jumps of three widths, negative: back) to stand within one and a half
    // widths of px.
    static float WrapOffset(float x, float px, float width);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void CatchUpForDraw() override;

private:
    // Keeps every window shape covered: the copies grow in x until three of them cover the
    // view wherever the wrap leaves them (wide windows, where the view reaches far ahead of
    // the tank), and the sky grows about its bottom edge up to the view's top (tall windows).
    // The copies keep their ground line. Runs when the view's size or its place relative to
    // the tank changes.
    void FitView();
    // Places the layers, the drift and the copies for the tank where it is now.
    void Place();
    // Lets go of the textures of the landscapes none of the copies shows: a scene loaded again
    // (a reset of progress, an imported save) starts on its own landscape, and the one an
    // earlier scene had changed to would otherwise stay held beside it.
    void ReleaseOtherLandscapes();
    // Ends a waiting landscape change once its art is made, its time is up or `now`.
    void FinishSwitch(bool now);

    std::vector<Handle<SpriteRenderer>> switching_;  // renderers whose next sprite waits
    float switchLeft_ = 0.0f;                        // seconds it may still wait

    std::vector<glm::vec3> baseScale_;  // each copy's scale as built
    std::vector<glm::vec2> baseBounds_;
    std::vector<glm::vec2> slots_;  // each copy's place in its drift node, unwrapped
    // The view fitted to (half width, half height, camera x - tank x, camera y), in steps of
    // kViewStep: the fit follows the view, not its wobble in the last bits of a drive.
    glm::ivec4 fittedView_{0};
    bool fitted_ = false;
    double drifted_ = 0.0;  // seconds of drift (game time) since the start
    bool placed_ = false;   // placed for this frame
    static constexpr float kViewStep = 1.0f / 64.0f;
};
