#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class GameObject;

// Position, rotation and scale of a game object relative to its parent, and the ordered list
// of its children. Rotation is kept as Euler degrees (the game turns about z only); world
// values follow the parent chain and are cached until something above changes.
// Euler angles combine like the editor the game was designed in: z first, then x, then y.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }

    // Local values.
    const glm::vec3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p);
    const glm::vec3& localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(const glm::vec3& degrees);
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s);

    // World values.
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    const glm::mat4& localToWorldMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 right() const;  // world direction of local +x
    glm::vec3 up() const;     // world direction of local +y

    void Translate(const glm::vec3& delta) { SetPosition(position() + delta); }

    // Hierarchy. Re-parenting keeps the world position, rotation and (as far as it can) scale
    // unless worldPositionStays is false. A null parent makes the object a root.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const { return children_[index]; }
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& other) const;
    Transform* root();
    Transform* Find(std::string_view childName) const;  // direct child by name

    // Changes each time the world values may have changed (this transform or one above it was
    // changed since they were last read): a value worked out from the world matrix and stamped
    // with the count read after it is still right while the count is the same.
    std::uint32_t changeCount() const { return changeCount_; }

private:
    friend class World;
    void MarkDirty();
    void Recompute() const;
    void Detach();

    GameObject& owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::vec3 localEuler_{0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool dirty_ = true;
    std::uint32_t changeCount_ = 0;
    // Caches of values derived from the above. The local rotation is keyed by the angles it was
    // made from; the world angles and scale are valid until the transform is next marked dirty.
    mutable glm::vec3 localRotationEuler_{0.0f};
    mutable glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::mat4 localRotationMatrix_{1.0f};
    mutable glm::vec3 worldEuler_{0.0f};
    mutable glm::vec3 lossyScale_{1.0f};
    // The inverse of the world matrix for children placed in world space (null when it cannot
    // be inverted), valid until the transform is next marked dirty.
    mutable glm::mat4 worldInverse_{1.0f};
    mutable bool localRotationValid_ = false;
    mutable bool worldEulerValid_ = false;
    mutable bool lossyScaleValid_ = false;
    mutable bool worldInverseValid_ = false;
    mutable bool worldInvertible_ = true;
    // The world inverse brought up to date; false when the matrix cannot be inverted.
    bool UpdateWorldInverse() const;
};
