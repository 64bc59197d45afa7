#pragma once

#include "core/pools/element_pool.h"
#include "core/pools/pool_settings.h"
#include "engine/assets/instantiate.h"
#include "engine/assets/template.h"
#include "engine/scene/component.h"
#include "engine/scene/event.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/schema.h"
#include "engine/services/injection.h"

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace greyfen {

/// A pool of scene objects of one component type, made from one template under the pool's own object. New
/// elements start hidden; taking one counts it as used and shows it; giving it back hides it again. The bullet,
/// dropped-container and label pools derive from it.
///
/// Elements are built from a template whose root object holds a T (or by a factory that makes one under the
/// given parent). They are injected from the container handed to Initialize: the pool's object takes it as its
/// own context's parent, and new elements are injected through that context when they first show. That container must
/// outlive the pool: it is the scene's or the run's, or one of their own.
template <class T>
class ObjectPool : public engine::Component {
    static_assert(std::is_base_of_v<engine::Component, T>, "pool elements are components");

public:
    using Factory = std::function<T&(engine::SceneObject& parent)>;

    /// The first call sets the pool up; every call sets the container.
    void Initialize(PoolSettings settings, Factory factory, engine::Container& container) {
        UseContainer(container);
        if (isInitial_) return;
        factory_ = std::move(factory);
        settings_ = settings;
        PoolSteps<T> steps{[this]() -> T& { return CreateElement(); }, [this](T& element) { TakeElement(element); },
                           [this](T& element) { ReturnElement(element); },
                           [this](T* element) { DestroyElement(element); }};
        if (settings.type == PoolType::Linked)
            pool_ = std::make_unique<LinkedPool<T>>(std::move(steps), settings.capacity);
        else
            pool_ = std::make_unique<StackPool<T>>(std::move(steps), settings.defultCapacity, settings.capacity);
        isInitial_ = true;
    }

    /// The same, with elements built from the template.
    void Initialize(PoolSettings settings, std::shared_ptr<const engine::Template> source,
                    engine::Container& container) {
        Initialize(settings, FromTemplate(std::move(source)), container);
    }

    /// Hides the element, moves it under the pool's object and gives it back; nothing when the element is
    /// absent or being destroyed, or before Initialize.
    void ReturnObjectToPool(T* element) {
        if (!element || element->Destroying() || element->Owner().Destroying() || !pool_ || Destroying()) return;
        element->Owner().SetActive(false);
        element->Owner().SetParent(&Owner());
        pool_->Release(*element);
    }

    /// Where idle elements wait; Get takes one. None before Initialize.
    ElementPool<T>* Pool() const { return pool_.get(); }
    int UsedElements() const { return usedElements_; }
    const PoolSettings& Settings() const { return settings_; }

    engine::Event<T*> OnCreateElement;
    engine::Event<T*> OnDestroyElement;  ///< with none when the element was gone already
    engine::Event<T*> OnTakeElement;
    engine::Event<T*> OnReturnElement;

protected:
    void OnDestroy() override {
        if (pool_) pool_->Clear();
    }

private:
    static Factory FromTemplate(std::shared_ptr<const engine::Template> source) {
        return [source = std::move(source)](engine::SceneObject& parent) -> T& {
            if (!source) throw engine::ContentError("a pool was given no template");
            engine::SceneObject& made = engine::Instantiate(*source, parent);
            if (T* element = made.GetComponent<T>()) return *element;
            made.Destroy();
            throw engine::ContentError(source->path + ": the root object lacks the component that the pool keeps");
        };
    }

    void UseContainer(engine::Container& container) {
        engine::Container& own = Owner().OwnContext();
        if (&own != &container) own.SetParent(&container);
    }

    T& CreateElement() {
        T& element = factory_(Owner());
        element.Owner().SetActive(false);
        OnCreateElement.Raise(&element);
        return element;
    }

    void TakeElement(T& element) {
        ++usedElements_;
        OnTakeElement.Raise(&element);
        element.Owner().SetActive(true);
    }

    void ReturnElement(T& element) {
        element.Owner().SetActive(false);
        --usedElements_;
        OnReturnElement.Raise(&element);
    }

    void DestroyElement(T* element) {
        if (element) element->Owner().Destroy();
        OnDestroyElement.Raise(element);
    }

    Factory factory_;
    PoolSettings settings_;
    bool isInitial_ = false;
    std::unique_ptr<ElementPool<T>> pool_;
    int usedElements_ = 0;
};

}  // namespace greyfen
