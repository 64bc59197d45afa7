/*
 * Lays out the shown canvases, paints them and routes fingers and keys to their controls. Layout
 * sorts the registered canvases and walks each tree once. The walk records nodes for hit tests,
 * steps for painting, and lists of key bindings and joysticks. Painting, ray casts and key
 * handling then read those records instead of walking the tree again, so they are as fresh as the
 * last Layout. Objects may be hidden or destroyed in between, which is why the records hold
 * handles that are checked again at each use.
 */
#include "engine/ui/ui_system.h"

#include "engine/input/input_system.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/raycast_filter.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_field.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_group_alpha.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

#include <algorithm>
#include <unordered_map>

namespace engine {
namespace {

// Asks by dynamic_cast because the pointer handlers are interfaces that a component of whatever
// type may implement. A disabled or dying component does not count, so a button whose component is
// switched off no longer makes its object a control.
bool TakesFingers(const SceneObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (!component.Enabled() || component.Destroying()) continue;
        if (dynamic_cast<PointerDownHandler*>(&component) || dynamic_cast<PointerClickHandler*>(&component) ||
            dynamic_cast<DragHandler*>(&component) || dynamic_cast<DropHandler*>(&component))
            return true;
    }
    return false;
}

}  // namespace

UiSystem::UiSystem(Engine& engine, InputSystem& input) : engine_(engine), input_(input), router_(*this) {
    // Paired with the removal in the destructor; without that, the engine would go on calling a
    // destroyed system.
    engine_.OnObjectsHidden.Add(this, &UiSystem::ObjectsHidden);
    // Canvases shown before the interface was there join the register now; later ones join as they are shown.
    SceneManager& scenes = engine_.Scenes();
    for (std::size_t s = 0; s < scenes.SceneCount(); ++s)
        for (Canvas* canvas : scenes.SceneAt(s).FindComponents<Canvas>())
            if (canvas->ActiveAndEnabled()) CanvasShown(*canvas);
}

UiSystem::~UiSystem() { engine_.OnObjectsHidden.Remove(this, &UiSystem::ObjectsHidden); }

// Ends what the router still holds on hidden objects as soon as the engine reports the hiding;
// Input and LateFrame ask for the same again at their ends.
void UiSystem::ObjectsHidden() { router_.ReleaseHidden(); }

// Showing a canvas twice is harmless, as a second entry would lay it out and draw it twice. The
// new entry has no place yet; registerChanged_ makes the next PlaceCanvases find it.
void UiSystem::CanvasShown(Canvas& canvas) {
    for (const Registered& entry : registered_)
        if (entry.canvas.Get() == &canvas) return;
    registered_.push_back({&canvas, {}});
    registerChanged_ = true;
}

// Leaves registerChanged_ alone: taking an entry out does not change the order of the rest, so no
// new sort is needed.
void UiSystem::CanvasHidden(Canvas& canvas) {
    std::erase_if(registered_, [&](const Registered& entry) { return entry.canvas.Get() == &canvas; });
}

bool UiSystem::NeedsLayoutForInput() const {
    // Without input the layout last drawn serves for the keys held for the sticks.
    return !laidWindow_ || *laidWindow_ != input_.WindowSize() || !input_.FrameFingerEvents().empty() ||
           input_.PinchDelta() != 0 || !input_.FramePressedKeys().empty() || !input_.FrameReleasedKeys().empty() ||
           !input_.FrameText().empty();
}

void UiSystem::Input() {
    // At most one layout is made here, before the first event, so what an event's handler moves is
    // hit-tested at its old rectangle for the rest of the step.
    if (NeedsLayoutForInput()) Layout();
    for (const FingerEvent& event : input_.FrameFingerEvents()) router_.Handle(event);
    if (input_.PinchDelta() != 0) router_.Scroll(input_.PinchDelta());
    HandleKeys();
    // Runs after the fingers and keys because their handlers may have hidden the object being
    // pressed.
    router_.ReleaseHidden();
}

void UiSystem::LateFrame() { router_.ReleaseHidden(); }

void UiSystem::Draw() {
    // Runs even without a painter: a renderer that calls PaintCanvases itself needs the result,
    // and so does the next Input when it skips its own layout.
    Layout();
    if (painter_) PaintCanvases(*painter_);
}

void UiSystem::PaintCanvases(UiPainter& painter) const {
    for (const CanvasNodes& entry : canvases_) {
        const Canvas* canvas = entry.canvas.Get();
        if (!canvas || !canvas->ActiveAndEnabled()) continue;
        painter.BeginCanvas(*canvas);
        PaintLaidOut(painter, entry);
        painter.EndCanvas(*canvas);
    }
}

// A canvas that the last layout did not reach has no recorded steps, so its tree is walked by
// Paint instead, with whatever rectangles its objects last had.
void UiSystem::PaintCanvas(UiPainter& painter, const Canvas& canvas) const {
    if (!canvas.ActiveAndEnabled()) return;
    painter.BeginCanvas(canvas);
    if (const CanvasNodes* entry = LaidOut(canvas))
        PaintLaidOut(painter, *entry);
    else
        Paint(painter, canvas.Owner(), true);
    painter.EndCanvas(canvas);
}

// A binary search by address, which relies on Layout having sorted laidOut_. The pointer returned
// leads into canvases_ and holds only until the next Layout.
const UiSystem::CanvasNodes* UiSystem::LaidOut(const Canvas& canvas) const {
    const auto found = std::lower_bound(laidOut_.begin(), laidOut_.end(), &canvas,
                                        [](const auto& entry, const Canvas* key) { return entry.first < key; });
    if (found == laidOut_.end() || found->first != &canvas) return nullptr;
    const CanvasNodes& entry = canvases_[found->second];
    return entry.canvas.Get() == &canvas ? &entry : nullptr;  // not another canvas in the same memory
}

namespace {

/// Hands on what a graphic draws with its alpha times a group's.
class FadedPainter final : public UiPainter {
public:
    FadedPainter(UiPainter& inner, float alpha) : inner_(inner), alpha_(alpha) {}
    void BeginCanvas(const Canvas& canvas) override { inner_.BeginCanvas(canvas); }
    void EndCanvas(const Canvas& canvas) override { inner_.EndCanvas(canvas); }
    void DrawSprite(const UiSpriteDraw& draw) override {
        UiSpriteDraw faded = draw;
        faded.color.a *= alpha_;
        inner_.DrawSprite(faded);
    }
    void DrawText(const UiTextDraw& draw) override {
        UiTextDraw faded = draw;
        faded.color.a *= alpha_;
        inner_.DrawText(faded);
    }
    void PushClip(const CanvasRect& rect) override { inner_.PushClip(rect); }
    void PopClip() override { inner_.PopClip(); }

private:
    UiPainter& inner_;
    float alpha_;
};

}  // namespace

void UiSystem::PaintFaded(UiPainter& painter, const UiGraphic& graphic, const CanvasRect& rect, float alpha) {
    // At 1 or more the graphic gets the real painter, so a group can never raise a colour's alpha.
    // At 0 or less its Paint is not called at all.
    if (alpha >= 1) {
        graphic.Paint(painter, rect);
    } else if (alpha > 0) {
        FadedPainter faded(painter, alpha);
        graphic.Paint(faded, rect);
    }
}

// Replays the recorded steps. The rectangle is read live from the graphic's UiRect, while the clip
// and alpha are those of the layout, so a changed group alpha shows after the next Layout.
void UiSystem::PaintLaidOut(UiPainter& painter, const CanvasNodes& entry) const {
    for (const PaintStep& step : entry.steps) {
        switch (step.kind) {
            case PaintStep::Kind::graphic:
                // Whether it is shown is read now, as the walk would: an object hidden since the layout is not painted.
                if (UiGraphic* graphic = step.graphic.Get();
                    graphic && !graphic->Destroying() && graphic->Enabled() && graphic->Owner().ActiveInHierarchy())
                    if (const UiRect* area = graphic->Rect()) PaintFaded(painter, *graphic, area->Rect(), step.alpha);
                break;
            // Clips are replayed even when their object has been hidden since the layout; skipping
            // one of the two steps would leave the painter's clips unbalanced.
            case PaintStep::Kind::pushClip:
                painter.PushClip(step.clip);
                break;
            case PaintStep::Kind::popClip:
                painter.PopClip();
                break;
        }
    }
}

// Walks the tree in the same order as Visit, but computes no rectangles. The two must agree on
// order, clips and fading, or a canvas would look different depending on whether it had an entry.
void UiSystem::Paint(UiPainter& painter, SceneObject& object, bool root, float alpha) const {
    if (!object.ActiveInHierarchy()) return;
    const UiRect* rect = nullptr;
    // A first pass over the components, apart from the painting one, because a group may stand
    // after a graphic on the same object and must still fade it.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = &object.ComponentAt(i);
        if (component->Destroying()) continue;
        if (!root && ComponentAs<Canvas>(component)) return;  // a canvas inside another draws as its own
        if (!rect) rect = ComponentAs<UiRect>(component);
        if (const auto* group = ComponentAs<UiGroupAlpha>(component); group && group->Enabled())
            alpha = group->Below(alpha);
    }
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* graphic = ComponentAs<UiGraphic>(&object.ComponentAt(i));
        if (graphic && !graphic->Destroying() && graphic->Enabled())
            if (const UiRect* area = graphic->Rect()) PaintFaded(painter, *graphic, area->Rect(), alpha);
    }
    // The clip opens after the object's own graphics, so it cuts the children only.
    const bool clips = rect && rect->ClipsChildren();
    if (clips) painter.PushClip(rect->Rect());
    for (std::size_t i = 0; i < object.ChildCount(); ++i) Paint(painter, object.Child(i), false, alpha);
    if (clips) painter.PopClip();
}

void UiSystem::PlaceCanvases() {
    // After this, every entry's canvas exists; Layout and Nested rely on it and use the pointer
    // without a check.
    std::erase_if(registered_, [](const Registered& entry) { return !entry.canvas.Get(); });
    const SceneManager& scenes = engine_.Scenes();
    // Objects only come at the end of their siblings and go without disturbing the others, so the places found
    // keep their order until an object moves in the tree.
    if (!registerChanged_ && placedOrder_ == SceneObject::OrderChanges() && placedScenes_ == scenes.SceneCount())
        return;
    // Roots and scenes are numbered once here, so that each canvas below looks its own up instead
    // of searching the scenes again.
    std::unordered_map<const SceneObject*, std::size_t> rootIndex;
    std::unordered_map<const Scene*, std::size_t> sceneIndex;
    for (std::size_t s = 0; s < scenes.SceneCount(); ++s) {
        const Scene& scene = scenes.SceneAt(s);
        sceneIndex[&scene] = s;
        for (std::size_t r = 0; r < scene.RootCount(); ++r) rootIndex[&scene.Root(r)] = r;
    }
    for (Registered& entry : registered_) {
        const Canvas& canvas = *entry.canvas.Get();
        // Built from the canvas upwards, then reversed. A canvas that is component 2 of the second
        // child of root 3 in scene 0 collects 2, 1, 3, 0 and ends as 0, 3, 1, 2, so comparing
        // places compares scenes first, then roots, then siblings.
        entry.place.clear();
        for (std::size_t i = 0; i < canvas.Owner().ComponentCount(); ++i)
            if (&canvas.Owner().ComponentAt(i) == &canvas) entry.place.push_back(i);
        const SceneObject* object = &canvas.Owner();
        for (; object->Parent(); object = object->Parent()) entry.place.push_back(object->SiblingIndex());
        const auto root = rootIndex.find(object);
        const auto scene = sceneIndex.find(&object->GetScene());
        entry.place.push_back(root == rootIndex.end() ? 0 : root->second);
        // A scene that is not in the list gets an index past the last one, which sorts its
        // canvases behind the others.
        entry.place.push_back(scene == sceneIndex.end() ? scenes.SceneCount() : scene->second);
        std::reverse(entry.place.begin(), entry.place.end());
    }
    std::stable_sort(registered_.begin(), registered_.end(),
                     [](const Registered& a, const Registered& b) { return a.place < b.place; });
    registerChanged_ = false;
    placedOrder_ = SceneObject::OrderChanges();
    placedScenes_ = scenes.SceneCount();
}

bool UiSystem::Nested(Registered& entry) {
    // The answer holds while no object moves and no canvas is made; one found above must also still be there.
    const Canvas* outer = entry.outer.Get();
    // An empty id means that the search found no outer canvas, and that answer can be kept. An id
    // whose canvas is gone or going means the answer is stale, and the search runs again.
    if (entry.outerFound && entry.outerOrder == SceneObject::OrderChanges() && entry.outerMade == Canvas::Made() &&
        (entry.outer.Id() == HandleId{} || (outer && !outer->Destroying())))
        return outer != nullptr;
    const SceneObject* parent = entry.canvas.Get()->Owner().Parent();
    Canvas* found = parent ? parent->GetComponentInParent<Canvas>() : nullptr;
    entry.outer = found;
    entry.outerOrder = SceneObject::OrderChanges();
    entry.outerMade = Canvas::Made();
    entry.outerFound = true;
    return found != nullptr;
}

// Rebuilds all that input and painting read. The order matters: places first, then the filter,
// then the sort by SortOrder, then the walks, which append to the shared binding and joystick
// lists in drawing order.
void UiSystem::Layout() {
    // The entries of the last layout are filled again in place, keeping the room of their lists.
    std::size_t laid = 0;
    laidOut_.clear();
    bindings_.clear();
    joysticks_.clear();
    // Kept so that NeedsLayoutForInput can tell a resized window from one already laid out.
    laidWindow_ = input_.WindowSize();
    const glm::vec2 window(*laidWindow_);
    PlaceCanvases();
    std::vector<Canvas*> found;  // in the tree's order
    for (Registered& entry : registered_) {
        Canvas* canvas = entry.canvas.Get();
        if (!canvas->Enabled() || canvas->Destroying() || !canvas->Owner().ActiveInHierarchy()) continue;
        if (Nested(entry)) continue;  // a canvas inside another is part of it
        found.push_back(canvas);
    }
    // Must be stable: canvases A, B and C with orders 0, 5 and 0 become A, C, B, the equal ones
    // staying in the tree's order.
    std::stable_sort(found.begin(), found.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    // Only grows here, and is cut to the used count after the loop.
    canvases_.resize(std::max(canvases_.size(), found.size()));
    for (Canvas* canvas : found) {
        // Comes before Bounds is read, so that the canvas knows the window's size by then.
        canvas->SetWindowSize(window);
        CanvasNodes& entry = canvases_[laid];
        entry.canvas = canvas;
        entry.nodes.clear();
        entry.steps.clear();
        Visit(canvas->Owner(), canvas->Bounds(), 1, std::nullopt, canvas->Bounds(), entry, true);
        laidOut_.emplace_back(canvas, laid++);
    }
    canvases_.resize(laid);
    // Sorted by address for the binary search in LaidOut; the drawing order stays in canvases_.
    std::sort(laidOut_.begin(), laidOut_.end());
}

// Computes one object's rectangle from its parent's, records its graphics, then its children, so a
// later record lies on top of an earlier one. `placed` is the rectangle a parent's layout chose,
// if it did; `clip` is the area left by the clipping objects above.
void UiSystem::Visit(SceneObject& object, const CanvasRect& parent, float scale, const std::optional<CanvasRect>& clip,
                     const std::optional<CanvasRect>& placed, CanvasNodes& into, bool root, float alpha) {
    UiRect* rect = nullptr;
    const LayoutGroup* layout = nullptr;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = &object.ComponentAt(i);
        if (component->Destroying()) continue;
        if (!rect) rect = ComponentAs<UiRect>(component);
        if (!layout) layout = ComponentAs<LayoutGroup>(component);
        if (const auto* group = ComponentAs<UiGroupAlpha>(component); group && group->Enabled())
            alpha = group->Below(alpha);
    }
    // An object without a UiRect passes its parent's rectangle and scale on unchanged, so its own
    // local scale has no effect on what lies below it.
    CanvasRect own = parent;
    float ownScale = scale;
    if (rect) {
        // The root takes the canvas's bounds and scale 1, whatever its anchors say. Below it
        // scales multiply: a local scale of 2 with a child of 0.5 gives 2, then 1. A placed object
        // skips Compute but still scales its children.
        if (!root) {
            const float local = object.LocalScale().x;
            ownScale = scale * local;
            own = placed ? *placed : rect->Compute(parent, scale, local);
        }
        rect->SetComputed(own, ownScale);
    }
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* component = &object.ComponentAt(i);
        if (component->Destroying()) continue;
        if (auto* graphic = ComponentAs<UiGraphic>(component)) {
            // Disabled graphics are recorded too, since one may be enabled before the next layout;
            // readers check. The clip is that of the objects above, so an object's own clipping
            // does not limit its own graphic.
            into.nodes.push_back({graphic, own, clip.value_or(CanvasRect{}), clip.has_value()});
            into.steps.push_back({PaintStep::Kind::graphic, graphic, {}, alpha});
        } else if (auto* binding = ComponentAs<KeyBinding>(component))
            bindings_.emplace_back(binding);
        else if (auto* joystick = ComponentAs<Joystick>(component))
            joysticks_.emplace_back(joystick);
    }

    std::optional<CanvasRect> inner = clip;
    // Nested clips narrow each other for hit tests: x from 0 to 100 inside x from 50 to 200 leaves
    // 50 to 100.
    if (rect && rect->ClipsChildren()) inner = clip ? clip->Intersect(own) : own;

    // A layout places its shown children that have a rectangle; the others keep their anchors.
    std::vector<std::optional<CanvasRect>> places;
    if (layout && layout->Enabled()) {
        // Indexed by child, with gaps for those not arranged. If children 0 and 2 are arranged and
        // 1 is hidden, indices is 0, 2 and the second rectangle goes to places[2].
        places.resize(object.ChildCount());
        std::vector<const UiRect*> arranged;
        std::vector<std::size_t> indices;
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            const SceneObject& child = object.Child(i);
            if (!child.ActiveSelf()) continue;
            if (const UiRect* childRect = child.GetComponent<UiRect>()) {
                arranged.push_back(childRect);
                indices.push_back(i);
            }
        }
        const auto rects = layout->Arrange(own, arranged, ownScale);
        // Stops at the shorter list, so a child for which Arrange returned nothing falls back on
        // its anchors.
        for (std::size_t k = 0; k < indices.size() && k < rects.size(); ++k) places[indices[k]] = rects[k];
    }
    const bool clips = rect && rect->ClipsChildren();
    if (clips) into.steps.push_back({PaintStep::Kind::pushClip, nullptr, own});
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        if (!child.ActiveInHierarchy() || child.GetComponent<Canvas>()) continue;
        Visit(child, own, ownScale, inner, places.empty() ? std::nullopt : places[i], into, false, alpha);
    }
    if (clips) into.steps.push_back({PaintStep::Kind::popClip, nullptr, {}});
}

// Goes through canvases and nodes backwards, so the first match is the one drawn last. World
// canvases are passed over.
SceneObject* UiSystem::Raycast(glm::vec2 windowPoint) const {
    for (auto entry = canvases_.rbegin(); entry != canvases_.rend(); ++entry) {
        const Canvas* canvas = entry->canvas.Get();
        if (!canvas || !canvas->ActiveAndEnabled() || canvas->Space() != CanvasSpace::screen) continue;
        const glm::vec2 point = canvas->WindowToCanvas(windowPoint);
        for (auto node = entry->nodes.rbegin(); node != entry->nodes.rend(); ++node) {
            const UiGraphic* graphic = node->graphic.Get();
            if (!graphic || !graphic->RaycastTarget() || !graphic->ActiveAndEnabled()) continue;
            if (!node->rect.Contains(point) || (node->clipped && !node->clip.Contains(point))) continue;
            // A filter that refuses the point lets the search go on to what lies beneath.
            if (const auto* filter = graphic->Owner().GetComponent<RaycastFilter>();
                filter && !filter->IsRaycastLocationValid(point))
                continue;
            return &graphic->Owner();
        }
    }
    return nullptr;
}

std::optional<glm::vec2> UiSystem::WindowPointOf(const SceneObject& object) const {
    if (!object.ActiveInHierarchy()) return std::nullopt;
    const UiRect* rect = object.GetComponentInParent<UiRect>();
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    if (!rect || !canvas || canvas->Space() != CanvasSpace::screen) return std::nullopt;
    return canvas->CanvasToWindow(rect->Rect().Center());
}

bool UiSystem::Reachable(const SceneObject& control) const {
    const auto point = WindowPointOf(control);
    if (!point) return false;
    const SceneObject* hit = Raycast(*point);
    // Climbs from the hit because a finger often lands on a child, such as a label or icon; that
    // still counts as reaching the control.
    for (const SceneObject* object = hit; object; object = object->Parent())
        if (object == &control) return true;
    return false;
}

std::vector<SceneObject*> UiSystem::VisibleControls() const {
    std::vector<SceneObject*> controls;
    for (const CanvasNodes& entry : canvases_) {
        const Canvas* canvas = entry.canvas.Get();
        if (!canvas || !canvas->ActiveAndEnabled() || canvas->Space() != CanvasSpace::screen) continue;
        for (const Node& node : entry.nodes) {
            const UiGraphic* graphic = node.graphic.Get();
            if (!graphic || !graphic->ActiveAndEnabled()) continue;
            // Climbs from each shown graphic to the nearest object that takes fingers, so a
            // control is found only through something it draws. The canvas's own object is tested
            // before the climb stops there.
            for (SceneObject* object = &graphic->Owner(); object; object = object->Parent()) {
                if (TakesFingers(*object)) {
                    // A button with a background and an icon is met twice but listed once, at the
                    // place of its first graphic.
                    if (std::find(controls.begin(), controls.end(), object) == controls.end())
                        controls.push_back(object);
                    break;
                }
                if (object->GetComponent<Canvas>()) break;
            }
        }
    }
    return controls;
}

std::vector<UiText*> UiSystem::VisibleTexts() const {
    std::vector<UiText*> texts;
    for (const CanvasNodes& entry : canvases_)
        for (const Node& node : entry.nodes)
            if (auto* text = dynamic_cast<UiText*>(node.graphic.Get()); text && text->ActiveAndEnabled())
                texts.push_back(text);
    return texts;
}

std::vector<Canvas*> UiSystem::Canvases() const {
    std::vector<Canvas*> shown;
    for (const CanvasNodes& entry : canvases_)
        if (Canvas* canvas = entry.canvas.Get(); canvas && canvas->ActiveAndEnabled()) shown.push_back(canvas);
    return shown;
}

// A hidden or disabled field counts as no focus although focus_ still refers to it, so meanwhile
// keys go to the bindings.
TextField* UiSystem::FocusedTextField() const {
    TextField* field = focus_.Get();
    return field && field->ActiveAndEnabled() ? field : nullptr;
}

void UiSystem::SetFocus(TextField* field) {
    focus_ = field;
    input_.SetTextInput(field != nullptr);
}

KeyBinding* UiSystem::TopmostBinding(const std::string& key) const {
    // Backwards through the layout's walk, so the binding drawn last wins. One whose control is
    // not usable is skipped, and the key can reach a binding below it.
    for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it) {
        KeyBinding* binding = it->Get();
        if (!binding || !binding->ActiveAndEnabled() || !binding->Binds(key)) continue;
        if (const Selectable* control = binding->Owner().GetComponent<Selectable>(); control && !control->Usable())
            continue;
        return binding;
    }
    return nullptr;
}

void UiSystem::HandleKeys() {
    if (TextField* field = FocusedTextField()) {
        // While a field has the focus, keys type and edit, and do nothing else.
        if (!input_.FrameText().empty()) field->Type(input_.FrameText());
        // Asked again for each key, since typing or an earlier key may end the focus. The
        // remaining keys are then dropped, not passed to bindings, because the branch was chosen
        // at the start.
        for (const std::string& key : input_.FramePressedKeys())
            if (FocusedTextField() == field) field->EditKey(key);
    } else {
        // Searched anew for each key, as the press before may have hidden or shown controls.
        for (const std::string& key : input_.FramePressedKeys())
            if (KeyBinding* binding = TopmostBinding(key)) router_.PressByKey(key, binding->Owner());
    }
    // Done in both cases, so a key pressed before a field took the focus still releases its
    // control.
    for (const std::string& key : input_.FrameReleasedKeys()) router_.ReleaseKey(key);
    // Read after the presses, which may have changed the focus.
    const bool keysAllowed = FocusedTextField() == nullptr;
    // A disabled stick on an active object is still called, with false, so it learns that keys no
    // longer drive it.
    for (const Ref<Joystick>& joystick : joysticks_)
        if (Joystick* stick = joystick.Get(); stick && stick->Owner().ActiveInHierarchy())
            stick->ReadKeys(input_, keysAllowed && stick->ActiveAndEnabled());
}

}  // namespace engine
