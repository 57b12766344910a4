#include "grid/PoolerManager.h"

#include "grid/ObjectPooler.h"
#include "platform/frame/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "scenes/MainGameRefs.h"

void PoolerManager::ChangeObjectPool(int32_t tankIndex) {
    if (ObjectPooler* old = projectilePooler) {
        Destroy(&old->gameObject());
        // Gone from the registry at once, not at the end of the frame.
        PoolRegistry::Unregister(*old);
    }
    const char* path = tankIndex == 1 ? TemplatePaths::kShellPoolTank1 : TemplatePaths::kShellPoolTank2;
    const Template* tpl = LoadTemplate(path);
    if (!tpl) return;  // the registry has logged the missing template
    GameObject* pool = Instantiate(tpl, &transform(), glm::vec3(0.0f));
    if (!pool) return;
    ObjectPooler* shells = pool->GetComponent<ObjectPooler>();
    if (!shells) {
        Log::Error("Shell pool template without a pool: ", path);
        return;
    }
    PoolRegistry::Register(kProjectilePool, *shells);
}
