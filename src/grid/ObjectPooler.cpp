#include "grid/ObjectPooler.h"
#include "grid/PoolRegistry.h"

#include "platform/object/GameObject.h"
#include "platform/object/Template.h"
#include "platform/object/World.h"
#include "platform/render/SpriteRenderer.h"

void ObjectPooler::Awake() {
    Register();
    CreatePool();
}

void ObjectPooler::OnDestroy() { PoolRegistry::Unregister(*this); }

std::string ObjectPooler::PoolName() const { return gameObject().name(); }

void ObjectPooler::Register() { PoolRegistry::Register(PoolName(), *this); }

GameObject* ObjectPooler::CreateCopy(const Template* tpl) {
    GameObject* copy = Instantiate(tpl, &transform());
    if (copy) copy->SetActive(false);
    return copy;
}

void ObjectPooler::CreatePool() {
    pooledObjects.clear();
    pooledObjects.reserve(static_cast<std::size_t>(pooledAmount > 0 ? pooledAmount : 0));
    for (int32_t i = 0; i < pooledAmount; ++i) {
        if (GameObject* copy = CreateCopy(pooledObject)) pooledObjects.push_back(copy);
    }
    // If 5 were asked for and 3 were made, this becomes 3, which keeps the search inside the list.
    pooledAmount = static_cast<int32_t>(pooledObjects.size());
}

// Nothing is reserved: two calls without activating the first result return the same copy.
GameObject* ObjectPooler::GetPooledObject() {
    for (int32_t i = 0; i < pooledAmount; ++i) {
        if (!pooledObjects[i]->activeInHierarchy()) return pooledObjects[i];
    }
    GameObject* copy = CreateCopy(pooledObject);
    if (!copy) return nullptr;
    pooledObjects.push_back(copy);
    ++pooledAmount;
    return copy;
}

// The qualified call skips any override in a derived pool.
GameObject* ObjectPooler::_GetPooledObject() { return ObjectPooler::GetPooledObject(); }

GameObject* ObjectPooler::ShowAt(const glm::vec3& position) { return Show(GetPooledObject(), position); }

GameObject* ObjectPooler::Show(GameObject* o, const glm::vec3& position) {
    if (!o) return nullptr;
    o->SetActive(true);
    o->transform().SetPosition(position);
    return o;
}

bool ObjectPooler::IsAllObjectDisable() {
    for (GameObject* o : pooledObjects)
        if (o->activeInHierarchy()) return false;
    return true;
}

void ObjectPooler::SetSpriteAllGround(const std::shared_ptr<Sprite>& sprite) {
    Transform& t = transform();
    // Goes by children, not by pooledObjects, so a copy moved under another parent is left out.
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        if (auto* r = t.GetChild(i)->gameObject().GetComponent<SpriteRenderer>()) r->SetSprite(sprite);
    }
}
