// The projectiles that do not explode: the beam's ticks on the block under it, the napalm
// fires that turn into burning patches on the ground, the patches' burns, and the rocket that
// hides until its smoke has died out.
#include <gtest/gtest.h>

#include "grid/FireDropPooler.h"
#include "items/FireDropProjectile.h"
#include "items/FireFlyProjectile.h"
#include "items/Item5Projectile.h"
#include "items/Item7Projectile.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/object/Template.h"
#include "unit/items/ItemTestWorld.h"

namespace {

Item7Projectile* Emitter(glm::vec2 at) {
    GameObject* o = GameObject::Create("Emitter");
    o->transform().SetPosition(glm::vec3(at, -6.0f));
    // Both children are made before the beam component is added, so they exist when it takes its
    // effects. That happens only once frames run, so a test has to run one frame before it calls
    // StartShot or reads the effects.
    GameObject::Create("ParticleStart", o);
    GameObject::Create("ParticleHit", o);
    auto* beam = o->AddComponent<Item7Projectile>();
    beam->whatToHit = Physics2D::Mask({0});
    return beam;
}

// An item-5 rocket with its picture, a smoke trail and a body without gravity.
struct Rocket {
    // Members are initialised in the order they are declared, so the object must stay first: the
    // components below are added to it.
    GameObject* object = GameObject::Create("Rocket");
    SpriteRenderer* sprite = object->AddComponent<SpriteRenderer>();
    std::shared_ptr<Sprite> look = std::make_shared<Sprite>();
    ParticleSystem* smoke = object->AddComponent<ParticleSystem>();
    Rigidbody2D* body = object->AddComponent<Rigidbody2D>();
    Item5Projectile* rocket = nullptr;

    Rocket() {
        sprite->SetSprite(look);
        smoke->looping = true;
        smoke->rateOverTime = 60.0f;
        // Every particle lives exactly half a second, and the waiting times in the rocket tests
        // are chosen around that number.
        smoke->startLifetime = {0.5f, 0.5f};
        body->SetGravityScale(0.0f);
        // The projectile is added last, when the picture, smoke and body it works with are already
        // set up.
        rocket = object->AddComponent<Item5Projectile>();
    }
};

}  // namespace

TEST(Beam, TicksEveryEightHundredthsOfASecondOnBlocksRoundedUpToWholeFrames) {
    ItemTestWorld w(1);
    Enemy* block = w.Block({0.0f, 0.0f});
    w.Ground();
    Item7Projectile* beam = Emitter({0.0f, 5.0f});
    w.harness.RunFrame();  // the emitter takes its two effects and its range before its first frame
    EXPECT_FALSE(beam->particleHit->activeSelf());
    EXPECT_EQ(beam->range, 100.0f);

    beam->StartShot();
    EXPECT_TRUE(beam->particleStart->activeSelf());
    w.harness.RunFrame();
    EXPECT_EQ(ItemTestWorld::Damage(block), 375.0) << "a fresh emitter ticks in the first frame";
    EXPECT_EQ(w.controller->coin, 625);
    EXPECT_NEAR(beam->particleHit->transform().position().y, 0.2f, 0.02f) << "the end sits on the block";
    // 0.08 s is 4.8 frames: one tick every fifth frame, six in the first thirty.
    w.harness.RunFrames(29);
    // Ticks fall in frames 1, 6, 11, 16, 21 and 26, and the next would come in frame 31. Six ticks
    // make 2250 damage and 3750 coins.
    EXPECT_EQ(ItemTestWorld::Damage(block), 6 * 375.0);
    EXPECT_EQ(w.controller->coin, 6 * 625);
}

TEST(Beam, OverTheGroundItDealsNothingAndKeepsItsWait) {
    ItemTestWorld w(10);  // coef 2
    Enemy* block = w.Block({0.0f, 0.0f});
    w.Ground();
    Item7Projectile* beam = Emitter({0.0f, 5.0f});
    w.harness.RunFrame();
    beam->StartShot();
    w.harness.RunFrames(2);
    // Level 10 doubles the 375 of a tick. The second frame adds nothing, as the wait has only
    // begun.
    EXPECT_EQ(ItemTestWorld::Damage(block), 750.0);
    // The tick in the first frame set the wait to 0.08 s and the second frame took off 1/60 s,
    // which leaves about 0.063 s. That is 3.8 frames, hence the fourth frame after the return.
    const float wait = beam->waitTime;
    beam->transform().SetPosition(glm::vec3(8.0f, 5.0f, -6.0f));  // between blocks
    w.harness.RunFrames(20);
    EXPECT_EQ(ItemTestWorld::Damage(block), 750.0);
    // Twenty frames are four times the length of a wait, so a wait that ran on over the ground
    // would show here. The value is untouched, which is why an exact comparison works.
    EXPECT_EQ(beam->waitTime, wait);
    EXPECT_NEAR(beam->particleHit->transform().position().y, -4.0f, 0.02f) << "the end rests on the ground";
    // Back over the block, the wait it was left with (0.08 less one frame) runs on: three
    // frames are not enough, the fourth ticks. Stopped, the wait carries over.
    beam->transform().SetPosition(glm::vec3(0.0f, 5.0f, -6.0f));
    w.harness.RunFrames(3);
    EXPECT_EQ(ItemTestWorld::Damage(block), 750.0);
    w.harness.RunFrame();
    EXPECT_EQ(ItemTestWorld::Damage(block), 1500.0);
    beam->StopShot();
    EXPECT_FALSE(beam->particleHit->activeSelf());
    const float left = beam->waitTime;
    w.harness.RunFrames(10);
    EXPECT_EQ(ItemTestWorld::Damage(block), 1500.0);
    // A stopped beam neither ticks nor counts down.
    EXPECT_EQ(beam->waitTime, left);
}

TEST(FireDrop, ABurnPerTouchOfEightTicksHalfASecondApart) {
    struct Case {
        int level;
        int64_t damage, coins;  // per tick, before the block's own level factor on coins
    };
    // Integer division turns the levels 1, 10 and 20 into the factors 1, 2 and 3. For a factor c
    // the expected numbers follow 2c - 1 for damage and 4c - 1 for coins: factor 3 gives 5 and 11.
    for (const Case c : {Case{1, 1, 3}, Case{10, 3, 7}, Case{20, 5, 11}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        EXPECT_EQ(FireDropProjectile::BurnDamage(c.level / 10 + 1), c.damage);
        EXPECT_EQ(FireDropProjectile::BurnCoins(c.level / 10 + 1), c.coins);
    }
    ItemTestWorld w(1);
    Enemy* block = w.Block({0.0f, 0.0f});
    Enemy* off = w.Block({3.0f, 0.0f});
    auto* patch = w.Projectile<FireDropProjectile>({0.0f, 0.0f});
    auto* second = w.Projectile<FireDropProjectile>({0.0f, 0.0f});
    w.harness.RunFrame();
    // The touches are made by calling the handler directly, so their number and order do not
    // depend on the physics step.
    patch->OnTriggerEnter2D(ItemTestWorld::ColliderOf(block));
    second->OnTriggerEnter2D(ItemTestWorld::ColliderOf(block));  // two patches, two burns
    off->gameObject().SetActive(false);
    patch->OnTriggerEnter2D(ItemTestWorld::ColliderOf(off));
    // The block is switched on again so that a burn wrongly started by the touch would have a live
    // block to damage, and the last check would see it.
    off->gameObject().SetActive(true);
    EXPECT_EQ(ItemTestWorld::Damage(block), 2.0) << "each burn ticks at once";
    w.harness.RunSeconds(5.0);
    // Two burns of eight ticks with 1 damage each make 16. The first tick comes at once and the
    // eighth 3.5 s later, so five seconds cover them all, and the total also shows that a burn
    // ends.
    EXPECT_EQ(ItemTestWorld::Damage(block), 16.0);
    EXPECT_EQ(w.controller->coin, 16 * 3);
    EXPECT_EQ(ItemTestWorld::Damage(off), 0.0) << "a block switched off does not burn";
}

TEST(FireDrop, AFireLeavesAPatchWhereItMeetsTheGroundNotOnABlock) {
    ItemTestWorld w(1);
    Template patchTpl{"Tests/FireDrop", [](GameObject& root) { root.AddComponent<FireDropProjectile>(); }};
    GameObject* poolObject = GameObject::Create("FireDropPooler");
    auto* pool = poolObject->AddComponent<FireDropPooler>();
    pool->pooledObject = &patchTpl;
    // The pool starts empty, so the single entry found at the end must have been made by the fire.
    pool->pooledAmount = 0;
    pool->CreatePool();
    Enemy* block = w.Block({0.0f, 0.0f});
    Collider2D* ground = w.Ground();
    auto* fire = w.Projectile<FireFlyProjectile>({2.0f, -3.9f});
    w.harness.RunFrame();

    // Touching a block changes nothing: the fire stays active, no patch is taken and no damage is
    // done.
    fire->OnTriggerEnter2D(ItemTestWorld::ColliderOf(block));
    EXPECT_TRUE(fire->gameObject().activeSelf());
    EXPECT_TRUE(pool->IsAllObjectDisable());
    EXPECT_EQ(ItemTestWorld::Damage(block), 0.0);

    fire->OnTriggerEnter2D(ground);
    EXPECT_FALSE(fire->gameObject().activeSelf());
    ASSERT_EQ(pool->pooledObjects.size(), 1u);
    EXPECT_TRUE(pool->pooledObjects[0]->activeSelf());
    // The patch takes the position of the fire itself, not that of the ground object.
    EXPECT_EQ(pool->pooledObjects[0]->transform().position(), glm::vec3(2.0f, -3.9f, 0.0f));
}

TEST(Rocket, HidesAndStandsStillUntilItsSmokeIsGoneThenGoesBackToItsPool) {
    ItemTestWorld w(1);
    Enemy* block = w.Block({0.0f, 0.0f});
    Rocket r;
    GameObject* o = r.object;
    SpriteRenderer* sprite = r.sprite;
    const std::shared_ptr<Sprite> look = r.look;
    ParticleSystem* smoke = r.smoke;
    Rigidbody2D* body = r.body;
    Item5Projectile* rocket = r.rocket;
    w.harness.RunFrames(10);
    // Without live particles there would be nothing to wait for, and the checks on the hidden
    // rocket would prove nothing.
    ASSERT_GT(smoke->ParticleCount(true), 0);

    rocket->OnTriggerEnter2D(ItemTestWorld::ColliderOf(block));
    EXPECT_EQ(ItemTestWorld::Damage(block), 100.0);
    EXPECT_TRUE(o->activeSelf());
    EXPECT_EQ(sprite->sprite(), nullptr);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints2D::FreezeAll);
    EXPECT_FALSE(smoke->isEmitting());
    // The youngest particles were emitted just before the hit and live 0.5 s. After 0.3 s some are
    // left, and after 0.7 s in total none are, so the rocket may switch itself off and take back
    // its picture and free body.
    w.harness.RunSeconds(0.3);
    EXPECT_TRUE(o->activeSelf()) << "the smoke is still there";
    w.harness.RunSeconds(0.4);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(sprite->sprite(), look);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints2D::None);
}

TEST(Rocket, SwitchedOffWhileItHidesItComesBackUnfrozenWithItsPicture) {
    ItemTestWorld w(1);
    Enemy* block = w.Block({0.0f, 0.0f});
    Rocket r;
    GameObject* o = r.object;
    Rigidbody2D* body = r.body;
    Item5Projectile* rocket = r.rocket;
    w.harness.RunFrames(10);

    // It bursts, is touched again (a second burst while hidden), and its flight's time runs out
    // before its smoke has gone.
    rocket->OnTriggerEnter2D(ItemTestWorld::ColliderOf(block));
    // The picture is already gone and the body frozen at this point. Saving the look again on a
    // later touch would store the empty picture and the frozen state, and the rocket would come
    // back with those.
    rocket->OnTriggerEnter2D(ItemTestWorld::ColliderOf(block));
    rocket->OnTriggerEnter2D(ItemTestWorld::ColliderOf(block));
    ASSERT_EQ(body->constraints(), RigidbodyConstraints2D::FreezeAll);
    // Two frames are far less than the smoke's half second, so the rocket is switched off in the
    // middle of its wait and cannot have been restored by the normal end of it.
    w.harness.RunFrames(2);
    o->SetActive(false);
    w.harness.RunFrame();

    o->SetActive(true);
    EXPECT_EQ(body->constraints(), RigidbodyConstraints2D::None) << "a frozen rocket would hang at its launch point";
    EXPECT_EQ(r.sprite->sprite(), r.look);
    // At 20 units a second, six frames (0.1 s) carry the rocket about 2 units. The check asks for
    // more than 1, which leaves room for rounding but still fails for a frozen body.
    body->SetVelocity({20.0f, 0.0f});
    const float x = o->transform().position().x;
    w.harness.RunFrames(6);
    EXPECT_GT(o->transform().position().x, x + 1.0f);
}
