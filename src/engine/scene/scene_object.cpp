/*
 * Keeps the object tree: cached world transforms, shown state, counts of components by kind, and
 * ownership in sibling lists. Stale marks and visibility run down the tree, while the counts run
 * up it so that walks can skip subtrees holding nothing of a kind. Moves between parents or scenes
 * keep one order: leave the old scene's registers, change the links, then review the registers and
 * refresh visibility. Birth numbers grow along each sibling list, so whatever joins or reorders
 * siblings must hand out new ones.
 */
#include "engine/scene/scene_object.h"

#include "engine/scene/attachments.h"
#include "engine/scene/drawing_changes.h"
#include "engine/scene/engine.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/move_watch.h"
#include "engine/scene/scene.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <unordered_set>

namespace engine {
namespace {

// One bit for each kind; four kinds would give 16 - 1 = 15.
constexpr unsigned kAllKinds = (1u << Component::kKinds) - 1;

/// Takes a subtree's components out of its scene's registers, before it moves.
void LeaveRegisters(SceneObject& object) {
    // Call it while the objects still point at their old scene, since Unlist goes to GetScene(). A
    // subtree whose counts are all zero is skipped whole.
    if (!object.Holds(kAllKinds)) return;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) object.GetScene().Unlist(object.ComponentAt(i));
    for (std::size_t i = 0; i < object.ChildCount(); ++i) LeaveRegisters(object.Child(i));
}

// The watched objects. Every change of a transform asks whether its object is one, so a count by address tells
// most objects apart before the set is asked.
constexpr std::size_t kWatchBuckets = 4096;
std::uint16_t watchedInBucket[kWatchBuckets] = {};
std::uint64_t watchedMoves = 0;

// The mask works as a remainder because the bucket count is a power of two. Address 0x12340 gives
// 0x1234 ^ 0x1 = 0x1235, and so bucket 0x235.
std::size_t WatchBucket(const SceneObject* object) {
    const auto address = reinterpret_cast<std::uintptr_t>(object);
    return ((address >> 4) ^ (address >> 16)) & (kWatchBuckets - 1);
}

std::unordered_set<const SceneObject*>& WatchedObjects() {
    // Never freed: objects may go as the program ends.
    static auto* objects = new std::unordered_set<const SceneObject*>;
    return *objects;
}

// A zero count proves that the object is not watched. A count above zero may belong to another
// object in the same bucket, so the set decides.
bool Watched(const SceneObject* object) {
    return watchedInBucket[WatchBucket(object)] > 0 && WatchedObjects().contains(object);
}

}  // namespace

namespace move_watch {

// Only a first insertion is counted: the destructor takes away one, so a repeated watch would
// otherwise leave the bucket above zero for good.
void Watch(const SceneObject& object) {
    if (WatchedObjects().insert(&object).second) ++watchedInBucket[WatchBucket(&object)];
}

// Grows each time a watched object goes stale, not each time it is set: two moves with no read of
// the world transform between them count once.
std::uint64_t Moves() { return watchedMoves; }

}  // namespace move_watch

// Only records the parent. Putting the object in its parent's list and working out whether it is
// shown is left to the caller, as CreateChild does.
SceneObject::SceneObject(Scene& scene, SceneObject* parent, std::string name)
    : parent_(parent), scene_(&scene), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Forgotten here, or a later object at the same address would pass for a watched one.
    if (Watched(this)) {
        WatchedObjects().erase(this);
        --watchedInBucket[WatchBucket(this)];
    }
    // Children go first, while this object's components still exist for their OnDestroy.
    children_.clear();
    // Marked as going, as Destroy marks them, for whatever their destructors ask of them.
    for (const auto& component : components_) component->destroying_ = true;
    components_.clear();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActive();
}

// Works out the shown state from this object down and gathers those that changed, parents before
// children. Below the start, the walk stops at an object whose state stays the same, since its
// subtree cannot change either: hiding a panel leaves alone a child that was switched off itself.
void SceneObject::RefreshActive() {
    std::vector<SceneObject*> shown, hidden;
    auto propagate = [&](auto& self, SceneObject& object) -> void {
        // A root has no parent to follow, so it is shown only while its scene is live and not
        // unloading. This is how unloading hides a whole scene.
        const bool parentShown =
            object.parent_ ? object.parent_->activeInHierarchy_ : object.scene_->live_ && !object.scene_->unloading_;
        const bool nowShown = object.activeSelf_ && parentShown;
        if (nowShown == object.activeInHierarchy_ && &object != this) return;
        if (nowShown != object.activeInHierarchy_) {
            object.activeInHierarchy_ = nowShown;
            (nowShown ? shown : hidden).push_back(&object);
        }
        for (std::size_t i = 0; i < object.children_.size(); ++i) self(self, *object.children_[i]);
    };
    propagate(propagate, *this);
    // Lifecycle is told after the walk, so it finds the flags of the whole subtree settled.
    if (!hidden.empty()) Lifecycle::Hidden(hidden);
    if (!shown.empty()) Lifecycle::Shown(shown);
}

// The axes are directions and take only the linear part; the offset is a point and goes through
// the full map.
SceneObject::Affine SceneObject::Affine::After(const Affine& inner) const {
    return {x * inner.x.x + y * inner.x.y, x * inner.y.x + y * inner.y.y, Apply(inner.offset)};
}

// Reads the parent through World(), so stale ancestors are worked out first. Thus a fresh object
// never has a stale ancestor, the rule that lets TransformChanged stop early.
const SceneObject::WorldTransform& SceneObject::WorkOutWorld() const {
    // Most objects are not turned: their sine and cosine need no working out.
    const float radians = glm::radians(localRotation_);
    const float c = localRotation_ == 0 ? 1.0f : std::cos(radians), s = localRotation_ == 0 ? 0.0f : std::sin(radians);
    // In the parent: position + rotation(scale * point); back: (rotation back(point - position)) / scale.
    const Affine toParent{
        {c * localScale_.x, s * localScale_.x}, {-s * localScale_.y, c * localScale_.y}, localPosition_};
    // A zero scale divides by 1, which keeps the way back finite.
    const glm::vec2 divisor{localScale_.x == 0 ? 1 : localScale_.x, localScale_.y == 0 ? 1 : localScale_.y};
    // With position (10, 0), 90 degrees and scale 2, local (1, 0) goes to (10, 2). Back, backX is
    // (0, -0.5), backY (0.5, 0) and the offset (0, 5), which gives (1, 0) again.
    const glm::vec2 backX{c / divisor.x, -s / divisor.y}, backY{s / divisor.x, c / divisor.y};
    const Affine fromParent{backX, backY, -(backX * localPosition_.x + backY * localPosition_.y)};
    if (parent_) {
        const WorldTransform& parent = parent_->World();
        world_.toWorld = parent.toWorld.After(toParent);
        // The way back composes in the opposite order: from the world into the parent, then from
        // the parent into this object.
        world_.toLocal = fromParent.After(parent.toLocal);
        world_.rotation = parent.rotation + localRotation_;
        world_.scale = parent.scale * localScale_;
    } else {
        world_.toWorld = toParent;
        world_.toLocal = fromParent;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    worldStale_ = false;
    return world_;
}

// Needed after a change of the local values or of the parent. Drawing is told only when a fresh
// object goes stale, so several changes in a row cost one walk.
void SceneObject::TransformChanged() {
    if (worldStale_) return;  // its subtree is stale already
    // A watched object is counted as it goes stale: it stays so until its position is read again.
    if (Watched(this)) ++watchedMoves;
    worldStale_ = true;
    // Drawing keeps where its drawn components stand until told otherwise.
    if (HoldsOwn(Component::kDrawnKind))
        for (const auto& component : components_) drawing_changes::Tell(*component);
    // The children lie scattered: all of them are asked for from memory before the first is marked.
    for (const auto& child : children_) __builtin_prefetch(&child->worldStale_, 1);
    for (auto& child : children_) child->TransformChanged();
}

// The local position is the world point seen from the parent, so this depends on the parent's
// current transform.
void SceneObject::SetPosition(glm::vec2 position) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
}

// For 90 degrees in the world under a parent at 30, the local rotation becomes 60. Angles are not
// wrapped.
void SceneObject::SetRotation(float degrees) { SetLocalRotation(parent_ ? degrees - parent_->Rotation() : degrees); }

// The list that owns this object. It follows parent_ and scene_ at the time of the call, so take
// the old list before changing either.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() {
    return parent_ ? parent_->children_ : scene_->roots_;
}

// The search starts at the parent: an object is not a child of itself, which SetParent tests
// separately.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* object = parent_; object; object = object->parent_)
        if (object == &ancestor) return true;
    return false;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    // Such a move would close a loop in which the subtree owns itself, cut off from the scene.
    if (parent == this || (parent && parent->IsChildOf(*this)))
        throw std::invalid_argument("an object cannot become a child of itself or of its descendants");
    // The world values are read before the link changes; afterwards they would be worked out under
    // the new parent.
    const glm::vec2 position = Position();
    const float rotation = Rotation();
    const glm::vec2 scale = WorldScale();

    auto& from = SiblingList();
    auto found = std::find_if(from.begin(), from.end(), [this](const auto& sibling) { return sibling.get() == this; });
    // Ownership is taken out before the erase, which would otherwise destroy this object.
    std::unique_ptr<SceneObject> moved = std::move(*found);
    from.erase(found);

    // Drawing and the steps take the subtree again with the keys of its new place.
    LeaveRegisters(*this);
    // The counts must leave the old ancestors while parent_ still leads to them, and join the new
    // ones once it has changed.
    CountSubtreeInParents(-1);
    parent_ = parent;
    CountSubtreeInParents(1);
    ++orderChanges_;
    birth_ = NextBirth();  // at the end of its new siblings
    // The local values are the same, but the world ones now depend on another parent.
    TransformChanged();
    if (parent && parent->scene_ != scene_) SetSceneRecursive(*parent->scene_);
    SiblingList().push_back(std::move(moved));

    if (keepWorldPosition) {
        SetPosition(position);
        SetRotation(rotation);
        // A world scale of 3 under a parent of 2 becomes a local 1.5. On an axis where the
        // parent's scale is zero, the world scale itself is kept as the local one.
        const glm::vec2 parentScale = parent_ ? parent_->WorldScale() : glm::vec2(1, 1);
        SetLocalScale({parentScale.x == 0 ? scale.x : scale.x / parentScale.x,
                       parentScale.y == 0 ? scale.y : scale.y / parentScale.y});
    }
    // A context in the subtree may still point to one above the old place. Each search starts at
    // the parent, so that a context does not become its own parent.
    auto relink = [](auto& self, SceneObject& object) -> void {
        if (object.context_)
            object.context_->SetParent(object.parent_ ? &object.parent_->ContextForInjection()
                                                      : &object.scene_->Context());
        for (auto& child : object.children_) self(self, *child);
    };
    relink(relink, *this);
    ReviewLive();
    RefreshActive();
}

void SceneObject::SetSceneRecursive(Scene& scene) {
    // Its callers take the subtree out of drawing's register first and bring it into the new scene's after.
    scene_ = &scene;
    for (auto& child : children_) child->SetSceneRecursive(scene);
}

void SceneObject::ReviewLive() {
    if (!Holds(kAllKinds)) return;
    for (std::size_t i = 0; i < components_.size(); ++i) scene_->Review(*components_[i]);
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->ReviewLive();
}

// The cast only serves to reuse SiblingList; nothing is changed. An object not in the list gives
// 0.
std::size_t SceneObject::SiblingIndex() const {
    auto& siblings = const_cast<SceneObject*>(this)->SiblingList();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return i;
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = SiblingList();
    const std::size_t current = SiblingIndex();
    // An index past the end means the last place.
    index = std::min(index, siblings.size() - 1);
    if (index == current) return;
    ++orderChanges_;
    auto self = std::move(siblings[current]);
    siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(current));
    // The index counts places after the removal: moving A from 0 to 2 in A B C D leaves B C D,
    // then B C A D.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    // Birth numbers follow the siblings' order again.
    bool listed = false;
    // All siblings get new numbers, since a new number for the moved one alone would be the
    // highest and place it last.
    for (auto& sibling : siblings) {
        sibling->birth_ = NextBirth();
        listed = listed || sibling->Holds(kAllKinds);
    }
    if (listed) LiveRegister::Renumbered();
}

// Each step takes the first child of that name that is not being destroyed, hidden or not, and
// never returns to try a later namesake. "Panel/Close" splits at 5 into "Panel" and "Close"; an
// empty path gives nullptr.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* object = this;
    while (!path.empty() && object) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : object->children_)
            if (child->name_ == name && !child->destroying_) {
                next = child.get();
                break;
            }
        object = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(object == this ? nullptr : object);
}

std::string SceneObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

SceneObject& SceneObject::CreateChild(std::string name) {
    // The constructor is private, so std::make_unique cannot call it.
    children_.push_back(std::unique_ptr<SceneObject>(new SceneObject(*scene_, this, std::move(name))));
    SceneObject& child = *children_.back();
    // After the child is in the list, so that it is in the tree when Lifecycle hears of it.
    child.RefreshActive();
    return child;
}

// The kinds are a bit mask: 0b101 changes counts 0 and 2. The second loop starts at this object,
// so its held_ includes its own components.
void SceneObject::CountHeld(unsigned kinds, int sign) {
    for (int i = 0; i < Component::kKinds; ++i)
        if (kinds & (1u << i)) sign > 0 ? ++heldOwn_[i] : --heldOwn_[i];
    for (SceneObject* object = this; object; object = object->parent_)
        for (int i = 0; i < Component::kKinds; ++i)
            if (kinds & (1u << i)) sign > 0 ? ++object->held_[i] : --object->held_[i];
}

// This object's own counts do not change; they are passed on to its ancestors. A root has none, so
// nothing happens.
void SceneObject::CountSubtreeInParents(int sign) {
    for (SceneObject* object = parent_; object; object = object->parent_)
        for (int i = 0; i < Component::kKinds; ++i)
            sign > 0 ? object->held_[i] += held_[i] : object->held_[i] -= held_[i];
}

namespace {
std::uint64_t attachments = 0;
}  // namespace

std::uint64_t ComponentAttachments() { return attachments; }

// The owner, birth number and counts are set before Lifecycle hears of the component. On a hidden
// object it is not called here; RefreshActive hands the object over once it is shown.
Component& SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    attached.owner_ = this;
    attached.ClassIndex();  // given here, on the frame's thread
    attached.birth_ = NextBirth();
    components_.push_back(std::move(component));
    CountHeld(attached.kinds_, 1);
    ++attachments;
    if (activeInHierarchy_) Lifecycle::Attached(attached);
    return attached;
}

// Marks the subtree at once but queues only its top, which owns the rest. A second call, or one on
// a marked descendant, does nothing.
void SceneObject::Destroy() {
    if (destroying_) return;
    auto mark = [](auto& self, SceneObject& object) -> void {
        object.destroying_ = true;
        for (auto& child : object.children_) self(self, *child);
    };
    mark(mark, *this);
    ReviewLive();  // drawing leaves it from now on
    Engine::Current().QueueDestroy(*this);
}

// The search for the outer context starts at the parent, since this object has none of its own
// yet.
Container& SceneObject::OwnContext() {
    if (!context_)
        context_ = std::make_unique<Container>(parent_ ? &parent_->ContextForInjection() : &scene_->Context());
    return *context_;
}

Container& SceneObject::ContextForInjection() const {
    for (const SceneObject* object = this; object; object = object->parent_)
        if (object->context_) return *object->context_;
    return scene_->Context();
}

void SceneObject::KeepAcrossLoads() {
    // Makes it a root of its present scene first, so that the search in that scene's roots below
    // finds it.
    if (parent_) SetParent(nullptr);
    Scene& lasting = Engine::Current().Scenes().LastingScene();
    if (scene_ == &lasting) return;
    auto& roots = scene_->roots_;
    auto found = std::find_if(roots.begin(), roots.end(), [this](const auto& root) { return root.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*found);
    roots.erase(found);
    ++orderChanges_;
    // Before the scene changes, since the old scene's registers are the ones to leave. A root has
    // no ancestors, so no counts need moving.
    LeaveRegisters(*this);
    birth_ = NextBirth();  // at the end of the lasting scene's roots
    SetSceneRecursive(lasting);
    lasting.roots_.push_back(std::move(self));
    ReviewLive();
    // Whether the root is shown now depends on the lasting scene instead of the one it left.
    RefreshActive();
}

}  // namespace engine
