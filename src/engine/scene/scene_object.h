#pragma once

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/services/injection.h"
#include "engine/services/random.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

/// A node of a scene: a name, a tag and a layer, a 2D transform (y up, rotation in degrees), ordered children
/// and ordered components. Its scene owns it; everyone else holds a Ref.
class SceneObject final : public Object {
public:
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    /// Showing and hiding enable and disable the whole subtree at once.
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    // Transform, relative to the parent.
    glm::vec2 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(glm::vec2 position) {
        if (localPosition_ == position) return;
        localPosition_ = position;
        TransformChanged();
    }
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        if (localRotation_ == degrees) return;
        localRotation_ = degrees;
        TransformChanged();
    }
    glm::vec2 LocalScale() const { return localScale_; }
    void SetLocalScale(glm::vec2 scale) {
        if (localScale_ == scale) return;
        localScale_ = scale;
        TransformChanged();
    }

    // Transform in the world: kept, and worked out again only after it or a parent changed.
    glm::vec2 Position() const { return World().toWorld.offset; }
    void SetPosition(glm::vec2 position);
    float Rotation() const { return World().rotation; }
    void SetRotation(float degrees);
    glm::vec2 WorldScale() const { return World().scale; }
    glm::vec2 TransformPoint(glm::vec2 local) const { return World().toWorld.Apply(local); }
    glm::vec2 InverseTransformPoint(glm::vec2 world) const { return World().toLocal.Apply(world); }

    // Hierarchy.
    SceneObject* Parent() const { return parent_; }
    /// Moves this object under another (nullptr: to its scene's roots), at the end of its children.
    void SetParent(SceneObject* parent, bool keepWorldPosition = true);
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject& Child(std::size_t index) const { return *children_.at(index); }
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    /// A descendant by a path of names separated by "/" ("Panel/Close"), or nullptr.
    SceneObject* Find(std::string_view path) const;
    /// The names from the scene's root down to this object, separated by "/".
    std::string Path() const;
    SceneObject& CreateChild(std::string name);
    Scene& GetScene() const { return *scene_; }
    bool IsChildOf(const SceneObject& ancestor) const;
    /// Counts the moves that change the order of objects that already were in the tree (a new parent, a new
    /// place among the siblings, another scene): a place in the tree found earlier stays in order until it
    /// moves, since objects come at the end of their siblings and go without moving the others.
    static std::uint64_t OrderChanges() { return orderChanges_; }

    // Components, in the order in which they were added.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = Component::Make<T>(std::forward<Args>(args)...);
        T& added = *component;
        Attach(std::move(component));
        return added;
    }
    Component& Attach(std::unique_ptr<Component> component);
    std::size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(std::size_t index) const { return *components_.at(index); }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_)
            if (auto* found = ComponentAs<T>(component.get()); found && !component->Destroying()) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_)
            if (auto* match = ComponentAs<T>(component.get()); match && !component->Destroying())
                found.push_back(match);
        return found;
    }
    /// Depth first, this object included; hidden objects only when asked for.
    template <class T>
    T* GetComponentInChildren(bool includeHidden = false) const {
        if (!includeHidden && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children_)
            if (T* found = child->GetComponentInChildren<T>(includeHidden)) return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeHidden = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeHidden);
        return found;
    }
    /// This object first, then its parents up to the root.
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* object = this; object; object = object->parent_)
            if (T* found = object->GetComponent<T>()) return found;
        return nullptr;
    }

    /// Whether this object or its subtree holds a component of the kind (`Component::Kind`), destroying ones
    /// included until they go: the frame's walks pass over the subtrees that hold none.
    bool Holds(unsigned kind) const {
        for (int i = 0; i < Component::kKinds; ++i)
            if ((kind & (1u << i)) && held_[i] > 0) return true;
        return false;
    }
    /// The same for this object's own components alone: the walks look through the components of the objects
    /// that hold some of the kind themselves, and pass on to the children of the others.
    bool HoldsOwn(unsigned kind) const {
        for (int i = 0; i < Component::kKinds; ++i)
            if ((kind & (1u << i)) && heldOwn_[i] > 0) return true;
        return false;
    }

    /// Asks memory for what drawing reads of this object (its layer and world transform), ahead of reading it.
    void PrefetchForDrawing() const {
        __builtin_prefetch(&layer_);
        __builtin_prefetch(reinterpret_cast<const char*>(&world_) + sizeof(world_) - 1);
    }

    /// Removes this object and its subtree at the end of the frame.
    void Destroy();
    bool Destroying() const { return destroying_; }

    /// Its own injection context, made on first use; its parent is the nearest outer context.
    Container& OwnContext();
    /// The nearest context: its own, a parent's, or its scene's.
    Container& ContextForInjection() const;

    /// Moves this root object into the scene that survives scene loads.
    void KeepAcrossLoads();

    /// The source of chance that its components draw from in their callbacks and routines: the one scoped
    /// when the object was made (Random::Scope), or none, which means the shared source.
    Random* ChanceSource() const { return chance_; }

private:
    friend class Scene;
    friend class Lifecycle;
    friend class SceneManager;
    friend class LiveRegister;
    SceneObject(Scene& scene, SceneObject* parent, std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeHidden) const {
        if (!includeHidden && !activeInHierarchy_) return;
        for (T* component : GetComponents<T>()) found.push_back(component);
        for (const auto& child : children_) child->CollectInChildren(found, includeHidden);
    }

    /// A 2D affine map: x and y are the images of the unit axes, offset that of the origin.
    struct Affine {
        glm::vec2 x{1, 0}, y{0, 1}, offset{0, 0};
        glm::vec2 Apply(glm::vec2 point) const { return offset + (x * point.x + y * point.y); }
        /// This map after another: point -> this(inner(point)).
        Affine After(const Affine& inner) const;
    };
    struct WorldTransform {
        Affine toWorld;  ///< local points to the world
        Affine toLocal;  ///< world points to local ones (a zero scale counts as 1, level by level)
        float rotation = 0;
        glm::vec2 scale{1, 1};
    };
    const WorldTransform& World() const { return worldStale_ ? WorkOutWorld() : world_; }
    const WorldTransform& WorkOutWorld() const;
    /// Marks the kept world transform of this object and of its subtree as stale. A stale object's
    /// descendants are all stale, since an object's transform is only worked out after its parent's.
    void TransformChanged();

    std::vector<std::unique_ptr<SceneObject>>& SiblingList();
    /// Adds the kinds of a component (sign 1) or takes them away (-1), on its object (its own and its subtree's)
    /// and up to the root.
    void CountHeld(unsigned kinds, int sign);
    /// Adds the counts of this subtree to its parents (sign 1) or takes them away (-1).
    void CountSubtreeInParents(int sign);
    void RefreshActive();
    void SetSceneRecursive(Scene& scene);
    /// Reviews the registers' entries of the components of this subtree.
    void ReviewLive();
    /// A new birth number, for an object that joins the end of its siblings or a component attached.
    static std::uint64_t NextBirth() { return ++births_; }

    // What the transforms read and write of every object each frame comes first, close together: working out a
    // world transform reads the parent's and the object's own local one, marking a subtree stale goes down the
    // children, and drawing reads the layer and the world transform.
    SceneObject* parent_;
    bool destroying_ = false;
    mutable bool worldStale_ = true;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    int layer_ = 0;
    glm::vec2 localPosition_{0, 0};
    float localRotation_ = 0;
    glm::vec2 localScale_{1, 1};
    mutable WorldTransform world_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    // Then what the frame's walks read of the objects they pass.
    Scene* scene_;
    std::uint32_t held_[Component::kKinds] = {};     ///< by kind: the components of this subtree
    std::uint32_t heldOwn_[Component::kKinds] = {};  ///< by kind: this object's own components
    std::vector<std::unique_ptr<Component>> components_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::unique_ptr<Container> context_;
    Random* chance_ = Random::Scoped();
    /// Given as it joins its siblings (at their end): siblings' numbers grow in their order.
    std::uint64_t birth_ = NextBirth();
    inline static std::uint64_t orderChanges_ = 0;
    inline static std::uint64_t births_ = 0;
};

}  // namespace engine
